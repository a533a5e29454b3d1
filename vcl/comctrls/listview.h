#pragma once
// The header control and the list view of the common controls unit, included by vcl/comctrls.h.
//   THeaderSection(s)  the sections of a header control (a collection)
//   THeaderControl     a row of header buttons, resized by dragging their right edges
//   TListColumn(s)     the columns of a list view in report style (a collection)
//   TListItem          an item: caption, sub-items, images, check and selection
//   TListItems         the items of a list view and their stored form (Items.Data, Items.ItemData)
//   TListView          items as icons, small icons, a list or a report with a header
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "vcl/comctrls.h"
#include "vcl/comctrls/headerstrip.h"
#include "vcl/controls.h"

namespace vcl {

class TCustomImageList;
class TScrollBar;
class TEdit;

// ---- Header control ---------------------------------------------------------------------------
enum THeaderSectionStyle : std::uint8_t { hsText, hsOwnerDraw };

class THeaderSection : public TCollectionItem {
  VCL_CLASS(THeaderSection)
 public:
  explicit THeaderSection(TCollection* Collection);
  const std::string& Text() const { return FText; }
  void SetText(const std::string& v) { FText = v; Changed(false); }
  int Width() const { return FWidth; }
  void SetWidth(int v);  // kept between MinWidth and MaxWidth
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int v);
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { FAlignment = v; Changed(false); }
  THeaderSectionStyle Style() const { return FStyle; }
  void SetStyle(THeaderSectionStyle v) { FStyle = v; Changed(false); }
  bool AllowClick() const { return FAllowClick; }
  void SetAllowClick(bool v) { FAllowClick = v; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v) { FAutoSize = v; Changed(false); }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v) { FImageIndex = v; Changed(false); }
  // The section's left edge and right edge in the control.
  int Left() const;
  int Right() const { return Left() + FWidth; }
  void Assign(const TPersistent* Source) override;

 private:
  std::string FText;
  int FWidth = 50, FMinWidth = 0, FMaxWidth = 10000, FImageIndex = -1;
  TAlignment FAlignment = taLeftJustify;
  THeaderSectionStyle FStyle = hsText;
  bool FAllowClick = true, FAutoSize = false;
};

class THeaderControl;
enum TSectionTrackState : std::uint8_t { tsTrackBegin, tsTrackMove, tsTrackEnd };
using TSectionNotifyEvent = TEvent<THeaderControl*, THeaderSection*>;
using TSectionTrackEvent = TEvent<THeaderControl*, THeaderSection*, int, TSectionTrackState>;
using TDrawSectionEvent = TEvent<THeaderControl*, THeaderSection*, const TRect&, bool>;

// Sections side by side from the left as classic header buttons. Dragging a section's right
// edge (a few pixels either side of it, where the cursor becomes a sizing arrow) resizes it
// within its MinWidth and MaxWidth, reporting OnSectionTrack while it moves and
// OnSectionResize at the end; a press elsewhere on a section with AllowClick shows it pressed
// and a release on it reports OnSectionClick (with DragReorder, a release over another section
// moves the section there). Owner-drawn sections are drawn by OnDrawSection.
class THeaderControl : public TCustomControl {
  VCL_CLASS(THeaderControl)
 public:
  explicit THeaderControl(TComponent* AOwner);
  ~THeaderControl() override;
  TCollectionOf<THeaderSection>* Sections() { return FSections.get(); }
  const TCollectionOf<THeaderSection>* Sections() const { return FSections.get(); }
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool v) { FHotTrack = v; Invalidate(); }
  bool DragReorder() const { return FDragReorder; }
  void SetDragReorder(bool v) { FDragReorder = v; }
  bool FullDrag() const { return FFullDrag; }
  void SetFullDrag(bool v) { FFullDrag = v; }
  TComponent* Images() const { return FImages.Get(this); }
  void SetImages(TComponent* v) { FImages.Set(v); Invalidate(); }
  // The section under a point and whether the point is on its right edge's sizing zone.
  HeaderHit HitTest(int X) const;
  TRect SectionRect(int i) const;

  TSectionNotifyEvent OnSectionClick, OnSectionResize;
  TSectionTrackEvent OnSectionTrack;
  TDrawSectionEvent OnDrawSection;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseLeave() override;
  void CheckCaches(std::vector<std::string>& out) const override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  const std::vector<int>& Rights() const;  // each section's right edge, kept
  std::vector<int> ComputeRights() const;
  std::unique_ptr<TCollectionOf<THeaderSection>> FSections;
  mutable std::vector<int> FRights;
  mutable bool FRightsValid = false;
  HeaderDrag FDrag;
  TComponentRef FImages;
  int FHot = -1;
  bool FHotTrack = false, FDragReorder = false, FFullDrag = true;
};

