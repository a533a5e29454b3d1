// The header control and the list view in the registry, in the order descriptions write
// their properties, with the stored defaults the writer compares with.
#include "vcl/comctrls.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// Registers a header control and a list view with the streaming registry, together with the parts
// they own: header sections, list columns, list items and icon options. RegisterListViewClasses
// runs one helper per control, and each helper registers the parts ahead of the control that
// refers to them through a Collection or Nested entry. A StoredIf decides for the entry directly
// before it. List items go out as a binary block under one of two names. The name tables need
// static initialisation to be over before the helpers run.
const std::vector<std::string> kSectionStyle = {"hsText", "hsOwnerDraw"};
const std::vector<std::string> kHeaderStyle = {"hsButtons", "hsFlat"};
// ViewStyle defaults to vsIcon, so a view in report style writes vsReport and one in icon style
// writes nothing.
const std::vector<std::string> kViewStyle = {"vsIcon", "vsSmallIcon", "vsList", "vsReport"};
// SortType defaults to stNone: a view set to stText writes that name, an unsorted one leaves the
// property out.
const std::vector<std::string> kSortType = {"stNone", "stData", "stText", "stBoth"};
// Belongs to TIconOptions and not to the view, which reaches it through its nested IconOptions
// entry.
const std::vector<std::string> kArrangement = {"iaTop", "iaLeft"};

// This getter and the three below return image lists as TComponent*, the type the Component
// entries work with. They take the control by const reference, so reading a property for output
// cannot call a non-const method on it.
TComponent* HeaderImages(const THeaderControl& h) { return h.Images(); }
// The three view getters have the same signature, so a mix-up between them would still compile and
// would write one image list under another's name. Keep each beside its own setter in the chain.
TComponent* ViewLargeImages(const TListView& v) { return v.LargeImages(); }
TComponent* ViewSmallImages(const TListView& v) { return v.SmallImages(); }
TComponent* ViewStateImages(const TListView& v) { return v.StateImages(); }

// The header's chain has no tab order, focus or keyboard entries, in contrast to the list view's.
void RegisterHeaderControl() {
  // Width has no default to be compared with, while the limits do: a MinWidth of 0 and a MaxWidth
  // of 10000 stay out of a description. AllowClick defaults to true, so it is written for a
  // section that refuses clicks.
  RegisterClass<THeaderSection, TCollectionItem>()
      .Enum("Alignment", &THeaderSection::Alignment, &THeaderSection::SetAlignment, kAlignment, taLeftJustify)
      .Boolean("AllowClick", &THeaderSection::AllowClick, &THeaderSection::SetAllowClick, true)
      .Boolean("AutoSize", &THeaderSection::AutoSize, &THeaderSection::SetAutoSize, false)
      .Reserved("BiDiMode")
      .Integer("ImageIndex", &THeaderSection::ImageIndex, &THeaderSection::SetImageIndex, -1)
      .Integer("MaxWidth", &THeaderSection::MaxWidth, &THeaderSection::SetMaxWidth, 10000)
      .Integer("MinWidth", &THeaderSection::MinWidth, &THeaderSection::SetMinWidth, 0)
      .Reserved("ParentBiDiMode")
      .Enum("Style", &THeaderSection::Style, &THeaderSection::SetStyle, kSectionStyle, hsText)
      .String("Text", &THeaderSection::Text, &THeaderSection::SetText)
      .Integer("Width", &THeaderSection::Width, &THeaderSection::SetWidth);

  // Align defaults to alTop here, not to alNone as in the list view, so a header at the top writes
  // no Align and one with alNone does. FullDrag defaults to true, DragReorder and HotTrack to
  // false. Images stands before Sections, so a description names the image list ahead of the
  // sections whose ImageIndex refers to it.
  RegisterClass<THeaderControl, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alTop)
      .With(AnchorsEntry)
      .Reserved("BiDiMode")
      .Reserved("BorderWidth")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("DragReorder", &THeaderControl::DragReorder, &THeaderControl::SetDragReorder, false)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("FullDrag", &THeaderControl::FullDrag, &THeaderControl::SetFullDrag, true)
      .Boolean("HotTrack", &THeaderControl::HotTrack, &THeaderControl::SetHotTrack, false)
      .Component("Images", &HeaderImages, &THeaderControl::SetImages)
      .With(ConstraintsEntry)
      .Collection("Sections", &THeaderControl::Sections)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Reserved("Style")
      .Reserved("ParentBiDiMode")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Reserved("OnContextPopup")
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnDrawSection", &THeaderControl::OnDrawSection)
      .Event("OnResize", &TControl::OnResize)
      .Event("OnSectionClick", &THeaderControl::OnSectionClick)
      .Event("OnSectionResize", &THeaderControl::OnSectionResize)
      .Event("OnSectionTrack", &THeaderControl::OnSectionTrack)
      .Reserved("OnSectionDrag")
      .Reserved("OnSectionEndDrag")
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

