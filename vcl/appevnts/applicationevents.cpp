// The application events component: a listener of the application while it exists.
#include "vcl/appevnts.h"

namespace vcl {

TApplicationEvents::TApplicationEvents(TComponent* AOwner) : TComponent(AOwner) {
  if (Application) Application->AddListener(this);
}

TApplicationEvents::~TApplicationEvents() {
  if (Application) Application->RemoveListener(this);
}

// An instance with a handler sees Done as the handlers before it left it; one without leaves it.
void TApplicationEvents::AppIdle(bool& Done) {
  if (!OnIdle.Assigned()) return;
  bool done = true;
  OnIdle(this, done);
  Done = Done && done;
}

void TApplicationEvents::AppShortCut(std::uint16_t Key, TShiftState Shift, bool& Handled) {
  if (OnShortCut.Assigned()) OnShortCut(Key, Shift, Handled);
}

bool TApplicationEvents::AppException(const std::exception& E) {
  if (!OnException.Assigned()) return false;
  OnException(this, E);
  return true;
}

}  // namespace vcl