// ---- List view --------------------------------------------------------------------------------
enum TViewStyle : std::uint8_t { vsIcon, vsSmallIcon, vsList, vsReport };
enum TSortType : std::uint8_t { stNone, stData, stText, stBoth };
enum TItemChange : std::uint8_t { ctText, ctImage, ctState };

class TListView;
class TListItems;

enum TIconArrangement : std::uint8_t { iaTop, iaLeft };

// How icons are arranged: in rows from the top (iaTop) or in columns from the left (iaLeft);
// with WrapText a caption wider than its cell takes two lines. AutoArrange is kept for
// descriptions: icons are always arranged.
class TIconOptions : public TPersistent {
  VCL_CLASS(TIconOptions)
 public:
  explicit TIconOptions(TListView* owner) : FOwner(owner) {}
  TIconArrangement Arrangement() const { return FArrangement; }
  void SetArrangement(TIconArrangement v);
  bool AutoArrange() const { return FAutoArrange; }
  void SetAutoArrange(bool v) { FAutoArrange = v; }
  bool WrapText() const { return FWrapText; }
  void SetWrapText(bool v);

 private:
  TListView* FOwner;
  TIconArrangement FArrangement = iaTop;
  bool FAutoArrange = false, FWrapText = true;
};

class TListColumn : public TCollectionItem {
  VCL_CLASS(TListColumn)
 public:
  explicit TListColumn(TCollection* Collection);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { FAlignment = v; Changed(false); }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v) { FAutoSize = v; Changed(false); }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; Changed(false); }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v) { FImageIndex = v; Changed(false); }
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int v);
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int v);
  int Tag() const { return FTag; }
  void SetTag(int v) { FTag = v; }
  // The stored width; an AutoSize column shows at the width the list view gives it.
  int Width() const { return FWidth; }
  void SetWidth(int v);
  int Clamp(int w) const;
  void Assign(const TPersistent* Source) override;

 private:
  std::string FCaption;
  int FWidth = 50, FMinWidth = 0, FMaxWidth = 0, FImageIndex = -1, FTag = 0;
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = false;
};

class TListItem {
 public:
  explicit TListItem(TListItems* owner);
  TListItem(const TListItem&) = delete;
  TListItem& operator=(const TListItem&) = delete;
  ~TListItem();
  TListItems* Owner() const { return FOwner; }
  TListView* ListView() const;
  int Index() const;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v);
  TStrings* SubItems() { return FSubItems.get(); }
  const TStrings* SubItems() const { return FSubItems.get(); }
  int SubItemImages(int i) const;
  void SetSubItemImages(int i, int v);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v);
  int StateIndex() const { return FStateIndex; }
  void SetStateIndex(int v) { FStateIndex = v; Changed(ctState); }
  int OverlayIndex() const { return FOverlayIndex; }
  void SetOverlayIndex(int v) { FOverlayIndex = v; Changed(ctImage); }
  bool Checked() const { return FChecked; }
  void SetChecked(bool v);
  bool Selected() const;
  void SetSelected(bool v);
  bool Focused() const;
  void SetFocused(bool v);
  std::intptr_t Data() const { return FData; }
  void SetData(std::intptr_t v) { FData = v; }
  void MakeVisible();
  void EditCaption();
  // For an owner-data list: the item is a loan filled by OnData for one index.
  void Reset(int index);

 private:
  friend class TListItems;
  friend class TListView;
  void Changed(TItemChange what);
  TListItems* FOwner;
  std::string FCaption;
  std::unique_ptr<TStringList> FSubItems;
  std::vector<int> FSubItemImages;
  std::intptr_t FData = 0;
  int FImageIndex = -1, FStateIndex = -1, FOverlayIndex = -1;
  int FIndex = -1;  // an owner-data loan's index
  bool FChecked = false, FSelected = false;
};

