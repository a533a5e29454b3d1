// The classes of this unit's folder in the registry, in the order descriptions write their
// properties, with the stored defaults the writer compares with. Reserved entries keep the
// places of properties the toolkit does not have yet (Action, BiDiMode, ParentBiDiMode,
// PopupMenu).
#include "vcl/stdctrls.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// Publishes the check box, radio button, group box, static text and scroll bar to the class
// registry, so that their properties and events can be read and written by name.
// RegisterStdCtrlsUnit runs one function per class, and each of these builds its entry as a single
// chain that pairs a name with a getter, a setter and often a default. The name lists here are
// vectors filled during dynamic initialization, so registration must not be started from another
// file's static initializer, which could run before they exist. The functions share no other state
// in this file.
const std::vector<std::string> kLeftRight = {"taLeftJustify", "taRightJustify"};
// The list carries names without values, so a name's place is its only link to the enumerator:
// cbGrayed stands at index 2 because it is the third state. Inserting or reordering names here
// without the same change in the enum would make stored descriptions load as a different state.
const std::vector<std::string> kCheckBoxState = {"cbUnchecked", "cbChecked", "cbGrayed"};
// Used by the static text alone, whose BorderStyle defaults to sbsNone, the name at index 0. A new
// style goes where its enumerator goes, or the names after it shift by one.
const std::vector<std::string> kStaticBorderStyle = {"sbsNone", "sbsSingle", "sbsSunken"};
// Index 0 is sbHorizontal, which is also the default the scroll bar is registered with, so a
// horizontal bar leaves Kind out of its description and a vertical one writes it.
const std::vector<std::string> kScrollBarKind = {"sbHorizontal", "sbVertical"};

