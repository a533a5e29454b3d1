// TToolButton: a button, check button, drop-down button, separator or divider of a tool bar.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/look.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {
// Has to match the constant of the same name in toolbar.cpp: the bar adds that much width for the
// arrow, and here it is split off again for hit testing and painting.
constexpr int kArrowPart = 14;
constexpr int kSeparatorWidth = 8;
}  // namespace

// The button leaves its layout to the tool bar that is its parent and calls ArrangeButtons when
// something affecting its place changes. FPress tracks a press on the face and FArrowPressed one
// on the drop-down arrow; Paint turns these, FDown and FHot into the look.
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
  // ToolBar() is derived from Parent(), so the old bar must be told before the base class changes
  // the parent. After that the same call finds the new bar, or null if the new parent is not a
  // tool bar.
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
    // Keeps SetBounds from arranging the bar halfway through; the one arrangement below covers
    // both the new width and the new style.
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
  // Just going down touches the group. Coming up leaves the neighbours alone, so a group can end
  // with no button down.
  if (v && FGrouped)
    if (TToolBar* bar = ToolBar()) bar->GroupDown(this);
  Invalidate();
}

void TToolButton::ActionChanged() {
  TGraphicControl::ActionChanged();
  const TActionState* st = Action() ? Action()->State() : nullptr;
  if (!st) return;
  SetImageIndex(st->imageIndex);
  // Goes through SetDown, so an action that becomes checked also releases the other buttons of the
  // group.
  if (FStyle == tbsCheck) SetDown(st->checked);
}

bool TToolButton::PropertyFollowsAction(std::string_view name) const {
  if (TGraphicControl::PropertyFollowsAction(name)) return true;
  // Names the same two properties that ActionChanged copies, under the same conditions; the two
  // must change together.
  return Action() && Action()->State() && (name == "ImageIndex" || (name == "Down" && FStyle == tbsCheck));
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
  // A hidden button must not come back looking held or hot, so both states are dropped before the
  // bar closes the gap.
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
  // On a button 37 wide the arrow starts at X = 23. Other mouse buttons on the arrow are handled
  // as they are on the face.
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
  // FPress did not see this press, so its release is kept from FPress as well and just reported
  // through OnMouseUp.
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
  // The state changes before the inherited Click, so code run by the click sees the new Down
  // value.
  if (FStyle == tbsCheck) {
    // A grouped button stays down when clicked again, unless its group may be all up.
    if (!FDown)
      SetDown(true);
    else if (!FGrouped || FAllowAllUp)
      SetDown(false);
  }
  TGraphicControl::Click();
}

// A raised or sunken face on a normal bar. On a flat bar there is a thin ring: sunken when down or
// pressed, raised when the mouse is over an enabled button, and otherwise nothing at all.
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
    // Stays inside the border just drawn: one pixel for the flat ring, two for the full face. A 23
    // x 22 button gets a pattern of 21 x 20 or 19 x 18.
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
    // A divider shows its line on every bar, a separator just on a flat one; elsewhere it is an
    // empty gap. At a width of 8 the two lines fall at x = 3 and 4.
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
    // The arrow part passes false for down: a button's Down state shows on the face alone, and the
    // arrow sinks just for its own press.
    PaintFace(c, arrow, false, FArrowPressed);
    const int shift = FArrowPressed ? 1 : 0;
    look::Arrow(p, arrow.ToGfx().translated(shift, shift), look::Direction::Down,
                ColorToRGB(Enabled() ? clBtnText : clBtnShadow));
  }
  // Images and settings come from the bar, so without one the button has a bare face. The content
  // moves one pixel right and down while the face is held or down.
  if (bar) PaintImageAndCaption(c, *bar, face, pressed || FDown ? 1 : 0);
}

// The image centred on the face (at its top with captions below, at its left with List), and
// the caption under it or beside it.
void TToolButton::PaintImageAndCaption(TCanvas& c, const TToolBar& bar, const TRect& face, int push) {
  const bool captions = (bar.ShowCaptions() || FStyle == tbsTextButton) && !Caption().empty();
  const int fw = face.Right - face.Left, h = Height();
  const TCustomImageList* images = bar.Images();
  const bool enabled = Enabled();
  // An index of -1 or one past the list means no image.
  const bool image = images && FImageIndex >= 0 && FImageIndex < images->Count();
  const int th = captions ? c.TextHeight("W") : 0;
  const int iw = images ? images->Width() : 0, ih = images ? images->Height() : 0;
  if (image) {
    const TCustomImageList* from = images;
    // The disabled or hot list is used just when it holds this index; otherwise the image comes
    // from Images.
    if (!enabled && bar.DisabledImages() && FImageIndex < bar.DisabledImages()->Count()) from = bar.DisabledImages();
    else if (enabled && FHot && bar.HotImages() && FImageIndex < bar.HotImages()->Count()) from = bar.HotImages();
    int x = (fw - iw) / 2, y = (h - ih) / 2;
    if (captions && bar.List()) x = 4;
    else if (captions) y = 3;
    // The last argument is false just for a disabled button drawn from Images itself; a picture
    // from DisabledImages is drawn as it stands.
    from->Draw(c, x + push, y + push, FImageIndex, enabled || from != images);
  }
  if (!captions) return;
  const TAccelText t = ParseAccel(Caption());
  const int tw = c.TextWidth(t.text);
  // Near the bottom when there are no images. With them, the caption starts one pixel below the
  // image: for a 16-pixel image y is 3 + 16 + 1 = 20, which in a 36-pixel button with a 13-pixel
  // line leaves 3 pixels below.
  int x = (fw - tw) / 2, y = h - th - 3;
  if (bar.List()) {
    // Room for an image is kept whenever the bar has a list, even if this button shows none, so
    // the captions start at the same offset.
    x = images ? 4 + iw + 4 : x;
    y = (h - th) / 2;
  } else if (images) {
    y = 3 + ih + 1;
  }
  c.Brush()->SetStyle(bsClear);
  DrawAccelText(c, face, x + push, y + push, t, enabled);
}

}  // namespace vcl
