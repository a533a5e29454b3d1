#pragma once
// A combo box's drop-down list: a popup window holding a list box that shows the combo's items.
// Internal to the combo box (stdctrls/combobox.cpp); tests reach it through TCustomComboBox.
#include "vcl/forms/popup.h"
#include "vcl/stdctrls.h"

namespace vcl {

// A combo box's list, in the popup or (csSimple) under the edit part: it never takes the focus
// (the combo box keeps it); a release on an item chooses it. In the popup (tracking) the item
// under the pointer is highlighted as it moves.
class TComboListBox : public TCustomListBox {
  VCL_CLASS(TComboListBox)
 public:
  TComboListBox(TComponent* AOwner, TCustomComboBox* combo, bool tracking);
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool TakesFocusOnClick() const override { return false; }

 protected:
  void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
  int MeasureItem(int Index) const override;

 private:
  TCustomComboBox* FCombo;
  bool FTracking;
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
