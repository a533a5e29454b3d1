// TToolButton: a button, check button, drop-down button, separator or divider of a tool bar.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/look.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {
constexpr int kArrowPart = 14;
constexpr int kSeparatorWidth = 8;
}  // namespace

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks | csSetCaption);
  SetBounds(0, 0, 23, 22);
}

TToolButton::~TToolButton() {
  if (TToolBar* bar = ToolBar()) bar->RemoveButton(this);
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  if (TToolBar* bar = ToolBar()) bar->RemoveButton(this);
  TGraphicControl::SetParent(AParent);
  if (TToolBar* bar = ToolBar()) bar->InsertButton(this);
}

void TToolButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Moved or sized by code: the bar puts every button back in its row.
  if (!FPlacing && !Loading())
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetStyle(TToolButtonStyle v) {
  if (v == FStyle) return;
  const bool gap = v == tbsSeparator || v == tbsDivider;
  FStyle = v;
  if (gap && !Loading()) {
    FPlacing = true;
    SetBounds(Left(), Top(), kSeparatorWidth, Height());
    FPlacing = false;
  }
  if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
  Invalidate();
}

void TToolButton::SetDown(bool v) {
  if (v == FDown) return;
  FDown = v;
  if (v && FGrouped)
    if (TToolBar* bar = ToolBar()) bar->GroupDown(this);
  Invalidate();
}

void TToolButton::SetWrap(bool v) {
  FWrap = v;
  if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetAutoSize(bool v) {
  FAutoSize = v;
  if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::TextChanged() {
  if (TToolBar* bar = ToolBar(); bar && bar->ShowCaptions()) bar->ArrangeButtons();
  Invalidate();
}

void TToolButton::VisibleChanged() {
  FPress.Reset();
  FHot = false;
  if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::MouseEnter() {
  FHot = true;
  Invalidate();
}

void TToolButton::MouseLeave() {
  FHot = false;
  Invalidate();
}

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FStyle == tbsSeparator || FStyle == tbsDivider || !Enabled()) return;
  if (Button == mbLeft && FStyle == tbsDropDown && X >= Width() - kArrowPart) {
    // The arrow part: the drop-down, not a click (the menu waits for popup menus).
    FArrowPressed = true;
    Invalidate();
    TControl::MouseDown(Button, Shift, X, Y);
    OnDropDown(this);
    return;
  }
  FPress.MouseDown(*this, Button);
  // A button takes the second press of a double click as a press of its own: two clicks.
  TGraphicControl::MouseDown(Button, static_cast<TShiftState>(Shift & ~ssDouble), X, Y);
}

void TToolButton::MouseMove(TShiftState Shift, int X, int Y) {
  FPress.MouseMove(*this, X, Y);
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TToolButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FArrowPressed && Button == mbLeft) {
    FArrowPressed = false;
    Invalidate();
    OnMouseUp(this, Button, Shift, X, Y);
    return;
  }
  FPress.MouseUp(*this, Button, X, Y);
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TToolButton::Click() {
  if (FStyle == tbsSeparator || FStyle == tbsDivider) return;
  if (FStyle == tbsCheck) {
    // A grouped button stays down when clicked again, unless its group may be all up.
    if (!FDown)
      SetDown(true);
    else if (!FGrouped || FAllowAllUp)
      SetDown(false);
  }
  TGraphicControl::Click();
}

void TToolButton::PaintFace(TCanvas& c, const TRect& r, bool down, bool pressed) {
  gfx::Painter& p = *c.Painter();
  const TToolBar* bar = ToolBar();
  const bool flat = bar && bar->Flat();
  const gfx::Rect g = r.ToGfx();
  const gfx::Color hi = ColorToRGB(clBtnHighlight), sh = ColorToRGB(clBtnShadow), face = ColorToRGB(clBtnFace);
  if (!flat) {
    look::ButtonFace(p, g, down || pressed);
  } else if (down || pressed) {
    p.bevelRing(g, sh, hi);
  } else if (FHot && Enabled()) {
    p.bevelRing(g, hi, sh);
  }
  // A check button that is down (and not held) shows a checkered face.
  if (down && !pressed) {
    const gfx::Rect in = g.inflated(flat ? -1 : -2);
    if (!in.empty()) look::Dither(p, in, hi, face);
  }
}

void TToolButton::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  const int w = Width(), h = Height();
  const TToolBar* bar = ToolBar();
  if (FStyle == tbsSeparator || FStyle == tbsDivider) {
    if (FStyle == tbsDivider || (bar && bar->Flat())) {
      const int x = w / 2 - 1;
      p.drawVLine(x, 0, h - 1, ColorToRGB(clBtnShadow));
      p.drawVLine(x + 1, 0, h - 1, ColorToRGB(clBtnHighlight));
    }
    return;
  }
  const bool pressed = FPress.Pressed();
  const bool drop = FStyle == tbsDropDown;
  const TRect face{0, 0, drop ? std::max(w - kArrowPart, 0) : w, h};
  PaintFace(c, face, FDown, pressed);
  if (drop) {
    const TRect arrow{face.Right, 0, w, h};
    PaintFace(c, arrow, false, FArrowPressed);
    const int shift = FArrowPressed ? 1 : 0;
    look::Arrow(p, arrow.ToGfx().translated(shift, shift), look::Direction::Down,
                ColorToRGB(Enabled() ? clBtnText : clBtnShadow));
  }
  if (bar && (bar->ShowCaptions() || FStyle == tbsTextButton) && !Caption().empty()) {
    const TAccelText t = ParseAccel(Caption());
    const int tw = c.TextWidth(t.text), th = c.TextHeight("W");
    const int push = pressed || FDown ? 1 : 0;
    const int x = (face.Right - tw) / 2 + push;
    const int y = bar->List() ? (h - th) / 2 + push : h - th - 3 + push;
    c.Brush()->SetStyle(bsClear);
    DrawAccelText(c, face, x, y, t, Enabled());
  }
}

}  // namespace vcl
