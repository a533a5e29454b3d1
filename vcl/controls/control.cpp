// TControl: bounds, parent, visibility, alignment, colour, font, caption and z-order.
#include "vcl/controls.h"
#include "vcl/menus.h"

#include <algorithm>

#include "vcl/access.h"

namespace vcl {

namespace {

// Holds the state a control has with or without a window and tells the parent about changes to it.
// Setters that affect layout call the parent's ChildChanging before the fields change and
// ChildChanged or ControlChanged after, which is where realignment starts. Repainting goes to the
// parent's window for a graphic control and to the control's own window for a windowed one.
// Colour, font and the 3D look are looked up through the parent chain for as long as the matching
// parent flag is set.
const TFont& DefaultFont() {
  static const TFont font;
  return font;
}

}  // namespace

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  SetAction(nullptr);
  Unwatch(&FPopupMenu);
  SetDestroying();
  ReleasePointer();
  access::Forget(this);
  if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  // Catches only the direct case; InsertControl rejects a parent that lies deeper inside this
  // control.
  if (AParent == this) throw Exception("A control cannot be its own parent");
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
  ParentChanged();
}

TRect TControl::BoundsRect() const {
  return TRect{FLeft, FTop, WrapAdd(FLeft, FWidth), WrapAdd(FTop, FHeight)};
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ConstrainSize(AWidth, AHeight);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const bool sized = AWidth != FWidth || AHeight != FHeight;
  const bool showing = FParent && FVisible && FParent->HandleAllocated();
  // The parent's client area stays as it is until the parent hears of the change below.
  const gfx::Point ca = showing ? FParent->ClientAreaOrigin() : gfx::Point{};
  auto place = [&] {
    return gfx::Rect::fromXYWH(static_cast<long long>(ca.x) + FLeft, static_cast<long long>(ca.y) + FTop,
                               FWidth, FHeight);
  };
  gfx::Rect before = showing ? place() : gfx::Rect{};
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
  if (FAnchors != kDefaultAnchors) UpdateAnchorRules();
  if (sized && IsWindowed()) static_cast<TWinControl*>(this)->Realign();
  if (FParent) FParent->ChildChanged(this);
  if (sized) Resize();
}

void TControl::Resize() { OnResize(this); }

TRect TControl::ClientRect() const { return TRect{0, 0, ClientWidth(), ClientHeight()}; }

int TControl::ClientWidth() const { return static_cast<int>(std::max<long long>(ClientArea().width(), 0)); }
int TControl::ClientHeight() const { return static_cast<int>(std::max<long long>(ClientArea().height(), 0)); }

void TControl::SetClientWidth(int v) {
  // The border share is kept: a width of 100 with a client width of 96 gives 4, so asking for 200
  // sets the width to 204.
  long long nonClient = static_cast<long long>(FWidth) - ClientArea().width();
  SetWidth(gfx::clampToInt(v + nonClient));
}

void TControl::SetClientHeight(int v) {
  long long nonClient = static_cast<long long>(FHeight) - ClientArea().height();
  SetHeight(gfx::clampToInt(v + nonClient));
}

// The answer comes from the form at the top of the chain; a hidden ancestor, or a chain that ends
// without a form, gives false.
bool TControl::Showing() const {
  if (!FVisible) return false;
  if (FIsForm) return static_cast<const TWinControl*>(this)->FormShown();
  return FParent && FParent->Showing();
}

