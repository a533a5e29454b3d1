#include "vcl/stdctrls.h"

#include <algorithm>

#include "vcl/gfx/font.h"
#include "vcl/gfx/text/layout.h"
#include "vcl/look.h"

namespace vcl {

// ---- TCustomLabel -------------------------------------------------------------------------
TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() | csReplicatable);
  SetBounds(0, 0, 65, 17);
  // Its own colour, shown once ParentColor is off, is the button face its descriptions leave out.
  SetColor(clBtnFace);
  SetParentColor(true);
}

void TCustomLabel::SetAutoSize(bool v) {
  FAutoSize = v;
  AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment v) {
  FAlignment = v;
  Invalidate();
}

void TCustomLabel::SetTransparent(bool v) {
  FTransparent = v;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout v) {
  FLayout = v;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool v) {
  FWordWrap = v;
  AdjustBounds();
  Invalidate();
}

TCustomLabel::~TCustomLabel() { UnwatchControl(&FFocusControl); }

void TCustomLabel::SetShowAccelChar(bool v) {
  FShowAccelChar = v;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* c) {
  UnwatchControl(&FFocusControl);
  FFocusControl = c;
  WatchControl(&FFocusControl);
}

bool TCustomLabel::DialogChar(char32_t ch) {
  if (!FFocusControl || !Enabled() || !FShowAccelChar || !IsAccel(ch, Caption())) return false;
  if (!FFocusControl->CanFocus()) return false;
  FFocusControl->SetFocus();
  return true;
}