// The items of a list view. Stored as Items.Data (captions and sub-items as short strings of
// bytes) or Items.ItemData (as UTF-16, a count byte before each): a header of the data's size
// and the item count (4 bytes each), then per item its image, state and overlay indexes, its
// sub-item count and a data word (4 bytes each), its caption and its sub-items; after the last
// item, each sub-item's image index (4 bytes), item after item. Written in the form it was read.
class TListItems : public TPersistent {
  VCL_CLASS(TListItems)
 public:
  static constexpr int kMaxItems = 1 << 21;          // stored or added items at most
  static constexpr int kMaxOwnerDataCount = 100'000'000;  // rows a virtual list may declare
  static constexpr int kMaxSubItems = 1024;          // sub-items of one stored item
  explicit TListItems(TListView* owner) : FOwner(owner) {}
  ~TListItems() override;
  TListView* Owner() const { return FOwner; }
  int Count() const;
  // A virtual (owner-data) list's row count; refused beyond kMaxOwnerDataCount.
  void SetCount(int v);
  // Item i: the item itself, or for an owner-data list a loan filled by OnData.
  TListItem* Item(int i) const;
  TListItem* operator[](int i) const { return Item(i); }
  TListItem* Add();
  TListItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  void BeginUpdate();
  void EndUpdate();
  int IndexOf(const TListItem* item) const;
  std::vector<std::uint8_t> WriteData() const;
  std::vector<std::uint8_t> WriteItemData() const;
  // Replace the items; data that lies about its size or counts throws EReadError-like
  // Exception and leaves no items.
  void ReadData(std::span<const std::uint8_t> data);
  void ReadItemData(std::span<const std::uint8_t> data);
  bool StoredAsItemData() const { return FWide; }
  bool HasStored() const { return !FItems.empty(); }

 private:
  friend class TListItem;
  friend class TListView;
  void Read(std::span<const std::uint8_t> data, bool wide);
  std::vector<std::uint8_t> Write(bool wide) const;
  void Changed();
  TListView* FOwner;
  std::vector<std::unique_ptr<TListItem>> FItems;
  mutable std::unique_ptr<TListItem> FLoan;
  int FOwnerCount = 0;
  int FUpdate = 0;
  bool FPending = false;
  bool FWide = false;
  bool FSubImagesStored = true;  // sub-item images after the items (left out by older writers)
};

using TLVChangeEvent = TEvent<TObject*, TListItem*, TItemChange>;
using TLVSelectItemEvent = TEvent<TObject*, TListItem*, bool>;
using TLVColumnClickEvent = TEvent<TObject*, TListColumn*>;
using TLVEditingEvent = TEvent<TObject*, TListItem*, bool&>;
using TLVEditedEvent = TEvent<TObject*, TListItem*, std::string&>;
using TLVCompareEvent = TEvent<TObject*, TListItem*, TListItem*, int, int&>;
using TLVOwnerDataEvent = TEvent<TObject*, TListItem*>;
// Sender, the text to find, the index to start at, the found index (-1 as given: none).
using TLVOwnerDataFindEvent = TEvent<TObject*, const std::string&, int, int&>;
// What an item being drawn is in: bits of TCustomDrawStateFlag.
enum TCustomDrawStateFlag : std::uint16_t { cdsSelected = 1u << 0, cdsFocused = 1u << 4, cdsChecked = 1u << 3 };
using TCustomDrawState = std::uint16_t;
using TLVCustomDrawItemEvent = TEvent<TListView*, TListItem*, TCustomDrawState, bool&>;
using TLVCompare = std::function<int(TListItem*, TListItem*, int)>;

// Items laid out as the view style says, on the window colour in a sunken frame:
//  vsIcon       large images over their captions in cells that fill rows
//  vsSmallIcon  small images beside their captions, in rows
//  vsList       small images beside captions, in columns that scroll sideways
//  vsReport     one row an item, its caption and sub-items under a header of Columns
// Clicks select (Shift extends, Ctrl toggles with MultiSelect), arrows move in every style,
// Home/End/PgUp/PgDn jump, Space toggles a check box, Ctrl+A selects all, typing finds, F2 or a
// slow second click edits a caption in place. Only the items on screen are drawn or asked for:
// an owner-data list with a million rows costs the rows that show.
class TListView : public TCustomControl {
  VCL_CLASS(TListView)
 public:
  static constexpr int kMaxColumns = 4096;  // columns a list view lays out; more are kept unshown
  explicit TListView(TComponent* AOwner);
  ~TListView() override;

