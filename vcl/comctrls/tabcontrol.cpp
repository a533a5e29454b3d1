// TTabControl: tabs from a list of strings.
#include "vcl/comctrls.h"

namespace vcl {

TTabControl::TTabControl(TComponent* AOwner) : TCustomTabControl(AOwner), FTabs(std::make_unique<TStringList>()) {
  FTabs->OnChange = [this](TObject*) { TabsChanged(); };
}

// The change handler captures this, so it is detached while the control is still whole, before the
// list itself is torn down.
TTabControl::~TTabControl() { FTabs->OnChange = nullptr; }

void TTabControl::SetTabIndex(int v) {
  FTabIndex = v < -1 ? -1 : v;
  TabsChanged();
}

void TTabControl::Loaded() {
  TCustomTabControl::Loaded();
  TabsChanged();
}

}  // namespace vcl
