// TMenu: the root of a menu's items, its images, and shortcut lookup.
#include "vcl/imglist.h"
#include "vcl/menus.h"

namespace vcl {

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) { FItems->FMenu = this; }

TMenu::~TMenu() { Unwatch(&FImages); }

void TMenu::SetImages(TCustomImageList* v) { SetWatched(&FImages, v); }

TMenuItem* TMenu::FindItemForShortCut(std::uint16_t Key, TShiftState Shift) const {
  return FItems->FindShortCut(ShortCut(Key, Shift));
}

bool TMenu::IsShortCut(std::uint16_t Key, TShiftState Shift) const {
  TMenuItem* i = FindItemForShortCut(Key, Shift);
  if (!i) return false;
  i->Click();
  return true;
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& Proc) const { FItems->GetChildren(Proc); }

}  // namespace vcl
