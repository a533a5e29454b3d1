// The application's events as a whole (activation, minimizing, shortcuts, exceptions) and
// the listeners that hear them with it.
#include <algorithm>

#include "vcl/forms.h"

namespace vcl {

void TApplication::AddListener(TApplicationListener* l) {
  if (l && std::find(FListeners.begin(), FListeners.end(), l) == FListeners.end()) FListeners.push_back(l);
}

void TApplication::RemoveListener(TApplicationListener* l) { std::erase(FListeners, l); }

// Each listener of a copy of the list: one that goes (or comes) in a handler does not upset
// the walk, and one gone before its turn is skipped.
template <class F> static void EachListener(const std::vector<TApplicationListener*>& live, F f) {
  const std::vector<TApplicationListener*> now = live;
  for (TApplicationListener* l : now)
    if (std::find(live.begin(), live.end(), l) != live.end()) f(l);
}

void TApplication::NotifyActivate(bool active) {
  if (active) {
    OnActivate(this);
    EachListener(FListeners, [](TApplicationListener* l) { l->AppActivate(); });
  } else {
    OnDeactivate(this);
    EachListener(FListeners, [](TApplicationListener* l) { l->AppDeactivate(); });
  }
}

void TApplication::NotifyWindowState(bool minimized) {
  if (minimized) {
    OnMinimize(this);
    EachListener(FListeners, [](TApplicationListener* l) { l->AppMinimize(); });
  } else {
    OnRestore(this);
    EachListener(FListeners, [](TApplicationListener* l) { l->AppRestore(); });
  }
}

bool TApplication::IsShortCut(std::uint16_t key, TShiftState shift) {
  bool handled = false;
  OnShortCut(key, shift, handled);
  EachListener(FListeners, [&](TApplicationListener* l) {
    if (!handled) l->AppShortCut(key, shift, handled);
  });
  return handled;
}

bool TApplication::HandleException(const std::exception& e) {
  bool handled = false;
  if (OnException.Assigned()) {
    OnException(this, e);
    handled = true;
  }
  EachListener(FListeners, [&](TApplicationListener* l) { handled = l->AppException(e) || handled; });
  return handled;
}

bool TApplication::HandleMessage(bool wait) {
  if (!OnException.Assigned() && FListeners.empty()) return HandleMessageUnguarded(wait);
  try {
    return HandleMessageUnguarded(wait);
  } catch (const std::exception& e) {
    if (!HandleException(e)) throw;
    return true;
  }
}

bool TApplication::ProcessMessageGuarded() {
  if (!OnException.Assigned() && FListeners.empty()) return ProcessMessage();
  try {
    return ProcessMessage();
  } catch (const std::exception& e) {
    if (!HandleException(e)) throw;
    return true;
  }
}

}  // namespace vcl
