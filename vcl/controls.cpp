/*
 * Keeps the tree of controls with their bounds, alignment, fonts and areas to repaint. A change of
 * bounds or visibility calls the parent's ChildChanging before and ChildChanged after; the latter
 * realigns the siblings of an aligned control and then calls ControlChanged. Repaint requests
 * gather in FInvalid of a windowed control, in its own window coordinates, and mark the form.
 * FControls runs from bottom to top and may hold null holes, so loops over it test for null or
 * call Compact first. FParentIndex, FHoles and the two child counts must be kept in step with it.
 */
#include "vcl/controls.h"

#include <algorithm>

#include "vcl/forms.h"

namespace vcl {

namespace {

const TFont& DefaultFont() {
  static const TFont font;
  return font;
}

}  // namespace

// ---- TControl -----------------------------------------------------------------------------
TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

// A windowed control has already left its parent in ~TWinControl, so the removal here serves
// controls without a window.
TControl::~TControl() {
  SetDestroying();
  if (Application) Application->ControlDestroying(this);
  if (FParent) FParent->RemoveControl(this);
}

// The old parent is left before the new one is entered. When InsertControl throws, the control
// therefore stays without a parent.
void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent == this) throw Exception("A control cannot be its own parent");
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
  ParentChanged();
}

TRect TControl::BoundsRect() const {
  return TRect{FLeft, FTop, WrapAdd(FLeft, FWidth), WrapAdd(FTop, FHeight)};
}

// FLeft and FTop count from the parent's client area, the result from its window corner: with a
// client area starting at 2, 2, a child at 10, 5 begins at 12, 7. The sums are made in long long
// so that large coordinates do not overflow.
gfx::Rect TControl::RectInParentWindow() const {
  if (!FParent) return {};
  gfx::Rect ca = FParent->ClientArea();
  return gfx::Rect::fromXYWH(static_cast<long long>(ca.left) + FLeft, static_cast<long long>(ca.top) + FTop, FWidth,
                             FHeight);
}

void TControl::InvalidateInParent(const gfx::Rect& r) {
  if (FParent && !r.empty()) FParent->InvalidateRect(r, false);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Unchanged bounds end here with no event and no repaint. Alignment relies on this to settle,
  // since it sets the bounds of each aligned child again on every pass.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const bool sized = AWidth != FWidth || AHeight != FHeight;
  const bool showing = FParent && FVisible && FParent->HandleAllocated();
  // The parent's client area stays as it is until the parent hears of the change below.
  const gfx::Rect ca = showing ? FParent->ClientArea() : gfx::Rect{};
  auto place = [&] {
    return gfx::Rect::fromXYWH(static_cast<long long>(ca.left) + FLeft, static_cast<long long>(ca.top) + FTop,
                               FWidth, FHeight);
  };
  gfx::Rect before = showing ? place() : gfx::Rect{};
  // Called while the old bounds still stand, as ChildChanged is called once the new ones do, so
  // that a parent can take out what it kept for the old place and add the new.
  if (FParent) FParent->ChildChanging(this);
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (showing) {
    gfx::Rect after = place();
    if (IsWindowed()) {
      // The parent (and the windows under the old place) repaint what was uncovered; the
      // moved window repaints where it now stands.
      gfx::Region uncovered(before);
      // A window of 100 by 50 moved 10 to the right uncovers just a strip of 10 by 50.
      uncovered.subtract(after);
      for (const gfx::Rect& r : uncovered.rects()) FParent->InvalidateRect(r, true);
      static_cast<TWinControl*>(this)->InvalidateRect(gfx::Rect::fromXYWH(0, 0, FWidth, FHeight), true);
    } else {
      // Most moves in a long list happen out of the parent's sight: those invalidate nothing.
      const gfx::Rect parentWhole = gfx::Rect::fromXYWH(0, 0, FParent->FWidth, FParent->FHeight);
      if (before.intersects(parentWhole)) InvalidateInParent(before);
      if (after.intersects(parentWhole)) InvalidateInParent(after);
    }
  }
  // The children are aligned to the new size before the parent hears of it and before OnResize
  // runs, so a handler finds them in place unless aligning is held off.
  if (sized && IsWindowed()) static_cast<TWinControl*>(this)->Realign();
  if (FParent) FParent->ChildChanged(this);
  if (sized) Resize();
}

