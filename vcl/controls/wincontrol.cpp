// TWinControl: the children in z-order, their alignment, the window's lifetime, its paint
// and the check of what it keeps incrementally.
#include "vcl/controls.h"

#include <algorithm>

#include "vcl/base/scoped.h"

namespace vcl {

// Keeps a window's children in a z-ordered list, aligns them, and creates and destroys the handles
// of the windows below it. A child removed from the middle leaves a null hole, so that the indices
// of the others stay valid; walks over the list must skip nulls, and Compact closes the holes. A
// change to an aligned child leads to AlignControl, which decides whether a pass may run now and
// places anchored children before aligned ones. Counts of aligned, anchored and windowed children
// are kept beside the list to save walks, and CheckCaches compares them with a fresh count.
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) { FWindowed = true; }

TWinControl::~TWinControl() {
  // Set before anything else, because RemoveControl, ChildChanged and AlignControl test it and
  // skip aligning a window that is being taken apart.
  SetDestroying();
  // The focus leaves first, while the controls around it are whole (a form is past that).
  if (!FIsForm)
    if (TWinControl* f = FormWindow()) f->FormDefocus(this, true);
  ControlGone(this);
  // A container destroys the controls still inside it, topmost first.
  while (!FControls.empty()) {
    // The back is read anew on each turn, because deleting one child may take others off the list
    // as well.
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

// Closes the holes in place and keeps the z-order: A, null, B becomes A, B, and B's index goes
// from 2 to 1. Indices taken before the call are stale afterwards.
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
  // Without this an index could land on a hole; afterwards the indices run from 0 to
  // ControlCount() - 1.
  Compact();
  if (Index < 0 || Index >= static_cast<int>(FControls.size())) throw Exception("Control index out of bounds");
  return FControls[Index];
}

// Climbs from c through its parents. A control counts as containing itself, which lets
// InsertControl refuse that case too; null gives false.
bool TWinControl::ContainsControl(const TControl* c) const {
  while (c) {
    if (c == this) return true;
    c = c->FParent;
  }
  return false;
}

// The control must have left its former parent already, as nothing here takes it off another list.
// The check for a cycle comes before any change.
void TWinControl::InsertControl(TControl* AControl) {
  if (AControl->IsWindowed() && static_cast<TWinControl*>(AControl)->ContainsControl(this))
    throw Exception("A control cannot be placed inside itself");
  // The list grows first: when that fails the control is left without a parent, not with
  // one whose list does not hold it.
  FControls.push_back(AControl);
  AControl->FParent = this;
  AControl->FParentIndex = static_cast<int>(FControls.size()) - 1;
  if (AControl->FAlign != alNone) ++FAlignedCount;
  if (AControl->FAnchors != kDefaultAnchors) ++FAnchoredCount;
  if (AControl->IsWindowed()) ++FWindowedCount;
  if (AControl->IsWindowed()) {
    auto* w = static_cast<TWinControl*>(AControl);
    TabListInsert(w);
    // If this window has no handle yet, the child gets its own later, when HandleNeeded runs here.
    if (FHandle) w->HandleNeeded();
  } else if (AControl->FVisible) {
    AControl->InvalidateInParent(AControl->RectInParentWindow());
  }
  if (AControl->FAnchors != kDefaultAnchors) AControl->UpdateAnchorRules();
  ChildChanged(AControl);
}

void TWinControl::RemoveControl(TControl* AControl) {
  if (AControl->FParent != this) return;
  if (!Destroying()) ChildChanging(AControl);
  // Must come while the child still has its parent, since RectInParentWindow is empty without one.
  // Child windows are included because the removed control may have covered them.
  if (AControl->FVisible && FHandle && !Destroying()) InvalidateRect(AControl->RectInParentWindow(), true);
  if (AControl->IsWindowed()) {
    auto* w = static_cast<TWinControl*>(AControl);
    if (TWinControl* f = FormWindow()) f->FormDefocus(w, true);
    TabListRemove(w);
    w->DestroyHandle();
  }
  int i = AControl->FParentIndex;
  // The last child is simply popped. Any other becomes a hole, so no sibling has to be renumbered.
  if (i == static_cast<int>(FControls.size()) - 1) {
    FControls.pop_back();
  } else {
    FControls[i] = nullptr;
    ++FHoles;
    // Compacts when there are more than 64 holes and they fill over half the list: 65 holes in 129
    // entries do, 65 in 130 do not. This spreads the cost of renumbering over many removals.
    if (FHoles > 64 && FHoles * 2 > static_cast<int>(FControls.size())) Compact();
  }
  while (!FControls.empty() && FControls.back() == nullptr) {
    FControls.pop_back();
    --FHoles;
  }
  AControl->FParent = nullptr;
  AControl->FParentIndex = -1;
  // These mirror the increments in InsertControl and read the control's present settings, so a
  // setting changed in between must have adjusted the count itself.
  if (AControl->FAlign != alNone) --FAlignedCount;
  if (AControl->FAnchors != kDefaultAnchors) --FAnchoredCount;
  if (AControl->IsWindowed()) --FWindowedCount;
  if (!Destroying()) {
    if (AControl->FAlign != alNone) AlignControl(nullptr);
    ControlChanged(AControl);
  }
}

void TWinControl::ChildChanged(TControl* c) {
  if (Destroying()) return;
  if (c->FAlign != alNone) AlignControl(c);
  ControlChanged(c);
}

// Requests held back are answered by a single Realign when the level reaches zero, however many
// there were.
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
  if (FAlignedCount == 0 && FAnchoredCount == 0) return;
  {
    base::ScopedChange aligning(FAligning, true);
    // The limit ends a layout that keeps asking for another pass, such as a scroll bar that comes
    // and goes with the children's positions.
    for (int pass = 0; pass < 4; ++pass) {
      FAlignAgain = false;
      TRect r = AlignRect();
      // Padding narrows the room for aligned children only; AnchorControls works from the full
      // client size.
      if (FPadding) {
        r.Left = WrapAdd(r.Left, FPadding->Left());
        r.Top = WrapAdd(r.Top, FPadding->Top());
        r.Right = WrapSub(r.Right, FPadding->Right());
        r.Bottom = WrapSub(r.Bottom, FPadding->Bottom());
      }
      // Only the first pass treats AControl specially: anchoring leaves it where it was just put,
      // and aligning places it first in its group.
      if (FAnchoredCount > 0) AnchorControls(pass == 0 ? AControl : nullptr);
      if (FAlignedCount > 0) AlignControls(pass == 0 ? AControl : nullptr, r);
      if (!FAlignAgain) break;
    }
  }
  FAlignAgain = false;
}

