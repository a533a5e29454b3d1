#pragma once
// List boxes: a column of strings, one or many selected, drawn by the box or by its owner.
//   TListBoxStrings         the items: strings with their selection marks, kept sorted on demand
//   TCustomListBox, TListBox the list itself                        (stdctrls/listbox*.cpp)
// Included by vcl/stdctrls.h.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vcl/controls.h"

namespace vcl {

class TScrollBar;
class TCustomListBox;

enum TListBoxStyle : std::uint8_t {
  lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw
};

// What an owner-drawn item is in: bits of TOwnerDrawStateFlag.
enum TOwnerDrawStateFlag : std::uint16_t {
  odSelected = 1u << 0, odGrayed = 1u << 1, odDisabled = 1u << 2, odChecked = 1u << 3, odFocused = 1u << 4,
  odDefault = 1u << 5, odHotLight = 1u << 6, odInactive = 1u << 7, odNoAccel = 1u << 8,
  odNoFocusRect = 1u << 9, odComboBoxEdit = 1u << 12,
};
using TOwnerDrawState = std::uint16_t;
// An owner-drawn item: the control, the item, its rectangle in client coordinates, its state.
// The control's Canvas is ready with the item's colours and font.
using TDrawItemEvent = TEvent<TWinControl*, int, TRect, TOwnerDrawState>;
// The height of an item of variable height, which the handler may change.
using TMeasureItemEvent = TEvent<TWinControl*, int, int&>;

// A list's items: each string with whether it is selected, so that a multiple selection moves
// with its items when others are inserted or deleted. Sorted keeps them in order
// (case-insensitive; equal strings in the order they came). Every change is reported to the
// list (once per outermost BeginUpdate/EndUpdate).
class TListBoxStrings : public TStrings {
  VCL_CLASS(TListBoxStrings)
 public:
  // Items a list holds at most: more are refused with EStringListError (a list of so many
  // cannot be looked through, and each costs its string and a few bytes more).
  static constexpr int kMaxItems = 1 << 21;
  explicit TListBoxStrings(std::function<void()> changed) : FChanged(std::move(changed)) {}
  int Count() const override { return static_cast<int>(FItems.size()); }
  const std::string& Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  int Add(const std::string& S) override;
  void Exchange(int Index1, int Index2) override;

  bool Sorted() const { return FSorted; }
  void SetSorted(bool v);
  bool Selected(int Index) const { return FItems[static_cast<std::size_t>(Index)].selected; }
  void SetSelected(int Index, bool v) { FItems[static_cast<std::size_t>(Index)].selected = v; }
  // A byte a list keeps with each item (a check list box's check state), moving with it.
  std::uint8_t Extra(int Index) const { return FItems[static_cast<std::size_t>(Index)].extra; }
  void SetExtra(int Index, std::uint8_t v) { FItems[static_cast<std::size_t>(Index)].extra = v; }
  // Whether the last change announced was one string added at the end (lists that keep a
  // value per item extend it instead of making it again).
  bool LastChangeAppended() const { return FAppended; }
  // The number of items whose string starts with prefix, case-insensitive, searched from
  // start on (wrapping); -1 when none does.
  int FindPrefix(std::string_view prefix, int start) const;

 protected:
  void Changed() override;
  void SetUpdateState(bool Updating) override;