void TControl::Resize() { OnResize(this); }

TRect TControl::ClientRect() const { return TRect{0, 0, ClientWidth(), ClientHeight()}; }

int TControl::ClientWidth() const { return static_cast<int>(std::max<long long>(ClientArea().width(), 0)); }
int TControl::ClientHeight() const { return static_cast<int>(std::max<long long>(ClientArea().height(), 0)); }

// Keeps the borders and adds them to the wanted size: a control 200 wide with a client width of
// 180 has 20 outside it, so v = 100 sets the width to 120.
void TControl::SetClientWidth(int v) {
  long long nonClient = static_cast<long long>(FWidth) - ClientArea().width();
  SetWidth(gfx::clampToInt(v + nonClient));
}

void TControl::SetClientHeight(int v) {
  long long nonClient = static_cast<long long>(FHeight) - ClientArea().height();
  SetHeight(gfx::clampToInt(v + nonClient));
}

// Climbs until a hidden control or a form decides. A chain of parents that reaches no form is not
// showing.
bool TControl::Showing() const {
  if (!FVisible) return false;
  if (FIsForm) return static_cast<const TCustomForm*>(this)->Shown();
  return FParent && FParent->Showing();
}

void TControl::SetVisible(bool v) {
  if (FVisible == v) return;
  if (FParent) FParent->ChildChanging(this);
  if (FParent && FParent->HandleAllocated()) {
    gfx::Rect r = RectInParentWindow();
    if (!v) {
      // The flag goes off first, so that the walk over child windows in InvalidateRect passes this
      // one by and reaches those under it.
      FVisible = v;
      FParent->InvalidateRect(r, true);
    } else {
      // The flag goes on first, because InvalidateRect does nothing for a window that is not
      // visible.
      FVisible = v;
      if (IsWindowed())
        static_cast<TWinControl*>(this)->InvalidateRect(gfx::Rect::fromXYWH(0, 0, FWidth, FHeight), true);
      else
        InvalidateInParent(r);
    }
  } else {
    FVisible = v;
  }
  if (!v && Application) Application->ControlDestroying(this);  // a hidden control keeps no capture
  if (!v && IsWindowed())
    if (TCustomForm* f = ParentForm(); f && f != this) f->DefocusControl(static_cast<TWinControl*>(this), false);
  VisibleChanged();
  if (FParent) FParent->ChildChanged(this);
}

void TControl::SetEnabled(bool v) {
  if (FEnabled == v) return;
  FEnabled = v;
  Invalidate();
  if (!v && IsWindowed())
    if (TCustomForm* f = ParentForm(); f && f != this) f->DefocusControl(static_cast<TWinControl*>(this), false);
}

void TControl::SetAlign(TAlign v) {
  if (FAlign == v) return;
  if (FParent) {
    FParent->ChildChanging(this);
    // Counts only steps to or from alNone: alNone to alTop adds 1, alTop to alLeft adds 0, alTop
    // to alNone takes 1 away. AlignControl returns early on a count of 0, so this must come before
    // it.
    FParent->FAlignedCount += (v != alNone) - (FAlign != alNone);
  }
  FAlign = v;
  if (FParent) {
    // A control that is no longer aligned is not passed on; the call then lets the remaining
    // aligned children take the room it gave up.
    FParent->AlignControl(v != alNone ? this : nullptr);
    FParent->ControlChanged(this);
  }
}

void TControl::SetCursor(TCursor v) { FCursor = v; }

TColor TControl::Color() const {
  if (FParentColor && FParent) return FParent->Color();
  return FColor;
}