  TListItems* Items() { return FItems.get(); }
  const TListItems* Items() const { return FItems.get(); }
  TCollectionOf<TListColumn>* Columns() { return FColumns.get(); }
  const TCollectionOf<TListColumn>* Columns() const { return FColumns.get(); }
  TIconOptions* IconOptions() { return FIconOptions.get(); }
  TViewStyle ViewStyle() const { return FViewStyle; }
  void SetViewStyle(TViewStyle v);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool v);
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool v) { FRowSelect = v; Invalidate(); }
  bool GridLines() const { return FGridLines; }
  void SetGridLines(bool v) { FGridLines = v; Invalidate(); }
  bool Checkboxes() const { return FCheckboxes; }
  void SetCheckboxes(bool v) { FCheckboxes = v; LayoutChanged(); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool v) { FHideSelection = v; Invalidate(); }
  bool ShowColumnHeaders() const { return FShowColumnHeaders; }
  void SetShowColumnHeaders(bool v) { FShowColumnHeaders = v; LayoutChanged(); }
  bool ColumnClick() const { return FColumnClick; }
  void SetColumnClick(bool v) { FColumnClick = v; }
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool v) { FHotTrack = v; }
  bool OwnerData() const { return FOwnerData; }
  void SetOwnerData(bool v);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v) { FBorderStyle = v; LayoutChanged(); }
  TSortType SortType() const { return FSortType; }
  void SetSortType(TSortType v);
  TComponent* LargeImages() const { return FLargeImages.Get(this); }
  void SetLargeImages(TComponent* v) { FLargeImages.Set(v); LayoutChanged(); }
  TComponent* SmallImages() const { return FSmallImages.Get(this); }
  void SetSmallImages(TComponent* v) { FSmallImages.Set(v); LayoutChanged(); }
  TComponent* StateImages() const { return FStateImages.Get(this); }
  void SetStateImages(TComponent* v) { FStateImages.Set(v); LayoutChanged(); }

  // Selection and focus. Selected: the first selected item (null none).
  TListItem* Selected() const;
  void SetSelected(TListItem* item);
  TListItem* ItemFocused() const;
  void SetItemFocused(TListItem* item);
  int ItemIndex() const { return FFocus; }
  void SetItemIndex(int v);
  int SelCount() const;
  bool IsSelected(int i) const;
  void SelectAll();
  void ClearSelection();

  bool AlphaSort();
  bool CustomSort(TLVCompare compare, int lParam);
  // Editing the focused item's caption in place: OnEditing may refuse; Enter or leaving
  // commits through OnEdited, Escape cancels.
  bool IsEditing() const { return FEditIndex >= 0; }
  TEdit* Editor() const { return FEditor; }
  void EditItem(int index);
  void EndEdit(bool commit);

  // Geometry in client coordinates.
  TListItem* GetItemAt(int X, int Y) const;
  int IndexAt(int X, int Y) const;
  TRect ItemRect(int index) const;  // the item's cell (report: its whole row)
  TRect HeaderRect() const;
  TRect ItemArea() const;           // where items show: below the header, inside the bars
  int TopIndex() const;             // the first item on screen
  int VisibleRowCount() const;      // lines (rows or columns) wholly on screen
  int ColumnLeft(int column) const; // a column's left edge before scrolling
  int ColumnShownWidth(int column) const;
  int ScrollX() const { return FScrollX; }
  int ScrollLine() const { return FScrollLine; }
  void ScrollTo(int line, int x);
  TScrollBar* VertBar() const { return FVBar; }
  TScrollBar* HorzBar() const { return FHBar; }
  int RowHeight() const;

  TLVChangeEvent OnChange;
  TLVSelectItemEvent OnSelectItem;
  TLVColumnClickEvent OnColumnClick;
  TLVEditingEvent OnEditing;
  TLVEditedEvent OnEdited;
  TLVCompareEvent OnCompare;
  TLVOwnerDataEvent OnData;
  TLVOwnerDataFindEvent OnDataFind;
  TLVCustomDrawItemEvent OnCustomDrawItem;

  gfx::Rect ClientArea() const override;
  void PaintNonClient(gfx::Painter& p) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // OnDblClick, unless the double click is on the report's header.
  void DblClick() override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool MouseWheel(TShiftState Shift, int Notches, TPoint At, bool Horizontal) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override { Invalidate(); }
  void Loaded() override;
  void CheckCaches(std::vector<std::string>& out) const override;
  void DescribeAccessible(access::Description& d) const override;

  // The layout of the items for the view style: cells of one size filling lines (rows, or
  // columns in vsList) across the item area.
  struct Layout {
    int cellW = 0, cellH = 0;
    int perLine = 1;      // cells in a line
    int lines = 0;        // lines in all
    int pageLines = 1;    // lines wholly in the area
    bool columns = false; // lines are columns (vsList)
    int areaW = 0, areaH = 0, headerH = 0;
    bool vbar = false, hbar = false;
    long long contentW = 0;  // report: the columns' width
    friend bool operator==(const Layout&, const Layout&) = default;
  };
  Layout ComputeLayout() const;
  const Layout& CurrentLayout() const;
  // The first and last item on screen, kept with the layout.
  struct Range {
    int first = 0, last = -1;
    friend bool operator==(const Range&, const Range&) = default;
  };
  Range VisibleRange() const;

 protected:
  void Paint() override;
  void Resize() override;
  void FontChanged() override;

 private:
  friend class TListItem;
  friend class TListItems;
  friend class TIconOptions;
  bool Virtual() const { return FOwnerData; }
  int Count() const { return FItems->Count(); }
  // Cached pieces, each with a from-scratch twin that CheckCaches compares.
  const std::vector<int>& ColumnRights() const;
  std::vector<int> ComputeColumnRights() const;
  int ListCellWidth() const;
  int ComputeListCellWidth() const;
  Range ComputeRange(const Layout& l, int line) const;
  void LayoutChanged();
  void ItemsChanged();
  void ItemChanged(TListItem* item, TItemChange what);
  void ItemGoing(int index);
  void ItemInserted(int index);
  void ColumnsChanged(TCollectionItem*);
  void UpdateBars();
  void BarScrolled(TObject*);
  void SortNow();
  // Selection store: owner-data rows keep theirs in ranges, items on themselves.
  void SetSel(int i, bool v, bool notify);
  void SelectRange(int a, int b, bool v);
  void ClearSel(int except);
  void MoveFocus(int to, TShiftState Shift);
  void MakeIndexVisible(int i);
  int StepIndex(int from, std::uint16_t key) const;
  void InvalidateIndex(int i);
  void ToggleCheck(int i);
  void ClickAt(int X, int Y, TShiftState Shift);
  void FindTyped(char32_t c);
  void HeaderPressed(int X, TShiftState Shift);
  TCustomImageList* ImagesFor(bool large) const;
  void PaintItem(TCanvas& c, int index, const TRect& cell, const Layout& l);
  void PaintReportRow(TCanvas& c, TListItem* item, int index, const TRect& row, bool selected, bool focused);
  void PaintHeader(TCanvas& c, const Layout& l);
  void EditorKey(TObject*, std::uint16_t& Key, TShiftState Shift);
  void EditorExit(TObject*);
  void StartSlowEdit(int index);

  std::unique_ptr<TListItems> FItems;
  std::unique_ptr<TCollectionOf<TListColumn>> FColumns;
  std::unique_ptr<TIconOptions> FIconOptions;
  TScrollBar* FVBar = nullptr;
  TScrollBar* FHBar = nullptr;
  TEdit* FEditor = nullptr;
  int FEditIndex = -1;
  TComponentRef FLargeImages, FSmallImages, FStateImages;
  mutable std::vector<int> FRights;
  mutable bool FRightsValid = false;
  mutable int FListW = 0;
  mutable bool FListWValid = false;
  mutable Layout FLayout;
  mutable Range FRange;
  mutable bool FLayoutValid = false;
  std::map<int, int> FSelRanges;  // owner data: first -> last selected
  int FFocus = -1, FAnchor = -1;
  int FScrollLine = 0, FScrollX = 0;
  HeaderDrag FHeaderDrag;
  std::string FTyped;
  std::int64_t FTypedAt = -1000000;
  std::uint64_t FSlowEdit = 0;  // the timer of a slow second click
  bool FPressOnSelected = false;
  TViewStyle FViewStyle = vsIcon;
  TSortType FSortType = stNone;
  TBorderStyle FBorderStyle = bsSingle;
  bool FMultiSelect = false, FRowSelect = false, FGridLines = false, FCheckboxes = false, FReadOnly = false;
  bool FHideSelection = true, FShowColumnHeaders = true, FColumnClick = true, FHotTrack = false;
  bool FOwnerData = false;
  bool FInUpdateBars = false;
};

}  // namespace vcl
