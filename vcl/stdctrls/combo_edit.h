#pragma once
// The editing behind a combo box's edit part: its text, the caret and the selection, changed
// by keys and typed characters, measured and drawn in one line. Deliberately small (typing,
// Backspace and Delete by character, arrows, Home and End with Shift, select all): it is the one
// place a combo box edits text, so the full editing of the edit control can take its place
// without the combo box changing.
#include <cstdint>
#include <string>

#include "vcl/controls.h"

namespace vcl {

class TComboEditText {
 public:
  const std::string& Text() const { return FText; }
  // Replaces the text, the caret at its end, nothing selected.
  void SetText(const std::string& s);
  // Byte offsets into the UTF-8 text, always at character boundaries.
  int Caret() const { return FCaret; }
  int SelStart() const { return std::min(FCaret, FAnchor); }
  int SelLength() const { return std::abs(FCaret - FAnchor); }
  void SelectAll();
  // A key: true when it was used; changed tells whether the text changed.
  bool KeyDown(std::uint16_t Key, TShiftState Shift, bool& changed);
  // A typed character (control characters are refused): replaces the selection.
  bool KeyPress(char32_t ch, int maxLength);
  // The caret to the character boundary nearest x (pixels from the text's start), extending
  // the selection with extend.
  void CaretToX(TCanvas& canvas, int x, bool extend);
  // Draws the text from x in r, the selection on the highlight colour, the caret (one pixel,
  // in the text colour) with focused; scrolled so that the caret shows.
  void Paint(TCanvas& canvas, const TRect& r, bool focused, bool enabled);

 private:
  int Prev(int i) const;
  int Next(int i) const;
  void Replace(const std::string& s);
  std::string FText;
  int FCaret = 0, FAnchor = 0;
  int FScroll = 0;  // pixels scrolled off to the left
};

}  // namespace vcl
