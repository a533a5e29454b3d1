// TCustomActionList: the actions of a list, written inside it.
#include "vcl/actnlist.h"

namespace vcl {

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomActionList::~TCustomActionList() {
  Unwatch(&FImages);
  // The actions stay with their owner; they only leave the list.
  const std::vector<TCustomAction*> actions = FActions;
  for (TCustomAction* a : actions) a->SetActionList(nullptr);
}

void TCustomActionList::GetChildren(const std::function<void(TComponent*)>& Proc) const {
  for (TCustomAction* a : FActions) Proc(a);
}

}  // namespace vcl
