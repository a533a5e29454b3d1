// TMenu: the root of a menu's items, its images, and shortcut lookup.
#include "vcl/imglist.h"
#include "vcl/menus.h"

namespace vcl {

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) { FItems->FMenu = this; }

TMenu::~TMenu() {
  Unwatch(&FImages);
  // The items outlive this part of the menu (they go with the components): their changes from
  // here on reach nobody.
  FItems->FMenu = nullptr;
  const auto listeners = std::move(FListeners);
  FListeners.clear();
  for (const auto& l : listeners) l.second(nullptr);
}

void TMenu::Listen(const void* key, TMenuListener fn) {
  Unlisten(key);
  FListeners.emplace_back(key, std::move(fn));
}

void TMenu::Unlisten(const void* key) {
  std::erase_if(FListeners, [key](const auto& l) { return l.first == key; });
}

void TMenu::ItemChanged(TMenuItem* item) {
  if (FListeners.empty() || !item) return;
  // A listener may unlisten (or listen) from its call.
  const auto listeners = FListeners;
  for (const auto& l : listeners) l.second(item);
}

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
