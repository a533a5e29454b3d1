/*
 * Draws panels, shapes and images and works out the rectangles they draw in. A panel gives up its
 * space from the outside in: ClientArea takes off the border that PaintNonClient draws, then
 * AlignRect takes off the bevels and border width that Paint draws, so each pair must change
 * together. Panel setters that alter the room for children realign before repainting. Shapes and
 * images own their pen, brush or picture and listen for its changes; a changed picture may also
 * resize the image.
 */
#include "vcl/extctrls.h"

#include <algorithm>

#include "vcl/look.h"

namespace vcl {

// ---- TCustomPanel -------------------------------------------------------------------------
TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // Replaces the inherited style set, whereas the shape and the image below add one flag to
  // theirs.
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks |
                  csReplicatable);
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
}

// Realign comes with the repaint because switching a bevel on or off changes AlignRect, and with
// it where aligned children stand.
void TCustomPanel::SetBevelOuter(TPanelBevel v) { FBevelOuter = v; Realign(); Invalidate(); }
void TCustomPanel::SetBevelInner(TPanelBevel v) { FBevelInner = v; Realign(); Invalidate(); }
// At least 1, so a bevel is removed with bvNone and not with a zero width.
void TCustomPanel::SetBevelWidth(int v) { FBevelWidth = std::max(v, 1); Realign(); Invalidate(); }
void TCustomPanel::SetBorderWidth(int v) { FBorderWidth = std::max(v, 0); Realign(); Invalidate(); }
void TCustomPanel::SetBorderStyle(TBorderStyle v) {
  FBorderStyle = v;
  Realign();
  // The client area moved inside the window: the children's windows stand elsewhere now.
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
}
// Only the caption moves, so the children need no realigning.
void TCustomPanel::SetAlignment(TAlignment v) { FAlignment = v; Invalidate(); }

TRect TCustomPanel::AlignRect() const {
  // In 64 bits, then saturated: widths up to INT_MAX each never wrap an edge past the other side.
  const TRect r = TWinControl::AlignRect();
  // Border width 3 with two bevels of width 2 insets each side by 3 + 2 + 2 = 7; the defaults give
  // 0 + 1 = 1.
  long long inset = FBorderWidth;
  if (FBevelOuter != bvNone) inset += FBevelWidth;
  if (FBevelInner != bvNone) inset += FBevelWidth;
  return TRect{gfx::clampToInt(r.Left + inset), gfx::clampToInt(r.Top + inset), gfx::clampToInt(r.Right - inset),
               gfx::clampToInt(r.Bottom - inset)};
}

gfx::Rect TCustomPanel::ClientArea() const {
  int b = FBorderStyle == bsSingle ? (Ctl3D() ? 2 : 1) : 0;
  long long w = std::max(Width(), 0), h = std::max(Height(), 0);
  long long l = std::min<long long>(b, w), t = std::min<long long>(b, h);
  // The far edges never fall short of the near ones: at width 3 with a 2-pixel border, left is 2
  // and right is max(1, 2) = 2, an empty area and not an inverted one.
  return gfx::Rect{static_cast<int>(l), static_cast<int>(t), gfx::clampToInt(std::max(w - b, l)),
                   gfx::clampToInt(std::max(h - b, t))};
}

void TCustomPanel::PaintNonClient(gfx::Painter& p) {
  if (FBorderStyle != bsSingle) return;
  gfx::Rect r = gfx::Rect::fromXYWH(0, 0, Width(), Height());
  if (Ctl3D())
    look::SunkenEdge(p, r);
  else
    p.frameRect(r, ColorToRGB(clWindowFrame));
}

void TCustomPanel::ColorChanged() {
  // Children that follow the panel's colour repaint with it.
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
}

void TCustomPanel::Resize() {
  if (Loading()) return;
  Invalidate();
  OnResize(this);
}

void TCustomPanel::Paint() {
  TCanvas& c = *Canvas();
  TRect r = ClientRect();
  // Frame3D draws at the edge of r and shrinks r by the width, so the calls below work inwards and
  // their order must match the layers; FillRect then covers what is left.
  auto bevel = [&](TPanelBevel b) {
    if (b == bvNone) return;
    TColor top = b == bvLowered ? clBtnShadow : clBtnHighlight;
    TColor bottom = b == bvLowered ? clBtnHighlight : clBtnShadow;
    // bvSpace takes the same room as a visible bevel but is painted in the panel's own colour.
    if (b == bvSpace) top = bottom = Color();
    c.Frame3D(r, top, bottom, FBevelWidth);
  };
  bevel(FBevelOuter);
  c.Frame3D(r, Color(), Color(), FBorderWidth);
  bevel(FBevelInner);
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(r);
  if (!Caption().empty()) {
    // A clear brush keeps the text from painting a background over the face.
    c.Brush()->SetStyle(bsClear);
    int th = c.TextHeight("W");
    int tw = c.TextWidth(Caption());
    long long top = (static_cast<long long>(r.Top) + r.Bottom - th) / 2;
    long long left = r.Left;
    if (FAlignment == taCenter) left = (static_cast<long long>(r.Left) + r.Right - tw) / 2;
    else if (FAlignment == taRightJustify) left = static_cast<long long>(r.Right) - tw;
    c.TextRect(r, gfx::clampToInt(left), gfx::clampToInt(top), Caption());
  }
}