void TControl::SetColor(TColor v) {
  FColor = v;
  FParentColor = false;
  ColorChanged();
}

void TControl::SetParentColor(bool v) {
  // The copy is what Color() falls back on if the control later has no parent.
  if (v && FParent) FColor = FParent->Color();
  FParentColor = v;
  ColorChanged();
}

void TControl::SetCaption(const std::string& v) {
  if (FCaption.get() == v) return;
  FCaption.set(v);
  TextChanged();
}

// The font object is made on first use. While ParentFont holds, each call copies the inherited
// font into it again, so a caller starts from what is shown. A change the caller then makes fires
// OwnFontChanged, which ends ParentFont and lets the control's own font count.
TFont* TControl::Font() {
  if (!FFont) {
    FFont = std::make_unique<TFont>();
    FFont->OnChange = MakeEvent(this, &TControl::OwnFontChanged);
  }
  if (FParentFont) {
    // Mirror the parent's font without giving up ParentFont.
    TNotifyEvent keep = FFont->OnChange;
    FFont->OnChange = nullptr;
    FFont->Assign(&EffectiveFont());
    FFont->OnChange = keep;
  }
  return FFont.get();
}

void TControl::OwnFontChanged(TObject*) {
  FParentFont = false;
  FontChanged();
}

// With ParentFont set the search goes up through the parents. A control at the top uses its own
// font if it has one, even with ParentFont set, and the shared default otherwise.
const TFont& TControl::EffectiveFont() const {
  if (!FParentFont && FFont) return *FFont;
  if (FParent) return FParent->EffectiveFont();
  return FFont ? *FFont : DefaultFont();
}

void TControl::SetParentFont(bool v) {
  FParentFont = v;
  FontChanged();
}

bool TControl::Ctl3D() const {
  if (FParentCtl3D && FParent) return FParent->Ctl3D();
  return FCtl3D;
}

void TControl::SetCtl3D(bool v) {
  FCtl3D = v;
  FParentCtl3D = false;
  Invalidate();
}

void TControl::SetParentCtl3D(bool v) {
  if (v && FParent) FCtl3D = FParent->Ctl3D();
  FParentCtl3D = v;
  Invalidate();
}

// The last entry is the topmost. Leaving a hole and appending keeps the other children's indices
// valid: A, B, C with A raised becomes null, B, C, A with one more hole.
void TControl::BringToFront() {
  if (!FParent) return;
  TWinControl* p = FParent;
  if (p->FControls.empty() || p->FControls.back() == this) return;
  p->FControls[FParentIndex] = nullptr;
  ++p->FHoles;
  FParentIndex = static_cast<int>(p->FControls.size());
  p->FControls.push_back(this);
  if (IsWindowed())
    static_cast<TWinControl*>(this)->InvalidateRect(gfx::Rect::fromXYWH(0, 0, FWidth, FHeight), true);
  else
    InvalidateInParent(RectInParentWindow());
  p->ChildChanged(this);
}

void TControl::SendToBack() {
  if (!FParent) return;
  TWinControl* p = FParent;
  // Holes must go first: the front slot has to be a real control, and the renumbering below reads
  // every slot without a null test.
  p->Compact();
  auto& v = p->FControls;
  if (v.empty() || v.front() == this) return;
  v.erase(v.begin() + FParentIndex);
  v.insert(v.begin(), this);
  for (std::size_t i = 0; i < v.size(); ++i) v[i]->FParentIndex = static_cast<int>(i);
  // What was above it now shows where it stood.
  p->InvalidateRect(RectInParentWindow(), true);
  p->ChildChanged(this);
}

void TControl::Invalidate() {
  if (FVisible) InvalidateInParent(RectInParentWindow());
}

