#pragma once
// The menu bar of a form: its main menu's visible items in rows across the top of the window,
// above the client area. Internal to the toolkit; TCustomForm::SetMenu makes one.
//
// Geometry: the bar belongs to the form's non-client area, at the top of the window's client
// area (the framebuffer). The form's coordinates (ClientToForm, mouse events) are the
// framebuffer's, so the bar lies at y 0 .. Height() and the form's client area below it.
// Items are laid out from the left, each its caption's width plus padding, and wrap to a new
// row where the window is too narrow; a row is kRowHeight pixels.
//
// States: an item is hot (raised) under the pointer or when chosen by the keyboard, pressed
// (sunken) while its sub-menu is open or while the button is held on it. The keyboard enters
// the bar with Alt pressed and released alone or with F10 (the underlines show from then on),
// moves with Left and Right, opens with Down, Up and Enter, backs out with Escape; Alt with an
// item's accelerator opens it at once. The focus stays where it was throughout.
//
// The layout is kept between changes and settled when read; Check compares it with one made
// afresh.
#include <string>
#include <vector>

#include "vcl/backend/backend.h"
#include "vcl/gfx/painter.h"
#include "vcl/graphics.h"

namespace vcl {

class TCustomForm;
class TMainMenu;
class TMenuItem;
class TMenuPopup;

class TMenuBar {
 public:
  explicit TMenuBar(TCustomForm* form);
  ~TMenuBar();
  TMenuBar(const TMenuBar&) = delete;
  TMenuBar& operator=(const TMenuBar&) = delete;

  static constexpr int kRowHeight = 19;
  static constexpr int kItemPadding = 6;  // left and right of a caption

  // Follows a menu's changes (null: none).
  void Attach(TMainMenu* menu);
  TMainMenu* Menu() const { return FMenu; }

  struct Entry {
    TMenuItem* item;
    gfx::Rect rect;  // in the bar, which starts at the form's (0, 0)
  };
  // The bar's height for the form's width: whole rows, one at least while a menu is attached.
  int Height() const;
  const std::vector<Entry>& Entries() const;
  int EntryAt(TPoint p) const;  // -1 when no item is there
  // The layout is due again (the width or the font changed).
  void LayoutChanged();
  // Compares the kept layout with one made afresh; differences go to out.
  void Check(std::vector<std::string>& out) const;
  // Paints the bar with the painter's origin at the bar's top-left corner.
  void Paint(gfx::Painter& p) const;

  int Hot() const;         // the hot or pressed item's index in Entries(), -1 when none
  int OpenIndex() const;   // the item whose sub-menu is open, -1 when none
  bool Active() const { return FKeyboard || FTracking; }  // the bar takes the keys and clicks
  bool ShowsAccelerators() const { return FAccel; }
  TMenuPopup* Popup() const { return FPopup; }  // the open sub-menu's window, if one ever opened

  // Input from the form, in the form's coordinates; true when the bar used it.
  bool Mouse(const backend::Event& e);
  // Every key the form receives, first: Alt and F10 enter the bar; while it is active, every
  // key is the bar's.
  bool FilterKey(const backend::Event& e);
  // Alt with a letter or digit: opens the item with that accelerator; false when none has it.
  bool AltAccelerator(std::uint16_t key);

  // From the bar's sub-menus: the pointer moved or pressed outside them at a screen point;
  // true when that was on the bar and it acted.
  bool PopupMove(TPoint screen);
  bool PopupPress(TPoint screen);
  // Left or Right in a sub-menu that goes no deeper: the neighbouring bar item's menu opens.
  void Step(int direction);
  // Leaves the bar: every sub-menu closes, nothing is hot.
  void Leave();

 private:
  struct Layout {
    std::vector<Entry> entries;
    int height = 0;
  };
  Layout Compute(int width) const;
  int BarWidth() const;
  void Settle() const;
  void MenuChanged(TMenuItem* item);
  void InvalidateBar();
  void SetHot(TMenuItem* item);
  int IndexOf(const TMenuItem* item) const;
  // Opens the sub-menu of entry i; select: 0 nothing hot, 1 its first item, -1 its last.
  void Open(int i, int select);
  void CloseSubMenu();  // without leaving the bar
  void PopupClosed();
  void EnterKeyboard();
  void ChooseLeaf(TMenuItem* item);

  TCustomForm* FForm;
  TMainMenu* FMenu = nullptr;
  mutable Layout FLayout;
  mutable int FLaidWidth = -1;
  mutable bool FDirty = true;
  TMenuItem* FHot = nullptr;      // hot, pressed or open; always one of the menu's items
  TMenuItem* FOpen = nullptr;     // its sub-menu shows
  TMenuItem* FPressed = nullptr;  // a leaf under a held button
  bool FPressedOver = false;      // the pointer is still on it
  TMenuPopup* FPopup = nullptr;   // owned by the menu
  bool FKeyboard = false;         // entered by the keyboard
  bool FTracking = false;         // entered by the mouse: moving along the bar opens menus
  bool FAccel = false;            // underlines shown
  bool FAltAlone = false;         // Alt is down and no other key came since
  bool FSwitching = false;        // a sub-menu closes to let another open
};

}  // namespace vcl
