#pragma once
// Text entry: the one-line edit and the memo, and what they share.
//   TCustomEdit  text in lines, the caret and the selection, keys, mouse, clipboard, undo,
//                the sunken frame                                       (stdctrls/customedit*.cpp)
//   TEdit        one line                                               (this header)
//   TMemo        many lines, Lines as a string list                     (stdctrls/memo.cpp)
// Included by vcl/stdctrls.h; include that instead.
//
// Offsets (SelStart, SelLength) count bytes of the UTF-8 text, a line break counting as the
// two bytes of "\r\n". The text is held as lines; a memo keeps an index of where each line
// starts (a cache with its oracle, CheckCaches), rebuilt lazily from the first line edited,
// so typing in a long text costs what the line costs. Only the lines that show are shaped
// and drawn; a line longer than kShapeWindow bytes is shaped a window of it at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/controls.h"
#include "vcl/timers.h"

namespace gfx::text {
class Line;
}

namespace vcl {

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

// A limit of an edit reached (the text too long, too many lines): nothing was changed.
class EEditError : public Exception {
 public:
  using Exception::Exception;
};

class TCustomEdit : public TCustomControl {
  VCL_CLASS(TCustomEdit)
 public:
  // The most text one control holds, whatever MaxLength says, and the most lines a memo's
  // Lines count (a last line left empty by a final line break aside).
  static constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;
  static constexpr std::size_t kMaxLines = 1'000'000;
  // How much of a line is shaped at once.
  static constexpr std::size_t kShapeWindow = 4096;

  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  // The whole text; a memo's lines joined by "\r\n". Setting it clears the undo history.
  std::string Text() const;
  void SetText(const std::string& v);
  int MaxLength() const { return FMaxLength; }  // bytes; 0: no limit but kMaxTextBytes
  void SetMaxLength(int v);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase v);
  char32_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char32_t v);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool v) { FAutoSelect = v; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool v);
  // Shown in grey while the text is empty and the control has no focus.
  const std::string& TextHint() const { return FTextHint; }
  void SetTextHint(const std::string& v);
  bool Modified() const { return FModified; }
  void SetModified(bool v) { FModified = v; }

  // The selection: from the anchor to the caret; SelStart is the smaller end.
  std::int64_t SelStart() const;
  void SetSelStart(std::int64_t v);  // also clears the selection, as the classic one does
  std::int64_t SelLength() const;
  void SetSelLength(std::int64_t v);
  std::string SelText() const;
  // Replaces the selection (an edit that can be undone); throws EEditError over a limit.
  void SetSelText(const std::string& v);
  void SelectAll();
  void ClearSelection();
  void CopyToClipboard() const;
  void CutToClipboard();
  void PasteFromClipboard();
  bool CanUndo() const { return !FUndo.empty(); }
  void Undo();
  void ClearUndo() { FUndo.clear(); FUndoBytes = 0; }

  TNotifyEvent OnChange;

  // The caret shows (focused, in the on phase of its blink).
  bool CaretVisible() const { return FCaretOn && Focused(); }
  // Where the caret is drawn, in client coordinates (its top and height are the line's).
  TRect CaretRect() const;
  // Text being composed by an input method, drawn underlined at the caret; empty: none.
  const std::string& Preedit() const { return FPreedit; }
  void SetPreedit(const std::string& s);
  void ImeComposition(const std::string& s) override;
  bool TextInputRect(TRect& r) const override;

  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Selects the word at the caret (where the first press put it), then OnDblClick.
  void DblClick() override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override;
  gfx::Rect ClientArea() const override;
  void PaintNonClient(gfx::Painter& p) override;
  void CheckCaches(std::vector<std::string>& out) const override;
  void DescribeAccessible(access::Description& d) const override;
  void Loaded() override;

  // ---- the model, in lines (a one-line edit has one) ----
  struct Pos {
    std::size_t line = 0, col = 0;  // col: a byte offset into the line
    friend bool operator==(const Pos&, const Pos&) = default;
    friend auto operator<=>(const Pos&, const Pos&) = default;
  };
  std::size_t LineCount() const { return FLines.size(); }
  const std::string& LineText(std::size_t i) const { return FLines[i]; }
  Pos CaretPos() const { return FCaret; }
  Pos AnchorPos() const { return FAnchor; }
  std::int64_t OffsetOf(Pos p) const;
  Pos PosOf(std::int64_t offset) const;
  struct Shown {
    std::shared_ptr<const gfx::text::Line> line;
    std::size_t base = 0;
    int x = 0;
    bool password = false;
    std::size_t fromLine(std::size_t shownCol, const std::string& text) const;
  };


 protected:
  virtual bool MultiLine() const { return false; }
  void Paint() override;
  void FontChanged() override;
  // The lines changed from `first` on (the line index is rebuilt from there); repaints and
  // runs Change unless loading.
  void TextEdited(std::size_t first);
  virtual void Change();
  // Replaces [a, b) with text (split into lines in a memo, cut at the first break in an
  // edit); returns where the inserted text ends. No undo record, no limit check.
  Pos ReplaceRange(Pos a, Pos b, std::string_view text);
  // The whole model replaced at once (SetText, Lines): no undo, caret at the start.
  void ResetLines(std::vector<std::string> lines);
  // Edits through the keyboard or code: limits, CharCase, undo, OnChange.
  bool InsertText(std::string_view text, bool typing, bool fromUser = true);
  void DeleteRange(Pos a, Pos b);
  std::string RangeText(Pos a, Pos b) const;
  void MoveCaret(Pos p, bool extend);
  // Selects the word that holds p; false where words are not told (a password, a long line).
  bool SelectWordAt(Pos p);
  void ScrollToCaret();
  int LineHeight() const;
  // The rectangle the text is drawn in, in client coordinates.
  TRect TextRect() const;
  // The visible rows: the first line shown (a memo scrolls by lines) and how many fit.
  std::size_t TopLine() const { return FTopLine; }
  void SetTopLine(std::size_t v);
  std::size_t VisibleLines() const;
  // The shaped piece of line i that is drawn: its text starts at byte `base` of the line and
  // its left edge at x (client coordinates). Shows the password character in its place.
  Shown ShownLine(std::size_t i) const;
  virtual TAlignment LineAlignment() const { return taLeftJustify; }
  // Lines broken into rows at the text's width (a memo's WordWrap); a memo still scrolls by
  // whole lines. RowsOf: the rows of line i, one unless it wraps; RowOf: the row holding col.
  virtual bool Wraps() const { return false; }
  std::vector<Shown> RowsOf(std::size_t i) const;
  static std::size_t RowOf(const std::vector<Shown>& rows, std::size_t col);
  // The y of the first row of a line: one row above the box for lines above the first shown,
  // somewhere below it for lines far below.
  int LineTop(std::size_t line) const;

  Pos HitTest(int X, int Y) const;
  void AdjustHeight();

  std::vector<std::string> FLines{std::string()};
  // Line starts for OffsetOf: valid for lines [0, FIndexValid).
  mutable std::vector<std::int64_t> FLineStart{0};
  mutable std::size_t FIndexValid = 1;
  std::size_t FTotalBytes = 0;  // sum of the lines' sizes
  Pos FCaret, FAnchor;
  std::size_t FTopLine = 0;
  int FScrollX = 0;  // pixels scrolled left, lines shorter than kShapeWindow
  std::size_t FScrollByte = 0;  // first byte shown of a longer line
  int FGoalX = -1;  // the x that Up and Down keep
  int FBarRight = 0, FBarBottom = 0;  // room a memo's scroll bars take in the client area
  int FBarLeft = 0;  // room taken at the left of the client area (an edit's button there)
  // The view moved or the text changed: a memo puts its scroll bars in step.
  virtual void ViewChanged() {}
  bool FLoadedText = false;

 private:
  struct UndoStep {
    Pos at;                  // where removed was and inserted is
    std::string removed, inserted;
    Pos caret, anchor;       // the selection before
  };
  void PushUndo(UndoStep s, bool typing);
  void RestartBlink();
  void StopBlink();
  void AutoScrollTick();
  std::string ApplyCharCase(std::string_view s) const;
  std::size_t PrevStop(Pos p) const;
  std::size_t NextStop(Pos p) const;

  std::vector<UndoStep> FUndo;
  std::size_t FUndoBytes = 0;
  bool FTypingRun = false;
  std::string FPreedit;
  std::string FTextHint;
  int FMaxLength = 0;
  char32_t FPasswordChar = 0;
  TEditCharCase FCharCase = ecNormal;
  TBorderStyle FBorderStyle = bsSingle;
  TTimerQueue::Id FBlink = 0, FAutoScroll = 0;
  TPoint FDragAt{};
  bool FCaretOn = false;
  bool FReadOnly = false;
  bool FAutoSelect = true;
  bool FAutoSize = true;
  bool FHideSelection = true;
  bool FModified = false;
  bool FDragging = false;
  bool FMouseFocus = false;
};