// Adds up position and client offset at each level below the form, whose own client origin is 0,
// 0. A panel at 10, 20 with a client offset of 2 has its origin at 12, 22; a borderless child at
// 5, 5 in it has 17, 27.
gfx::Point TControl::ClientOriginInForm() const {
  gfx::Rect ca = ClientArea();
  if (FIsForm || !FParent) return {0, 0};
  gfx::Point po = FParent->ClientOriginInForm();
  return {gfx::clampToInt(static_cast<long long>(po.x) + FLeft + ca.left),
          gfx::clampToInt(static_cast<long long>(po.y) + FTop + ca.top)};
}

TPoint TControl::ClientToForm(TPoint p) const {
  gfx::Point o = ClientOriginInForm();
  return {gfx::clampToInt(static_cast<long long>(p.X) + o.x), gfx::clampToInt(static_cast<long long>(p.Y) + o.y)};
}

TPoint TControl::FormToClient(TPoint p) const {
  gfx::Point o = ClientOriginInForm();
  return {gfx::clampToInt(static_cast<long long>(p.X) - o.x), gfx::clampToInt(static_cast<long long>(p.Y) - o.y)};
}

// The search starts at the control itself, so a form is its own parent form; callers that must not
// act on the form itself test for that.
TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c) {
    if (c->FIsForm) return static_cast<TCustomForm*>(const_cast<TControl*>(c));
    c = c->FParent;
  }
  return nullptr;
}

bool TControl::MouseCapture() const { return Application && Application->CaptureControl() == this; }

// Turning capture off releases it only when this control holds it, so one control cannot end
// another's capture.
void TControl::SetMouseCapture(bool v) {
  if (!Application) return;
  if (v)
    Application->SetCaptureControl(this);
  else if (MouseCapture())
    Application->SetCaptureControl(nullptr);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Remembers that the press began here; MouseUp clicks only after such a press.
  if (Button == mbLeft && (FControlStyle & csClickEvents)) FClicked = true;
  OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) { OnMouseMove(this, Shift, X, Y); }

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A click comes before the release's own event, and only when released inside.
  if (Button == mbLeft && FClicked) {
    // Cleared before Click runs and also when the release is outside, so that one press gives at
    // most one click. For a width of 23, X from 0 to 22 counts as inside.
    FClicked = false;
    if (X >= 0 && Y >= 0 && X < FWidth && Y < FHeight) Click();
  }
  OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() { OnClick(this); }

// ---- TGraphicControl ----------------------------------------------------------------------
TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

// The canvas is lent for the length of Paint only. FCanvas is cleared on an exception too, so it
// never keeps pointing at a canvas that may be gone. The font is set anew each time, so Paint
// starts from the effective one.
void TGraphicControl::PaintGraphic(TCanvas& canvas) {
  FCanvas = &canvas;
  canvas.Font()->Assign(&EffectiveFont());
  try {
    Paint();
  } catch (...) {
    FCanvas = nullptr;
    throw;
  }
  FCanvas = nullptr;
}

// ---- TWinControl --------------------------------------------------------------------------
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) { FWindowed = true; }

TWinControl::~TWinControl() {
  // With this flag set, RemoveControl neither repaints nor realigns for the children leaving
  // below, and AlignControl returns at once.
  SetDestroying();
  // The focus leaves first, while the controls around it are whole (a form is past that).
  if (!FIsForm)
    if (TCustomForm* f = ParentForm()) f->DefocusControl(this, true);
  ControlGone(this);
  // A container destroys the controls still inside it, topmost first.
  while (!FControls.empty()) {
    // The last slot is read anew on each turn, because destroying one child may take others off
    // the list.
    TControl* c = FControls.back();
    if (!c) {
      FControls.pop_back();
      --FHoles;
      continue;
    }
    delete c;  // leaves this list through RemoveControl
  }
  FHoles = 0;
  // Leave the parent while this is still a whole window, so that the parent's repaint of the
  // place it uncovers does not reach into a half-destroyed one.
  if (Parent()) Parent()->RemoveControl(this);
}

