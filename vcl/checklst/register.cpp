// The check list box in the registry, in the order descriptions write its properties, with
// the stored defaults. Its items' states are not stored.
#include "vcl/checklst.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// The Style entry is given only these texts and no values, so a text's place in the list is what
// ties it to its enumerator. Keep the order in step with the style type, and add a new style at
// its own position: a text put in the middle shifts the meaning of those after it.
const std::vector<std::string> kListBoxStyle = {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual",
                                                "lbVirtualOwnerDraw"};
// Decides whether ItemHeight is written, as that entry passes no default of its own: a height of
// 16 is left out, 20 is written. A height set to 16 by hand therefore looks the same as one never
// set.
bool OwnItemHeight(const TCustomListBox& c) { return c.ItemHeight() != 16; }

// One chained expression builds the whole entry, so a line's place in it matters: StoredIf has no
// property name and qualifies the entry just before it, and must move together with that entry.
// The defaults repeat the field initialisers in the class and have to change with them. Flat is
// listed as true because FFlat starts as true; if the field started as false, a box with Flat true
// would be left out as default and come back as false.
void RegisterCheckListBox() {
  // Only the concrete class is registered, though the accessors come from its bases as well. Items
  // carries the strings alone: the disabled and header marks share a byte with the tick state, so
  // they have no entry either, and code has to set them again after loading. Reserved names come
  // without accessors, so they hold a place in the order but reach no member.
  RegisterClass<TCheckListBox, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Boolean("AllowGrayed", &TCustomCheckListBox::AllowGrayed, &TCustomCheckListBox::SetAllowGrayed, false)
      .With(AnchorsEntry)
      .Reserved("AutoComplete")
      .Reserved("BevelEdges")
      .Reserved("BevelInner")
      .Reserved("BevelKind")
      .Reserved("BevelOuter")
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Enum("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle, kBorderStyle, bsSingle)
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
      .Integer("Columns", &TCustomListBox::Columns, &TCustomListBox::SetColumns, 0)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Boolean("Flat", &TCustomCheckListBox::Flat, &TCustomCheckListBox::SetFlat, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Color("HeaderColor", &TCustomCheckListBox::HeaderColor, &TCustomCheckListBox::SetHeaderColor, clInfoText)
      .Color("HeaderBackgroundColor", &TCustomCheckListBox::HeaderBackgroundColor,
             &TCustomCheckListBox::SetHeaderBackgroundColor, clInfoBk)
      .Reserved("ImeMode")
      .Reserved("ImeName")
      .Boolean("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight, false)
      .Integer("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight)
      .StoredIf(OwnItemHeight)
      .Strings("Items", &TCustomListBox::Items)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Boolean("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted, false)
      .Enum("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle, kListBoxStyle, lbStandard)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Integer("TabWidth", &TCustomListBox::TabWidth, &TCustomListBox::SetTabWidth, 0)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
      .Event("OnClickCheck", &TCustomCheckListBox::OnClickCheck)
      .Reserved("OnContextPopup")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnDrawItem", &TCustomListBox::OnDrawItem)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnMeasureItem", &TCustomListBox::OnMeasureItem)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

}  // namespace

// The one name here visible to other files; the class is not registered until this is called. Call
// it after static initialisation, since kListBoxStyle is itself a static object that must have
// been built by then.
void RegisterCheckLstUnit() { RegisterCheckListBox(); }

}  // namespace vcl
