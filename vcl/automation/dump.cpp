#include "vcl/automation/dump.h"

#include <cstdio>
#include <utility>

#include "vcl/base/files.h"
#include "vcl/base/text.h"
#include "vcl/clipbrd.h"
#include "vcl/forms.h"

namespace vcl {

// ---- JsonWriter ---------------------------------------------------------------------------
void JsonWriter::Newline() {
  FOut += '\n';
  FOut.append(FStack.size() * 2, ' ');
}

// Runs before a key or a value is written. Straight after a key it only drops the flag, because
// the value belongs on the key's line; otherwise it counts the item in the innermost level and
// starts a new line, with a comma from the second item on. At the top level nothing is written.
void JsonWriter::BeforeValue() {
  if (FAfterKey) {
    FAfterKey = false;
    return;
  }
  if (!FStack.empty()) {
    if (FStack.back().count++ > 0) FOut += ',';
    Newline();
  }
}

void JsonWriter::BeginObject() {
  BeforeValue();
  FOut += '{';
  FStack.push_back({true, 0});
}

void JsonWriter::EndObject() {
  // The count must be read before the pop, and the pop must come before Newline so that the brace
  // lines up with the line that opened the object. An object without members stays {} on one line.
  // Calling this with no open level is undefined.
  const bool any = FStack.back().count > 0;
  FStack.pop_back();
  if (any) Newline();
  FOut += '}';
}

void JsonWriter::BeginArray() {
  BeforeValue();
  FOut += '[';
  FStack.push_back({false, 0});
}

void JsonWriter::EndArray() {
  const bool any = FStack.back().count > 0;
  FStack.pop_back();
  if (any) Newline();
  FOut += ']';
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  Quote(key);
  FOut += ": ";
  FAfterKey = true;
}

void JsonWriter::Int(long long v) {
  BeforeValue();
  FOut += std::to_string(v);
}

void JsonWriter::Bool(bool v) {
  BeforeValue();
  FOut += v ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  FOut += "null";
}

void JsonWriter::String(std::string_view s) {
  BeforeValue();
  Quote(s);
}

void JsonWriter::Quote(std::string_view s) {
  FOut += '"';
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t n = base::utf8SequenceLength(s, i);
    if (n == 0) {  // not UTF-8: the replacement character keeps the output valid JSON
      FOut += "\\ufffd";
      ++i;
      continue;
    }
    // Valid multi-byte sequences pass through unescaped; in the branches below n is 1, so c is the
    // whole character.
    if (n > 1) {
      FOut.append(s.substr(i, n));
    } else if (c == '"') {
      FOut += "\\\"";
    } else if (c == '\\') {
      FOut += "\\\\";
    } else if (c == '\n') {
      FOut += "\\n";
    } else if (c == '\r') {
      FOut += "\\r";
    } else if (c == '\t') {
      FOut += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      FOut += buf;
    } else {
      FOut += static_cast<char>(c);
    }
    i += n;
  }
  FOut += '"';
}

// ---- The dump -----------------------------------------------------------------------------
namespace {

// A function-local static is built on first use, so sections can be added even while other files'
// globals are being initialised.
std::vector<std::pair<std::string, DumpSection>>& Sections() {
  static std::vector<std::pair<std::string, DumpSection>> sections;
  return sections;
}

void Node(JsonWriter& j, TControl* c) {
  j.BeginObject();
  j.Field("name", std::string_view(c->Name()));
  j.Field("class", c->ClassName());
  j.Field("left", c->Left());
  j.Field("top", c->Top());
  j.Field("width", c->Width());
  j.Field("height", c->Height());
  j.Field("visible", c->Visible());
  // Controls that show no text keep an empty caption.
  if (!c->Caption().empty()) j.Field("caption", std::string_view(c->Caption()));
  if (auto* sb = dynamic_cast<TScrollBox*>(c)) {
    j.Field("clientWidth", sb->ClientWidth());
    j.Field("clientHeight", sb->ClientHeight());
    j.Field("hpos", sb->HorzScrollBar()->Position());
    j.Field("vpos", sb->VertScrollBar()->Position());
  }
  j.Key("children");
  j.BeginArray();
  // The cast relies on IsWindowed holding only for TWinControl descendants; other controls get an
  // empty children array.
  if (c->IsWindowed()) static_cast<TWinControl*>(c)->ForEachChild([&](TControl* k) { Node(j, k); });
  j.EndArray();
  j.EndObject();
}

}  // namespace

void AddDumpSection(const std::string& key, DumpSection section) {
  for (auto& s : Sections())
    if (s.first == key) {
      // Adding a known key again replaces its writer but keeps its place in the output order.
      s.second = std::move(section);
      return;
    }
  Sections().emplace_back(key, std::move(section));
}

void ClearDumpSections() { Sections().clear(); }

std::string DumpState(TCustomForm* form) {
  JsonWriter j;
  j.BeginObject();
  j.Key("form");
  j.BeginObject();
  j.Field("Width", form->Width());
  j.Field("Height", form->Height());
  j.Field("ClientWidth", form->ClientWidth());
  j.Field("ClientHeight", form->ClientHeight());
  j.EndObject();
  j.Key("focused");
  const TWinControl* focused = form->Active() ? form->ActiveControl() : nullptr;
  if (focused)
    j.String(focused->Name());
  else
    j.Null();
  // The headless clipboard's text, when it holds any (a real one is the user's, not the program's state).
  if (Application && Application->HasBackend() && Application->Backend()->headless() && Clipboard()->HasText())
    j.Field("clipboard", Clipboard()->AsText());
  // The open popups over the form, where they stand in its client coordinates.
  bool anyPopup = false;
  if (Application)
    for (TCustomPopup* p : Application->Popups()) {
      if (!p->IsOpen() || p->RootForm() != form) continue;
      if (!anyPopup) {
        j.Key("popups");
        j.BeginArray();
        anyPopup = true;
      }
      const TPoint at = form->ScreenToForm(p->ClientOriginOnScreen());
      j.BeginObject();
      j.Field("name", p->Name());
      j.Field("class", p->ClassName());
      j.Field("left", at.X);
      j.Field("top", at.Y);
      j.Field("width", p->Width());
      j.Field("height", p->Height());
      j.EndObject();
    }
  if (anyPopup) j.EndArray();
  for (auto& [key, section] : Sections()) {
    j.Key(key);
    section(j, form);
  }
  j.Key("tree");
  Node(j, form);
  j.EndObject();
  std::string out = j.Text();
  out += '\n';
  return out;
}

void WriteDump(TCustomForm* form, const std::string& path) {
  base::writeFileAtomic(path, DumpState(form));
}

}  // namespace vcl
