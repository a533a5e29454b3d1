#pragma once
// The state of a form as one JSON object, for any program built on the toolkit:
//   "form":  Width, Height, ClientWidth, ClientHeight
//   "focused": the name of the control with the focus, or null (none, or the form itself)
//   "clipboard": the headless backend's clipboard text, only when it holds some
//   "popups": the open popups over the form (name, class, left, top in its client coordinates,
//            width, height), only when one is open
//   then every section the program added (AddDumpSection), in the order added
//   "tree":  the control tree from the form down; each node has name (empty when unnamed),
//            class, left, top, width, height, visible, caption (when not empty),
//            scroll boxes also clientWidth, clientHeight, hpos, vpos; children back to front.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TCustomForm;

// A small writer of indented JSON; keys and values are written in the order given.
class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);
  void Int(long long v);
  void Bool(bool v);
  void Null();
  void String(std::string_view s);  // UTF-8; control characters and quotes escaped
  // Key and value together.
  void Field(std::string_view key, long long v) { Key(key); Int(v); }
  void Field(std::string_view key, int v) { Key(key); Int(v); }
  void Field(std::string_view key, bool v) { Key(key); Bool(v); }
  void Field(std::string_view key, std::string_view v) { Key(key); String(v); }
  void Field(std::string_view key, const char* v) { Key(key); String(v); }
  const std::string& Text() const { return FOut; }

 private:
  void BeforeValue();
  void Newline();
  void Quote(std::string_view s);
  struct Level {
    bool object;
    int count;
  };
  std::vector<Level> FStack;
  std::string FOut;
  bool FAfterKey = false;
};

// A section of the dump that the toolkit cannot know (for instance a component's state): the
// writer is called with the writer placed after the key and must write exactly one value.
using DumpSection = std::function<void(JsonWriter&, TCustomForm*)>;
void AddDumpSection(const std::string& key, DumpSection section);
void ClearDumpSections();

std::string DumpState(TCustomForm* form);
void WriteDump(TCustomForm* form, const std::string& path);  // throws on failure

}  // namespace vcl
