// What edits and memos share: the text in lines, offsets and the line index, the selection,
// edits with their limits and undo, the clipboard.
#include <algorithm>

#include "vcl/base/text.h"
#include "vcl/clipbrd.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {

// The pieces of text between line breaks ("\r\n", "\r", "\n").
std::vector<std::string_view> SplitLines(std::string_view s) {
  // The pieces are views into s, so s must outlive them. There is always at least one piece: an
  // empty s gives one empty piece, and "a\r\n" gives "a" and "". Callers rely on this when they
  // take front() or pieces[0].
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\r' && s[i] != '\n') continue;
    out.push_back(s.substr(start, i - start));
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    start = i + 1;
  }
  out.push_back(s.substr(start));
  return out;
}

// 64 << 20 is 67,108,864 bytes, counted by PushUndo over the removed and inserted text of the
// steps.
constexpr std::size_t kUndoBytes = std::size_t{64} << 20;  // what the undo history may hold

}  // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks | csOpaque);
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
}

TCustomEdit::~TCustomEdit() {
  StopBlink();
  LoopTimers().Stop(FAutoScroll);
}

// ---- offsets ----

std::int64_t TCustomEdit::OffsetOf(Pos p) const {
  const std::size_t line = std::min(p.line, FLines.size() - 1);
  // FIndexValid is the number of leading entries of FLineStart that can be used. The index grows
  // only as far as the line asked for, so edits near the top of a long text do not force a full
  // recount each time.
  if (FIndexValid <= line) {
    FLineStart.resize(FLines.size());
    for (std::size_t i = std::max<std::size_t>(FIndexValid, 1); i <= line; ++i)
      FLineStart[i] = FLineStart[i - 1] + static_cast<std::int64_t>(FLines[i - 1].size()) + 2;
    FIndexValid = line + 1;
  }
  return FLineStart[line] + static_cast<std::int64_t>(std::min(p.col, FLines[line].size()));
}

TCustomEdit::Pos TCustomEdit::PosOf(std::int64_t offset) const {
  if (offset <= 0) return {};
  OffsetOf(Pos{FLines.size() - 1, 0});  // the whole index
  auto it = std::upper_bound(FLineStart.begin(), FLineStart.end(), offset);
  const std::size_t line = static_cast<std::size_t>(it - FLineStart.begin()) - 1;
  const std::int64_t col = std::min<std::int64_t>(offset - FLineStart[line], static_cast<std::int64_t>(FLines[line].size()));
  return {line, static_cast<std::size_t>(col)};
}

// Recounts the line starts and the byte total from FLines and reports differences. Entries at or
// beyond FIndexValid may be stale by design, so they are not compared.
void TCustomEdit::CheckCaches(std::vector<std::string>& out) const {
  TCustomControl::CheckCaches(out);
  std::int64_t start = 0;
  std::size_t total = 0;
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    if (i < FIndexValid && FLineStart[i] != start)
      out.push_back(Name() + ": line index of line " + std::to_string(i) + " is " + std::to_string(FLineStart[i]) +
                    ", not " + std::to_string(start));
    start += static_cast<std::int64_t>(FLines[i].size()) + 2;
    total += FLines[i].size();
  }
  if (total != FTotalBytes) out.push_back(Name() + ": text size " + std::to_string(FTotalBytes) + ", not " + std::to_string(total));
}

// ---- text ----

std::string TCustomEdit::Text() const {
  std::string out;
  out.reserve(FTotalBytes + 2 * (FLines.size() - 1));
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    if (i) out += "\r\n";
    out += FLines[i];
  }
  return out;
}

void TCustomEdit::ResetLines(std::vector<std::string> lines) {
  // FLines must never be empty: the code takes FLines.size() - 1 and FLines.back() without a
  // check. An empty text is one empty line.
  if (lines.empty()) lines.emplace_back();
  std::size_t total = 0;
  for (const std::string& l : lines) total += l.size();
  // Both limits are checked before a member changes, so a text that is refused leaves the old one
  // in place with its caret and undo history.
  if (total > kMaxTextBytes) throw EEditError("text of " + std::to_string(total) + " bytes: an edit holds at most " + std::to_string(kMaxTextBytes));
  if (lines.size() > kMaxLines + 1) throw EEditError(std::to_string(lines.size()) + " lines: a memo holds at most " + std::to_string(kMaxLines));
  FLines = std::move(lines);
  FTotalBytes = total;
  FCaret = FAnchor = {};
  FTopLine = 0;
  FScrollX = 0;
  FScrollByte = 0;
  // Undo steps hold positions in the old lines, which mean nothing in the new ones.
  ClearUndo();
  TextEdited(0);
}

