#pragma once
// The check list unit: a list box with a check box beside each item.
//   TCustomCheckListBox, TCheckListBox  (checklst/checklistbox.cpp)
#include <cstdint>

#include "vcl/stdctrls.h"

namespace vcl {

// Each item has a State (ticked, clear or, with AllowGrayed, greyed), can be disabled
// (ItemEnabled) or be a header (Header: drawn in the header colours, no box, not checkable).
// A press on an item's box, or Space on the focused item, moves its state on (clear, greyed
// with AllowGrayed, ticked, clear) and runs OnClickCheck. The states move with their items
// when items are inserted, deleted or sorted; they are not stored in descriptions.
class TCustomCheckListBox : public TCustomListBox {
  VCL_CLASS(TCustomCheckListBox)
 public:
  explicit TCustomCheckListBox(TComponent* AOwner);
  TCheckBoxState State(int Index) const;
  void SetState(int Index, TCheckBoxState v);
  bool Checked(int Index) const { return State(Index) == cbChecked; }
  void SetChecked(int Index, bool v) { SetState(Index, v ? cbChecked : cbUnchecked); }
  bool ItemEnabled(int Index) const;
  void SetItemEnabled(int Index, bool v);
  bool Header(int Index) const;
  void SetHeader(int Index, bool v);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool v) { FAllowGrayed = v; }
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  TColor HeaderColor() const { return FHeaderColor; }
  void SetHeaderColor(TColor v);
  TColor HeaderBackgroundColor() const { return FHeaderBackgroundColor; }
  void SetHeaderBackgroundColor(TColor v);
  // Moves item Index's state on as a click on its box does, and runs OnClickCheck; nothing for
  // a disabled item or a header.
  void ToggleItem(int Index);
  // The box of an item whose rectangle is r.
  static TRect BoxRect(const TRect& r);
  TNotifyEvent OnClickCheck;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;

 private:
  TListBoxStrings& List() const;
  bool Valid(int Index) const { return Index >= 0 && Index < Count(); }
  TColor FHeaderColor = clInfoText;
  TColor FHeaderBackgroundColor = clInfoBk;
  bool FAllowGrayed = false;
  bool FFlat = true;
};

class TCheckListBox : public TCustomCheckListBox {
  VCL_CLASS(TCheckListBox)
 public:
  explicit TCheckListBox(TComponent* AOwner) : TCustomCheckListBox(AOwner) {}
};

}  // namespace vcl