// Squeezes out the holes without changing the order and gives each child its new index. It may
// shrink the list, so it must not run while a loop holds iterators or slot numbers of FControls.
void TWinControl::Compact() const {
  if (FHoles == 0) return;
  std::size_t j = 0;
  for (TControl* c : FControls)
    if (c) {
      c->FParentIndex = static_cast<int>(j);
      FControls[j++] = c;
    }
  FControls.resize(j);
  FHoles = 0;
}

int TWinControl::ControlCount() const { return static_cast<int>(FControls.size()) - FHoles; }

TControl* TWinControl::Controls(int Index) const {
  Compact();
  if (Index < 0 || Index >= static_cast<int>(FControls.size())) throw Exception("Control index out of bounds");
  return FControls[Index];
}

// A control counts as containing itself, which is how InsertControl refuses a control as its own
// child; null gives false.
bool TWinControl::ContainsControl(const TControl* c) const {
  while (c) {
    if (c == this) return true;
    c = c->FParent;
  }
  return false;
}

// AControl must have no parent on entry, as nothing here takes it off another list; SetParent does
// that first.
void TWinControl::InsertControl(TControl* AControl) {
  if (AControl->IsWindowed() && static_cast<TWinControl*>(AControl)->ContainsControl(this))
    throw Exception("A control cannot be placed inside itself");
  // The list grows first: when that fails the control is left without a parent, not with
  // one whose list does not hold it.
  FControls.push_back(AControl);
  AControl->FParent = this;
  AControl->FParentIndex = static_cast<int>(FControls.size()) - 1;
  if (AControl->FAlign != alNone) ++FAlignedCount;
  if (AControl->IsWindowed()) ++FWindowedCount;
  if (AControl->IsWindowed()) {
    auto* w = static_cast<TWinControl*>(AControl);
    TabListInsert(w);
    // A window entering a parent that has its handle gets one at once, and HandleNeeded marks it
    // for painting. A graphic control has no window, so the branch below marks its place in the
    // parent.
    if (FHandle) w->HandleNeeded();
  } else if (AControl->FVisible) {
    AControl->InvalidateInParent(AControl->RectInParentWindow());
  }
  ChildChanged(AControl);
}

void TWinControl::RemoveControl(TControl* AControl) {
  if (AControl->FParent != this) return;
  if (!Destroying()) ChildChanging(AControl);
  // Must come while FParent is still set: RectInParentWindow gives an empty rectangle without it.
  if (AControl->FVisible && FHandle && !Destroying()) InvalidateRect(AControl->RectInParentWindow(), true);
  if (AControl->IsWindowed()) {
    auto* w = static_cast<TWinControl*>(AControl);
    if (TCustomForm* f = ParentForm()) f->DefocusControl(w, true);
    TabListRemove(w);
    w->DestroyHandle();
  }
  int i = AControl->FParentIndex;
  if (i == static_cast<int>(FControls.size()) - 1) {
    FControls.pop_back();
  } else {
    // A hole makes removal cheap, since no later child needs a new index. As with owned
    // components, the list is squeezed only when there are more than 64 holes and they fill over
    // half of it.
    FControls[i] = nullptr;
    ++FHoles;
    if (FHoles > 64 && FHoles * 2 > static_cast<int>(FControls.size())) Compact();
  }
  while (!FControls.empty() && FControls.back() == nullptr) {
    FControls.pop_back();
    --FHoles;
  }
  AControl->FParent = nullptr;
  AControl->FParentIndex = -1;
  if (AControl->FAlign != alNone) --FAlignedCount;
  if (AControl->IsWindowed()) --FWindowedCount;
  if (!Destroying()) {
    // The children that remain take the freed room. The aligned count was lowered above, so when
    // this was the last aligned child the call ends early.
    if (AControl->FAlign != alNone) AlignControl(nullptr);
    ControlChanged(AControl);
  }
}