void TCustomEdit::SetText(const std::string& v) {
  std::vector<std::string> lines;
  if (MultiLine()) {
    for (std::string_view piece : SplitLines(v)) lines.emplace_back(piece);
  } else {
    // A single-line edit keeps what comes before the first line break and drops the rest.
    lines.emplace_back(SplitLines(v).front());
  }
  if (FMaxLength > 0 && lines.size() == 1 && lines[0].size() > static_cast<std::size_t>(FMaxLength)) {
    // Text set by code is kept whole, as the classic control keeps it; MaxLength limits typing.
  }
  ResetLines(std::move(lines));
  if (Loading()) FLoadedText = true;
}

void TCustomEdit::TextEdited(std::size_t first) {
  FIndexValid = std::min(FIndexValid, first + 1);
  FLineStart.resize(FLines.size());
  FIndexValid = std::min(FIndexValid, FLines.size());
  FModified = true;
  FGoalX = -1;
  Invalidate();
  ViewChanged();
  if (!Loading() && !Destroying()) Change();
}

void TCustomEdit::Change() { OnChange(this); }

std::string TCustomEdit::RangeText(Pos a, Pos b) const {
  // The ends may come in either order. Lines are joined with "\r\n", whatever break the text came
  // with.
  if (b < a) std::swap(a, b);
  if (a.line == b.line) return FLines[a.line].substr(a.col, b.col - a.col);
  std::string out = FLines[a.line].substr(a.col);
  for (std::size_t i = a.line + 1; i < b.line; ++i) (out += "\r\n") += FLines[i];
  (out += "\r\n") += FLines[b.line].substr(0, b.col);
  return out;
}

TCustomEdit::Pos TCustomEdit::ReplaceRange(Pos a, Pos b, std::string_view text) {
  if (b < a) std::swap(a, b);
  std::vector<std::string_view> pieces = SplitLines(text);
  if (!MultiLine()) pieces.resize(1);
  // The tail of the last line is copied before the first line is cut, since both may be the same
  // line.
  std::string suffix = FLines[b.line].substr(b.col);
  // Counts the bytes that go: all of the lines touched, less the prefix and the suffix that stay.
  // Replacing columns 1 to 3 of "hello" with "XY" gives 5 - 1 - 2 = 2 removed and 3 - 1 = 2
  // inserted, so FTotalBytes stays the same.
  std::size_t removed = 0;
  for (std::size_t i = a.line; i <= b.line; ++i) removed += FLines[i].size();
  std::string& first = FLines[a.line];
  first.resize(a.col);
  removed -= a.col;
  first.append(pieces[0]);
  Pos end{a.line, first.size()};
  std::vector<std::string> added;
  for (std::size_t i = 1; i < pieces.size(); ++i) added.emplace_back(pieces[i]);
  std::size_t inserted = first.size() - a.col;
  for (const std::string& s : added) inserted += s.size();
  const auto at = FLines.begin() + static_cast<std::ptrdiff_t>(a.line) + 1;
  if (b.line > a.line && added.size() == b.line - a.line) {
    std::move(added.begin(), added.end(), at);  // as many lines as went: no shift of the rest
  } else {
    // The erase and insert can move the lines in memory, so the reference first must not be used
    // from here on.
    FLines.erase(at, at + static_cast<std::ptrdiff_t>(b.line - a.line));
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(a.line) + 1, std::make_move_iterator(added.begin()),
                  std::make_move_iterator(added.end()));
  }
  // The end is taken before the suffix is appended, so it points just after the inserted text,
  // where the caret belongs.
  if (!added.empty()) end = {a.line + added.size(), FLines[a.line + added.size()].size()};
  removed -= suffix.size();
  FLines[end.line] += suffix;
  FTotalBytes = FTotalBytes - removed + inserted;
  TextEdited(a.line);
  return end;
}

std::string TCustomEdit::ApplyCharCase(std::string_view s) const {
  // Only ASCII letters change. The bytes of longer UTF-8 characters lie outside both ranges and
  // pass through, and the length stays the same.
  std::string out(s);
  if (FCharCase == ecUpperCase)
    for (char& c : out) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  if (FCharCase == ecLowerCase)
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return out;
}