 private:
  struct Item {
    std::string text;
    bool selected = false;
    std::uint8_t extra = 0;
  };
  void Room() const;
  int SortedPlace(std::string_view s) const;
  std::function<void()> FChanged;
  std::vector<Item> FItems;
  bool FSorted = false;
  bool FAppended = false;
};

// A list box: the items in a column (or in Columns columns, scrolling sideways), in the
// classic sunken frame on the window colour, with a vertical scroll bar when they do not fit.
// ItemIndex is the focused item (the selected one without MultiSelect); with MultiSelect
// every item has its own selection, which Shift and Ctrl extend with ExtendedSelect (or a
// click toggles without it). Owner-drawn styles draw through OnDrawItem and, for variable
// heights, measure through OnMeasureItem.
//
// Painting and hit testing cost the items on screen, not the items in the list: fixed
// heights are arithmetic, variable heights keep the tops of the items in a cache (built once
// per change of the list, checked against a fresh measurement by CheckCaches).
class TCustomListBox : public TCustomControl {
  VCL_CLASS(TCustomListBox)
 public:
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  TStrings* Items() { return FShown; }
  const TStrings* Items() const { return FShown; }
  int Count() const { return FShown->Count(); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int v);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool v);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool v) { FExtendedSelect = v; }
  bool Sorted() const { return FShown->Sorted(); }
  void SetSorted(bool v) { FShown->SetSorted(v); }
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle v);
  // The stored item height; the height items take (ItemRowHeight) follows the font in the
  // standard styles.
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int v);
  int ItemRowHeight() const;
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int v);
  int Columns() const { return FColumns; }
  void SetColumns(int v);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v);
  bool IntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool v) { FIntegralHeight = v; }
  int ScrollWidth() const { return FScrollWidth; }
  void SetScrollWidth(int v) { FScrollWidth = v < 0 ? 0 : v; }
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int v) { FTabWidth = v < 0 ? 0 : v; }

  // With MultiSelect each item's own mark; without it, whether it is ItemIndex.
  bool Selected(int Index) const;
  void SetSelected(int Index, bool v);
  int SelCount() const;  // -1 without MultiSelect, as the classic list says
  void ClearSelection();
  void SelectAll();

  // Geometry, in client coordinates: the item at a point (-1: none), an item's rectangle
  // (empty when it is not on screen), how many whole items show.
  int ItemAtPos(TPoint p, bool existing = true) const;
  TRect ItemRect(int Index) const;
  int VisibleRows() const;
  // The item area: the client area without the scroll bar.
  gfx::Rect ItemArea() const;
  TScrollBar* VertBar() const { return FBar; }

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  gfx::Rect ClientArea() const override;
  void PaintNonClient(gfx::Painter& p) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool MouseWheel(TShiftState Shift, int notches, TPoint p, bool horizontal) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override { InvalidateItem(FItemIndex); }
  void Loaded() override;
  void CheckCaches(std::vector<std::string>& out) const override;
  void DescribeAccessible(access::Description& d) const override;
  // Called by the items after every change.
  void ItemsChanged();
  // Shows another's items instead of its own (a combo box's drop-down list shows the combo's);
  // that owner then reports their changes through ItemsChanged. Null: its own again.
  void ShowItemsOf(TListBoxStrings* items);

 protected:
  void Paint() override;
  void Resize() override;
  void FontChanged() override;
  // Draws one item in its rectangle: OnDrawItem for the owner-drawn styles, else the text on
  // the highlight or window colour.
  virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
  // Variable heights: OnMeasureItem, starting from ItemHeight.
  virtual int MeasureItem(int Index) const;

 private:
  bool Variable() const { return FStyle == lbOwnerDrawVariable; }
  // The first item's top for variable heights, with the tops cache made when stale.
  const std::vector<long long>& Tops() const;
  long long TopOf(int Index) const;
  int RowsPerColumn() const;
  // The last item TopIndex may be so that the list ends at the bottom.
  int MaxTopIndex() const;
  void UpdateBar();
  void BarScrolled(TObject*);
  void InvalidateItem(int Index);
  // Moves the focus to Index and scrolls it into view, selecting as the modifiers say.
  void MoveTo(int Index, TShiftState Shift, bool fromMouse);
  void SelectRange(int a, int b, bool keepOthers);
  void MakeVisible(int Index);
  void Select(int Index);  // the single selection: ItemIndex, OnClick
  TListBoxStrings FItems;
  TListBoxStrings* FShown = &FItems;
  TScrollBar* FBar = nullptr;  // owned, a child of the list
  mutable std::vector<long long> FTops;  // variable heights: item i's top from item 0's, and the end
  mutable bool FTopsValid = false;
  std::string FTyped;               // typed to find, until a pause
  std::int64_t FTypedAt = 0;
  int FItemIndex = -1;
  int FAnchor = -1;                 // where a Shift range starts
  int FTopIndex = 0;
  int FItemHeight = 16;
  int FColumns = 0;
  int FScrollWidth = 0;
  int FTabWidth = 0;
  TListBoxStyle FStyle = lbStandard;
  TBorderStyle FBorderStyle = bsSingle;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  bool FIntegralHeight = false;
  bool FDragging = false;
  bool FCtrlToggle = false;          // the press toggled an item (Ctrl, or MultiSelect alone)
};

class TListBox : public TCustomListBox {
  VCL_CLASS(TListBox)
 public:
  explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

}  // namespace vcl