void TWinControl::ChildChanged(TControl* c) {
  if (Destroying()) return;
  if (c->FAlign != alNone) AlignControl(c);
  ControlChanged(c);
}

// Aligning may be held off several times over and resumes only when the level is back to 0.
// Requests made meanwhile are kept as one flag and answered by a single Realign.
void TWinControl::EnableAlign() {
  if (FAlignLevel > 0) --FAlignLevel;
  if (FAlignLevel == 0 && FAlignPending) {
    FAlignPending = false;
    Realign();
  }
}

TRect TWinControl::AlignRect() const { return ClientRect(); }

void TWinControl::AlignControl(TControl* AControl) {
  if (Destroying()) return;
  if (FAlignLevel > 0) {
    FAlignPending = true;
    return;
  }
  if (FAligning) {
    // Asked again while aligning (a scroll bar came or went under the children): the pass
    // in progress works from the old client rectangle, so it runs once more at its end.
    FAlignAgain = true;
    return;
  }
  // Nothing to align: skip the walk over the children (a strip may hold thousands).
  if (FAlignedCount == 0) return;
  FAligning = true;
  try {
    // A child that really moves calls ChildChanged, which comes back to AlignControl and sets
    // FAlignAgain. Passes therefore repeat until one moves nothing, and the limit of 4 stops a
    // layout that never settles. AControl has precedence in the first pass only.
    for (int pass = 0; pass < 4; ++pass) {
      FAlignAgain = false;
      TRect r = AlignRect();
      AlignControls(pass == 0 ? AControl : nullptr, r);
      if (!FAlignAgain) break;
    }
  } catch (...) {
    // If the flag stayed up, every later request would be taken for a nested one and nothing would
    // be aligned again.
    FAligning = false;
    throw;
  }
  FAligning = false;
  FAlignAgain = false;
}

// Each side takes its strip from rect and leaves the rest to those after it. In a rectangle of 200
// by 100, an alTop child 20 high leaves 80; an alLeft child 50 wide then gets that height of 80,
// and an alClient child gets 150 by 80 at 50, 20. Alclient children do not reduce rect, so several
// of them share one place.
void TWinControl::AlignControls(TControl* AControl, TRect& rect) {
  static constexpr TAlign kOrder[] = {alTop, alBottom, alLeft, alRight, alClient};
  std::vector<TControl*> list;
  for (TAlign a : kOrder) {
    // The group is collected before any child moves, so changes to the child list during SetBounds
    // do not disturb this loop.
    list.clear();
    for (TControl* c : FControls)
      if (c && c != AControl && c->FAlign == a && c->FVisible) list.push_back(c);
    auto key = [a](const TControl* c) -> long long {
      switch (a) {
        case alTop: return c->FTop;
        // Negated so that the lowest bottom edge sorts first and stays outermost: edges at 100 and
        // 80 give -100 and -80. Equal keys keep the order of the child list.
        case alBottom: return -(static_cast<long long>(c->FTop) + c->FHeight);
        case alLeft: return c->FLeft;
        case alRight: return -(static_cast<long long>(c->FLeft) + c->FWidth);
        default: return 0;
      }
    };
    std::stable_sort(list.begin(), list.end(), [&](const TControl* x, const TControl* y) { return key(x) < key(y); });
    // The control being moved or resized goes first in its group.
    if (AControl && AControl->FParent == this && AControl->FAlign == a && AControl->FVisible)
      list.insert(list.begin(), AControl);
    for (TControl* c : list) {
      int w = WrapSub(rect.Right, rect.Left), h = WrapSub(rect.Bottom, rect.Top);
      switch (a) {
        case alTop:
          c->SetBounds(rect.Left, rect.Top, w, c->FHeight);
          rect.Top = WrapAdd(rect.Top, c->FHeight);
          break;
        case alBottom:
          c->SetBounds(rect.Left, WrapSub(rect.Bottom, c->FHeight), w, c->FHeight);
          rect.Bottom = WrapSub(rect.Bottom, c->FHeight);
          break;
        case alLeft:
          c->SetBounds(rect.Left, rect.Top, c->FWidth, h);
          rect.Left = WrapAdd(rect.Left, c->FWidth);
          break;
        case alRight:
          c->SetBounds(WrapSub(rect.Right, c->FWidth), rect.Top, c->FWidth, h);
          rect.Right = WrapSub(rect.Right, c->FWidth);
          break;
        default:
          c->SetBounds(rect.Left, rect.Top, w, h);
          break;
      }
    }
  }
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  // Must be set before InvalidateRect, which ignores a window without a handle. The child windows
  // get theirs before this window's CreateHandleHook runs.
  FHandle = true;
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), false);
  for (TControl* c : FControls)
    if (c && c->IsWindowed()) static_cast<TWinControl*>(c)->HandleNeeded();
  CreateHandleHook();
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  for (TControl* c : FControls)
    if (c && c->IsWindowed()) static_cast<TWinControl*>(c)->DestroyHandle();
  // What was waiting to be painted is dropped with the handle; HandleNeeded marks the whole window
  // again.
  FHandle = false;
  FInvalid.clear();
  FInvalidHint = {};
}

