// An edit with an image button at either end.
#include "vcl/access/description.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/imglist.h"
#include "vcl/menus.h"

namespace vcl {

namespace {
// Puts a clickable image at the left and right ends of an edit and keeps the text clear of both. A
// change to a button's images, visibility or enabled state goes through Changed to UpdateButtons,
// which sizes the two glyph controls from RoomWidth and records the width taken at each end. Mouse
// input travels the other way: a glyph tracks the press, and a release inside it calls
// ButtonClicked on the edit, which fires the event and then opens the drop-down menu.
constexpr int kButtonMargin = 2;  // on each side of a button's image
}

// ---- TEditButton ----------------------------------------------------------------------------

TEditButton::TEditButton(TCustomButtonedEdit* edit, TEditButtonSide side)
    : FEdit(edit), FGlyph(new TEditButtonGlyph(edit, this)), FSide(side) {
  // Hidden before it gets its parent, and shown by UpdateButtons once the button has room.
  FGlyph->SetVisible(false);
  FGlyph->SetParent(edit);
}

TEditButton::~TEditButton() { Unwatch(&FDropDownMenu); }

void TEditButton::SetDropDownMenu(TPopupMenu* m) { SetWatched(&FDropDownMenu, m); }
void TEditButton::SetImageIndex(int v) { FImageIndex = v; Changed(); }
void TEditButton::SetHotImageIndex(int v) { FHotImageIndex = v; Changed(); }
void TEditButton::SetPressedImageIndex(int v) { FPressedImageIndex = v; Changed(); }
void TEditButton::SetDisabledImageIndex(int v) { FDisabledImageIndex = v; Changed(); }
void TEditButton::SetVisible(bool v) { FVisible = v; Changed(); }
void TEditButton::SetEnabled(bool v) { FEnabled = v; Changed(); }
const std::string& TEditButton::Hint() const { return FGlyph->Hint(); }
void TEditButton::SetHint(const std::string& v) { FGlyph->SetHint(v); }

// A 16 pixel wide image takes 16 + 2 * 2 = 20. The result is 0 for a hidden button or when Images
// is not an image list, and UpdateButtons hides the glyph on 0.
int TEditButton::RoomWidth() const {
  const auto* images = dynamic_cast<const TCustomImageList*>(FEdit->Images());
  return FVisible && images ? images->Width() + 2 * kButtonMargin : 0;
}

void TEditButton::Changed() {
  // Needed on its own: UpdateButtons repaints the edit only when a width changes, and a new image
  // index leaves the widths alone.
  FGlyph->Invalidate();
  FEdit->UpdateButtons();
}

// ---- TEditButtonGlyph -----------------------------------------------------------------------

TEditButtonGlyph::TEditButtonGlyph(TComponent* AOwner, TEditButton* button)
    : TGraphicControl(AOwner), FButton(button) {
  SetControlStyle(csCaptureMouse | csClickEvents);
  SetCursor(crArrow);
}

// Disabled wins, then pressed (held with the pointer over it), then hot; an index of -1 for
// the state falls back to ImageIndex.
int TEditButtonGlyph::ShownIndex() const {
  int i = -1;
  if (!FButton->Enabled() || !FButton->Edit()->Enabled())
    i = FButton->DisabledImageIndex();
  else if (FPressed)
    i = FButton->PressedImageIndex();
  else if (FHot)
    i = FButton->HotImageIndex();
  return i >= 0 ? i : FButton->ImageIndex();
}

void TEditButtonGlyph::Paint() {
  TCanvas& c = *Canvas();
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(FButton->Edit()->Color());
  c.FillRect(ClientRect());
  const auto* images = dynamic_cast<const TCustomImageList*>(FButton->Edit()->Images());
  // The background is already filled, so without an image list the glyph is left blank.
  if (!images) return;
  const bool enabled = FButton->Enabled() && FButton->Edit()->Enabled();
  const int x = (Width() - images->Width()) / 2, y = (Height() - images->Height()) / 2;
  // A disabled button without an image of its own shows its image greyed.
  const bool grey = !enabled && FButton->DisabledImageIndex() < 0;
  images->Draw(c, x + (FPressed ? 1 : 0), y + (FPressed ? 1 : 0), ShownIndex(), !grey);
}

void TEditButtonGlyph::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !FButton->Enabled() || !FButton->Edit()->Enabled()) return;
  FPressed = true;
  Invalidate();
}