// Each child takes a strip off rect and the next gets what is left. In 0, 0, 100, 80 a top child
// 20 high and a left child 30 wide leave the client child 30, 20, 70, 60.
void TWinControl::AlignControls(TControl* AControl, TRect& rect) {
  static constexpr TAlign kOrder[] = {alTop, alBottom, alLeft, alRight, alClient};
  std::vector<TControl*> list;
  for (TAlign a : kOrder) {
    list.clear();
    for (TControl* c : FControls)
      if (c && c != AControl && c->FAlign == a && c->FVisible) list.push_back(c);
    // A smaller key is nearer the side. For bottom and right the far edge is negated, so bottom
    // edges at 80 and 60 give -80 and -60 and the lower child goes first. Equal keys keep their
    // z-order through the stable sort.
    auto key = [a](const TControl* c) -> long long {
      switch (a) {
        case alTop: return c->FTop;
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
      if (c->FAlignWithMargins) {
        PlaceWithMargins(c, a, rect);
        continue;
      }
      int w = WrapSub(rect.Right, rect.Left), h = WrapSub(rect.Bottom, rect.Top);
      switch (a) {
        case alTop:
          c->SetBounds(rect.Left, rect.Top, w, c->FHeight);
          // The height is read again after SetBounds, so the strip taken off is the one the child
          // really got.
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
          // rect is not reduced here, so several client children share the same area.
          c->SetBounds(rect.Left, rect.Top, w, h);
          break;
      }
    }
  }
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  // Set first, because InvalidateRect does nothing for a window without a handle.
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
  FHandle = false;
  FInvalid.clear();
  // Must be cleared with the region: InvalidateRect trusts the hint and would otherwise skip a
  // rectangle that is no longer marked.
  FInvalidHint = {};
}

void TWinControl::FontChanged() {
  Invalidate();
  // A child with its own font ends the descent there, so its subtree is not told.
  for (TControl* c : FControls)
    if (c && c->FParentFont) c->FontChanged();
}

void TWinControl::PaintWindow(TCanvas& canvas) {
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

namespace {
std::string Label(const TControl& c) {
  std::string s = c.Name().empty() ? std::string("(unnamed)") : c.Name();
  return s + " (" + std::string(c.ClassName()) + ")";
}
}  // namespace

// Appends one message per mismatch and changes nothing. It does not compact first, so the holes
// can be counted and each stored index compared with the real position.
void TWinControl::CheckCaches(std::vector<std::string>& out) const {
  int aligned = 0, anchored = 0, windowed = 0, holes = 0;
  for (std::size_t i = 0; i < FControls.size(); ++i) {
    const TControl* c = FControls[i];
    if (!c) {
      ++holes;
      continue;
    }
    if (c->FAlign != alNone) ++aligned;
    if (c->FAnchors != kDefaultAnchors) ++anchored;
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
  compare("anchored child count", FAnchoredCount, anchored);
  compare("windowed child count", FWindowedCount, windowed);
  compare("holes in the child list", FHoles, holes);
  // InvalidateRect returns early for a rectangle inside the hint, so a hint outside the region
  // would leave that place unpainted.
  if (!FInvalidHint.empty() && !FInvalid.contains(FInvalidHint))
    out.push_back(Label(*this) + ": the rectangle known to be invalid is not in the invalid region");
}

}  // namespace vcl