// Takes r in this window's coordinates and drops what lies outside the window. With children set,
// child windows under the area are marked as well, each in its own coordinates and down through
// their own children.
void TWinControl::InvalidateRect(const gfx::Rect& r, bool children) {
  if (!FHandle || !Visible()) return;
  gfx::Rect whole = gfx::Rect::fromXYWH(0, 0, Width(), Height());
  gfx::Rect clipped = r.intersected(whole);
  if (clipped.empty()) return;
  // Invalid already since this window was last painted, and the form was told then: nothing
  // to add (the usual case for a scroll bar whose range grows with every child moved).
  if (!children && FInvalidHint.contains(clipped)) return;
  // FInvalidHint is one rectangle known to lie within FInvalid, which spares the search of the
  // region. With children set a match does not end the call, because the windows below may still
  // need marking.
  if (!FInvalidHint.contains(clipped)) {
    if (!FInvalid.contains(clipped)) {
      FInvalid.add(clipped);
      if (FInvalid.rects().size() > 48) FInvalid.simplify(16);  // only ever covers more
    }
    FInvalidHint = clipped;
  }
  if (TCustomForm* f = ParentForm()) f->MarkNeedsPaint();
  if (children && FWindowedCount > 0) {
    gfx::Rect ca = ClientArea();
    gfx::Rect inClient = clipped.intersected(ca);
    if (inClient.empty()) return;
    for (TControl* c : FControls) {
      if (!c || !c->IsWindowed() || !c->FVisible) continue;
      gfx::Rect cr = c->RectInParentWindow();
      if (!cr.intersects(inClient)) continue;
      // The overlap is moved to the child's corner: an area from 20, 20 to 60, 60 over a child of
      // 100 by 100 at 30, 40 overlaps from 30, 40 to 60, 60 and becomes 0, 0 to 30, 20 in the
      // child.
      static_cast<TWinControl*>(c)->InvalidateRect(inClient.intersected(cr).translated(-static_cast<long long>(cr.left), -static_cast<long long>(cr.top)), true);
    }
  }
}

void TWinControl::Invalidate() { InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), false); }

// Goes down only through children with ParentFont. One with its own font ends the descent, since
// the controls inside it inherit from it and not from here.
void TWinControl::FontChanged() {
  Invalidate();
  for (TControl* c : FControls)
    if (c && c->FParentFont) c->FontChanged();
}

