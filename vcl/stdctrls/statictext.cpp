// Static text: a caption in a window of its own, with an optional edge.
#include <algorithm>

#include "vcl/access/description.h"
#include "vcl/look.h"
#include "vcl/gfx/font.h"
#include "vcl/stdctrls.h"

namespace vcl {

// Shows a caption inside an optional edge and can pass its accelerator key on as focus for another
// control. Caption, font, border and accelerator changes lead to AdjustBounds, which fits the
// window to the text while FAutoSize is on; Paint then places the text by FAlignment. ClientArea
// and AdjustBounds both take the border's width from Edge(), so the two must keep agreeing on it.
// FFocusControl is watched by the address of the field itself.
TStaticText::TStaticText(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks | csReplicatable);
  SetBounds(0, 0, 65, 17);
  SetColor(clBtnFace);
}

// The watch was given the address of this member, so it has to end before the member does.
TStaticText::~TStaticText() { UnwatchControl(&FFocusControl); }

void TStaticText::SetAlignment(TAlignment v) {
  FAlignment = v;
  Invalidate();
}

void TStaticText::SetAutoSize(bool v) {
  FAutoSize = v;
  AdjustBounds();
}

void TStaticText::SetBorderStyle(TStaticBorderStyle v) {
  if (v > sbsSunken) return;
  FBorderStyle = v;
  AdjustBounds();
  Invalidate();
}

void TStaticText::SetShowAccelChar(bool v) {
  FShowAccelChar = v;
  AdjustBounds();
  Invalidate();
}

void TStaticText::SetTransparent(bool v) {
  FTransparent = v;
  Invalidate();
}

void TStaticText::SetFocusControl(TWinControl* c) {
  // The old control's watch ends before the field is overwritten; the new one starts once it is
  // set.
  UnwatchControl(&FFocusControl);
  FFocusControl = c;
  WatchControl(&FFocusControl);
}

bool TStaticText::DialogChar(char32_t ch) {
  if (!FFocusControl || !Enabled() || !FShowAccelChar || !IsAccel(ch, Caption())) return false;
  if (!FFocusControl->CanFocus()) return false;
  FFocusControl->SetFocus();
  return true;
}

gfx::Rect TStaticText::ClientArea() const {
  const long long w = std::max(Width(), 0), h = std::max(Height(), 0), e = Edge();
  // Capping the near side and raising the far side to it keeps the area from reversing: edge 2 and
  // width 3 give left 2 and right max(1, 2) = 2, an empty area.
  const long long l = std::min(e, w), t = std::min(e, h);
  return gfx::Rect{static_cast<int>(l), static_cast<int>(t), gfx::clampToInt(std::max(w - e, l)),
                   gfx::clampToInt(std::max(h - e, t))};
}

// One black line (single) or a one-pixel edge, shadow over highlight (sunken).
void TStaticText::PaintNonClient(gfx::Painter& p) {
  const gfx::Rect r = gfx::Rect::fromXYWH(0, 0, Width(), Height());
  if (FBorderStyle == sbsSingle) p.frameRect(r, ColorToRGB(clWindowFrame));
  if (FBorderStyle == sbsSunken) p.bevelRing(r, ColorToRGB(clBtnShadow), ColorToRGB(clBtnHighlight));
}

void TStaticText::AdjustBounds() {
  // Nothing is fitted while loading; Loaded() calls this again afterwards.
  if (!FAutoSize || Loading() || Destroying()) return;
  auto font = EffectiveFont().Handle();
  const std::string text = FShowAccelChar ? ParseAccel(Caption()).text : Caption();
  const long long w = font->textWidth(text) + 2LL * Edge();
  const long long h = font->lineHeight() + 2LL * Edge();
  SetBounds(Left(), Top(), gfx::clampToInt(w), gfx::clampToInt(h));
}

void TStaticText::Loaded() {
  TCustomControl::Loaded();
  AdjustBounds();
}

void TStaticText::TextChanged() {
  AdjustBounds();
  Invalidate();
}

void TStaticText::FontChanged() {
  TCustomControl::FontChanged();
  AdjustBounds();
}

void TStaticText::Paint() {
  TCanvas& c = *Canvas();
  const TRect r = ClientRect();
  if (!FTransparent) {
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(r);
  }
  c.Brush()->SetStyle(bsClear);
  TAccelText t;
  if (FShowAccelChar)
    t = ParseAccel(Caption());
  else
    t.text = Caption();
  const long long tw = c.TextWidth(t.text);
  long long x = 0;
  // Text wider than the area gives a negative x: width 65 and text 75 give -5, an equal overhang
  // on both sides.
  if (FAlignment == taCenter) x = (r.Width() - tw) / 2;
  if (FAlignment == taRightJustify) x = r.Width() - tw;
  DrawAccelText(c, r, gfx::clampToInt(x), 0, t, Enabled());
}

// A label in a window of its own: it names its FocusControl (vcl/access/tree.cpp) as TLabel does.
void TStaticText::DescribeAccessible(access::Description& d) const {
  d.role = access::Role::Label;
  if (!FShowAccelChar) {
    d.name = Caption();
    d.accelerator.clear();
  }
  d.labelFor = FFocusControl;
  d.text = access::Text{d.name, -1, 0, 0, {}, {}, {}};
}

}  // namespace vcl
