// A combo box's drop-down list: a popup with a list box showing the combo's items.
#include "vcl/stdctrls/combo_dropdown.h"

namespace vcl {

// ---- The list in the popup ------------------------------------------------------------------

TComboListBox::TComboListBox(TComponent* AOwner, TCustomComboBox* combo, bool tracking)
    : TCustomListBox(AOwner), FCombo(combo), FTracking(tracking) {
  if (tracking) SetBorderStyle(bsNone);
  SetTabStop(false);
}

// A press in the list under a combo box's edit part focuses the combo box.
void TComboListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!FTracking && Button == mbLeft && FCombo->CanFocus() && !FCombo->Focused()) FCombo->SetFocus();
  TCustomListBox::MouseDown(Button, Shift, X, Y);
}

void TComboListBox::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomListBox::MouseMove(Shift, X, Y);
  if (!FTracking || X < 0 || Y < 0 || X >= ItemArea().right || Y >= ItemArea().bottom) return;
  const int i = ItemAtPos(TPoint{X, Y});
  if (i >= 0 && i != ItemIndex()) SetItemIndex(i);
}

void TComboListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomListBox::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const int i = ItemAtPos(TPoint{X, Y});
  if (i >= 0) FCombo->ChooseFromList(i);
}

// The owner-drawn styles draw the list's items through the combo's own events.
void TComboListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  if (FCombo->CustomDrawItem(*Canvas(), Index, Rect, State)) return;
  if ((FCombo->Style() == csOwnerDrawFixed || FCombo->Style() == csOwnerDrawVariable) && FCombo->OnDrawItem) {
    FCombo->OnDrawItem(FCombo, Index, Rect, State);
    return;
  }
  TCustomListBox::DrawItem(Index, Rect, State);
}

int TComboListBox::MeasureItem(int Index) const {
  int h = ItemHeight();
  if (FCombo->OnMeasureItem) FCombo->OnMeasureItem(FCombo, Index, h);
  return std::clamp(h, 1, 255);
}

// ---- The popup ------------------------------------------------------------------------------

TComboDropDown::TComboDropDown(TCustomComboBox* combo, TListBoxStrings* items)
    : TCustomPopup(combo), FCombo(combo) {
  SetFrame(pfSingle);
  SetColor(clWindow);
  FList = new TComboListBox(this, combo, true);
  FList->SetAlign(alClient);
  FList->SetParent(this);
  FList->ShowItemsOf(items);
  OnCloseUp = MakeEvent(this, &TComboDropDown::Closed);
}

bool TComboDropDown::PopupKeyDown(std::uint16_t Key, TShiftState Shift) {
  if (FCombo->DroppedKey(Key, Shift)) return true;
  return TCustomPopup::PopupKeyDown(Key, Shift);
}

// Typed characters go to the combo box (its edit part, or finding an item).
bool TComboDropDown::PopupKeyPress(char32_t) { return false; }

void TComboDropDown::Closed(TObject*) { FCombo->ListClosed(); }

}  // namespace vcl