void TControl::SetVisible(bool v) {
  if (FVisible == v) return;
  if (FParent) FParent->ChildChanging(this);
  if (FParent && FParent->HandleAllocated()) {
    gfx::Rect r = RectInParentWindow();
    if (!v) {
      // Cleared before the repaint request, so that the parent's walk over its windowed children
      // skips this one.
      FVisible = v;
      FParent->InvalidateRect(r, true);
    } else {
      // Set before the repaint request, because InvalidateRect ignores a window that is not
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
  if (!v) ReleasePointer();  // a hidden control keeps no capture
  if (!v && IsWindowed())
    if (TWinControl* f = FormWindow(); f && f != this) f->FormDefocus(static_cast<TWinControl*>(this), false);
  VisibleChanged();
  if (FParent) FParent->ChildChanged(this);
}

void TControl::SetEnabled(bool v) {
  if (FEnabled == v) return;
  FEnabled = v;
  Invalidate();
  if (!v && IsWindowed())
    if (TWinControl* f = FormWindow(); f && f != this) f->FormDefocus(static_cast<TWinControl*>(this), false);
}

void TControl::SetAlign(TAlign v) {
  if (FAlign == v) return;
  if (FParent) {
    FParent->ChildChanging(this);
    // Adds 1 when going from alNone to an alignment, subtracts 1 on the way back, and adds 0
    // between two alignments. It must precede AlignControl, which does nothing at a count of 0.
    FParent->FAlignedCount += (v != alNone) - (FAlign != alNone);
  }
  FAlign = v;
  if (FParent) {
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
  // Keeps a copy, so the control still has the parent's colour once it has no parent or stops
  // following it.
  if (v && FParent) FColor = FParent->Color();
  FParentColor = v;
  ColorChanged();
}

void TControl::SetCaption(const std::string& v) {
  if (FCaption.get() == v) return;
  FCaption.set(v);
  TextChanged();
}

TFont* TControl::Font() {
  if (!FFont) {
    FFont = std::make_unique<TFont>();
    FFont->OnChange = MakeEvent(this, &TControl::OwnFontChanged);
  }
  // The copy is refreshed on each call. OnChange is silenced meanwhile because OwnFontChanged
  // would clear FParentFont; a later edit by the caller does reach it and ends the following.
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

const TFont& TControl::EffectiveFont() const {
  // A control that has no font object yet still takes its parent's, even with FParentFont off.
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

TBiDiMode TControl::BiDiMode() const {
  if (FParentBiDiMode && FParent) return FParent->BiDiMode();
  return FBiDiMode;
}

namespace {
// The control and the children that follow its mode learn that it changed.
void NotifyBiDiMode(TControl* c, void (*notify)(TControl*)) {
  notify(c);
  if (c->IsWindowed())
    static_cast<TWinControl*>(c)->ForEachChild([&](TControl* child) {
      if (child->ParentBiDiMode()) NotifyBiDiMode(child, notify);
    });
}
}  // namespace

void TControl::SetBiDiMode(TBiDiMode v) {
  FBiDiMode = v;
  FParentBiDiMode = false;
  NotifyBiDiMode(this, [](TControl* c) { c->BiDiModeChanged(); });
}

void TControl::SetParentBiDiMode(bool v) {
  if (v && FParent) FBiDiMode = FParent->BiDiMode();
  FParentBiDiMode = v;
  NotifyBiDiMode(this, [](TControl* c) { c->BiDiModeChanged(); });
}

void TControl::BringToFront() {
  if (!FParent) return;
  TWinControl* p = FParent;
  if (p->FControls.empty() || p->FControls.back() == this) return;
  // Leaves a hole instead of shifting the list: bringing A to the front of [A, B, C] gives [null,
  // B, C, A] with FParentIndex 3 and one more hole.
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
  // Holes must go first, so that front() is a real control and FParentIndex is the true position
  // for the erase below.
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

gfx::Point TControl::ClientOriginInForm() const {
  gfx::Rect ca = ClientArea();
  if (FIsForm) return static_cast<const TWinControl*>(this)->FormClientOrigin();
  if (!FParent) return {0, 0};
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

void TControl::SetFormModalResult(int result) {
  if (TWinControl* f = FormWindow()) f->FormModalResult(result);
}

TWinControl* TControl::FormWindow() const {
  const TControl* c = this;
  while (c) {
    // The cast relies on FIsForm being set on windowed controls only.
    if (c->FIsForm) return static_cast<TWinControl*>(const_cast<TControl*>(c));
    c = c->FParent;
  }
  return nullptr;
}

}  // namespace vcl

namespace vcl {

void TControl::SetPopupMenu(TPopupMenu* m) { SetWatched(&FPopupMenu, m); }

void TControl::SetAction(TBasicAction* a) {
  if (a == FAction) return;
  if (FAction) FAction->RemoveClient(this);
  SetWatched(&FAction, a);
  if (!a) return;
  a->AddClient(this);
  ActionChanged();
}

bool TControl::PropertyFollowsAction(std::string_view name) const {
  if (!FAction || !FAction->State()) return false;
  return name == "Caption" || name == "Hint" || name == "Enabled" || name == "Visible";
}

void TControl::ActionChanged() {
  const TActionState* st = FAction ? FAction->State() : nullptr;
  if (!st) return;
  SetCaption(st->caption);
  SetHint(st->hint);
  SetEnabled(st->enabled);
  SetVisible(st->visible);
}

}  // namespace vcl
