// Layout beyond Align: size constraints, margins and padding, and anchors.
#include <algorithm>
#include <cmath>

#include "vcl/base/scoped.h"
#include "vcl/controls.h"

namespace vcl {

// Holds a control's size limits, margins and anchor distances in one block that is allocated on
// first use. A changed limit sends the bounds through SetBounds again; a changed margin realigns
// the parent, and changed padding realigns the control itself. For anchors, UpdateAnchorRules
// records distances against a parent size, and AnchorControls later has AnchoredBounds turn them
// into new bounds for the parent's present client size. FAnchorMove keeps the two apart: while it
// is set, the recorded distances stay as they are.
struct TControl::Layout {
  // HasOwnMargins compares against the same 3, so the two places must change together.
  explicit Layout(TControl* c) : constraints(c), margins(c, 3, false) {}
  TSizeConstraints constraints;
  TMargins margins;
  // The anchor distances: per axis, the width (both sides anchored), the left edge (the far
  // side only) or the centre (neither side), and the parent's size they were taken at.
  long long ruleX = 0, ruleY = 0;
  int parentWidth = 0, parentHeight = 0;
  // False while the distances have not been taken against a parent; AnchorControls then records
  // them instead of moving the control.
  bool hasRule = false;
};

// The delete has to stand after the definition of Layout, since deleting an incomplete type would
// not run its destructor properly.
void TControl::LayoutDeleter::operator()(Layout* l) const { delete l; }

TControl::Layout& TControl::LayoutData() {
  if (!FLayout) FLayout.reset(new Layout(this));
  return *FLayout;
}

// ---- Constraints ---------------------------------------------------------------------------

void TSizeConstraints::SetMaxHeight(int v) { FMaxHeight = std::max(v, 0); Changed(); }
// Zero means no limit on that side, and a negative value is stored as zero.
void TSizeConstraints::SetMaxWidth(int v) { FMaxWidth = std::max(v, 0); Changed(); }
void TSizeConstraints::SetMinHeight(int v) { FMinHeight = std::max(v, 0); Changed(); }
void TSizeConstraints::SetMinWidth(int v) { FMinWidth = std::max(v, 0); Changed(); }

// The minimum is applied last and so wins over a smaller maximum: with maximum 50 and minimum 80,
// a width of 100 becomes 50 and then 80.
int TSizeConstraints::ConstrainWidth(int w) const {
  if (FMaxWidth > 0 && w > FMaxWidth) w = FMaxWidth;
  if (FMinWidth > 0 && w < FMinWidth) w = FMinWidth;
  return w;
}

int TSizeConstraints::ConstrainHeight(int h) const {
  if (FMaxHeight > 0 && h > FMaxHeight) h = FMaxHeight;
  if (FMinHeight > 0 && h < FMinHeight) h = FMinHeight;
  return h;
}

void TSizeConstraints::Assign(const TPersistent* Source) {
  if (auto* s = dynamic_cast<const TSizeConstraints*>(Source)) {
    // The fields are copied directly, so the control is resized once with the full set of limits
    // and not after each one.
    FMaxHeight = s->FMaxHeight;
    FMaxWidth = s->FMaxWidth;
    FMinHeight = s->FMinHeight;
    FMinWidth = s->FMinWidth;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TSizeConstraints::Changed() {
  if (FControl) FControl->ConstraintsChanged();
}

// The bounds as they stand go through SetBounds again, which applies the new limits.
void TControl::ConstraintsChanged() { SetBounds(FLeft, FTop, FWidth, FHeight); }

void TControl::ConstrainSize(int& width, int& height) const {
  if (!FLayout || FLayout->constraints.Empty()) return;
  width = FLayout->constraints.ConstrainWidth(width);
  height = FLayout->constraints.ConstrainHeight(height);
}

// Asking for the object allocates the block; HasConstraints answers without doing so.
TSizeConstraints* TControl::Constraints() { return &LayoutData().constraints; }
bool TControl::HasConstraints() const { return FLayout && !FLayout->constraints.Empty(); }

// ---- Margins and padding -------------------------------------------------------------------

void TMargins::Set(int& field, int v) {
  if (field == v) return;
  field = v;
  if (!FControl) return;
  // Padding shrinks the room for the control's own children, so the control realigns itself.
  // Margins matter to the parent's layout, and there only while AlignWithMargins is on.
  if (FPadding) {
    if (FControl->IsWindowed()) static_cast<TWinControl*>(FControl)->Realign();
  } else if (FControl->AlignWithMargins() && FControl->Parent()) {
    FControl->Parent()->Realign();
  }
}

void TMargins::Assign(const TPersistent* Source) {
  if (auto* s = dynamic_cast<const TMargins*>(Source)) {
    SetLeft(s->FLeft);
    SetTop(s->FTop);
    SetRight(s->FRight);
    SetBottom(s->FBottom);
    return;
  }
  TPersistent::Assign(Source);
}

TMargins* TControl::Margins() { return &LayoutData().margins; }
bool TControl::HasOwnMargins() const { return FLayout && !FLayout->margins.Equals(3); }

void TControl::SetAlignWithMargins(bool v) {
  if (FAlignWithMargins == v) return;
  FAlignWithMargins = v;
  if (FParent && FAlign != alNone) FParent->Realign();
}

TPadding* TWinControl::Padding() {
  if (!FPadding) FPadding = std::make_unique<TPadding>(this);
  return FPadding.get();
}
bool TWinControl::HasPadding() const { return FPadding && !FPadding->Equals(0); }

// ---- Anchors -------------------------------------------------------------------------------

void TControl::SetAnchors(TAnchors v) {
  v &= 0x0F;
  if (FAnchors == v) return;
  const bool was = FAnchors != kDefaultAnchors, now = v != kDefaultAnchors;
  FAnchors = v;
  // The difference is 1, 0 or -1, so the parent's count changes only when the set crosses between
  // default and other anchors.
  if (FParent) FParent->FAnchoredCount += static_cast<int>(now) - static_cast<int>(was);
  UpdateAnchorRules();
}

void TControl::UpdateAnchorRules() {
  // A move made by AnchorControls must not record anew: distances taken from rounded or clamped
  // bounds would let the errors add up over many resizes.
  if (FAnchorMove) return;
  if (FAnchors == kDefaultAnchors) {
    if (FLayout) FLayout->hasRule = false;
    return;
  }
  Layout& l = LayoutData();
  auto rule = [](bool nearSide, bool farSide, int pos, int size) -> long long {
    if (farSide) return nearSide ? size : pos;
    // With only the near side anchored the centre is stored as well, but AnchoredBounds does not
    // read it for that case.
    return static_cast<long long>(pos) + size / 2;
  };
  l.ruleX = rule(FAnchors & AnchorBit(akLeft), FAnchors & AnchorBit(akRight), FLeft, FWidth);
  l.ruleY = rule(FAnchors & AnchorBit(akTop), FAnchors & AnchorBit(akBottom), FTop, FHeight);
  l.hasRule = FParent != nullptr;
  if (!FParent) return;
  const TPoint design = FParent->DesignSize();
  // While the parent loads, a known design size is the reference instead of the client size of the
  // moment; a negative part means it is not known.
  if (FParent->Loading() && design.X >= 0 && design.Y >= 0) {
    l.parentWidth = design.X;
    l.parentHeight = design.Y;
  } else {
    l.parentWidth = FParent->ClientWidth();
    l.parentHeight = FParent->ClientHeight();
  }
}

// Needs FLayout with a recorded rule, which AnchorControls checks first. It computes the bounds
// and moves nothing.
TRect TControl::AnchoredBounds(int width, int height) const {
  const Layout& l = *FLayout;
  auto axis = [](bool nearSide, bool farSide, long long rule, int was, int now, int pos, int size,
                 long long& outPos, long long& outSize) {
    outPos = pos;
    outSize = size;
    if (farSide && nearSide) {
      // The gap to the far side is kept: a width of 150 in a parent of 200 leaves 50, so a parent
      // of 260 gives 210.
      outSize = static_cast<long long>(now) - (static_cast<long long>(was) - rule);
    } else if (farSide) {
      outPos = static_cast<long long>(now) - (static_cast<long long>(was) - rule);
    } else if (!nearSide && was > 0) {
      // The centre keeps its proportion: centre 100 in a parent of 200 goes to 150 in one of 300,
      // so a control 40 wide starts at 130. The test on the old size prevents a division by zero.
      outPos = rule * now / was - size / 2;
    }
    outSize = std::max<long long>(outSize, 0);
  };
  long long x, y, w, h;
  axis(FAnchors & AnchorBit(akLeft), FAnchors & AnchorBit(akRight), l.ruleX, l.parentWidth, width, FLeft, FWidth, x, w);
  axis(FAnchors & AnchorBit(akTop), FAnchors & AnchorBit(akBottom), l.ruleY, l.parentHeight, height, FTop, FHeight, y, h);
  // Half the int range on each edge, so that the caller's Right - Left and Bottom - Top still fit
  // in an int.
  auto clamp = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN / 2, INT32_MAX / 2)); };
  return TRect{clamp(x), clamp(y), clamp(x + w), clamp(y + h)};
}

