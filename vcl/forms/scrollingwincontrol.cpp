// Scrolling controls and the scroll box: the ranges tracked from where the children stand,
// which bars show, scrolling the children, and the wheel.
#include "vcl/forms.h"

#include <algorithm>

#include "vcl/base/scoped.h"
#include "vcl/look.h"

namespace vcl {

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner) : TWinControl(AOwner) {}
// Marks the control before teardown, so that UpdateScrollBars returns at once if a child still
// reports a change while it goes away.
TScrollingWinControl::~TScrollingWinControl() { SetDestroying(); }

// With scrolling switched off DecideBars allows neither bar, and ScrollLimit gives 0 for a hidden
// one, so the update takes both positions back to 0 and moves the children along.
void TScrollingWinControl::SetAutoScroll(bool v) {
  FAutoScroll = v;
  UpdateScrollBars();
}

gfx::Rect TScrollingWinControl::ClientArea() const {
  SettleBars();  // the bars decide the right and bottom edges
  TRect in = FrameInsets();
  long long l = in.Left, t = in.Top;
  long long r = static_cast<long long>(Width()) - in.Right - (FVertScrollBar.FShown ? TControlScrollBar::kSize : 0);
  long long b = static_cast<long long>(Height()) - in.Bottom - (FHorzScrollBar.FShown ? TControlScrollBar::kSize : 0);
  return gfx::Rect{gfx::clampToInt(l), gfx::clampToInt(t), gfx::clampToInt(std::max(r, l)), gfx::clampToInt(std::max(b, t))};
}

gfx::Point TScrollingWinControl::ClientAreaOrigin() const {
  const TRect in = FrameInsets();
  return {in.Left, in.Top};
}

namespace {
// An aligned child does not widen the range, just as ScrollBy leaves it where it stands.
bool CountsForRange(const TControl* c) { return c->Visible() && c->Align() == alNone; }
}  // namespace

// The old edge goes out before the new one comes in, which lets the outermost child be dragged
// without a rescan: with another child at 100, a move from 150 to 160 first restores 100 and then
// raises the maximum to 160.
void TScrollingWinControl::ScrollRange::Move(const TControl* c, long long was, long long now) {
  Untrack(c, was);
  Track(c, now);
}

// Takes out an edge; a negative one was not counted. When the last child at the maximum leaves,
// the next lower edge is known only if that same child raised the maximum. Otherwise the range
// turns dirty, and HorzRange or VertRange rescans the children when next asked.
void TScrollingWinControl::ScrollRange::Untrack(const TControl* c, long long edge) {
  if (dirty_ || edge < 0) return;
  if (edge == max_ && --count_ <= 0) {
    if (raiser_ == c) {
      max_ = prevMax_;
      count_ = prevCount_;
      raiser_ = nullptr;
      return;
    }
    dirty_ = true;
  }
  // The child that left may have stood at the saved maximum, so the way back is given up.
  if (raiser_ != c) raiser_ = nullptr;
}

void TScrollingWinControl::ScrollRange::Track(const TControl* c, long long edge) {
  if (dirty_ || edge < 0) return;
  if (edge > max_) {
    raiser_ = c;
    prevMax_ = max_;
    prevCount_ = count_;
    max_ = edge;
    count_ = 1;
  } else {
    if (edge == max_) ++count_;
    // The saved maximum may now be too low: after a raise from 100 to 150, a child arriving at 120
    // would be missed when the raiser leaves.
    raiser_ = nullptr;
  }
}

void TScrollingWinControl::ScrollRange::Count(long long edge) {
  if (edge > max_) {
    max_ = edge;
    count_ = 1;
  } else if (edge == max_) {
    ++count_;
  }
}

void TScrollingWinControl::ScrollRange::Check(const std::string& who, const char* axis, long long max, int count,
                                              std::vector<std::string>& out) const {
  // A dirty range is recomputed before its next use, so the numbers it holds now mean nothing.
  if (dirty_) return;
  auto compare = [&](const std::string& what, long long kept, long long scratch) {
    if (kept != scratch)
      out.push_back(who + ": " + what + " kept " + std::to_string(kept) + ", recomputed " + std::to_string(scratch));
  };
  compare(std::string(axis) + " range", max_, max);
  compare(std::string("children at the ") + axis + " range", count_, count);
}