void TEditButtonGlyph::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  // With the mouse captured, moves also arrive from outside the glyph, with negative or too large
  // coordinates, so the hot state is worked out from the position.
  const bool inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
  if (inside != FHot) {
    FHot = inside;
    Invalidate();
  }
}

void TEditButtonGlyph::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The press is cleared before the click is reported, so the glyph is not drawn pressed while a
  // handler or the menu runs. A release outside the glyph ends the press without a click.
  const bool was = FPressed;
  FPressed = false;
  if (was) Invalidate();
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (was && Button == mbLeft && X >= 0 && Y >= 0 && X < Width() && Y < Height())
    FButton->Edit()->ButtonClicked(FButton);
}

void TEditButtonGlyph::MouseEnter() {
  FHot = true;
  Invalidate();
}

void TEditButtonGlyph::MouseLeave() {
  FHot = false;
  Invalidate();
}

void TEditButtonGlyph::DescribeAccessible(access::Description& d) const {
  TGraphicControl::DescribeAccessible(d);
  d.role = access::Role::PushButton;
  d.name = FButton->Side() == TEditButtonSide::Left ? "Left button" : "Right button";
  if (!Hint().empty()) d.name = Hint();
  d.states.Set(access::State::Enabled, FButton->Enabled() && FButton->Edit()->Enabled());
  d.states.Set(access::State::Sensitive, FButton->Enabled() && FButton->Edit()->Enabled());
  d.states.Set(access::State::Pressed, FPressed);
  TEditButton* b = FButton;
  // This path skips the mouse handlers, so the enabled test in ButtonClicked is what stops a
  // disabled button here.
  d.actions = {{"click", "Clicks the button", [b] { b->Edit()->ButtonClicked(b); }}};
}

// ---- TCustomButtonedEdit --------------------------------------------------------------------

TCustomButtonedEdit::TCustomButtonedEdit(TComponent* AOwner)
    : TCustomEdit(AOwner), FLeft(this, TEditButtonSide::Left), FRight(this, TEditButtonSide::Right) {}

TCustomButtonedEdit::~TCustomButtonedEdit() {
  Unwatch(&FImages);
  // Each glyph points back to its button, so both go here, while FLeft and FRight still exist;
  // members are destroyed only after this body.
  delete FLeft.Glyph();
  delete FRight.Glyph();
}

void TCustomButtonedEdit::SetImages(TComponent* v) {
  SetWatched(&FImages, v);
  UpdateButtons();
}

void TCustomButtonedEdit::Resize() {
  TCustomEdit::Resize();
  UpdateButtons();
}

// Each button that shows takes its room at its end of the client area, the full height; the
// text keeps what is left.
void TCustomButtonedEdit::UpdateButtons() {
  const TRect c = ClientRect();
  const int lw = FLeft.RoomWidth(), rw = FRight.RoomWidth();
  if (FLeft.Glyph()) {
    FLeft.Glyph()->SetBounds(0, 0, lw, static_cast<int>(c.Height()));
    FLeft.Glyph()->SetVisible(lw > 0);
  }
  if (FRight.Glyph()) {
    // In a client area 200 wide a 20 wide button starts at 180; in one narrower than the button it
    // starts at 0 instead of a negative place.
    FRight.Glyph()->SetBounds(std::max(0, static_cast<int>(c.Right) - rw), 0, rw, static_cast<int>(c.Height()));
    FRight.Glyph()->SetVisible(rw > 0);
  }
  // A resize that leaves both widths alone skips the scroll and the repaint. The new widths are
  // stored first, so both work with them in place.
  if (FBarLeft != lw || FBarRight != rw) {
    FBarLeft = lw;
    FBarRight = rw;
    ScrollToCaret();
    Invalidate();
  }
}

// The button's event, then its drop-down menu under it, flush with its left edge.
void TCustomButtonedEdit::ButtonClicked(TEditButton* b) {
  if (!b->Enabled() || !Enabled()) return;
  TNotifyEvent& ev = b == &FLeft ? OnLeftButtonClick : OnRightButtonClick;
  if (ev) ev(this);
  // Read after the event, so a handler can set or replace the menu for this same click.
  TPopupMenu* m = b->DropDownMenu();
  TCustomForm* form = ParentForm();
  if (!m || !form || !b->Glyph()) return;
  // The glyph's bottom left corner, taken from glyph to form to screen coordinates, which Popup
  // expects.
  const TPoint at = form->ClientToScreen(b->Glyph()->ClientToForm(TPoint{0, b->Glyph()->Height()}));
  m->SetPopupComponent(this);
  m->Popup(at.X, at.Y);
}

}  // namespace vcl