void TWinControl::PaintWindow(TCanvas& canvas) {
  // A control with csOpaque gets no background here, so its PaintHandler has to cover the client
  // area itself.
  if (!(ControlStyle() & csOpaque)) {
    canvas.Brush()->SetColor(Color());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(TRect{0, 0, ClientWidth(), ClientHeight()});
  }
  PaintHandler(canvas);
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// Takes p in client coordinates and gives the topmost control there, going down into child
// windows, or this control when no child is hit or p is outside the client area. Null means that a
// disabled window lies there.
TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const {
  gfx::Rect ca = ClientArea();
  gfx::Point inWin{gfx::clampToInt(static_cast<long long>(p.X) + ca.left), gfx::clampToInt(static_cast<long long>(p.Y) + ca.top)};
  if (!ca.contains(inWin)) return const_cast<TWinControl*>(this);
  // Windows lie above the graphic controls of the same parent.
  for (int pass = 0; pass < 2; ++pass) {
    // The list is walked backwards because the last child is on top.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
      TControl* c = *it;
      if (!c || !c->FVisible || c->IsWindowed() != (pass == 0)) continue;
      gfx::Rect cr = c->RectInParentWindow();
      if (!cr.contains(inWin)) continue;
      if (!c->FEnabled && !allowDisabled) {
        if (pass == 0) return nullptr;  // a disabled window swallows the mouse
        // A disabled graphic control lets the mouse through to whatever lies under it.
        continue;
      }
      if (pass == 0) {
        auto* w = static_cast<TWinControl*>(c);
        // Moves p into the child's client area: 50, 40 over a child at 30, 10 with a client offset
        // of 2 becomes 18, 28.
        return w->ControlAtPos(TPoint{gfx::clampToInt(static_cast<long long>(p.X) - c->FLeft - w->ClientArea().left),
                                      gfx::clampToInt(static_cast<long long>(p.Y) - c->FTop - w->ClientArea().top)},
                               allowDisabled);
      }
      return c;
    }
  }
  return const_cast<TWinControl*>(this);
}

// ---- TCustomControl -----------------------------------------------------------------------
TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

// Lends the canvas to Paint as PaintGraphic does, and takes it back on an exception as well.
void TCustomControl::PaintHandler(TCanvas& canvas) {
  FCanvas = &canvas;
  canvas.Font()->Assign(&EffectiveFont());
  try {
    Paint();
  } catch (...) {
    FCanvas = nullptr;
    throw;
  }
  FCanvas = nullptr;
}

}  // namespace vcl

namespace vcl {

namespace {
std::string Label(const TControl& c) {
  std::string s = c.Name().empty() ? std::string("(unnamed)") : c.Name();
  return s + " (" + std::string(c.ClassName()) + ")";
}
}  // namespace

// Recounts from the raw list and changes nothing. It must not call Compact, which would set to 0
// the very hole count being checked.
void TWinControl::CheckCaches(std::vector<std::string>& out) const {
  int aligned = 0, windowed = 0, holes = 0;
  for (std::size_t i = 0; i < FControls.size(); ++i) {
    const TControl* c = FControls[i];
    if (!c) {
      ++holes;
      continue;
    }
    if (c->FAlign != alNone) ++aligned;
    if (c->IsWindowed()) ++windowed;
    if (c->FParent != this || c->FParentIndex != static_cast<int>(i))
      out.push_back(Label(*this) + ": child " + Label(*c) + " has parent index " + std::to_string(c->FParentIndex) +
                    ", stands at " + std::to_string(i));
  }
  auto compare = [&](const char* what, long long kept, long long scratch) {
    if (kept != scratch)
      out.push_back(Label(*this) + ": " + what + " kept " + std::to_string(kept) + ", recomputed " +
                    std::to_string(scratch));
  };
  compare("aligned child count", FAlignedCount, aligned);
  compare("windowed child count", FWindowedCount, windowed);
  compare("holes in the child list", FHoles, holes);
  // The hint has to lie inside the region, or InvalidateRect would skip areas that were never
  // marked; an empty hint claims nothing and passes.
  if (!FInvalidHint.empty() && !FInvalid.contains(FInvalidHint))
    out.push_back(Label(*this) + ": the rectangle known to be invalid is not in the invalid region");
}

}  // namespace vcl