std::vector<std::string> TCustomLabel::TextLines(int width) const {
  std::vector<std::string> lines;
  const std::string text = FShowAccelChar ? ParseAccel(Caption()).text : Caption();
  std::shared_ptr<const gfx::Font> font;
  if (FWordWrap) font = EffectiveFont().Handle();
  gfx::text::Options options;
  options.direction = UseRightToLeftReading() ? gfx::text::Direction::RightToLeft : gfx::text::Direction::LeftToRight;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string_view para(text.data() + start, (nl == std::string::npos ? text.size() : nl) - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (!FWordWrap) {
      lines.emplace_back(para);
    } else {
      // As many words as fit, broken where the line-breaking rules allow; a piece wider than
      // the label keeps a line of its own.
      const gfx::text::Paragraph wrapped(*font, para, width, options);
      for (const auto& l : wrapped.lines()) lines.push_back(l.line->text());
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || Loading() || Destroying()) return;
  auto font = EffectiveFont().Handle();
  std::vector<std::string> lines = TextLines(Width());
  long long w = 0;
  for (const std::string& l : lines) w = std::max<long long>(w, font->textWidth(l));
  // An empty caption still measures one space, so that the label stays findable.
  if (Caption().empty()) w = font->textWidth(" ");
  if (FWordWrap) w = Width();
  const long long h = static_cast<long long>(lines.size()) * font->lineHeight();
  long long left = Left();
  if (FAlignment == taRightJustify) left += static_cast<long long>(Width()) - w;  // the right edge stays
  SetBounds(gfx::clampToInt(left), Top(), gfx::clampToInt(w), gfx::clampToInt(h));
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TCustomLabel::TextChanged() {
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::FontChanged() {
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::ParentChanged() {
  // A label that follows its parent's font may measure differently in its new parent.
  if (ParentFont()) AdjustBounds();
}

void TCustomLabel::Paint() {
  TCanvas& c = *Canvas();
  const TRect r = ClientRect();
  if (!FTransparent) {
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(r);
  }
  c.Brush()->SetStyle(bsClear);
  const std::vector<std::string> lines = TextLines(Width());
  // Each line is a piece of the shown text, in order: the accelerator is underlined in the
  // line that holds it.
  TAccelText accel;
  if (FShowAccelChar) accel = ParseAccel(Caption());
  std::size_t from = 0;
  const long long lh = c.TextHeight("W");
  const long long total = lh * static_cast<long long>(lines.size());
  long long y = r.Top;
  if (FLayout == tlCenter) y = (static_cast<long long>(r.Height()) - total) / 2;
  else if (FLayout == tlBottom) y = static_cast<long long>(r.Height()) - total;
  // Right-to-left reading aligns to the other side (but for NoAlign and ReadingOnly).
  TAlignment alignment = FAlignment;
  if (UseRightToLeftAlignment() && alignment != taCenter)
    alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
  for (const std::string& line : lines) {
    if (y >= r.Bottom) break;
    if (y + lh > r.Top && !line.empty()) {
      long long x = r.Left;
      if (alignment != taLeftJustify) {
        const long long tw = c.TextWidth(line);
        x = alignment == taCenter ? (r.Width() - tw) / 2 : r.Width() - tw;
      }
      TAccelText piece{line};
      const std::size_t at = accel.accel == std::string::npos ? std::string::npos : accel.text.find(line, from);
      if (at != std::string::npos && accel.accel >= at && accel.accel < at + line.size()) {
        piece.accel = accel.accel - at;
        piece.accelLength = accel.accelLength;
      }
      DrawAccelText(c, r, gfx::clampToInt(x), gfx::clampToInt(y), piece, Enabled());
    }
    if (accel.accel != std::string::npos) {
      const std::size_t at = accel.text.find(line, from);
      if (at != std::string::npos) from = at + line.size();
    }
    y += lh;
  }
}

// ---- TButtonControl -----------------------------------------------------------------------
TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FPress.MouseDown(*this, Button);
  // A button takes the second press of a double click as a press of its own: two clicks.
  TCustomControl::MouseDown(Button, static_cast<TShiftState>(Shift & ~ssDouble), X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, int X, int Y) {
  FPress.MouseMove(*this, X, Y);
  TCustomControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FPress.MouseUp(*this, Button, X, Y);
  // The click, when the release is over the button, comes from here.
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButtonControl::VisibleChanged() { FPress.Reset(); }

void TButtonControl::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == VK_SPACE && !(Shift & (ssAlt | ssCtrl)) && FPress.KeyDown()) Invalidate();
}

void TButtonControl::KeyUp(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  if (Key == VK_SPACE && FPress.KeyUp()) {
    // The press ends here for the mouse too: its release clicks nothing more.
    CancelClick();
    Invalidate();
    Click();
  }
}

void TButtonControl::FocusChanged() {
  // Losing the focus lets a held Space go without a click.
  if (!Focused()) FPress.key = false;
  Invalidate();
}

bool TButtonControl::DialogChar(char32_t ch) {
  if (!IsAccel(ch, Caption()) || !CanFocus()) return false;
  Click();
  return true;
}

// ---- TButton ------------------------------------------------------------------------------
TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks);
  SetBounds(0, 0, 75, 25);
  SetColor(clBtnFace);
  SetTabStop(true);
}

void TButton::Click() {
  SetFormModalResult(FModalResult);
  TButtonControl::Click();
}

// The focus look, on a button of W x H pixels (x from 0 to W-1, y from 0 to H-1):
//  - ring 0, the outermost pixels: black (cl3DDkShadow) on all four sides;
//  - rings 1 and 2: the usual button bevel of the rectangle (1, 1)-(W-2, H-2): raised, ring 1
//    highlight on top and left and dark shadow on bottom and right, ring 2 light over shadow;
//    held down, the pressed rings instead;
//  - the face from (3, 3) to (W-4, H-4), the caption centred in the whole button (one pixel
//    right and down while held);
//  - the focus rectangle: the outline of (4, 4)-(W-5, H-5), every other pixel, those whose
//    x + y is even, in the face colour inverted (0x3F3F3F on button face); it stays in place
//    while the button is held.
void TButton::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  const bool down = Pressed();
  const bool focused = Focused();
  gfx::Rect r = gfx::Rect::fromXYWH(0, 0, Width(), Height());
  if (focused && !r.empty()) {
    p.frameRect(r, ColorToRGB(cl3DDkShadow));
    r = r.inflated(-1);
  }
  look::ButtonFace(p, r, down, Color());
  DrawButtonCaption(c, Width(), Height(), Caption(), down, focused ? 3 : 2, Enabled());
  if (focused) look::FocusRect(p, gfx::Rect::fromXYWH(0, 0, Width(), Height()).inflated(-4), ColorToRGB(Color()) ^ 0xFFFFFFu);
}

}  // namespace vcl
