// The application events component in the registry: its events in the order descriptions
// write them, the ones the toolkit does not raise kept in their places, then the designer's
// Left and Top.
#include "vcl/appevnts.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

void RegisterAppEvntsUnit() {
  RegisterClass<TApplicationEvents, TComponent>()
      .Reserved("OnActionExecute")
      .Reserved("OnActionUpdate")
      .Event("OnActivate", &TApplicationEvents::OnActivate)
      .Event("OnDeactivate", &TApplicationEvents::OnDeactivate)
      .Event("OnException", &TApplicationEvents::OnException)
      .Reserved("OnHelp")
      .Event("OnHint", &TApplicationEvents::OnHint)
      .Event("OnIdle", &TApplicationEvents::OnIdle)
      .Reserved("OnMessage")
      .Event("OnMinimize", &TApplicationEvents::OnMinimize)
      .Reserved("OnModalBegin")
      .Reserved("OnModalEnd")
      .Event("OnRestore", &TApplicationEvents::OnRestore)
      .Reserved("OnSettingChange")
      .Event("OnShortCut", &TApplicationEvents::OnShortCut)
      .Reserved("OnShowHint")
      .Integer("Left", &TApplicationEvents::Left, &TApplicationEvents::SetLeft, 0)
      .Integer("Top", &TApplicationEvents::Top, &TApplicationEvents::SetTop, 0);
}

}  // namespace vcl