// A child that moved, resized, showed, hid or changed alignment: its recorded edges are
// replaced by the ones it counts with now.
void TScrollingWinControl::TrackChild(TControl* c) {
  const bool counts = CountsForRange(c) && c->Parent() == this;
  // An edge of -1 marks a child that does not count, which includes one whose parent is no longer
  // this control.
  const long long r = counts ? ChildRight(c) : -1, b = counts ? ChildBottom(c) : -1;
  if (r == c->FCountedRight && b == c->FCountedBottom) return;
  // Move needs the edges recorded last time, so they are overwritten after both calls.
  FHRange.Move(c, c->FCountedRight, r);
  FVRange.Move(c, c->FCountedBottom, b);
  c->FCountedRight = r;
  c->FCountedBottom = b;
}

// Rebuilds both axes even if one alone is dirty, because the recorded edges and the counts must
// come from the same scan: Untrack later takes out exactly the edge recorded here.
void TScrollingWinControl::RecomputeExtents() const {
  FHRange.Reset();
  FVRange.Reset();
  ForEachChild([&](TControl* c) {
    if (!CountsForRange(c)) {
      c->FCountedRight = c->FCountedBottom = -1;
      return;
    }
    long long r = ChildRight(c), b = ChildBottom(c);
    c->FCountedRight = r;
    c->FCountedBottom = b;
    FHRange.Count(r);
    FVRange.Count(b);
  });
}

void TScrollingWinControl::CheckCaches(std::vector<std::string>& out) const {
  TWinControl::CheckCaches(out);
  long long hr = 0, vr = 0;
  int hc = 0, vc = 0;
  const std::string who = (Name().empty() ? std::string("(unnamed)") : Name()) + " (" + std::string(ClassName()) + ")";
  ForEachChild([&](TControl* c) {
    const bool counts = CountsForRange(c);
    long long r = counts ? ChildRight(c) : -1, b = counts ? ChildBottom(c) : -1;
    if (!FHRange.Dirty() && !FVRange.Dirty() && (r != c->FCountedRight || b != c->FCountedBottom))
      out.push_back(who + ": child " + c->Name() + " counted at " + std::to_string(c->FCountedRight) + "," +
                    std::to_string(c->FCountedBottom) + ", stands at " + std::to_string(r) + "," + std::to_string(b));
    if (!counts) return;
    if (r > hr) hr = r, hc = 0;
    if (r == hr) ++hc;
    if (b > vr) vr = b, vc = 0;
    if (b == vr) ++vc;
  });
  FHRange.Check(who, "horizontal", hr, hc, out);
  FVRange.Check(who, "vertical", vr, vc, out);
  if (FBarsPending) {
    // Undecided bars are fine where nobody sees them; the paint cycle decides them for every
    // window it paints, so a painted one with its decision still due missed the paint.
    const TCustomForm* form = ParentForm();
    if (HandleAllocated() && Showing() && form && !form->NeedsPaint()) out.push_back(who + ": bars still undecided after a paint");
    return;
  }
  auto compare = [&](const char* what, long long kept, long long scratch) {
    if (kept != scratch)
      out.push_back(who + ": " + what + " kept " + std::to_string(kept) + ", recomputed " + std::to_string(scratch));
  };
  bool h = false, v = false;
  DecideBars(hr, vr, h, v);
  compare("horizontal bar shown", FHorzScrollBar.FShown, h);
  compare("vertical bar shown", FVertScrollBar.FShown, v);
  // With the bars decided from scratch, the client size and the positions' limits follow.
  TRect in = FrameInsets();
  const long long cw = std::max<long long>(0, static_cast<long long>(Width()) - in.Left - in.Right - (v ? TControlScrollBar::kSize : 0));
  const long long ch = std::max<long long>(0, static_cast<long long>(Height()) - in.Top - in.Bottom - (h ? TControlScrollBar::kSize : 0));
  compare("client width", ClientWidth(), cw);
  compare("client height", ClientHeight(), ch);
  const long long hlimit = h ? std::max<long long>(0, hr - cw) : 0, vlimit = v ? std::max<long long>(0, vr - ch) : 0;
  compare("horizontal position", FHorzScrollBar.FPosition, std::clamp<long long>(FHorzScrollBar.FPosition, 0, hlimit));
  compare("vertical position", FVertScrollBar.FPosition, std::clamp<long long>(FVertScrollBar.FPosition, 0, vlimit));
}

int TScrollingWinControl::HorzRange() const {
  if (FHRange.Dirty()) RecomputeExtents();
  return gfx::clampToInt(FHRange.Max());
}

int TScrollingWinControl::VertRange() const {
  if (FVRange.Dirty()) RecomputeExtents();
  return gfx::clampToInt(FVRange.Max());
}

long long TScrollingWinControl::ScrollLimit(const TControlScrollBar& bar) const {
  SettleBars();
  if (!bar.FShown) return 0;
  gfx::Rect ca = ClientArea();
  long long range = bar.FKind == sbHorizontal ? HorzRange() : VertRange();
  long long visible = bar.FKind == sbHorizontal ? ca.width() : ca.height();
  return std::max<long long>(0, range - visible);
}