void TCustomEdit::PushUndo(UndoStep s, bool typing) {
  if (typing && FTypingRun && !FUndo.empty()) {
    // If the last step inserted "ab" at column 3, a character typed at column 3 + 2 = 5 joins it,
    // and one Undo takes back all three. Typing over a selection or typing a line break starts a
    // new step.
    UndoStep& last = FUndo.back();
    // A typed character that follows the run's text joins its step.
    if (s.removed.empty() && last.at.line == s.at.line && last.at.col + last.inserted.size() == s.at.col &&
        s.inserted.find('\n') == std::string::npos) {
      last.inserted += s.inserted;
      FUndoBytes += s.inserted.size();
      return;
    }
  }
  FTypingRun = typing;
  FUndoBytes += s.removed.size() + s.inserted.size();
  FUndo.push_back(std::move(s));
  // The oldest steps go first. The newest stays even if it alone is over the limit, so the last
  // edit can still be undone.
  while (FUndoBytes > kUndoBytes && FUndo.size() > 1) {
    FUndoBytes -= FUndo.front().removed.size() + FUndo.front().inserted.size();
    FUndo.erase(FUndo.begin());
  }
}

// Inserts text over the selection. MaxLength cuts what is typed or pasted to what fits;
// beyond the hard limit text from the user is cut too, and text from code changes nothing and
// EEditError says why.
bool TCustomEdit::InsertText(std::string_view raw, bool typing, bool fromUser) {
  std::string text = ApplyCharCase(raw);
  if (!MultiLine()) text = std::string(SplitLines(text).front());
  const Pos a = std::min(FCaret, FAnchor), b = std::max(FCaret, FAnchor);
  const std::size_t selBytes = static_cast<std::size_t>(OffsetOf(b) - OffsetOf(a));
  // The bytes that remain once the selection is replaced, with two for each line break. With 8
  // bytes in the text, 3 of them selected and a limit of 10, others is 5 and there is room for 5.
  // MaxLength therefore counts bytes, not characters.
  const std::size_t others = FTotalBytes + 2 * (FLines.size() - 1) - selBytes;
  auto cutTo = [&](std::size_t limit) {
    const std::size_t room = others >= limit ? 0 : limit - others;
    if (text.size() <= room) return;
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    text.resize(cut);
  };
  if (FMaxLength > 0) {
    cutTo(static_cast<std::size_t>(FMaxLength));
    // When nothing fits and nothing is selected there is no edit to make. With a selection the
    // edit goes on, and the empty text deletes it.
    if (text.empty() && selBytes == 0) return false;
  }
  if (others + text.size() > kMaxTextBytes) {
    if (!fromUser)
      throw EEditError("an edit holds at most " + std::to_string(kMaxTextBytes) + " bytes: " +
                       std::to_string(text.size()) + " more do not fit");
    cutTo(kMaxTextBytes);  // typed or pasted: what fits, as MaxLength cuts
  }
  if (MultiLine() && FLines.size() + std::count(text.begin(), text.end(), '\n') > kMaxLines + 1)
    throw EEditError("a memo holds at most " + std::to_string(kMaxLines) + " lines");
  FPreedit.clear();  // a composition ends as it is committed
  // The step is built before the text changes, because it needs the replaced text and the old
  // caret and anchor for Undo to restore.
  UndoStep step{a, RangeText(a, b), text, FCaret, FAnchor};
  const Pos end = ReplaceRange(a, b, text);
  // Read back from the lines so that breaks are stored as "\r\n": a pasted "x\ny" is recorded as
  // "x\r\ny".
  step.inserted = RangeText(a, end);
  PushUndo(std::move(step), typing);
  FCaret = FAnchor = end;
  ScrollToCaret();
  RestartBlink();
  return true;
}

void TCustomEdit::DeleteRange(Pos a, Pos b) {
  if (a == b) return;
  if (b < a) std::swap(a, b);
  UndoStep step{a, RangeText(a, b), {}, FCaret, FAnchor};
  ReplaceRange(a, b, {});
  // Not typing, so the run ends and the next typed character gets its own step.
  PushUndo(std::move(step), false);
  FCaret = FAnchor = a;
  ScrollToCaret();
  RestartBlink();
}

