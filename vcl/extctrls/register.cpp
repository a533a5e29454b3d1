// The classes of this unit's folder in the registry, in the order descriptions write their
// properties, with the stored defaults the writer compares with. Reserved entries keep the
// places of properties the toolkit does not have yet (BiDiMode, ParentBiDiMode, PopupMenu).
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// The table holds names without values, so a name's position is what ties it to an enumerator: the
// names must stand in the order of the enum.
const std::vector<std::string> kBevelShape = {"bsBox",        "bsFrame",     "bsTopLine", "bsBottomLine",
                                              "bsLeftLine",   "bsRightLine", "bsSpacer"};
const std::vector<std::string> kBevelStyle = {"bsLowered", "bsRaised"};
// The splitter's default, rsPattern, is the last name here, not the first, so RegisterSplitter has
// to pass it explicitly.
const std::vector<std::string> kResizeStyle = {"rsNone", "rsLine", "rsUpdate", "rsPattern"};

// StoredIf qualifies the entry right before it, so the two must stay together when an entry is
// added. ShowHint has no default to compare with; OwnShowHint decides whether it is written. Shape
// and Style do have one: a raised box writes Style and leaves out Shape, since bsBox is the
// default.
void RegisterBevel() {
  RegisterClass<TBevel, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .With(ConstraintsEntry)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Enum("Shape", &TBevel::Shape, &TBevel::SetShape, kBevelShape, bsBox)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Enum("Style", &TBevel::Style, &TBevel::SetStyle, kBevelStyle, bsLowered)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true);
}

// The defaults here have to agree with what the constructor sets, since a value left out of a
// description is not set on reading. TPaintBox sets clBtnFace and then ParentColor to true, and
// both stand here. Of the entries spelled out below, OnPaint alone reaches into TPaintBox; the
// rest go through TControl, so there is no TabOrder or TabStop, which belong to TWinControl.
void RegisterPaintBox() {
  RegisterClass<TPaintBox, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnPaint", &TPaintBox::OnPaint)
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

// The bar's Cursor and Align entries take the places of the inherited ones, with their own
// defaults (crHSplit, alLeft).
void RegisterSplitter() {
  // A splitter at alLeft with a MinSize of 30 writes neither value; one at alTop with 40 writes
  // both. OnCanResize and OnMoved are the two events listed.
  RegisterClass<TSplitter, TControl>()
      .With(ControlEntries)
      .Cursor("Cursor", &TControl::Cursor, &TControl::SetCursor, crHSplit)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alLeft)
      .Boolean("AutoSnap", &TSplitter::AutoSnap, &TSplitter::SetAutoSnap, true)
      .Boolean("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled, false)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Integer("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize, 30)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
      .Enum("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle, kResizeStyle, rsPattern)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnCanResize", &TSplitter::OnCanResize)
      .Event("OnMoved", &TSplitter::OnMoved);
}

// ItemIndex comes before Items (as descriptions store them); the group applies it once its
// items are read.
void RegisterRadioGroup() {
  // SetItemIndex keeps the number as it is while the group is loading, and ItemsChanged returns
  // early then. Loaded makes the buttons and calls SetItemIndex again, which now clamps: an
  // ItemIndex of 2 followed by three items checks the third button, followed by two items it
  // becomes 1. The default is -1, nothing checked, so an index of 0 is written. SetColumns clamps
  // too: 0 becomes 1 and 20 becomes 16.
  RegisterClass<TRadioGroup, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .Integer("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns, 1)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Integer("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex, -1)
      .Strings("Items", &TCustomRadioGroup::Items)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Boolean("WordWrap", &TCustomRadioGroup::WordWrap, &TCustomRadioGroup::SetWordWrap, false)
      .Event("OnClick", &TControl::OnClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .With(DesignSizeEntry);
}

}  // namespace

// These declarations stand in vcl itself. Inside the unnamed namespace above they would name other
// functions, local to this file, and the calls below would not link. The signatures are repeated
// by hand and must follow the definitions.
void RegisterExtCtrlsBooks();  // register_books.cpp
void RegisterTrayIcon();  // register_trayicon.cpp

void RegisterExtCtrlsStdClasses();  // extctrls/register_stdclasses.cpp

// The Register functions defined above have internal linkage, so this function is the way to them
// from outside the file. A new list needs a call here, or in one of the three functions declared
// above, to take effect.
void RegisterExtCtrlsUnit() {
  RegisterTrayIcon();
  RegisterExtCtrlsStdClasses();
  RegisterBevel();
  RegisterPaintBox();
  RegisterSplitter();
  RegisterRadioGroup();
  RegisterExtCtrlsBooks();
}

}  // namespace vcl
