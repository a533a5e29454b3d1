// THeaderControl: sections as header buttons; pressing and resizing them with the mouse.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/imglist.h"

namespace vcl {

THeaderControl::THeaderControl(TComponent* AOwner)
    : TCustomControl(AOwner), FSections(std::make_unique<TCollectionOf<THeaderSection>>(this)) {
  SetControlStyle(csCaptureMouse | csClickEvents | csOpaque);
  SetBounds(0, 0, 250, 17);
  SetAlign(alTop);
  // A change the collection reports drops the kept edges and repaints. The edges are worked out
  // again when next asked for, so several changes in a row cost one computation.
  FSections->OnUpdate = [this](TCollectionItem*) {
    FRightsValid = false;
    Invalidate();
  };
}

// Unhooked first, so that sections going away with the collection cannot call back into a control
// that is being destroyed.
THeaderControl::~THeaderControl() { FSections->OnUpdate = nullptr; }

std::vector<int> THeaderControl::ComputeRights() const {
  std::vector<int> out;
  out.reserve(static_cast<std::size_t>(FSections->Count()));
  long long x = 0;
  for (int i = 0; i < FSections->Count(); ++i) {
    // Each entry is a section's right edge: widths 50 and 80 give 50 and 130. Summing in long long
    // with a cap keeps the edges within int and leaves room for arithmetic on them; sections past
    // the cap end up with no width.
    x = std::min<long long>(x + FSections->Items(i)->Width(), INT32_MAX / 2);
    out.push_back(static_cast<int>(x));
  }
  return out;
}

// The reference is to the kept vector, whose contents are replaced by the first call after a
// section change, so don't hold it across one.
const std::vector<int>& THeaderControl::Rights() const {
  if (!FRightsValid) {
    FRights = ComputeRights();
    FRightsValid = true;
  }
  return FRights;
}

void THeaderControl::CheckCaches(std::vector<std::string>& out) const {
  TCustomControl::CheckCaches(out);
  // Finds a width that changed without OnUpdate being called, which would leave painting and hit
  // testing on old edges.
  if (FRightsValid && FRights != ComputeRights())
    out.push_back(Name() + " (THeaderControl): the kept section edges differ from new ones");
}

HeaderHit THeaderControl::HitTest(int X) const { return HitHeader(Rights(), X); }

TRect THeaderControl::SectionRect(int i) const {
  const auto& r = Rights();
  // An index out of range gives an empty rectangle.
  if (i < 0 || i >= static_cast<int>(r.size())) return {};
  return TRect{i == 0 ? 0 : r[static_cast<std::size_t>(i) - 1], 0, r[static_cast<std::size_t>(i)], ClientHeight()};
}

void THeaderControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const HeaderHit hit = HitTest(X);
  if (hit.section < 0) return;
  THeaderSection* s = FSections->Items(hit.section);
  if (hit.edge) {
    // Keeps the pointer's offset from the width, so the edge doesn't jump when grabbed. A section
    // 100 wide pressed at 98 keeps -2, and moving to 120 makes it 122.
    FDrag = HeaderDrag{hit.section, true, false, X - s->Width()};
    OnSectionTrack(this, s, s->Width(), tsTrackBegin);
  } else if (s->AllowClick()) {
    FDrag = HeaderDrag{hit.section, false, true, X};
    Invalidate();
  }
}

void THeaderControl::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  // The count is checked because sections may be removed while the button is held.
  if (FDrag.Active() && FDrag.section < FSections->Count()) {
    THeaderSection* s = FSections->Items(FDrag.section);
    if (FDrag.resizing) {
      const int before = s->Width();
      s->SetWidth(X - FDrag.grabX);
      // The width is read back, so a move that leaves it as it was raises no event.
      if (s->Width() != before) OnSectionTrack(this, s, s->Width(), tsTrackMove);
      return;
    }
    const HeaderHit hit = HitTest(X);
    const bool inside = hit.section == FDrag.section && Y >= 0 && Y < Height();
    // Repaints only when the pointer crosses the section's border; the button comes up outside and
    // goes down again on return.
    if (inside != FDrag.inside) {
      FDrag.inside = inside;
      Invalidate();
    }
    return;
  }
  const HeaderHit hit = HitTest(X);
  SetCursor(hit.edge ? crHSplit : crDefault);
  // Over an edge no section is hot, as a press there would resize.
  const int hot = hit.edge ? -1 : hit.section;
  if (FHotTrack && hot != FHot) {
    FHot = hot;
    Invalidate();
  }
}

void THeaderControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !FDrag.Active()) return;
  const HeaderDrag d = FDrag;
  // The drag is copied and ended before any event, so handlers already find the control at rest.
  FDrag.Reset();
  if (d.section >= FSections->Count()) return;
  THeaderSection* s = FSections->Items(d.section);
  if (d.resizing) {
    // The end of tracking is reported before the resize, even if the width never changed.
    OnSectionTrack(this, s, s->Width(), tsTrackEnd);
    OnSectionResize(this, s);
    return;
  }
  Invalidate();
  // With DragReorder a press released over another section moves the section there.
  const HeaderHit over = HitTest(X);
  if (FDragReorder && over.section >= 0 && over.section != d.section && Y >= 0 && Y < Height()) {
    // A reordering drag ends here and raises no click.
    s->SetIndex(over.section);
    return;
  }
  // A press released outside its section is no click.
  if (d.inside) OnSectionClick(this, s);
}

void THeaderControl::MouseLeave() {
  if (FHot >= 0) {
    FHot = -1;
    Invalidate();
  }
}

void THeaderControl::Paint() {
  TCanvas& c = *Canvas();
  const auto& rights = Rights();
  const int h = ClientHeight();
  // Null when no list is set or it is of another type; the sections are then painted without
  // images.
  const auto* images = dynamic_cast<const TCustomImageList*>(Images());
  int left = 0;
  for (int i = 0; i < FSections->Count(); ++i) {
    THeaderSection* s = FSections->Items(i);
    const TRect r{left, 0, rights[static_cast<std::size_t>(i)], h};
    left = std::max(left, r.Right);
    // A section without width is skipped, for owner drawing too.
    if (r.Right <= r.Left) continue;
    const bool pressed = FDrag.Active() && !FDrag.resizing && FDrag.section == i && FDrag.inside;
    // An owner-drawn section without a handler falls through to the ordinary button.
    if (s->Style() == hsOwnerDraw && OnDrawSection.Assigned()) {
      OnDrawSection(this, s, r, pressed);
      continue;
    }
    PaintHeaderButton(c, r, s->Text(), s->Alignment(), pressed, images, s->ImageIndex());
    if (FHotTrack && i == FHot && !pressed) c.Painter()->drawHLine(r.Left + 2, r.Right - 3, h - 3, ColorToRGB(clHighlight));
  }
  // The strip past the last section: an empty button.
  if (left < ClientWidth()) PaintHeaderButton(c, TRect{left, 0, ClientWidth(), h}, {}, taLeftJustify, false, nullptr, -1);
}

}  // namespace vcl
