// The lists of this unit's folder in the registry (list boxes, combo boxes), in the order
// descriptions write their properties, with the stored defaults the writer compares with.
// Style comes before the items and the item heights (a combo box's after the Auto and Bevel
// places, as descriptions write it); a combo box's Items come last, after its events. Reserved entries keep the places of properties the toolkit does not have.
#include "vcl/stdctrls.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// Names for TCustomListBox's Style, matched to the values by position. The first one, lbStandard,
// is the default and is not written.
const std::vector<std::string> kListBoxStyle = {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual",
                                                "lbVirtualOwnerDraw"};

// The order here is that of the combo box's own style enumeration, in which csSimple follows the
// default csDropDown. It shares no positions with the list box table above, so the two cannot
// stand in for each other.
const std::vector<std::string> kComboBoxStyle = {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                                 "csOwnerDrawVariable"};
// The same three names as the edit's table in register_edits.cpp. That one sits in an unnamed
// namespace and cannot be reached from here, so a change to the names has to be made in both
// places.
const std::vector<std::string> kEditCharCase = {"ecNormal", "ecUpperCase", "ecLowerCase"};

// ItemHeight is stored when it is not the classic 16, whatever the style.
bool OwnListItemHeight(const TCustomListBox& c) { return c.ItemHeight() != 16; }
// A twin of the list box test, needed because the two controls do not share the class that
// ItemHeight is read from. A height of 16 is left out and 20 is written. The ItemHeight entries
// carry no default of their own, so the 16 stands only in these two functions.
bool OwnComboItemHeight(const TCustomComboBox& c) { return c.ItemHeight() != 16; }


// Style goes right after the common entries, ahead of Items and ItemHeight, so a description
// applied from top to bottom has the style set before either of them arrives. Sorted and
// MultiSelect come after Items in the same way: the strings are there before those two are
// switched. Moving an entry therefore changes both the text that is written and the state in which
// the later setters run.
void RegisterListBox() {
  // The whole registration is one expression, with the bevel places written out in the chain, so
  // no named builder is needed as in the edit's registration. Each StoredIf applies to the entry
  // directly above it and has to move together with it.
  RegisterClass<TListBox, TControl>()
      .With(ControlEntries)
      .Enum("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle, kListBoxStyle, lbStandard)
      .Reserved("AutoComplete")
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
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
      .Boolean("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Reserved("ImeMode")
      .Reserved("ImeName")
      .Boolean("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight, false)
      .Integer("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight)
      .StoredIf(OwnListItemHeight)
      .Strings("Items", &TCustomListBox::Items)
      .Boolean("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect, false)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Reserved("PopupMenu")
      .Integer("ScrollWidth", &TCustomListBox::ScrollWidth, &TCustomListBox::SetScrollWidth, 0)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Boolean("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted, false)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Integer("TabWidth", &TCustomListBox::TabWidth, &TCustomListBox::SetTabWidth, 0)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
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

// Differs from the list box in more than its own properties. There is no BorderStyle entry and
// there are none for OnMouseDown, OnMouseMove and OnMouseUp, and TextHint only holds a place here,
// though the edit has it as a real property. Because Items closes the chain, a description applied
// in this order sets ItemIndex, Sorted and Text while the list may still be empty. An ItemIndex of
// 2, for example, arrives before the three strings it counts into. Keep this in mind when changing
// those setters or the place of Items.
void RegisterComboBox() {
  // The five Auto places and the four Bevel places come before Style, unlike in the list box,
  // where Style precedes AutoComplete. The two chains look alike but cannot be merged into a
  // shared run of entries without changing the order of one of them. DropDownCount is skipped at 8
  // and ItemIndex at -1, so a stored ItemIndex of 0 means that the first item is chosen, not that
  // nothing was set.
  RegisterClass<TComboBox, TControl>()
      .With(ControlEntries)
      .Reserved("AutoComplete")
      .Reserved("AutoCompleteDelay")
      .Reserved("AutoDropDown")
      .Reserved("AutoDropDownWidth")
      .Reserved("AutoCloseUp")
      .Reserved("BevelEdges")
      .Reserved("BevelInner")
      .Reserved("BevelKind")
      .Reserved("BevelOuter")
      .Enum("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle, kComboBoxStyle, csDropDown)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Enum("CharCase", &TCustomComboBox::CharCase, &TCustomComboBox::SetCharCase, kEditCharCase, ecNormal)
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Integer("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount, 8)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Reserved("ImeMode")
      .Reserved("ImeName")
      .Integer("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
      .StoredIf(OwnComboItemHeight)
      .Integer("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex, -1)
      .Integer("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength, 0)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Reserved("PopupMenu")
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Boolean("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted, false)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .String("Text", &TCustomComboBox::Text, &TCustomComboBox::SetText)
      .Reserved("TextHint")
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnChange", &TCustomComboBox::OnChange)
      .Event("OnClick", &TControl::OnClick)
      .Event("OnCloseUp", &TCustomComboBox::OnCloseUp)
      .Reserved("OnContextPopup")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnDrawItem", &TCustomComboBox::OnDrawItem)
      .Event("OnDropDown", &TCustomComboBox::OnDropDown)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnMeasureItem", &TCustomComboBox::OnMeasureItem)
      .Reserved("OnMouseEnter")
      .Reserved("OnMouseLeave")
      .Event("OnSelect", &TCustomComboBox::OnSelect)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .Strings("Items", &TCustomComboBox::Items);
}

}  // namespace

// The way in from outside, since both registrations are private to this file. It has to be called
// explicitly; including the header or linking the file registers nothing.
void RegisterStdCtrlsLists() {
  RegisterListBox();
  RegisterComboBox();
}

}  // namespace vcl
