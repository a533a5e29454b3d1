// The paint cycle: every form with something invalid repaints its tree of windows into its
// framebuffer and presents what changed.
#include "vcl/forms.h"

#include "vcl/base/scoped.h"
#include "vcl/gfx/damage.h"

#include <algorithm>

namespace vcl {

namespace {

gfx::Rect DeviceRect(const TControl* c) {
  gfx::Point o = c->Parent()->ClientOriginInForm();
  return gfx::Rect::fromXYWH(static_cast<long long>(o.x) + c->Left(), static_cast<long long>(o.y) + c->Top(),
                             c->Width(), c->Height());
}

void ResetCanvas(TCanvas& canvas) {
  canvas.Pen()->SetColor(clBlack);
  canvas.Pen()->SetWidth(1);
  canvas.Pen()->SetStyle(psSolid);
  canvas.Brush()->SetColor(clWhite);
  canvas.Brush()->SetStyle(bsSolid);
}

}  // namespace

void TCustomForm::PaintTree(TWinControl* w, const gfx::Region& visible, gfx::Painter& painter, TCanvas& canvas) {
  gfx::Rect ca = w->ClientArea();
  gfx::Point org;
  if (w == this) {
    // The framebuffer starts at the window frame's inside: the menu bar, then the client area.
    const TRect in = WindowFrameInsets();
    org = {-in.Left, -in.Top};
  } else {
    gfx::Rect d = DeviceRect(w);
    org = {d.left, d.top};
  }
  gfx::Rect devClient = ca.translated(org.x, org.y);

  if (!w->FInvalid.empty()) {
    gfx::Region clip = w->FInvalid;
    w->FInvalid.clear();
    w->FInvalidHint = {};
    clip.translate(org.x, org.y);
    clip.intersect(visible);
    if (w->HasWindowedChildren())
      w->ForEachChild([&](TControl* c) {
        if (c->IsWindowed() && c->Visible()) clip.subtract(DeviceRect(c).intersected(devClient));
      });
    // A window whose own pixels are all covered (by its child windows, or by the edge of its
    // parent) still gets its paint: the paint is where a control lays out its children. With
    // an empty clip nothing is drawn.
    {
      painter.setOrigin(org);
      painter.setClip(clip);
      w->PaintNonClient(painter);
      painter.setOrigin({devClient.left, devClient.top});
      painter.intersectClip(gfx::Rect{0, 0, static_cast<int>(ca.width()), static_cast<int>(ca.height())});
      ResetCanvas(canvas);
      w->PaintWindow(canvas);
      gfx::Rect clipBounds = painter.clip().bounds();
      w->ForEachChild([&](TControl* c) {
        if (c->IsWindowed() || !c->Visible()) return;
        gfx::Rect dr = gfx::Rect::fromXYWH(static_cast<long long>(devClient.left) + c->Left(),
                                           static_cast<long long>(devClient.top) + c->Top(), c->Width(), c->Height());
        if (!dr.intersects(clipBounds)) return;
        gfx::Painter::Saver save(painter);
        painter.setOrigin({dr.left, dr.top});
        painter.intersectClip(gfx::Rect{0, 0, static_cast<int>(dr.width()), static_cast<int>(dr.height())});
        if (painter.clip().empty()) return;
        ResetCanvas(canvas);
        c->PaintGraphic(canvas);
      });
      gfx::AddDamage(FDirty, clip, gfx::kPresentLimits);
    }
  }

  // Child windows, each where no later sibling covers it.
  if (!w->HasWindowedChildren()) return;
  std::vector<TWinControl*> kids;
  w->ForEachChild([&](TControl* c) {
    if (c->IsWindowed() && c->Visible()) kids.push_back(static_cast<TWinControl*>(c));
  });
  if (kids.empty()) return;
  gfx::Region clientVis = visible;
  clientVis.intersect(devClient);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    gfx::Region childVis = clientVis;
    childVis.intersect(DeviceRect(kids[i]));
    for (std::size_t j = i + 1; j < kids.size() && !childVis.empty(); ++j) childVis.subtract(DeviceRect(kids[j]));
    PaintTree(kids[i], childVis, painter, canvas);
  }
}

bool TCustomForm::PaintPending() {
  if (!FShown || !FNeedsPaint || FInPaint) return false;
  FNeedsPaint = false;
  SettleMenuBar();
  {
    base::ScopedChange painting(FInPaint, true);
    gfx::Painter painter(FFramebuffer, FScale);
    TCanvas canvas(&painter);
    gfx::Region visible(painter.surface());
    PaintTree(this, visible, painter, canvas);
  }
  UpdateTextInputRect();
  if (!FDirty.empty()) {
    if (FWindow) FWindow->present(FFramebuffer, FDirty.scaled(FScale));
    FDirty.clear();
    OnPaint(this);
  }
  return true;
}

bool TApplication::PaintAll() {
  if (FPaintDepth > 0) return false;
  bool any = false;
  base::ScopedChange depth(FPaintDepth, FPaintDepth + 1);
  // A paint that moves controls asks for another; a layout that finds everything in place
  // ends the cycle. The bound only stops a control that invalidates itself for ever.
  for (int pass = 0; pass < 64; ++pass) {
    bool painted = false;
    std::vector<TCustomForm*> forms = FForms;
    for (TCustomForm* f : forms)
      if (std::find(FForms.begin(), FForms.end(), f) != FForms.end() && f->PaintPending()) painted = true;
    if (!painted) break;
    any = true;
  }
  return any;
}

void TCustomForm::UpdateTextInputRect() {
  gfx::Rect r{};
  TRect c;
  if (FActiveControl && FActiveControl->Focused() && FActiveControl->TextInputRect(c)) {
    const TPoint tl = FActiveControl->ClientToForm({c.Left, c.Top});
    const long long k = FScale;
    r = gfx::Rect::fromXYWH(k * tl.X, k * tl.Y, k * c.Width(), k * c.Height());
  }
  if (r == FTextInputRect) return;
  FTextInputRect = r;
  if (FWindow) FWindow->setTextInputRect(r);
}

}  // namespace vcl