// A default given in these chains sets nothing on the control; it only tells the writer what to
// leave out. It therefore has to equal the value the constructor leaves behind. If the two differ,
// a property holding the registered default is not written, and the control comes back with the
// constructor's value instead. A TabOrder default of -1 follows the same rule: place 0 differs
// from it, so a control that is first in tab order still has its place written.
void RegisterCheckBox() {
  // Checked and State are both entries because the boolean has no way to say cbGrayed. State
  // stands after Checked, so when a description in this order holds both, SetState runs later and
  // decides the outcome. The three Reserved events hold a name and a place with no member behind
  // them, while Action, BiDiMode and PopupMenu are bound to real accessors.
  RegisterClass<TCheckBox, TControl>()
      .With(ControlEntries)
      .Component("Action", &TControl::Action, &TControl::SetAction)
      .Enum("Alignment", &TCheckControl::Alignment, &TCheckControl::SetAlignment, kLeftRight, taRightJustify)
      .Boolean("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed, false)
      .With(AnchorsEntry)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Boolean("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked, false)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Enum("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState, kCheckBoxState, cbUnchecked)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Boolean("WordWrap", &TCheckControl::WordWrap, &TCheckControl::SetWordWrap, false)
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnContextPopup")
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnMouseEnter")
      .Reserved("OnMouseLeave")
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

// TabStop defaults to false here but to true for the check box, since the TRadioButton constructor
// turns it off and SetChecked then makes it follow the mark. A checked button thus normally
// differs from both defaults and writes Checked and TabStop; an unchecked one writes neither. If
// the default here were true, the checked button's TabStop would be left out as unchanged.
void RegisterRadioButton() {
  // Loading Checked goes through SetChecked, which also unchecks the radio buttons under the same
  // parent. Should two of them be stored as checked, the one read later stays checked. SetChecked
  // tests Loading() before it clicks, so reading a form does not fire OnClick.
  RegisterClass<TRadioButton, TControl>()
      .With(ControlEntries)
      .Component("Action", &TControl::Action, &TControl::SetAction)
      .Enum("Alignment", &TCheckControl::Alignment, &TCheckControl::SetAlignment, kLeftRight, taRightJustify)
      .With(AnchorsEntry)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, false)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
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
      .Boolean("WordWrap", &TCheckControl::WordWrap, &TCheckControl::SetWordWrap, false)
      .Event("OnClick", &TControl::OnClick)
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

// The box is registered with enter and exit events but without key events, and with TabStop off by
// default. Properties it shares with the other four classes, such as ParentShowHint, are spelled
// out again in each chain, so a change to one of them has to be repeated in all five.
void RegisterGroupBox() {
  // StoredIf applies to the entry just before it, as its pairings show: OwnColor after Color,
  // OwnFont after Font. A new entry must not slip between such a pair, which is why PaddingEntry
  // comes after StoredIf(OwnFont) and not directly after Font. DesignSizeEntry closes the chain,
  // behind the events.
  RegisterClass<TGroupBox, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .With(PaddingEntry)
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
      .Event("OnClick", &TControl::OnClick)
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .With(DesignSizeEntry);
}

// AutoSize comes before Caption and BorderStyle, so a loaded text sizes itself once loaded.
void RegisterStaticText() {
  // Alignment takes kAlignment here, because kLeftRight, made for the check and radio buttons, has
  // no name for centred text. The default differs too: taLeftJustify, where those two use
  // taRightJustify for the side their caption is on. There is no Ctl3D entry; the frame is
  // described by BorderStyle.
  RegisterClass<TStaticText, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Enum("Alignment", &TStaticText::Alignment, &TStaticText::SetAlignment, kAlignment, taLeftJustify)
      .With(AnchorsEntry)
      .Boolean("AutoSize", &TStaticText::AutoSize, &TStaticText::SetAutoSize, true)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Enum("BorderStyle", &TStaticText::BorderStyle, &TStaticText::SetBorderStyle, kStaticBorderStyle, sbsNone)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Component("FocusControl", &TStaticText::FocusControl, &TStaticText::SetFocusControl)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowAccelChar", &TStaticText::ShowAccelChar, &TStaticText::SetShowAccelChar, true)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
      .Boolean("Transparent", &TStaticText::Transparent, &TStaticText::SetTransparent, false)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

// Kind comes first: turning a loaded bar swaps nothing (its stored size is its own).
void RegisterScrollBar() {
  // Position stands after Max, Min and PageSize, so the range is in place before SetPosition runs.
  // For a bar stored with Max 500, Min 200 and Position 300, Max rises from 100 to 500 first, Min
  // then moves to 200 below it, and 300 falls inside the range. With Position read first, 300
  // would meet the default range of 0 to 100. TMemo::ViewChanged keeps the same order when it sets
  // up its bars.
  RegisterClass<TScrollBar, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Enum("Kind", &TScrollBar::Kind, &TScrollBar::SetKind, kScrollBarKind, sbHorizontal)
      .Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1)
      .Integer("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100)
      .Integer("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0)
      .Integer("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize, 0)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Integer("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnChange", &TScrollBar::OnChange)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnScroll", &TScrollBar::OnScroll)
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

}  // namespace

// Declared in vcl itself, after the unnamed namespace has closed. Inside it, this would name a
// separate function local to this file, and the call below would find no definition.
void RegisterEditsOfStdCtrls();  // register_edits.cpp
// As no header ties this declaration to its definition, renaming the function on one side alone
// still compiles and fails only when the program is linked.
void RegisterStdCtrlsLists();  // vcl/stdctrls/register_lists.cpp

// The one function defined here that other files can call. Nothing registers itself at start-up,
// so linking this file in is not enough: until this has run, the classes above are not in the
// registry through this unit.
void RegisterStdCtrlsUnit() {
  RegisterEditsOfStdCtrls();
  // This and the four calls that follow are the sole uses of the functions above, which are local
  // to the file. A class added there stays unregistered until it gets its own call here.
  RegisterCheckBox();
  RegisterRadioButton();
  RegisterGroupBox();
  RegisterStaticText();
  RegisterScrollBar();
  RegisterStdCtrlsLists();
}

}  // namespace vcl
