#pragma once
// The menus unit: TMenuItem, TMenu, TMainMenu (a form's Menu), TPopupMenu (a control's
// PopupMenu), and shortcuts. Behind this header: vcl/menus/.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/base/keys.h"
#include "vcl/base/pointer.h"
#include "vcl/access/description.h"
#include "vcl/classes.h"

namespace vcl {

class TCustomImageList;
class TMenu;
class TCustomPopup;

// A shortcut as descriptions store it: the virtual key in the low byte, with scShift,
// scCtrl and scAlt added. 0 is none.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
TShortCut ShortCut(std::uint16_t Key, TShiftState Shift);
// "Ctrl+S", "Shift+F10", "Ctrl+Alt+Del"; empty for none.
std::string ShortCutToText(TShortCut s);
// The reverse; 0 when the text names no shortcut.
TShortCut TextToShortCut(std::string_view text);

class TMenuItem : public TComponent, public TActionClient {
  VCL_CLASS(TMenuItem)
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v);
  bool IsLine() const { return FCaption == "-"; }  // a separator
  bool Checked() const { return FChecked; }
  void SetChecked(bool v);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool v);
  std::uint8_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(std::uint8_t v);
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool v) { FAutoCheck = v; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  bool Default() const { return FDefault; }
  void SetDefault(bool v);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut v);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& v) { FHint = v; }
  TBasicAction* Action() const { return FAction; }
  // The action the item follows (caption, checked, enabled, hint, image, shortcut, visible)
  // and runs when chosen.
  void SetAction(TBasicAction* a);
  void ActionChanged() override;
  bool PropertyFollowsAction(std::string_view name) const override;

  // The sub-items, in order. An item belongs to one parent; adding it elsewhere moves it.
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
  int IndexOf(const TMenuItem* Item) const;
  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  void Remove(TMenuItem* Item);
  TMenuItem* Parent() const { return FParent; }
  TMenu* GetParentMenu() const;  // the menu at the top of the parents, if any

  // What a choice of the item does: AutoCheck toggles Checked (a radio item is checked),
  // then the action runs, or OnClick when there is no action.
  virtual void Click();
  // The visible, enabled item under this one (at any depth) with this shortcut, found
  // without recursion.
  TMenuItem* FindShortCut(TShortCut s);

  bool HasParentComponent() const override { return FParent != nullptr; }
  void SetParentComponent(TComponent* AParent) override;
  void GetChildren(const std::function<void(TComponent*)>& Proc) const override;

  TNotifyEvent OnClick;
  // Called after any shown property changes (a menu redraws), with the item.
  TNotifyEvent OnChange;

 private:
  void Changed();
  void UncheckSiblings();
  std::string FCaption;
  std::string FHint;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on a menu's root item
  TBasicAction* FAction = nullptr;  // watched
  int FImageIndex = -1;
  TShortCut FShortCut = 0;
  std::uint8_t FGroupIndex = 0;
  bool FChecked = false;
  bool FRadioItem = false;
  bool FAutoCheck = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FDefault = false;
  friend class TMenu;
};

class TMenu : public TComponent {
  VCL_CLASS(TMenu)
 public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;

  // The root item: its sub-items are the menu's items.
  TMenuItem* Items() const { return FItems; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* v);
  // The item a key with these modifiers chooses, if any (visible and enabled all the way up).
  TMenuItem* FindItemForShortCut(std::uint16_t Key, TShiftState Shift) const;
  // Chooses the item of that shortcut; false when none.
  bool IsShortCut(std::uint16_t Key, TShiftState Shift) const;

  int Left() const { return FLeft; }
  void SetLeft(int v) { FLeft = v; }
  int Top() const { return FTop; }
  void SetTop(int v) { FTop = v; }

  void GetChildren(const std::function<void(TComponent*)>& Proc) const override;

  // What shows the menu (a form's menu bar) hears of every change to its items, with the item
  // that changed, and of the menu going (item null). One listener a key; Unlisten removes it.
  using TMenuListener = std::function<void(TMenuItem*)>;
  void Listen(const void* key, TMenuListener fn);
  void Unlisten(const void* key);
  void ItemChanged(TMenuItem* item);

 private:
  TMenuItem* FItems;
  TCustomImageList* FImages = nullptr;  // watched
  std::vector<std::pair<const void*, TMenuListener>> FListeners;
  int FLeft = 0;
  int FTop = 0;
};

// The menu bar of a form (the form's Menu).
class TMainMenu : public TMenu {
  VCL_CLASS(TMainMenu)
 public:
  using TMenu::TMenu;
};

enum TPopupAlignment : std::uint8_t { paLeft, paRight, paCenter };

// The menu a control opens on a right click (the control's PopupMenu).
class TPopupMenu : public TMenu {
  VCL_CLASS(TPopupMenu)
 public:
  using TMenu::TMenu;
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool v) { FAutoPopup = v; }
  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment v) { FAlignment = v; }
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* c) { SetWatched(&FPopupComponent, c); }
  ~TPopupMenu() override { Unwatch(&FPopupComponent); }
  // Opens the menu at (X, Y), logical screen coordinates, over the form of PopupComponent (or
  // of the menu's owner), after OnPopup; OnClose when it closes.
  void Popup(int X, int Y);
  bool IsOpen() const;
  TCustomPopup* Window() const { return FWindow; }  // null until it first opens

  TNotifyEvent OnPopup;
  TNotifyEvent OnClose;

 private:
  TComponent* FPopupComponent = nullptr;  // watched
  TCustomPopup* FWindow = nullptr;         // owned by the menu
  TPopupAlignment FAlignment = paLeft;
  bool FAutoPopup = true;
};

// The menu's accessible description, as part number part of the form that shows it: a menu
// bar or a menu, its visible items (name without '&', hint, shortcut as the accelerator,
// enabled, checkable, checked, default) and their sub-items; a leaf item can be clicked.
access::Description DescribeMenu(const TMenu& menu, int part);
// One item of it the same way, as part number part of what shows it.
access::Description DescribeMenuItem(TMenuItem* item, int part);

}  // namespace vcl