void TScrollingWinControl::ControlChanged(TControl* c) {
  TrackChild(c);
  if (FUpdating || FBarsPending) return;
  // Of what the bars are decided from, a child's move changes the ranges alone.
  if (FBarInputsValid && !FHRange.Dirty() && !FVRange.Dirty() && gfx::clampToInt(FHRange.Max()) == FBarInputs.hr &&
      gfx::clampToInt(FVRange.Max()) == FBarInputs.vr)
    return;
  // A layout moves many children in a row and reads the client area between the moves: the
  // bars are decided once at that read, not once for every move. The paint cycle settles them
  // too, so the form is told that a paint is due.
  FBarsPending = true;
  if (!HandleAllocated()) return;
  if (TCustomForm* form = ParentForm()) static_cast<TScrollingWinControl*>(form)->FormNeedsPaint();
}

void TScrollingWinControl::Resize() {
  // Bars first, so that the inherited Resize finds the client area that goes with the new size.
  UpdateScrollBars();
  TWinControl::Resize();
}

void TScrollingWinControl::DecideBars(long long hr, long long vr, bool& h, bool& v) const {
  DecideBars(FrameInsets(), hr, vr, h, v);
}

// Each bar takes room from the other axis, so the vertical one is decided twice. With 100 by 100
// inside the frame, s taken as 16, hr 120 and vr 90, the first test shows no vertical bar, the
// horizontal one is needed, and the 84 left in height then call for the vertical one. No further
// round is needed: the last test can only add the vertical bar, and only when the horizontal one
// is already shown.
void TScrollingWinControl::DecideBars(const TRect& in, long long hr, long long vr, bool& h, bool& v) const {
  long long cw0 = static_cast<long long>(Width()) - in.Left - in.Right;
  long long ch0 = static_cast<long long>(Height()) - in.Top - in.Bottom;
  const int s = TControlScrollBar::kSize;
  bool canV = FAutoScroll && FVertScrollBar.FVisible, canH = FAutoScroll && FHorzScrollBar.FVisible;
  // A window smaller than its frame has no room at all, and nothing to scroll needs no bar.
  auto room = [](long long extent) { return std::max<long long>(extent, 0); };
  v = canV && vr > room(ch0);
  h = canH && hr > room(cw0 - (v ? s : 0));
  v = canV && vr > room(ch0 - (h ? s : 0));
}

void TScrollingWinControl::UpdateScrollBars() {
  if (FUpdating || Destroying()) return;
  FBarsPending = false;
  const int hr = HorzRange(), vr = VertRange();
  const TRect in = FrameInsets();
  // Most child moves change neither the ranges nor anything else the bars depend on.
  {
    BarInputs now{Width(), Height(), in.Left, in.Top, in.Right, in.Bottom, hr, vr,
                  FHorzScrollBar.FPosition, FVertScrollBar.FPosition, FHorzScrollBar.FVisible,
                  FVertScrollBar.FVisible, FAutoScroll};
    if (FBarInputsValid && now == FBarInputs) return;
    FBarInputs = now;
    FBarInputsValid = true;
  }
  bool h = false, v = false;
  DecideBars(in, hr, vr, h, v);
  // What most moves of the children do: a range grows or shrinks, the same bars stay and the
  // positions stay inside what can be scrolled. Only the thumbs move.
  if (v == FVertScrollBar.FShown && h == FHorzScrollBar.FShown) {
    const gfx::Rect ca = ClientArea();
    auto inside = [](const TControlScrollBar& bar, long long range, long long visible) {
      const long long limit = bar.FShown ? std::max<long long>(0, range - visible) : 0;
      return bar.FPosition >= 0 && bar.FPosition <= limit;
    };
    if (inside(FHorzScrollBar, hr, ca.width()) && inside(FVertScrollBar, vr, ca.height())) {
      InvalidateThumbs(ca);
      return;
    }
  }
  {
    base::ScopedChange updating(FUpdating, true);
    bool changed = v != FVertScrollBar.FShown || h != FHorzScrollBar.FShown;
    FVertScrollBar.FShown = v;
    FHorzScrollBar.FShown = h;
    // Keep the positions inside what can be scrolled now.
    int dx = 0, dy = 0;
    for (TControlScrollBar* bar : {&FHorzScrollBar, &FVertScrollBar}) {
      long long limit = ScrollLimit(*bar);
      int np = static_cast<int>(std::clamp<long long>(bar->FPosition, 0, limit));
      if (np != bar->FPosition) {
        (bar->FKind == sbHorizontal ? dx : dy) = bar->FPosition - np;
        bar->FPosition = np;
      }
    }
    if (dx || dy) {
      FUpdating = false;
      ScrollBy(dx, dy);
      FUpdating = true;
    }
    if (changed) {
      InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
      FUpdating = false;
      Realign();
    }
  }
  // A new range or page size moves or resizes a thumb even when no bar comes or goes.
  InvalidateThumbs();
}

