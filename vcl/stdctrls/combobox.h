#pragma once
// Combo boxes: an edit part (or the chosen item) with a button that drops down a list of items.
//   TCustomComboBox, TComboBox                                (stdctrls/combobox*.cpp)
// The drop-down list is a popup window (vcl/forms/popup.h) holding a list box that shows the
// combo box's items; the edit part's editing is TComboEditText (stdctrls/combo_edit.h).
// Included by vcl/stdctrls.h.
#include <cstdint>
#include <string>

#include "vcl/stdctrls/combo_edit.h"
#include "vcl/stdctrls/listbox.h"

namespace vcl {

class TComboDropDown;

enum TComboBoxStyle : std::uint8_t {
  csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable
};

// A combo box. csDropDown: an edit part to type into and the list to choose from;
// csDropDownList (and the owner-drawn styles): the chosen item alone, chosen from the list
// or by typing its first letters; csSimple: the edit part over a list that always shows.
//
// The list drops down below the box (above it where the screen ends) when the button is
// pressed (anywhere on the box without an edit part), or with Alt+Down, Alt+Up or F4; it
// shows DropDownCount items at most. There the pointer highlights the item under it and a
// release on an item chooses it; the arrow keys, Page Up/Down, Home and End move the
// highlight, Enter (or F4, Alt+Up/Down) chooses it, Escape and a press outside close the list
// choosing nothing. Closed, the arrow keys choose the next or previous item at once.
//
// Choosing an item sets ItemIndex and Text and runs OnClick, then OnSelect (OnChange when
// OnSelect is not assigned); editing the text runs OnChange. OnDropDown runs before the list
// opens, OnCloseUp after it closed.
class TCustomComboBox : public TCustomControl {
  VCL_CLASS(TCustomComboBox)
 public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle v);
  TStrings* Items() { return &FItems; }
  const TStrings* Items() const { return &FItems; }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int v);
  // The edit part's text, or the chosen item's.
  const std::string& Text() const { return FEdit.Text(); }
  void SetText(const std::string& v);
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int v) { FDropDownCount = std::clamp(v, 1, 100); }
  bool Sorted() const { return FItems.Sorted(); }
  void SetSorted(bool v) { FItems.SetSorted(v); }
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int v);
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int v) { FMaxLength = std::max(0, v); }
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase v) { FCharCase = v; }
  bool HasEditPart() const { return FStyle == csDropDown || FStyle == csSimple; }
  int SelStart() const { return FEdit.SelStart(); }
  int SelLength() const { return FEdit.SelLength(); }

  bool DroppedDown() const;
  void SetDroppedDown(bool v);
  // The list while it exists (made when first dropped down, or by csSimple), else null.
  TCustomListBox* ListBox() const;
  TComboDropDown* DropDown() const { return FDropDown; }

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  // Parts, in client coordinates: the edit part (or the chosen item) and the button.
  TRect EditRect() const;
  TRect ButtonRect() const;
  gfx::Rect ClientArea() const override;
  void PaintNonClient(gfx::Painter& p) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool MouseWheel(TShiftState Shift, int notches, TPoint p, bool horizontal) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override;
  void Loaded() override;
  void DescribeAccessible(access::Description& d) const override;

  // What the drop-down list calls: a key while it is open (true: used), an item chosen, the
  // list closed.
  bool DroppedKey(std::uint16_t Key, TShiftState Shift);
  // Draws item Index in r on c (the box's canvas for the chosen item, the list's in the list),
  // whose brush and font hold the item's colours; false leaves it to the style's own drawing.
  // Classes that draw their items themselves (swatches, images) override it.
  virtual bool CustomDrawItem(TCanvas& c, int Index, const TRect& r, TOwnerDrawState State);
  // Room a class takes at the left of the edit part (an image there), drawn by PaintEditRoom
  // in r; the text and the caret start after it.
  virtual int EditRoom() const { return 0; }
  virtual void PaintEditRoom(TCanvas&, const TRect&) {}
  void ChooseFromList(int Index);
  void ListClosed();

 protected:
  void Paint() override;
  void Resize() override;
  void FontChanged() override;

 private:
  void ItemsChanged();
  void Choose(int Index);  // by the user: ItemIndex, Text, OnClick, OnSelect
  void EditChanged();      // the user edited the text
  void PlaceSimpleList();
  void DrawChosen(TCanvas& c, const TRect& r);
  TListBoxStrings FItems;
  TComboEditText FEdit;
  TComboDropDown* FDropDown = nullptr;  // owned, made when first needed
  TCustomListBox* FSimpleList = nullptr;  // csSimple: owned, a child of the box
  std::string FTyped;
  std::int64_t FTypedAt = 0;
  int FItemIndex = -1;
  int FDropDownCount = 8;
  int FItemHeight = 16;
  int FMaxLength = 0;
  TComboBoxStyle FStyle = csDropDown;
  TEditCharCase FCharCase = ecNormal;
  bool FButtonDown = false;   // drawn pressed: held, or the list is open
  bool FPressOpened = false;  // the press in progress opened the list
  bool FSelecting = false;    // a press in the edit part is selecting text
};

class TComboBox : public TCustomComboBox {
  VCL_CLASS(TComboBox)
 public:
  explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

}  // namespace vcl