// ---- TShape -------------------------------------------------------------------------------
TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() | csReplicatable);
  SetBounds(0, 0, 65, 65);
  // The pen and brush are handed out as pointers, so changes made through them reach the shape
  // only by these events.
  FPen.OnChange = MakeEvent(this, &TShape::StyleChanged);
  FBrush.OnChange = MakeEvent(this, &TShape::StyleChanged);
}

void TShape::SetShape(TShapeType v) {
  FShape = v;
  Invalidate();
}

void TShape::Paint() {
  TCanvas& c = *Canvas();
  c.Pen()->Assign(&FPen);
  c.Brush()->Assign(&FBrush);
  // The outline lies on the shape's outermost pixels (the pen drawn inside the bounds); the
  // rounded and elliptic kinds are drawn as their bounding rectangles.
  long long w = Width(), h = Height(), x = 0, y = 0;
  // The equal-sided kinds use the shorter side, centred: 65 by 40 gives s = 40, x = 25 / 2 = 12
  // and y = 0.
  if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
    long long s = std::min(w, h);
    x = (w - s) / 2;
    y = (h - s) / 2;
    w = h = s;
  }
  c.Rectangle(gfx::clampToInt(x), gfx::clampToInt(y), gfx::clampToInt(x + w), gfx::clampToInt(y + h));
}

// ---- TImage -------------------------------------------------------------------------------
TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() | csReplicatable);
  SetBounds(0, 0, 105, 105);
  // The hook carries a plain function and an untyped pointer, so the lambda captures nothing and
  // casts the pointer back to the image.
  FPicture.SetChangeHook([](void* image) { static_cast<TImage*>(image)->PictureChanged(nullptr); }, this);
}

void TImage::SetAutoSize(bool v) {
  // Switching on fits the image at once; switching off leaves the size as it is.
  FAutoSize = v;
  if (v) PictureChanged(nullptr);
}

void TImage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // An empty picture has no size to impose, so the requested bounds stand and the image does not
  // collapse to nothing.
  if (FAutoSize && FPicture.Width() > 0 && FPicture.Height() > 0) {
    AWidth = FPicture.Width();
    AHeight = FPicture.Height();
  }
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TImage::PictureChanged(TObject*) {
  if (FAutoSize && FPicture.Width() > 0 && FPicture.Height() > 0)
    SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
  Invalidate();
}

TRect TImage::DestRect() const {
  const TGraphic* g = FPicture.Graphic();
  long long w = g ? g->Width() : 0, h = g ? g->Height() : 0;
  const long long cw = Width(), ch = Height();
  if (g && (FStretch || (FProportional && (w > cw || h > ch)))) {
    if (FProportional && w > 0 && h > 0) {
      // The larger side takes the image's extent; the other follows the picture's aspect,
      // unless that overflows, when the other side decides.
      const long long pw = w, ph = h;
      // A 200 by 100 picture in a 100 by 30 image first gets w = 100, h = 50; that is too high, so
      // h = 30 and w = 30 * 200 / 100 = 60. The comma keeps both assignments under the if.
      if (pw > ph) {
        w = cw;
        h = cw * ph / pw;
        if (h > ch) h = ch, w = ch * pw / ph;
      } else {
        h = ch;
        w = ch * pw / ph;
        if (w > cw) w = cw, h = cw * ph / pw;
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  long long x = 0, y = 0;
  if (FCenter) {
    // Negative when the picture is larger: 120 wide in 100 gives x = -10, so both sides are cut
    // equally.
    x = (cw - w) / 2;
    y = (ch - h) / 2;
  }
  return TRect{gfx::clampToInt(x), gfx::clampToInt(y), gfx::clampToInt(x + w), gfx::clampToInt(y + h)};
}

void TImage::Paint() {
  TGraphic* g = FPicture.Graphic();
  if (!g) return;
  const TRect r = DestRect();
  // Scales only when the target differs from the picture's size; the subtraction is done in 64
  // bits because the edges may be saturated.
  if (r.Right - static_cast<long long>(r.Left) == g->Width() && r.Bottom - static_cast<long long>(r.Top) == g->Height())
    Canvas()->Draw(r.Left, r.Top, g);
  else
    Canvas()->StretchDraw(r, g);
}

}  // namespace vcl