void TScrollingWinControl::ScrollInView(const TControl* c) {
  if (!c || c == this || !ContainsControl(c) || !c->Parent()) return;
  // The control's rectangle in this control's client coordinates.
  const gfx::Point po = c->Parent()->ClientOriginInForm(), o = ClientOriginInForm();
  const long long left = static_cast<long long>(po.x) - o.x + c->Left(), top = static_cast<long long>(po.y) - o.y + c->Top();
  const long long right = left + std::max(c->Width(), 0), bottom = top + std::max(c->Height(), 0);
  // Along one axis: the shift that brings [lo, hi) into [0, size), its start first.
  auto shift = [](long long lo, long long hi, long long size) -> long long {
    if (lo < 0) return lo;
    if (hi > size) return std::min(lo, hi - size);
    return 0;
  };
  if (const long long dx = shift(left, right, ClientWidth()))
    FHorzScrollBar.SetPosition(gfx::clampToInt(FHorzScrollBar.FPosition + dx));
  if (const long long dy = shift(top, bottom, ClientHeight()))
    FVertScrollBar.SetPosition(gfx::clampToInt(FVertScrollBar.FPosition + dy));
}

// Moves the unaligned children and leaves the positions alone; the callers have already stored the
// new one. A position going from 0 to 30 comes here as -30, so a child at 100 goes to 70 and keeps
// its place in the content, which is why the ranges normally need no tracking.
void TScrollingWinControl::ScrollBy(int dx, int dy) {
  if (!dx && !dy) return;
  bool was = FUpdating;
  FUpdating = true;
  bool wrapped = false;
  ForEachChild([&](TControl* c) {
    if (c->FAlign != alNone) return;
    // The 64-bit sums are there to be compared with the wrapped results.
    const long long l = static_cast<long long>(c->FLeft) + dx, t = static_cast<long long>(c->FTop) + dy;
    c->FLeft = WrapAdd(c->FLeft, dx);
    c->FTop = WrapAdd(c->FTop, dy);
    wrapped = wrapped || l != c->FLeft || t != c->FTop;
  });
  // A position that wrapped round moved its child in content coordinates too.
  if (wrapped) {
    FHRange.Invalidate();
    FVRange.Invalidate();
  }
  FUpdating = was;
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
}

bool TScrollingWinControl::MouseWheel(TShiftState, int Notches, TPoint, bool Horizontal) {
  SettleBars();
  TControlScrollBar* bar = Horizontal ? (FHorzScrollBar.FShown ? &FHorzScrollBar : nullptr)
                           : FVertScrollBar.FShown ? &FVertScrollBar
                           : FHorzScrollBar.FShown ? &FHorzScrollBar : nullptr;
  if (!bar) return false;
  long long step = static_cast<long long>(bar->FIncrement) * 3 * Notches;
  bar->SetPosition(gfx::clampToInt(bar->FPosition + step));
  return true;
}

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetParentColor(false);
}

void TScrollBox::SetBorderStyle(TBorderStyle v) {
  if (FBorderStyle == v) return;
  FBorderStyle = v;
  // The client area moved inside the window, and the child windows with it.
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
  // The update realigns just when a bar comes or goes, while a new frame width moves the client
  // area even if the bars stay, hence the separate realign.
  UpdateScrollBars();
  Realign();
}

// The widths match what PaintNonClient draws, 2 for the sunken edge and 1 for the plain frame
// line, and must change together with it.
TRect TScrollBox::FrameInsets() const {
  int b = FBorderStyle == bsNone ? 0 : (Ctl3D() ? 2 : 1);
  return TRect{b, b, b, b};
}

void TScrollBox::PaintNonClient(gfx::Painter& p) {
  if (FBorderStyle != bsNone) {
    gfx::Rect r = gfx::Rect::fromXYWH(0, 0, Width(), Height());
    if (Ctl3D())
      look::SunkenEdge(p, r);
    else
      p.frameRect(r, ColorToRGB(clWindowFrame));
  }
  // The bars come after the frame, so in a window too small for both they cover its far edges.
  TScrollingWinControl::PaintNonClient(p);
}

}  // namespace vcl