class TEdit : public TCustomEdit {
  VCL_CLASS(TEdit)
 public:
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

class TScrollBar;

class TMemo : public TCustomEdit {
  VCL_CLASS(TMemo)
 public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;
  // The lines as a string list: reading and changing it reads and changes the memo.
  TStrings* Lines() { return FLinesList.get(); }
  void SetLines(const TStrings* v);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle v);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool v) { FWantReturns = v; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool v) { FWantTabs = v; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  // The first line shown; scrolling moves it.
  std::size_t TopIndex() const { return TopLine(); }
  void SetTopIndex(std::size_t v) { SetTopLine(v); }
  bool MouseWheel(TShiftState Shift, int Notches, TPoint, bool Horizontal) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void DescribeAccessible(access::Description& d) const override;
  // The bars ScrollBars asks for (null when not), children of the memo that it owns.
  TScrollBar* VerticalBar() const { return FVBar; }
  TScrollBar* HorizontalBar() const { return FHBar; }

 protected:
  void Resize() override;
  void ViewChanged() override;
  bool MultiLine() const override { return true; }
  TAlignment LineAlignment() const override { return FAlignment; }
  bool Wraps() const override { return FWordWrap && FScrollBars != ssHorizontal && FScrollBars != ssBoth; }

 private:
  friend class TMemoStrings;
  void PlaceBars();
  std::unique_ptr<TStrings> FLinesList;
  TScrollBar* FVBar = nullptr;
  TScrollBar* FHBar = nullptr;
  bool FSyncing = false;
  TScrollStyle FScrollBars = ssNone;
  TAlignment FAlignment = taLeftJustify;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
};

}  // namespace vcl
