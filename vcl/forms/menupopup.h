#pragma once
// The window of a pop-up menu: one level of a menu item's sub-items, drawn in the classic
// look, chosen with the mouse or the keyboard. Internal to the toolkit; TPopupMenu::Popup and
// the menu bar open one.
//
// An item with sub-items shows an arrow and opens the next level beside it (flipped to the
// other side where the work area ends): Right or Enter, a click, or the pointer resting on it
// for kSubMenuDelay milliseconds. Left and Escape close that level again; only the innermost
// level takes keys. The levels of one menu are a chain of popups, each the popup owner of the
// next and all owned by the same component, so neither opening, closing nor freeing a deep
// chain recurses.
#include <vector>

#include "vcl/forms/popup.h"
#include "vcl/menus.h"
#include "vcl/timers.h"

namespace vcl {

class TMenuBar;

class TMenuPopup : public TCustomPopup {
  VCL_CLASS(TMenuPopup)
 public:
  TMenuPopup(TComponent* AOwner, TMenuItem* items);
  ~TMenuPopup() override;
  // Opens at (x, y), logical screen coordinates, over form.
  void OpenAt(TCustomForm* form, int x, int y);
  // Opens below a rectangle of the screen (a bar item), above it where the work area ends
  // below and there is more room above, moved left where it would pass the right edge.
  void OpenBelow(TCustomForm* form, const TRect& anchor);
  int HotIndex() const { return FHot; }  // in VisibleItems, -1 when none
  const std::vector<TMenuItem*>& VisibleItems() const { return FVisible; }
  TMenuItem* Items() const { return FItems; }
  void SetItems(TMenuItem* items) { FItems = items; }
  // Makes the first (edge 1) or last (edge -1) item that can be chosen hot.
  void SelectEdge(int edge);
  // The bar whose item opened the chain this popup belongs to (null for a popup menu's).
  TMenuBar* Bar() const;
  void SetBar(TMenuBar* bar) { FBar = bar; }
  TMenuPopup* ParentMenu() const { return FParentMenu; }  // the level before, null at the root
  TMenuPopup* SubMenu() const { return FSub; }            // the next level, if it ever opened
  // Opens the sub-menu of visible item index beside it; select as SelectEdge (0: none).
  void OpenSubMenu(int index, int select);
  // Measures the items again after they changed, keeping the popup where it is.
  void Refresh();

  static constexpr int kItemHeight = 19;       // a text item
  static constexpr int kSeparatorHeight = 9;   // a '-' item
  static constexpr int kCheckWidth = 20;       // the column of ticks and images, left of the text
  static constexpr int kSubMenuDelay = 400;    // ms the pointer rests before a sub-menu opens

  bool PopupKeyDown(std::uint16_t Key, TShiftState Shift) override;
  bool PopupKeyPress(char32_t Key) override;
  void PressOutside(TPoint p) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void PaintPopup(TCanvas& canvas) override;

 private:
  int Measure();  // lays the items out; returns the width
  int ItemTop(int index) const;
  int ItemAt(int y) const;
  void SetHot(int index);
  void Choose(int index);
  void HoverDue();
  void StopHover();
  TMenuItem* FItems;
  std::vector<TMenuItem*> FVisible;
  std::vector<int> FTops;  // each visible item's top, then the bottom of the last
  int FHot = -1;
  TMenuBar* FBar = nullptr;
  TMenuPopup* FParentMenu = nullptr;
  TMenuPopup* FSub = nullptr;  // owned by the same component as this one
  TTimerQueue::Id FHover = 0;
};

}  // namespace vcl
