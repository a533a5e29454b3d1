// The application's side of popup windows: which are open, and where the mouse and the keys
// go while they are.
#include <algorithm>

#include "vcl/forms.h"
#include "vcl/controls/pointer.h"

namespace vcl {

namespace {

// A position in f's logical client coordinates, in device pixels of the screen.
gfx::Point ScreenDevice(const TCustomForm* f, TPoint p) {
  const gfx::Point o = f->Window() ? f->Window()->clientOrigin() : gfx::Point{0, 0};
  const long long s = f->Scale();
  return {gfx::clampToInt(o.x + p.X * s), gfx::clampToInt(o.y + p.Y * s)};
}

// A device position of the screen in f's logical client coordinates (rounded down).
TPoint LocalLogical(const TCustomForm* f, gfx::Point sp) {
  const gfx::Point o = f->Window() ? f->Window()->clientOrigin() : gfx::Point{0, 0};
  const long long s = f->Scale();
  auto down = [s](long long v) { return static_cast<int>(v >= 0 ? v / s : -((-v + s - 1) / s)); };
  return TPoint{down(static_cast<long long>(sp.x) - o.x), down(static_cast<long long>(sp.y) - o.y)};
}

bool Inside(const TCustomForm* f, TPoint p) { return p.X >= 0 && p.Y >= 0 && p.X < f->Width() && p.Y < f->Height(); }

}  // namespace

void TApplication::PopupOpened(TCustomPopup* p) {
  FPopups.erase(std::remove(FPopups.begin(), FPopups.end(), p), FPopups.end());
  FPopups.push_back(p);
}

void TApplication::FormHidden(TCustomForm* f) {
  // The popups over it close (those over them with them), the last opened first.
  const std::vector<TCustomPopup*> open = FPopups;
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if ((*it)->PopupOwner() == f && std::find(FPopups.begin(), FPopups.end(), *it) != FPopups.end())
      (*it)->CloseUp(pcrOwnerGone);
  FPopups.erase(std::remove(FPopups.begin(), FPopups.end(), f), FPopups.end());
  // The active form going moves the keyboard: the popups over other forms close as when it
  // goes to another program, before a popup could be taken for the next form to activate.
  if (f->Active()) CloseAllPopups(pcrFocusLost);
  if (FPopupPress == f) FPopupPress = nullptr;
  if (FPopups.empty()) FPopupPress = nullptr;
}

void TApplication::CloseAllPopups(TPopupCloseReason why) {
  while (!FPopups.empty()) {
    TCustomPopup* top = FPopups.back();
    top->CloseUp(why);
    // A popup that would not close (a handler reopened it) is left open rather than looped over.
    if (!FPopups.empty() && FPopups.back() == top) break;
  }
}

TCustomPopup* TApplication::PopupAt(const TCustomForm* f, TPoint p, TPoint& local) const {
  const gfx::Point sp = ScreenDevice(f, p);
  for (auto it = FPopups.rbegin(); it != FPopups.rend(); ++it) {
    const TPoint l = LocalLogical(*it, sp);
    if (Inside(*it, l)) {
      local = l;
      return *it;
    }
  }
  return nullptr;
}

void TApplication::DeliverMouse(TCustomForm* f, const backend::Event& e) {
  if (FSwallowRelease && e.type == backend::EventType::MouseUp) {
    FSwallowRelease = false;  // the release of a press that closed the popups
    return;
  }
  if (FPopups.empty()) {
    FPopupPress = nullptr;
    f->DispatchMouse(e);
    return;
  }
  TPoint local;
  TCustomPopup* target = PopupAt(f, TPoint{e.x, e.y}, local);
  if (FPopupPress && std::find(FPopups.begin(), FPopups.end(), FPopupPress) != FPopups.end()) {
    target = FPopupPress;  // a button went down in it: the mouse stays there until released
    local = LocalLogical(target, ScreenDevice(f, TPoint{e.x, e.y}));
  }
  if (!target && e.type == backend::EventType::MouseDown) {
    // Outside every popup: they close, and neither the press nor its release goes further.
    TCustomPopup* top = FPopups.back();
    FSwallowRelease = true;
    top->PressOutside(LocalLogical(top, ScreenDevice(f, TPoint{e.x, e.y})));
    return;
  }
  if (!target) {
    // Moves, releases and the wheel elsewhere go to the last popup opened, outside its bounds.
    target = FPopups.back();
    local = LocalLogical(target, ScreenDevice(f, TPoint{e.x, e.y}));
  }
  backend::Event l = e;
  l.x = local.X;
  l.y = local.Y;
  if (target->Window()) l.window = target->Window()->id();
  if (e.type == backend::EventType::MouseDown) FPopupPress = target;
  target->DispatchMouse(l);
  if (e.type == backend::EventType::MouseUp && !Pointer().Held()) FPopupPress = nullptr;
}

void TApplication::DeliverKey(TCustomForm* f, const backend::Event& e) {
  if (!FPopups.empty()) {
    TCustomPopup* top = FPopups.back();
    if (e.type == backend::EventType::KeyDown && top->PopupKeyDown(e.key, static_cast<TShiftState>(e.shift))) return;
    if (e.type == backend::EventType::Text && top->PopupKeyPress(e.ch)) return;
  }
  // The keyboard belongs to the form under the popups, whichever window the key came to.
  if (auto* p = dynamic_cast<TCustomPopup*>(f)) f = p->RootForm();
  if (f) f->DispatchKey(e);
}

}  // namespace vcl
