// TUpDown: two arrow buttons that step a position, beside the control bound to them.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/look.h"

namespace vcl {

// A press, a repeat tick or a property write all end in SetPosition, which clamps the position and
// hands it to UpdateText to become the associate's caption. Button 0 raises the position, button 1
// lowers it and -1 means neither; hit testing, the mouse handlers and Paint share this numbering.
// While loading, values are kept as given, and Loaded then clamps, places and writes the text.
TUpDown::TUpDown(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csOpaque);
  SetColor(clBtnFace);
  SetParentColor(false);
  SetBounds(0, 0, 16, 24);
}

// The watch holds the address of a field in this object, so it must end before the object does.
TUpDown::~TUpDown() { UnwatchControl(&FAssociate); }

void TUpDown::SetAssociate(TWinControl* v) {
  if (v == this || v == FAssociate) return;
  UnwatchControl(&FAssociate);
  FAssociate = v;
  WatchControl(&FAssociate);
  if (!Loading()) Attach();
}

void TUpDown::SetAlignButton(TUDAlignButton v) {
  FAlignButton = v;
  if (!Loading()) Attach();
}

void TUpDown::SetOrientation(TUDOrientation v) {
  FOrientation = v;
  Invalidate();
}

void TUpDown::SetThousands(bool v) {
  FThousands = v;
  UpdateText();
}

void TUpDown::SetMin(int v) {
  FMin = v;
  Invalidate();
}

void TUpDown::SetMax(int v) {
  FMax = v;
  Invalidate();
}

void TUpDown::SetPosition(int v) {
  // Limits given in reverse still work: with Min 10 and Max 0, 15 becomes 10. While loading, the
  // limits may not have been read yet, so the value stays unclamped.
  FPosition = Loading() ? v : std::clamp(v, std::min(FMin, FMax), std::max(FMin, FMax));
  UpdateText();
}

void TUpDown::Loaded() {
  TCustomControl::Loaded();
  SetPosition(FPosition);
  Attach();
}

// Beside the associate, as high as it: at its right edge (or left of it with udLeft).
void TUpDown::Attach() {
  // Bounds are relative to the parent, so only a sibling's can be used here.
  if (!FAssociate || FAssociate->Parent() != Parent()) return;
  const int left = FAlignButton == udRight ? WrapAdd(FAssociate->Left(), FAssociate->Width())
                                           : WrapSub(FAssociate->Left(), Width());
  SetBounds(left, FAssociate->Top(), Width(), FAssociate->Height());
  UpdateText();
}

// The position as the associate's text, its thousands grouped with Thousands.
void TUpDown::UpdateText() {
  if (!FAssociate || Loading()) return;
  // Widened before negating, because the lowest int has no positive counterpart in int.
  std::string digits = std::to_string(FPosition < 0 ? -static_cast<long long>(FPosition) : FPosition);
  if (FThousands)
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  // The sign goes on after grouping, so it never counts as a digit: -123456 gives -123,456.
  FAssociate->SetCaption((FPosition < 0 ? "-" : "") + digits);
}

void TUpDown::Step(TUDBtnType which) {
  bool allow = true;
  OnChanging(this, allow);
  if (!allow) return;
  const long long lo = std::min(FMin, FMax), hi = std::max(FMin, FMax);
  // Summed in 64 bits, so a step near the int limits can't overflow before the range checks.
  long long to = static_cast<long long>(FPosition) + (which == btNext ? FIncrement : -static_cast<long long>(FIncrement));
  // Wrapping lands on the opposite limit and drops the excess: in 0 to 100, 98 plus 5 gives 0, or
  // 100 without FWrap.
  if (to > hi) to = FWrap ? lo : hi;
  if (to < lo) to = FWrap ? hi : lo;
  SetPosition(static_cast<int>(to));
  OnClick(this, which);
}

int TUpDown::ButtonAt(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return -1;
  // The halves match Paint's: at height 25, rows 0 to 11 are button 0.
  if (FOrientation == udVertical) return Y < Height() / 2 ? 0 : 1;
  return X >= Width() / 2 ? 0 : 1;
}

void TUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FHeld = FOver = ButtonAt(X, Y);
  if (FHeld < 0) return;
  Invalidate();
  Step(FHeld == 0 ? btNext : btPrev);
  // Ticks off the held button do nothing, and stepping resumes when the pointer returns.
  FRepeat.Start(*this, [this] { if (FOver == FHeld) Step(FHeld == 0 ? btNext : btPrev); }, [this] {
    FHeld = -1;
    Invalidate();
  });
}

void TUpDown::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FHeld < 0) return;
  const int over = ButtonAt(X, Y);
  // Repaints only when the pointer enters or leaves the held button.
  if ((over == FHeld) != (FOver == FHeld)) Invalidate();
  FOver = over;
}

void TUpDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FHeld >= 0) {
    FRepeat.Stop();
    FHeld = -1;
    Invalidate();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TUpDown::Paint() {
  gfx::Painter& p = *Canvas()->Painter();
  const int w = Width(), h = Height();
  const bool vert = FOrientation == udVertical;
  const gfx::Rect first = vert ? gfx::Rect{0, 0, w, h / 2} : gfx::Rect{w / 2, 0, w, h};
  const gfx::Rect second = vert ? gfx::Rect{0, h / 2, w, h} : gfx::Rect{0, 0, w / 2, h};
  const gfx::Color ink = ColorToRGB(Enabled() ? clBtnText : clBtnShadow);
  const int held = FOver == FHeld ? FHeld : -1;
  look::ButtonFace(p, first, held == 0, Color());
  look::ButtonFace(p, second, held == 1, Color());
  const int push = 1;
  look::Arrow(p, held == 0 ? first.translated(push, push) : first, vert ? look::Direction::Up : look::Direction::Right, ink);
  look::Arrow(p, held == 1 ? second.translated(push, push) : second, vert ? look::Direction::Down : look::Direction::Left,
              ink);
}

}  // namespace vcl
