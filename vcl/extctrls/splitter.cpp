// Splitters: a bar between aligned controls, dragged to resize the one it follows.
#include <algorithm>

#include "vcl/access/description.h"
#include "vcl/extctrls.h"

namespace vcl {

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(csCaptureMouse);
  SetAlign(alLeft);
  SetBounds(0, 0, 3, 100);
  SetCursor(crHSplit);
  // Its own colour, shown once ParentColor is off, is the button face its descriptions leave out.
  SetColor(clBtnFace);
  SetParentColor(true);
}

void TSplitter::SetBeveled(bool v) {
  FBeveled = v;
  Invalidate();
}

TControl* TSplitter::ResizeControl() const {
  if (!Parent()) return nullptr;
  TControl* found = nullptr;
  Parent()->ForEachChild([&](TControl* c) {
    if (found || c == this || !c->Visible() || c->Align() != Align()) return;
    const bool meets = (Align() == alLeft && WrapAdd(c->Left(), c->Width()) == Left()) ||
                       (Align() == alRight && c->Left() == WrapAdd(Left(), Width())) ||
                       (Align() == alTop && WrapAdd(c->Top(), c->Height()) == Top()) ||
                       (Align() == alBottom && c->Top() == WrapAdd(Top(), Height()));
    if (meets) found = c;
  });
  return found;
}

long long TSplitter::MaxSize() const {
  const TRect r = Parent()->AlignRect();
  long long room = Horizontal() ? static_cast<long long>(r.Bottom) - r.Top : static_cast<long long>(r.Right) - r.Left;
  // What the other controls aligned across this axis take.
  Parent()->ForEachChild([&](TControl* c) {
    if (c == FControl || !c->Visible()) return;
    const TAlign a = c->Align();
    if (Horizontal() ? (a == alTop || a == alBottom) : (a == alLeft || a == alRight)) room -= SizeOf(c);
  });
  return std::max<long long>(FMinSize, room - FMinSize);
}

void TSplitter::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // A bar across the parent shows the vertical split cursor, one along it the horizontal.
  if (Cursor() == crHSplit || Cursor() == crVSplit) SetCursor(Horizontal() ? crVSplit : crHSplit);
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// Below MinSize the control snaps shut (AutoSnap) or stays at MinSize.
void TSplitter::ResizeTo(long long size) {
  long long want = std::min<long long>(size, MaxSize());
  if (want < FMinSize) want = FAutoSnap ? 0 : FMinSize;
  int s = static_cast<int>(want);
  bool accept = true;
  OnCanResize(this, s, accept);
  if (!accept || s < 0 || s == SizeOf(FControl)) return;
  // The far edge stays; the alignment then puts the bar beside the new edge.
  TControl* c = FControl;
  Parent()->DisableAlign();
  switch (Align()) {
    case alLeft: c->SetBounds(c->Left(), c->Top(), s, c->Height()); break;
    case alTop: c->SetBounds(c->Left(), c->Top(), c->Width(), s); break;
    case alRight: c->SetBounds(WrapSub(WrapAdd(c->Left(), c->Width()), s), c->Top(), s, c->Height()); break;
    case alBottom: c->SetBounds(c->Left(), WrapSub(WrapAdd(c->Top(), c->Height()), s), c->Width(), s); break;
    default: break;
  }
  Parent()->EnableAlign();
  FMoved = true;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || FResizeStyle == rsNone) return;
  FControl = ResizeControl();
  if (!FControl) return;
  FDownPos = Horizontal() ? WrapAdd(Top(), Y) : WrapAdd(Left(), X);
  FStartSize = SizeOf(FControl);
  FMoved = false;
}

// The pointer's travel in the parent, away from the resized control, adds to its size.
void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FControl) return;
  const long long at = Horizontal() ? static_cast<long long>(Top()) + Y : static_cast<long long>(Left()) + X;
  const long long delta = at - FDownPos;
  const bool grows = Align() == alLeft || Align() == alTop;
  ResizeTo(FStartSize + (grows ? delta : -delta));
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FControl) {
    FControl = nullptr;
    if (FMoved) OnMoved(this);
    FMoved = false;
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSplitter::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  gfx::Rect r = gfx::Rect::fromXYWH(0, 0, Width(), Height());
  p.fillRect(r, ColorToRGB(Color()));
  if (!FBeveled) return;
  r = Horizontal() ? gfx::Rect{r.left + 2, r.top + 1, r.right - 2, r.bottom - 1}
                   : gfx::Rect{r.left + 1, r.top + 2, r.right - 1, r.bottom - 2};
  if (!r.empty()) p.bevelRing(r, ColorToRGB(clBtnHighlight), ColorToRGB(clBtnShadow));
}

// A bar across its parent is horizontal. The value is the resized control's size, from 0 (with
// AutoSnap) or MinSize to the largest it can take; with nothing to resize it has none.
void TSplitter::DescribeAccessible(access::Description& d) const {
  d.role = access::Role::Splitter;
  d.states.Set(Horizontal() ? access::State::Horizontal : access::State::Vertical);
  TControl* target = FControl ? FControl : ResizeControl();
  if (!target) return;
  auto* self = const_cast<TSplitter*>(this);
  TControl* const held = FControl;
  self->FControl = target;  // MaxSize leaves out the control being resized
  const double maximum = static_cast<double>(MaxSize());
  self->FControl = held;
  d.value = access::Value{FAutoSnap ? 0.0 : static_cast<double>(FMinSize), maximum, static_cast<double>(SizeOf(target)),
                          1, [self](double v) {
                            if (self->FControl) return;  // a drag is on
                            self->FControl = self->ResizeControl();
                            if (!self->FControl) return;
                            self->FMoved = false;
                            self->ResizeTo(static_cast<long long>(std::clamp(v, -4e9, 4e9)));
                            self->FControl = nullptr;
                            if (self->FMoved) self->OnMoved(self);
                            self->FMoved = false;
                          }};
}

}  // namespace vcl
