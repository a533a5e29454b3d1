// A combo box's edit part: the text, caret and selection of one line.
#include "vcl/stdctrls/combo_edit.h"

#include <algorithm>

#include "vcl/base/text.h"
#include "vcl/gfx/painter.h"

namespace vcl {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx: 0xA9 masked gives 0x80, while the lead byte
// 0xC3 gives 0xC0.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

void TComboEditText::SetText(const std::string& s) {
  FText = s;
  FCaret = FAnchor = static_cast<int>(FText.size());
}

void TComboEditText::SelectAll() {
  FAnchor = 0;
  FCaret = static_cast<int>(FText.size());
}

// Steps back one byte, then on over continuation bytes to a lead byte: from 2, just after a
// two-byte character at the start, it returns 0.
int TComboEditText::Prev(int i) const {
  if (i <= 0) return 0;
  --i;
  while (i > 0 && Continuation(FText[static_cast<std::size_t>(i)])) --i;
  return i;
}

int TComboEditText::Next(int i) const {
  const int n = static_cast<int>(FText.size());
  if (i >= n) return n;
  ++i;
  while (i < n && Continuation(FText[static_cast<std::size_t>(i)])) ++i;
  return i;
}

// The one edit primitive: with nothing selected it inserts, with an empty s it deletes. The start
// and length are read first because both derive from the caret and anchor set below.
void TComboEditText::Replace(const std::string& s) {
  const int a = SelStart(), len = SelLength();
  FText.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(len), s);
  FCaret = FAnchor = a + static_cast<int>(s.size());
}

bool TComboEditText::KeyDown(std::uint16_t Key, TShiftState Shift, bool& changed) {
  changed = false;
  const bool extend = (Shift & ssShift) != 0;
  const int n = static_cast<int>(FText.size());
  auto move = [&](int to) {
    // Without Shift, Left and Right collapse a selection to its edge instead of stepping: with
    // bytes 2 to 5 selected, Left goes to 2 and Right to 5.
    if (!extend && SelLength() > 0 && (Key == VK_LEFT || Key == VK_RIGHT))
      to = Key == VK_LEFT ? SelStart() : SelStart() + SelLength();
    FCaret = to;
    // An anchor left behind is what extends the selection.
    if (!extend) FAnchor = to;
  };
  switch (Key) {
    case VK_LEFT: move(Prev(FCaret)); return true;
    case VK_RIGHT: move(Next(FCaret)); return true;
    case VK_HOME: move(0); return true;
    case VK_END: move(n); return true;
    case VK_BACK:
    case VK_DELETE:
      if (SelLength() == 0) {
        // At either end of the text the key still counts as used, with changed left false.
        if (Key == VK_BACK && FCaret == 0) return true;
        if (Key == VK_DELETE && FCaret == n) return true;
        // Selects the neighbouring character, so that Replace removes it like any other selection.
        FAnchor = Key == VK_BACK ? Prev(FCaret) : Next(FCaret);
      }
      Replace("");
      changed = true;
      return true;
    case 'A':
      if (!(Shift & ssCtrl)) return false;
      SelectAll();
      return true;
    default: return false;
  }
}

bool TComboEditText::KeyPress(char32_t ch, int maxLength) {
  if (ch < 0x20 || ch == 0x7F) return false;
  std::string s;
  base::appendUtf8(s, ch);
  // The selected bytes are about to go, so they don't count: at a limit of 5, five bytes with two
  // selected leave room for one more. A character that doesn't fit is dropped but reported as
  // used; a limit of 0 means none.
  if (maxLength > 0 && FText.size() - static_cast<std::size_t>(SelLength()) + s.size() > static_cast<std::size_t>(maxLength))
    return true;
  Replace(s);
  return true;
}

void TComboEditText::CaretToX(TCanvas& canvas, int x, bool extend) {
  x += FScroll;
  int best = 0, bestDist = std::abs(x);
  for (int i = Next(0); i <= static_cast<int>(FText.size());) {
    const int d = std::abs(canvas.TextWidth(std::string_view(FText).substr(0, static_cast<std::size_t>(i))) - x);
    // On a tie the earlier boundary stays.
    if (d < bestDist) {
      best = i;
      bestDist = d;
    }
    // Next returns the length again at the end, so without this the loop would never finish.
    if (i == static_cast<int>(FText.size())) break;
    i = Next(i);
  }
  FCaret = best;
  if (!extend) FAnchor = best;
}

void TComboEditText::Paint(TCanvas& canvas, const TRect& r, bool focused, bool enabled) {
  const std::string_view t(FText);
  const int caretX = canvas.TextWidth(t.substr(0, static_cast<std::size_t>(FCaret)));
  const int width = static_cast<int>(r.Width());
  // Scrolls just far enough to keep the caret's own pixel inside: at width 100 and caretX 130,
  // FScroll becomes 31 and the caret lands on column 99.
  if (caretX - FScroll > width - 1) FScroll = caretX - width + 1;
  if (caretX < FScroll) FScroll = caretX;
  const int x = r.Left - FScroll;
  canvas.Brush()->SetStyle(bsClear);
  canvas.Font()->SetColor(enabled ? clWindowText : clGrayText);
  canvas.TextRect(r, x, r.Top, t);
  if (focused && SelLength() > 0) {
    const int a = canvas.TextWidth(t.substr(0, static_cast<std::size_t>(SelStart())));
    const int b = canvas.TextWidth(t.substr(0, static_cast<std::size_t>(SelStart() + SelLength())));
    // The selected part is drawn again from the same x, clipped to sel, so its letters fall
    // exactly over the first pass.
    const TRect sel{std::max<int>(r.Left, x + a), r.Top, std::min<int>(r.Right, x + b), r.Bottom};
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clHighlight);
    canvas.FillRect(sel);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetColor(clHighlightText);
    canvas.TextRect(sel, x, r.Top, t);
  }
  if (focused && SelLength() == 0 && x + caretX < r.Right)
    canvas.Painter()->drawVLine(x + caretX, r.Top, r.Bottom - 1, ColorToRGB(clWindowText));
}

}  // namespace vcl