void TCustomEdit::Undo() {
  if (FUndo.empty()) return;
  UndoStep s = std::move(FUndo.back());
  FUndo.pop_back();
  FUndoBytes -= s.removed.size() + s.inserted.size();
  FTypingRun = false;
  Pos end = s.at;
  for (char c : s.inserted) end = c == '\n' ? Pos{end.line + 1, 0} : Pos{end.line, end.col + (c == '\r' ? 0 : 1)};
  // Called directly rather than through InsertText, so undoing records no new step.
  ReplaceRange(s.at, end, s.removed);
  FCaret = s.caret;
  FAnchor = s.anchor;
  ScrollToCaret();
  RestartBlink();
}

// ---- selection ----

std::int64_t TCustomEdit::SelStart() const { return OffsetOf(std::min(FCaret, FAnchor)); }
std::int64_t TCustomEdit::SelLength() const { return OffsetOf(std::max(FCaret, FAnchor)) - SelStart(); }

void TCustomEdit::SetSelStart(std::int64_t v) {
  FCaret = FAnchor = PosOf(v);
  ScrollToCaret();
  Invalidate();
}

void TCustomEdit::SetSelLength(std::int64_t v) {
  // The anchor goes to the start of the selection and the caret to its end. SetSelStart collapses
  // the selection, so set the start first and then the length. A negative length counts as 0.
  FAnchor = std::min(FCaret, FAnchor);
  FCaret = PosOf(OffsetOf(FAnchor) + std::max<std::int64_t>(v, 0));
  ScrollToCaret();
  Invalidate();
}

std::string TCustomEdit::SelText() const { return RangeText(FAnchor, FCaret); }

void TCustomEdit::SetSelText(const std::string& v) {
  FTypingRun = false;
  // MaxLength still cuts text set this way, but going over the hard limit throws EEditError
  // instead of cutting.
  InsertText(v, false, false);
}

void TCustomEdit::SelectAll() {
  FAnchor = {};
  FCaret = {FLines.size() - 1, FLines.back().size()};
  ScrollToCaret();
  Invalidate();
}

void TCustomEdit::ClearSelection() {
  if (!FReadOnly) DeleteRange(FAnchor, FCaret);
}

void TCustomEdit::CopyToClipboard() const {
  if (FCaret != FAnchor && FPasswordChar == 0) Clipboard()->SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
  // The password check is repeated here because CopyToClipboard would copy nothing, and the
  // selection would then be deleted with no copy of it.
  if (FReadOnly || FPasswordChar != 0) return;
  CopyToClipboard();
  ClearSelection();
}

void TCustomEdit::PasteFromClipboard() {
  if (FReadOnly || !Clipboard()->HasText()) return;
  FTypingRun = false;
  InsertText(Clipboard()->AsText(), false);
}

// ---- properties ----

void TCustomEdit::SetMaxLength(int v) { FMaxLength = std::max(v, 0); }

void TCustomEdit::SetReadOnly(bool v) {
  FReadOnly = v;
  Invalidate();
}

void TCustomEdit::SetCharCase(TEditCharCase v) {
  if (v > ecLowerCase) return;
  FCharCase = v;
  if (v == ecNormal || Loading()) return;
  std::vector<std::string> lines;
  for (const std::string& l : FLines) lines.push_back(ApplyCharCase(l));
  // ResetLines drops the undo history and moves the caret to the start, so it runs only if a
  // letter really changed.
  if (lines != FLines) ResetLines(std::move(lines));
}

void TCustomEdit::SetTextHint(const std::string& v) {
  FTextHint = v;
  Invalidate();
}

void TCustomEdit::SetPasswordChar(char32_t v) {
  FPasswordChar = v;
  Invalidate();
}

void TCustomEdit::SetHideSelection(bool v) {
  FHideSelection = v;
  Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle v) {
  if (v != bsNone && v != bsSingle) return;
  FBorderStyle = v;
  AdjustHeight();
  Invalidate();
}

void TCustomEdit::SetAutoSize(bool v) {
  FAutoSize = v;
  AdjustHeight();
}

void TCustomEdit::Loaded() {
  TCustomControl::Loaded();
  // SetCharCase only stores the case while loading, so it is called again here for the text that
  // was read.
  if (FCharCase != ecNormal) SetCharCase(FCharCase);
  // Must follow SetCharCase, which can set FModified through ResetLines and TextEdited. A freshly
  // loaded edit counts as unmodified.
  FModified = false;
  AdjustHeight();
}

}  // namespace vcl
