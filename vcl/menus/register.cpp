// The menus unit's classes in the registry, in the order descriptions write their
// properties. Reserved entries keep the places of what the toolkit does not draw (owner
// drawing, automatic hot keys, per-item bitmaps).
#include "vcl/actnlist.h"
#include "vcl/imglist.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// Registers the menu item class, then TMenu, then the two menu classes built on it.
// RegisterMenusUnit is the only function here that other units can call; the rest stays in the
// unnamed namespace. Each class is one chain of calls, so moving a call changes the order in which
// properties are written. MenuHead and MenuTail are spliced into the chains through With, which
// keeps the entries that both menus share in one place.
const std::vector<std::string> kPopupAlignment = {"paLeft", "paRight", "paCenter"};

// Entries every menu has, first in their list, and the designer's position, last.
constexpr auto MenuHead = [](auto& b) {
  // The builder parameter is generic, so the same lambda serves the chains of both menu classes.
  // TPopupMenu puts Alignment ahead of these two entries.
  b.Reserved("AutoHotkeys").Reserved("AutoLineReduction");
};
constexpr auto MenuTail = [](auto& b) {
  // A menu at position 0, 0 matches both defaults. The accessors belong to TMenu, so the lambda
  // fits either descendant.
  b.Reserved("OwnerDraw")
      .Reserved("ParentBiDiMode")
      .Reserved("OnChange")
      .Integer("Left", &TMenu::Left, &TMenu::SetLeft, 0)
      .Integer("Top", &TMenu::Top, &TMenu::SetTop, 0);
};

void RegisterMenuItem() {
  // The last argument of an entry is its stored default. It has to agree with what a new item
  // holds, or a value left out as default would read back differently: ImageIndex starts at -1,
  // Enabled and Visible at true.
  RegisterClass<TMenuItem, TComponent>()
      .Component("Action", &TMenuItem::Action, &TMenuItem::SetAction)
      .Boolean("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck, false)
      .Reserved("AutoHotkeys")
      .Reserved("AutoLineReduction")
      .Reserved("Bitmap")
      .Reserved("Break")
      .String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
      .Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
      .Reserved("SubMenuImages")
      .Boolean("Default", &TMenuItem::Default, &TMenuItem::SetDefault, false)
      .Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
      .Integer("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex, 0)
      .Reserved("HelpContext")
      .String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
      .Integer("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex, -1)
      .Reserved("ImageName")
      .Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false)
      .Reserved("RightJustify")
      .Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0)
      .Reserved("ShowAlwaysCheckable")
      .Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
      .Reserved("OnAdvancedDrawItem")
      .Event("OnClick", &TMenuItem::OnClick)
      .Reserved("OnDrawItem")
      .Reserved("OnMeasureItem");
}

void RegisterMenus() {
  // Registered without entries of its own: the descendants list Images, Left and Top themselves,
  // because their own properties fall between them.
  RegisterClass<TMenu, TComponent>();
  RegisterClass<TMainMenu, TMenu>()
      .With(MenuHead)
      .Reserved("AutoMerge")
      .Reserved("BiDiMode")
      .Component("Images", &TMenu::Images, &TMenu::SetImages)
      .With(MenuTail);
  RegisterClass<TPopupMenu, TMenu>()
      .Enum("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment, kPopupAlignment, paLeft)
      .With(MenuHead)
      .Boolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true)
      .Reserved("BiDiMode")
      .Reserved("HelpContext")
      .Component("Images", &TMenu::Images, &TMenu::SetImages)
      .Reserved("MenuAnimation")
      .Reserved("TrackButton")
      .Event("OnClose", &TPopupMenu::OnClose)
      .Event("OnPopup", &TPopupMenu::OnPopup)
      .With(MenuTail);
}

}  // namespace

void RegisterMenusUnit() {
  RegisterMenuItem();
  RegisterMenus();
}

}  // namespace vcl
