// Invalidation: what a control marks to be repainted, in its own window or its parent's.
#include "vcl/controls.h"
#include "vcl/gfx/damage.h"

#include <algorithm>

namespace vcl {

gfx::Rect TControl::RectInParentWindow() const {
  if (!FParent) return {};
  const gfx::Point ca = FParent->ClientAreaOrigin();
  return gfx::Rect::fromXYWH(static_cast<long long>(ca.x) + FLeft, static_cast<long long>(ca.y) + FTop, FWidth,
                             FHeight);
}

void TControl::InvalidateInParent(const gfx::Rect& r) {
  if (FParent && !r.empty()) FParent->InvalidateRect(r, false);
}

void TControl::Invalidate() {
  if (FVisible) InvalidateInParent(RectInParentWindow());
}

void TWinControl::InvalidateRect(const gfx::Rect& r, bool children) {
  if (!FHandle || !Visible()) return;
  gfx::Rect whole = gfx::Rect::fromXYWH(0, 0, Width(), Height());
  gfx::Rect clipped = r.intersected(whole);
  if (clipped.empty()) return;
  // Invalid already since this window was last painted, and the form was told then: nothing
  // to add (the usual case for a scroll bar whose range grows with every child moved).
  if (!children && FInvalidHint.contains(clipped)) return;
  if (!FInvalidHint.contains(clipped)) {
    if (!FInvalid.contains(clipped)) {
      gfx::AddDamage(FInvalid, clipped, gfx::kInvalidLimits);
    }
    FInvalidHint = clipped;
  }
  if (TWinControl* f = FormWindow()) f->FormNeedsPaint();
  if (children && FWindowedCount > 0) {
    gfx::Rect ca = ClientArea();
    gfx::Rect inClient = clipped.intersected(ca);
    if (inClient.empty()) return;
    for (TControl* c : FControls) {
      if (!c || !c->IsWindowed() || !c->FVisible) continue;
      gfx::Rect cr = c->RectInParentWindow();
      if (!cr.intersects(inClient)) continue;
      static_cast<TWinControl*>(c)->InvalidateRect(inClient.intersected(cr).translated(-static_cast<long long>(cr.left), -static_cast<long long>(cr.top)), true);
    }
  }
}

void TWinControl::Invalidate() { InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), false); }

}  // namespace vcl
