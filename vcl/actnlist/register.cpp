// The action list unit's classes in the registry, in the order descriptions write them.
#include "vcl/actnlist.h"
#include "vcl/imglist.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

void RegisterActnListUnit() {
  RegisterClass<TBasicAction, TComponent>();
  RegisterClass<TCustomAction, TBasicAction>();
  RegisterClass<TAction, TCustomAction>()
      .String("Category", &TCustomAction::Category, &TCustomAction::SetCategory)
      .Boolean("AutoCheck", &TCustomAction::AutoCheck, &TCustomAction::SetAutoCheck, false)
      .String("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption)
      .Boolean("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked, false)
      .Reserved("DisableIfNoHandler")
      .Boolean("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled, true)
      .Integer("GroupIndex", &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex, 0)
      .Reserved("HelpContext")
      .Reserved("HelpKeyword")
      .Reserved("HelpType")
      .String("Hint", &TCustomAction::Hint, &TCustomAction::SetHint)
      .Integer("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex, -1)
      .Reserved("ImageName")
      .Integer("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut, 0)
      .Reserved("SecondaryShortCuts")
      .Boolean("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible, true)
      .Event("OnExecute", &TBasicAction::OnExecute)
      .Reserved("OnHint")
      .Event("OnUpdate", &TBasicAction::OnUpdate);
  RegisterClass<TCustomActionList, TComponent>();
  RegisterClass<TActionList, TCustomActionList>()
      .Component("Images", &TCustomActionList::Images, &TCustomActionList::SetImages)
      .Reserved("State")
      .Event("OnExecute", &TCustomActionList::OnExecute)
      .Event("OnUpdate", &TCustomActionList::OnUpdate)
      .Integer("Left", &TCustomActionList::Left, &TCustomActionList::SetLeft, 0)
      .Integer("Top", &TCustomActionList::Top, &TCustomActionList::SetTop, 0);
}

}  // namespace vcl
