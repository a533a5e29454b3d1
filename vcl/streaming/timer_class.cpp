// TTimer in the class registry: its published list and stored defaults.
#include "vcl/extctrls/timer.h"
#include "vcl/streaming/registry.h"

namespace vcl {

void RegisterTimer() {
  RegisterClass<TTimer, TComponent>()
      .Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
      .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
      .Event("OnTimer", &TTimer::OnTimer)
      // The designer's position of a component without a window, stored after the rest.
      .Integer("Left", &TTimer::Left, &TTimer::SetLeft, 0)
      .Integer("Top", &TTimer::Top, &TTimer::SetTop, 0);
}

}  // namespace vcl