// TListItems offers its items under two names, and the two tests exclude each other: both need
// HasStored(), and StoredAsItemData() picks the name. Stored items with StoredAsItemData() false
// give Data alone, with true ItemData alone; without stored items there is neither. Both names
// have a reader, so either form can be read back. A change to one test has to be mirrored in the
// other, or items could be written twice or not at all.
void RegisterListView() {
  // The lambda gives false for a column with AutoSize on, and its Width is then left out. With
  // AutoSize off, a width of 80 passes the test and differs from the default of 50, so it is
  // written. MaxWidth defaults to 0 here and to 10000 in a header section; the two chains look
  // alike but cannot share their numbers.
  RegisterClass<TListColumn, TCollectionItem>()
      .Enum("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment, kAlignment, taLeftJustify)
      .Boolean("AutoSize", &TListColumn::AutoSize, &TListColumn::SetAutoSize, false)
      .String("Caption", &TListColumn::Caption, &TListColumn::SetCaption)
      .Integer("ImageIndex", &TListColumn::ImageIndex, &TListColumn::SetImageIndex, -1)
      .Integer("MaxWidth", &TListColumn::MaxWidth, &TListColumn::SetMaxWidth, 0)
      .Integer("MinWidth", &TListColumn::MinWidth, &TListColumn::SetMinWidth, 0)
      .Integer("Tag", &TListColumn::Tag, &TListColumn::SetTag, 0)
      .Integer("Width", &TListColumn::Width, &TListColumn::SetWidth, 50)
      .StoredIf([](const TListColumn& c) { return !c.AutoSize(); });

  // The items' stored form is their own binary data, in the form it was read in; no items,
  // nothing written (a virtual list stores none).
  RegisterClass<TListItems>()
      .Binary("Data", &TListItems::WriteData, &TListItems::ReadData)
      .StoredIf([](const TListItems& n) { return n.HasStored() && !n.StoredAsItemData(); })
      .Binary("ItemData", &TListItems::WriteItemData, &TListItems::ReadItemData)
      .StoredIf([](const TListItems& n) { return n.HasStored() && n.StoredAsItemData(); });

  // A part without base class or events. The defaults, iaTop, AutoArrange off and WrapText on,
  // have to match the state of a new object, since a value left out of a description is not set on
  // reading.
  RegisterClass<TIconOptions>()
      .Enum("Arrangement", &TIconOptions::Arrangement, &TIconOptions::SetArrangement, kArrangement, iaTop)
      .Boolean("AutoArrange", &TIconOptions::AutoArrange, &TIconOptions::SetAutoArrange, false)
      .Boolean("WrapText", &TIconOptions::WrapText, &TIconOptions::SetWrapText, true);

  // Checkboxes and Columns come ahead of Items, while the three image lists, OwnerData, SortType
  // and ViewStyle come after. When a description in this order is read, items therefore arrive
  // before the view's final style and sort type, and the setters have to accept that sequence. The
  // events are not alphabetical: OnDragDrop and OnDragOver follow OnExit, so take a new entry's
  // place from the written order and not from its name.
  RegisterClass<TListView, TControl>()
      .With(ControlEntries)
      .Component("Action", &TControl::Action, &TControl::SetAction)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Reserved("AllocBy")
      .With(AnchorsEntry)
      .Reserved("BevelEdges")
      .Reserved("BevelInner")
      .Reserved("BevelOuter")
      .Reserved("BevelKind")
      .Reserved("BevelWidth")
      .Reserved("BiDiMode")
      .Enum("BorderStyle", &TListView::BorderStyle, &TListView::SetBorderStyle, kBorderStyle, bsSingle)
      .Reserved("BorderWidth")
      .Boolean("Checkboxes", &TListView::Checkboxes, &TListView::SetCheckboxes, false)
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
      .Collection("Columns", &TListView::Columns)
      .Boolean("ColumnClick", &TListView::ColumnClick, &TListView::SetColumnClick, true)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Reserved("FlatScrollBars")
      .Reserved("FullDrag")
      .Boolean("GridLines", &TListView::GridLines, &TListView::SetGridLines, false)
      .Reserved("GroupHeaderImages")
      .Reserved("Groups")
      .Reserved("GroupView")
      .Boolean("HideSelection", &TListView::HideSelection, &TListView::SetHideSelection, true)
      .Boolean("HotTrack", &TListView::HotTrack, &TListView::SetHotTrack, false)
      .Reserved("HotTrackStyles")
      .Reserved("HoverTime")
      .Nested("IconOptions", &TListView::IconOptions)
      .Nested("Items", &TListView::Items)
      .Component("LargeImages", &ViewLargeImages, &TListView::SetLargeImages)
      .Boolean("MultiSelect", &TListView::MultiSelect, &TListView::SetMultiSelect, false)
      .Boolean("OwnerData", &TListView::OwnerData, &TListView::SetOwnerData, false)
      .Reserved("OwnerDraw")
      .Boolean("ReadOnly", &TListView::ReadOnly, &TListView::SetReadOnly, false)
      .Boolean("RowSelect", &TListView::RowSelect, &TListView::SetRowSelect, false)
      .Reserved("ParentBiDiMode")
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowColumnHeaders", &TListView::ShowColumnHeaders, &TListView::SetShowColumnHeaders, true)
      .Reserved("ShowWorkAreas")
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Component("SmallImages", &ViewSmallImages, &TListView::SetSmallImages)
      .Enum("SortType", &TListView::SortType, &TListView::SetSortType, kSortType, stNone)
      .Component("StateImages", &ViewStateImages, &TListView::SetStateImages)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Enum("ViewStyle", &TListView::ViewStyle, &TListView::SetViewStyle, kViewStyle, vsIcon)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Reserved("OnAdvancedCustomDraw")
      .Reserved("OnAdvancedCustomDrawItem")
      .Reserved("OnAdvancedCustomDrawSubItem")
      .Event("OnChange", &TListView::OnChange)
      .Reserved("OnChanging")
      .Event("OnClick", &TControl::OnClick)
      .Event("OnColumnClick", &TListView::OnColumnClick)
      .Reserved("OnColumnDragged")
      .Reserved("OnColumnRightClick")
      .Event("OnCompare", &TListView::OnCompare)
      .Reserved("OnContextPopup")
      .Reserved("OnCustomDraw")
      .Event("OnCustomDrawItem", &TListView::OnCustomDrawItem)
      .Reserved("OnCustomDrawSubItem")
      .Event("OnData", &TListView::OnData)
      .Event("OnDataFind", &TListView::OnDataFind)
      .Reserved("OnDataHint")
      .Reserved("OnDataStateChange")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Reserved("OnDeletion")
      .Reserved("OnDrawItem")
      .Event("OnEdited", &TListView::OnEdited)
      .Event("OnEditing", &TListView::OnEditing)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Reserved("OnGetImageIndex")
      .Reserved("OnGetSubItemImage")
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Reserved("OnInfoTip")
      .Reserved("OnInsert")
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnResize", &TControl::OnResize)
      .Event("OnSelectItem", &TListView::OnSelectItem)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

}  // namespace

// One call makes six classes known: the section and its header control, then the column, the
// items, the icon options and the list view.
void RegisterListViewClasses() {
  RegisterHeaderControl();
  RegisterListView();
}

}  // namespace vcl
