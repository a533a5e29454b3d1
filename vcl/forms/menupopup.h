#pragma once
// The window of a pop-up menu: one level of a menu item's sub-items, drawn in the classic
// look, chosen with the mouse or the keyboard. Internal to the toolkit; TPopupMenu::Popup
// opens one.
#include <vector>

#include "vcl/forms/popup.h"
#include "vcl/menus.h"

namespace vcl {

class TMenuPopup : public TCustomPopup {
  VCL_CLASS(TMenuPopup)
 public:
  TMenuPopup(TComponent* AOwner, TMenuItem* items);
  // Opens at (x, y), logical screen coordinates, over form.
  void OpenAt(TCustomForm* form, int x, int y);
  int HotIndex() const { return FHot; }  // in VisibleItems, -1 when none
  const std::vector<TMenuItem*>& VisibleItems() const { return FVisible; }

  static constexpr int kItemHeight = 19;       // a text item
  static constexpr int kSeparatorHeight = 9;   // a '-' item
  static constexpr int kCheckWidth = 20;       // the column of ticks and images, left of the text

  bool PopupKeyDown(std::uint16_t Key, TShiftState Shift) override;
  bool PopupKeyPress(char32_t Key) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  void PaintPopup(TCanvas& canvas) override;

 private:
  int ItemTop(int index) const;
  int ItemAt(int y) const;
  void SetHot(int index);
  void Choose(int index);
  TMenuItem* FItems;
  std::vector<TMenuItem*> FVisible;
  std::vector<int> FTops;  // each visible item's top, then the bottom of the last
  int FHot = -1;
};

}  // namespace vcl
