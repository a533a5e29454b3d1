// Popup windows: opening over a form, closing, the frame, and the keys they see first.
#include "vcl/forms/popup.h"

#include <algorithm>

#include "vcl/access/description.h"

namespace vcl {

TCustomPopup::TCustomPopup(TComponent* AOwner) : TCustomForm(AOwner) {
  FActivates = false;
  SetAutoScroll(false);
  SetColor(clWindow);
}

// Closes through the same path as any other close. CloseUp returns at once when the popup is not
// open.
TCustomPopup::~TCustomPopup() {
  // Marking comes first: CloseUp then still hides the popup and closes those over it, but sees
  // Destroying() and leaves OnCloseUp unrun.
  SetDestroying();
  CloseUp(pcrOwnerGone);
}

// Left and Top are logical, the window's place is in device pixels: Left 300 at scale 2 gives 600.
// The product is taken in 64 bits and clamped.
int TCustomPopup::DeviceLeft() const { return gfx::clampToInt(static_cast<long long>(Left()) * Scale()); }
int TCustomPopup::DeviceTop() const { return gfx::clampToInt(static_cast<long long>(Top()) * Scale()); }

// Follows the owners until one is not a popup, so for a sub-menu over a menu over a form it gives
// the form. The result is null when the popup has never been opened.
TCustomForm* TCustomPopup::RootForm() const {
  TCustomForm* f = FPopupOwner;
  while (auto* p = dynamic_cast<TCustomPopup*>(f)) f = p->FPopupOwner;
  return f;
}

// Only the corner is converted; the size carries over unchanged. The form must not be null here,
// because it is used before PopupAtScreen tests it.
void TCustomPopup::Popup(TCustomForm* form, const TRect& bounds) {
  const TPoint at = form->ClientToScreen(TPoint{bounds.Left, bounds.Top});
  PopupAtScreen(form, TRect{at.X, at.Y, gfx::clampToInt(at.X + bounds.Width()), gfx::clampToInt(at.Y + bounds.Height())});
}

// The backend answers in device pixels, so a 1920 by 1040 area at scale 2 becomes 960 by 520. An
// empty result makes DropDown skip its fitting.
TRect TCustomPopup::ScreenWorkArea(const TCustomForm* form) {
  if (!Application || !form) return TRect{};
  const gfx::Rect r = Application->Backend()->workArea(form->Window());
  const int s = form->Scale();
  return TRect{r.left / s, r.top / s, r.right / s, r.bottom / s};
}

void TCustomPopup::DropDown(TControl* control, int width, int height) {
  TCustomForm* form = control->ParentForm();
  if (!form || !control->Parent()) return;
  // Left and Top count from the control's parent, so the conversion starts from the parent.
  const TPoint top = form->FormToScreen(control->Parent()->ClientToForm(TPoint{control->Left(), control->Top()}));
  const long long w = std::max(width, 1), h = std::max(height, 1);
  long long x = top.X, y = static_cast<long long>(top.Y) + control->Height();
  const TRect work = ScreenWorkArea(form);
  if (work.Width() > 0 && work.Height() > 0) {
    // With a work area from 0 to 1000, a control at 900 that is 20 high and a popup of 200, y
    // starts at 920. There is room for 80 below and 900 above, so it moves to 700. If neither side
    // is high enough, the side with more room wins, and a tie stays below.
    const long long roomBelow = work.Bottom - y, roomAbove = static_cast<long long>(top.Y) - work.Top;
    if (y + h > work.Bottom && roomAbove > roomBelow) y = top.Y - h;
    if (x + w > work.Right) x = std::max<long long>(work.Left, work.Right - w);
  }
  PopupAtScreen(form, TRect{gfx::clampToInt(x), gfx::clampToInt(y), gfx::clampToInt(x + w), gfx::clampToInt(y + h)});
}

void TCustomPopup::PopupAtScreen(TCustomForm* form, const TRect& screenBounds) {
  if (!form || form == this || !form->Shown()) return;
  // A change of owner is a close and a new opening. It happens before FPopupOwner changes, so
  // OnCloseUp still sees the old owner.
  if (IsOpen() && form != FPopupOwner) CloseUp(pcrProgram);
  FPopupOwner = form;
  // The popup shows at its owner's scale, wherever the screen's density says otherwise.
  SetScale(form->Scale());
  SetBounds(screenBounds.Left, screenBounds.Top, static_cast<int>(std::max(screenBounds.Width(), 1LL)),
            static_cast<int>(std::max(screenBounds.Height(), 1LL)));
  // An existing window is moved here; one created later gets the same place from CreateParams.
  if (Window()) Window()->setPosition(DeviceLeft(), DeviceTop());
  // An open popup has only moved, and it keeps its place in the list of open popups.
  if (IsOpen()) return;
  // The owner's mouse capture ends: the mouse is the popup's now.
  if (Application->CaptureControl() && Application->CaptureControl()->ParentForm() == form) {
    Application->SetCaptureControl(nullptr);
    if (form->Window()) form->Window()->setCapture(false);
  }
  Show();
  // Tested again after Show, because PopupOpened lists whatever it is given.
  if (IsOpen()) Application->PopupOpened(this);
}

void TCustomPopup::CloseUp(TPopupCloseReason why) {
  if (!IsOpen()) return;
  // Stored before anything closes, so that CloseReason() is right when OnCloseUp runs.
  FCloseReason = why;
  // The popups opened over it go first, the innermost first: a chain of sub-menus closes from
  // its end, so no close waits on a deeper one.
  auto over = [this](TCustomPopup* p) {
    // The cast in the loop step is valid because the body has already returned for an owner that
    // is not a popup.
    for (TCustomForm* f = p->FPopupOwner; f; f = static_cast<TCustomPopup*>(f)->FPopupOwner) {
      if (f == this) return true;
      if (!dynamic_cast<TCustomPopup*>(f)) return false;
    }
    return false;
  };
  while (!Application->Popups().empty() && Application->Popups().back() != this && over(Application->Popups().back())) {
    TCustomPopup* last = Application->Popups().back();
    last->CloseUp(why);
    if (!Application->Popups().empty() && Application->Popups().back() == last) break;  // it stayed open
  }
  // Reaches popups owned directly by this one that the loop above missed because an unrelated
  // popup was opened after them. It walks a copy, since each close changes the list.
  const std::vector<TCustomPopup*> open = Application->Popups();
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (*it != this && (*it)->FPopupOwner == this) (*it)->CloseUp(why);
  Hide();  // leaves the open popups (TApplication::FormHidden)
  // Nothing is told while the popup or the form under it is being freed.
  const TCustomForm* root = RootForm();
  if (!Destroying() && !(root && root->Destroying()) && !(FPopupOwner && FPopupOwner->Destroying())) OnCloseUp(this);
}

void TCustomPopup::SetFrame(TPopupFrame f) {
  if (f == FFrame) return;
  FFrame = f;
  Realign();
  Invalidate();
}

TRect TCustomPopup::AlignRect() const {
  const TRect r = TCustomForm::AlignRect();
  const int w = FrameWidth();
  // The maxima keep a tiny popup's area empty instead of inverted: 3 pixels wide with a raised
  // frame, it runs from 2 to 2, not from 2 to 1.
  return TRect{r.Left + w, r.Top + w, std::max(r.Left + w, r.Right - w), std::max(r.Top + w, r.Bottom - w)};
}

void TCustomPopup::CreateParams(backend::WindowParams& p) {
  TCustomForm::CreateParams(p);
  p.kind = backend::WindowKind::Popup;
  p.owner = FPopupOwner ? FPopupOwner->Window() : nullptr;
  p.resizable = false;
  p.left = DeviceLeft();
  p.top = DeviceTop();
}

void TCustomPopup::PaintWindow(TCanvas& canvas) {
  TCustomForm::PaintWindow(canvas);
  PaintPopup(canvas);
  const int w = ClientWidth(), h = ClientHeight();
  auto line = [&](TColor c, int l, int t, int r, int b) {
    canvas.Brush()->SetColor(c);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(TRect{l, t, r, b});
  };
  // Each ring: top and left in one colour, bottom and right in the other.
  auto ring = [&](int i, TColor topLeft, TColor bottomRight) {
    line(topLeft, i, i, w - i, i + 1);
    line(topLeft, i, i, i + 1, h - i);
    // Drawn after the top and left lines, so the bottom-right colour also takes the top-right and
    // bottom-left corners.
    line(bottomRight, i, h - i - 1, w - i, h - i);
    line(bottomRight, w - i - 1, i, w - i, h - i);
  };
  switch (FFrame) {
    case pfNone: break;
    case pfSingle: ring(0, clWindowFrame, clWindowFrame); break;
    case pfRaised:
      ring(0, cl3DLight, cl3DDkShadow);
      ring(1, clBtnHighlight, clBtnShadow);
      break;
  }
}

bool TCustomPopup::PopupKeyDown(std::uint16_t Key, TShiftState Shift) {
  if (OnPopupKeyDown.Assigned()) {
    // The handler may change this local Key. The Escape test below sees the changed value, but
    // DeliverKey passes on its own event, with the original key.
    OnPopupKeyDown(this, Key, Shift);
    if (Key == 0) return true;
  }
  if (Key == VK_ESCAPE) {
    CloseUp(pcrEscape);
    return true;
  }
  return false;
}

bool TCustomPopup::PopupKeyPress(char32_t) { return false; }

void TCustomPopup::PressOutside(TPoint) { Application->CloseAllPopups(pcrClickOutside); }

// A window of its own kind: never active, never resized by the user.
void TCustomPopup::DescribeAccessible(access::Description& d) const {
  TCustomForm::DescribeAccessible(d);
  d.role = access::Role::Window;
  d.states.Set(access::State::Active, false);
  d.states.Set(access::State::Resizable, false);
}

}  // namespace vcl
