// Painting a loaded form into a picture.
#include "form/render.h"

#include <algorithm>

#include "vcl/graphics.h"
#include "vcl/gfx/painter.h"
#include "vcl/look.h"

namespace formview {

namespace {

using gfx::Painter;
using gfx::Rect;
using gfx::Region;

// Paints a loaded form into a new framebuffer. MeasureForm fixes the logical size, RenderForm
// makes the scaled buffer with one painter and one canvas, and PaintWindowed recurses through the
// control tree, narrowing origin and clip at each level. Since all controls draw through the same
// canvas, pen and brush are reset before each one paints, or the settings of one would show in the
// next. The band is painted last, starting at formHeight.
void ResetCanvas(vcl::TCanvas& canvas) {
  canvas.Pen()->SetColor(vcl::clBlack);
  canvas.Pen()->SetWidth(1);
  canvas.Pen()->SetStyle(vcl::psSolid);
  canvas.Brush()->SetColor(vcl::clWhite);
  canvas.Brush()->SetStyle(vcl::bsSolid);
}

// w with its outer top-left corner at org (logical surface coordinates), within visible.
void PaintWindowed(vcl::TWinControl* w, gfx::Point org, const Rect& visible, Painter& painter,
                   vcl::TCanvas& canvas, int depth) {
  if (depth > vcl::dfm::kMaxDepth) return;
  const Rect outer = Rect::fromXYWH(org.x, org.y, w->Width(), w->Height()).intersected(visible);
  // Children are clipped to this rectangle as well, so when nothing of the control shows, its
  // whole subtree can be skipped.
  if (outer.empty()) return;
  const Rect ca = w->ClientArea();
  const Rect devClient = ca.translated(org.x, org.y);
  Painter::Saver save(painter);
  painter.setOrigin(org);
  // The clip is set in surface coordinates, while the intersectClip calls below take rectangles
  // relative to the origin just set. Setting it anew drops what the caller had; that is why
  // visible must already carry the limits of all ancestors.
  painter.setClip(Region(outer));
  w->PaintNonClient(painter);
  painter.setOrigin({devClient.left, devClient.top});
  painter.intersectClip(Rect{0, 0, static_cast<int>(ca.width()), static_cast<int>(ca.height())});
  ResetCanvas(canvas);
  w->PaintWindow(canvas);
  // Taken before the loop, in surface coordinates like dr, to pass over graphic children that lie
  // wholly outside.
  const Rect clipBounds = painter.clip().bounds();
  w->ForEachChild([&](vcl::TControl* c) {
    if (c->IsWindowed() || !c->Visible()) return;
    // The sum is made in long long because a stored position near the int limit plus the parent's
    // offset would overflow.
    const Rect dr = Rect::fromXYWH(static_cast<long long>(devClient.left) + c->Left(),
                                   static_cast<long long>(devClient.top) + c->Top(), c->Width(), c->Height());
    if (!dr.intersects(clipBounds)) return;
    // Undone at the end of each child, so the next one starts again from the parent's client clip.
    Painter::Saver inner(painter);
    painter.setOrigin({dr.left, dr.top});
    painter.intersectClip(Rect{0, 0, static_cast<int>(dr.width()), static_cast<int>(dr.height())});
    if (painter.clip().empty()) return;
    ResetCanvas(canvas);
    c->PaintGraphic(canvas);
  });
  // Handed down as the children's visible area, which keeps a grandchild inside every ancestor's
  // client area.
  const Rect inside = devClient.intersected(outer);
  // A second pass, after the graphic children, so that windowed children cover them wherever they
  // overlap.
  w->ForEachChild([&](vcl::TControl* c) {
    if (!c->IsWindowed() || !c->Visible()) return;
    PaintWindowed(static_cast<vcl::TWinControl*>(c),
                  {gfx::clampToInt(static_cast<long long>(devClient.left) + c->Left()),
                   gfx::clampToInt(static_cast<long long>(devClient.top) + c->Top())},
                  inside, painter, canvas, depth + 1);
  });
}

// The classic window frame (two rings) and an active caption bar with the form's caption.
void PaintFrame(const LoadedForm& f, int width, int height, Painter& painter, vcl::TCanvas& canvas) {
  using namespace vcl;
  const Rect r{0, 0, width, height};
  painter.fillRect(r, ColorToRGB(clBtnFace));
  painter.bevelRing(r, ColorToRGB(cl3DLight), ColorToRGB(cl3DDkShadow));
  painter.bevelRing(Rect{1, 1, width - 1, height - 1}, ColorToRGB(clBtnHighlight), ColorToRGB(clBtnShadow));
  const int k = TCustomForm::kFrame;
  painter.fillRect(Rect{k, k, width - k, k + TCustomForm::kCaption - 1}, ColorToRGB(clActiveCaption));
  canvas.Font()->Assign(&f.form->EffectiveFont());
  canvas.Font()->SetStyle(fsBold);
  canvas.Font()->SetColor(clCaptionText);
  canvas.Brush()->SetColor(clActiveCaption);
  Painter::Saver save(painter);
  // Cuts a long caption at the end of the bar; the saver above lifts the clip again on return.
  painter.intersectClip(Rect{k, k, width - k, k + TCustomForm::kCaption - 1});
  canvas.TextOut(k + 4, k + 2, f.form->Caption());
}

// The band: one box a component, in the order of their places on the designer's form.
void PaintBand(const LoadedForm& f, int top, int width, Painter& painter, vcl::TCanvas& canvas) {
  using namespace vcl;
  // A copy is sorted because the form is const here. The sort is stable, so components at the same
  // place keep their loaded order.
  std::vector<NonVisual> items = f.band;
  std::stable_sort(items.begin(), items.end(), [](const NonVisual& a, const NonVisual& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  // At width 800 this is 792 / 154 = 5 boxes a row, and 12 items need (12 + 4) / 5 = 3 rows. At
  // least one box a row is assumed even on a narrow form, which also keeps the divisions below
  // from dividing by zero.
  const int perRow = std::max(1, (width - 8) / (kBandItemWidth + 4));
  const int rows = (static_cast<int>(items.size()) + perRow - 1) / perRow;
  painter.fillRect(Rect{0, top, width, top + 8 + rows * (kBandItemHeight + 4)}, ColorToRGB(clWindow));
  painter.drawHLine(0, width - 1, top, ColorToRGB(clBtnShadow));
  canvas.Font()->Assign(&f.form->EffectiveFont());
  canvas.Font()->SetStyle({});
  canvas.Font()->SetColor(clWindowText);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With 5 a row, item 7 goes to column 2, row 1: x = 4 + 2 * 154 = 312.
    const int x = 4 + static_cast<int>(i % perRow) * (kBandItemWidth + 4);
    const int y = top + 6 + static_cast<int>(i / perRow) * (kBandItemHeight + 4);
    const Rect box = Rect::fromXYWH(x, y, kBandItemWidth, kBandItemHeight);
    painter.fillRect(box, ColorToRGB(clBtnFace));
    painter.bevelRing(box, ColorToRGB(clBtnHighlight), ColorToRGB(clBtnShadow));
    Painter::Saver save(painter);
    painter.intersectClip(Rect{box.left + 2, box.top + 1, box.right - 2, box.bottom - 1});
    canvas.Brush()->SetColor(clBtnFace);
    canvas.TextOut(x + 4, y + 1, items[i].name.empty() ? "(unnamed)" : items[i].name);
    canvas.TextOut(x + 4, y + 14, items[i].className);
  }
}

}  // namespace

PictureSize MeasureForm(const LoadedForm& f) {
  PictureSize s;
  if (f.frame) {
    s.width = std::clamp(f.form->ClientWidth(), 1, kMaxPictureSide);
    s.formHeight = std::clamp(f.form->ClientHeight(), 1, kMaxPictureSide);
  } else {
    // The lower bounds leave at least one pixel of client area inside the frame and caption,
    // whatever size was stored.
    s.width = std::clamp(f.form->Width(), 2 * vcl::TCustomForm::kFrame + 1, kMaxPictureSide);
    s.formHeight = std::clamp(f.form->Height(), 2 * vcl::TCustomForm::kFrame + vcl::TCustomForm::kCaption + 1,
                              kMaxPictureSide);
  }
  s.height = s.formHeight;
  if (!f.band.empty()) {
    // The same arithmetic as in PaintBand; change both together, or the height reserved will not
    // match the rows painted.
    const int perRow = std::max(1, (s.width - 8) / (kBandItemWidth + 4));
    const int rows = (static_cast<int>(f.band.size()) + perRow - 1) / perRow;
    // The limit holds for form and band together: a form 2000 high with one row gives 2040, with
    // two rows 2072, cut to 2048.
    s.height = std::min(kMaxPictureSide, s.height + 8 + rows * (kBandItemHeight + 4));
  }
  return s;
}

gfx::Framebuffer RenderForm(const LoadedForm& f, int scale) {
  scale = std::clamp(scale, 1, 4);
  const PictureSize s = MeasureForm(f);
  gfx::Framebuffer fb(s.width * scale, s.height * scale, vcl::ColorToRGB(vcl::clBtnFace));
  Painter painter(fb, scale);
  vcl::TCanvas canvas(&painter);
  if (f.frame) {
    // The client area alone, at the picture's top-left corner.
    const Rect ca = f.form->ClientArea();
    // The origin is moved back by the client offset, so the client corner lands on 0,0 and the
    // non-client part falls outside the visible rectangle.
    PaintWindowed(f.form.get(), {-ca.left, -ca.top}, Rect{0, 0, s.width, s.formHeight}, painter, canvas, 1);
  } else {
    PaintFrame(f, s.width, s.formHeight, painter, canvas);
    PaintWindowed(f.form.get(), {0, 0}, Rect{0, 0, s.width, s.formHeight}, painter, canvas, 1);
  }
  if (!f.band.empty()) PaintBand(f, s.formHeight, s.width, painter, canvas);
  return fb;
}

}  // namespace formview
