// TSpinEdit: a number field with up and down buttons.
#include <algorithm>
#include <charconv>

#include "vcl/gfx/font.h"
#include "vcl/look.h"
#include "vcl/spin.h"

namespace vcl {

namespace {
// Keeps the number as text and parses it on demand: FText is the only copy, and Value reads it
// afresh at each call. Changes from keys, buttons, limits and callers all end in SetText, which
// repaints and raises OnChange. SetValue clamps first, while typed text may stay out of range
// until Enter or loss of focus. A mouse press sets FHeld and FOver and starts the repeat, moves
// update FOver, and the release clears FHeld; Paint draws from these two.
constexpr int kButtonWidth = 15;
constexpr std::size_t kMaxDigits = 12;  // "-2147483648" and one more: enough for every int
}  // namespace

TSpinEdit::TSpinEdit(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque);
  SetColor(clWindow);
  SetParentColor(false);
  SetBounds(0, 0, 121, 22);
  SetTabStop(true);
}

int TSpinEdit::Checked(long long v) const {
  // Equal limits switch the range off. The minimum and maximum are sorted first because std::clamp
  // needs them in order.
  if (FMaxValue != FMinValue) v = std::clamp<long long>(v, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
  return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

int TSpinEdit::Value() const {
  long long v = 0;
  const char* first = FText.data();
  const char* last = first + FText.size();
  auto [end, ec] = std::from_chars(first, last, v);
  // Empty text, a lone "-" or trailing characters count as no number.
  if (ec != std::errc() || end != last) return Checked(FMinValue);
  return Checked(v);
}

void TSpinEdit::SetValue(int v) { SetText(std::to_string(Checked(v))); }

void TSpinEdit::SetMinValue(int v) {
  FMinValue = v;
  // While loading, the limits arrive one by one, and clamping to a half-set range could spoil the
  // value. Later, with limits 0 and 20, raising MinValue to 10 turns 5 into 10.
  if (!Loading()) SetValue(Value());
}

void TSpinEdit::SetMaxValue(int v) {
  FMaxValue = v;
  if (!Loading()) SetValue(Value());
}

void TSpinEdit::SetText(const std::string& v) {
  // Unchanged text raises no event, so a handler that sets the same text again does not loop.
  if (v == FText) return;
  FText = v.substr(0, kMaxDigits);
  Invalidate();
  OnChange(this);
}

void TSpinEdit::StepBy(bool up) {
  // Computed in long long because the sum, or the negated increment, can overflow an int. A step
  // up from 2147483647 stays there.
  const long long v = static_cast<long long>(Value()) + (up ? FIncrement : -static_cast<long long>(FIncrement));
  SetValue(static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)));
}

TRect TSpinEdit::UpButtonRect() const {
  const int w = Width(), h = Height();
  // At 121 by 22 this gives 104, 2 to 119, 11, and the down button runs from 11 to 20. An odd
  // spare pixel goes to the down button.
  return {std::max(w - 2 - kButtonWidth, 2), 2, std::max(w - 2, 2), 2 + std::max(h - 4, 0) / 2};
}

TRect TSpinEdit::DownButtonRect() const {
  const TRect up = UpButtonRect();
  return {up.Left, up.Bottom, up.Right, std::max(Height() - 2, up.Bottom)};
}

int TSpinEdit::ButtonAt(int X, int Y) const {
  auto in = [&](const TRect& r) { return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom; };
  return in(UpButtonRect()) ? 0 : in(DownButtonRect()) ? 1 : -1;
}

void TSpinEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FHeld = FOver = ButtonAt(X, Y);
  if (FHeld < 0) return;
  Invalidate();
  StepBy(FHeld == 0);
  // The first step is already done above. The repeat keeps running while the pointer is off the
  // button, but steps only when it is over it.
  FRepeat.Start(*this, [this] { if (FOver == FHeld) StepBy(FHeld == 0); }, [this] {
    FHeld = -1;
    Invalidate();
  });
}

void TSpinEdit::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FHeld < 0) return;
  const int over = ButtonAt(X, Y);
  // Compared before FOver is updated, so only crossing the held button's edge repaints.
  if ((over == FHeld) != (FOver == FHeld)) Invalidate();
  FOver = over;
}

void TSpinEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FHeld >= 0) {
    // The hold ends before the inherited call, so code run by the click sees no button held.
    FRepeat.Stop();
    FHeld = -1;
    Invalidate();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TSpinEdit::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Shift & (ssAlt | ssCtrl)) return;
  switch (Key) {
    case VK_UP: StepBy(true); break;
    case VK_DOWN: StepBy(false); break;
    case VK_RETURN: SetValue(Value()); break;
    default: return;
  }
  // Zero marks the key as used; keys not handled here return earlier and keep their code.
  Key = 0;
}

void TSpinEdit::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  if (Key == 0 || !FEditorEnabled) return;
  if (Key == 0x08) {
    if (!FText.empty()) SetText(FText.substr(0, FText.size() - 1));
  } else if ((Key >= U'0' && Key <= U'9') || (Key == U'-' && FText.empty())) {
    // A full field still consumes the key, though nothing is added.
    if (FText.size() < kMaxDigits) SetText(FText + static_cast<char>(Key));
  } else {
    return;  // other characters are not for a number
  }
  Key = 0;
}

void TSpinEdit::FocusChanged() {
  // Leaving the field makes its text a value within the limits.
  if (!Focused() && !Destroying()) SetValue(Value());
  Invalidate();
}

void TSpinEdit::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  const int w = Width(), h = Height();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(ClientRect());
  look::SunkenEdge(p, gfx::Rect{0, 0, w, h});
  const TRect up = UpButtonRect(), down = DownButtonRect();
  const TRect text{2, 2, up.Left, std::max(h - 2, 2)};
  const int th = c.TextHeight("0");
  const int y = text.Top + (text.Bottom - text.Top - th) / 2;
  c.Brush()->SetStyle(bsClear);
  c.Font()->SetColor(Enabled() ? clWindowText : clGrayText);
  c.TextRect(text, text.Left + 1, y, FText);
  if (Focused()) {
    // The caret after the text.
    const int x = std::min(text.Left + 1 + c.TextWidth(FText), text.Right - 1);
    p.drawVLine(x, y, y + th - 1, ColorToRGB(clWindowText));
  }
  const gfx::Color ink = ColorToRGB(Enabled() ? clBtnText : clBtnShadow);
  // Off the held button this is -1, so both buttons are drawn raised while the hold goes on.
  const int pressed = FOver == FHeld ? FHeld : -1;
  look::ButtonFace(p, up.ToGfx(), pressed == 0);
  look::ButtonFace(p, down.ToGfx(), pressed == 1);
  look::Arrow(p, pressed == 0 ? up.ToGfx().translated(1, 1) : up.ToGfx(), look::Direction::Up, ink);
  look::Arrow(p, pressed == 1 ? down.ToGfx().translated(1, 1) : down.ToGfx(), look::Direction::Down, ink);
}

}  // namespace vcl
