#pragma once
// A combo box's drop-down list: a popup window holding a list box that shows the combo's items.
// Internal to the combo box (stdctrls/combobox.cpp); tests reach it through TCustomComboBox.
#include "vcl/forms/popup.h"
#include "vcl/stdctrls.h"

namespace vcl {

// The list in the popup: the item under the pointer is highlighted (ItemIndex), a release
// on an item chooses it.
class TComboListBox : public TCustomListBox {
  VCL_CLASS(TComboListBox)
 public:
  TComboListBox(TComponent* AOwner, TCustomComboBox* combo);
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool TakesFocusOnClick() const override { return false; }

 protected:
  void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
  int MeasureItem(int Index) const override;

 private:
  TCustomComboBox* FCombo;
};

class TComboDropDown : public TCustomPopup {
  VCL_CLASS(TComboDropDown)
 public:
  TComboDropDown(TCustomComboBox* combo, TListBoxStrings* items);
  TComboListBox* List() const { return FList; }
  bool PopupKeyDown(std::uint16_t Key, TShiftState Shift) override;
  bool PopupKeyPress(char32_t Key) override;

 private:
  void Closed(TObject*);
  TCustomComboBox* FCombo;
  TComboListBox* FList;
};

}  // namespace vcl