void TWinControl::AnchorControls(TControl* AControl) {
  const int width = ClientWidth(), height = ClientHeight();
  for (TControl* c : FControls) {
    if (!c || c == AControl || c->FAlign != alNone || c->FAnchors == kDefaultAnchors) continue;
    if (!c->FLayout || !c->FLayout->hasRule) {
      c->UpdateAnchorRules();
      continue;
    }
    const TRect r = c->AnchoredBounds(width, height);
    base::ScopedChange moving(c->FAnchorMove, true);
    c->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
}

// Places an aligned control inside its margins and takes its outer size off rect. With rect 0, 0,
// 100, 80, margins of 3 and a height of 20, alTop gives bounds 3, 3, 94, 20 and moves rect.Top to
// 26.
void TWinControl::PlaceWithMargins(TControl* c, TAlign a, TRect& rect) {
  const TMargins& m = *c->Margins();
  const int l = WrapAdd(rect.Left, m.Left()), t = WrapAdd(rect.Top, m.Top());
  const int w = WrapSub(WrapSub(WrapSub(rect.Right, rect.Left), m.Left()), m.Right());
  const int h = WrapSub(WrapSub(WrapSub(rect.Bottom, rect.Top), m.Top()), m.Bottom());
  const int outerW = WrapAdd(WrapAdd(c->FWidth, m.Left()), m.Right());
  const int outerH = WrapAdd(WrapAdd(c->FHeight, m.Top()), m.Bottom());
  switch (a) {
    case alTop:
      c->SetBounds(l, t, w, c->FHeight);
      rect.Top = WrapAdd(rect.Top, outerH);
      break;
    case alBottom:
      c->SetBounds(l, WrapSub(WrapSub(rect.Bottom, m.Bottom()), c->FHeight), w, c->FHeight);
      rect.Bottom = WrapSub(rect.Bottom, outerH);
      break;
    case alLeft:
      c->SetBounds(l, t, c->FWidth, h);
      rect.Left = WrapAdd(rect.Left, outerW);
      break;
    case alRight:
      c->SetBounds(WrapSub(WrapSub(rect.Right, m.Right()), c->FWidth), t, c->FWidth, h);
      rect.Right = WrapSub(rect.Right, outerW);
      break;
    default:
      c->SetBounds(l, t, w, h);
      break;
  }
}

bool TWinControl::StoresDesignSize() const {
  if (FDesignSize.X >= 0 && FDesignSize.Y >= 0) return true;
  // Distances to the right or bottom mean something only together with the parent size they were
  // measured at.
  for (TControl* c : FControls)
    if (c && c->FAnchors & (AnchorBit(akRight) | AnchorBit(akBottom))) return true;
  return false;
}

TPoint TWinControl::StoredDesignSize() const {
  if (FDesignSize.X >= 0 && FDesignSize.Y >= 0) return FDesignSize;
  return TPoint{ClientWidth(), ClientHeight()};
}

}  // namespace vcl
