// The classes of this unit's folder in the registry, in the order descriptions write their
// properties, with the stored defaults the writer compares with.
#include "vcl/spin.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

// Registers TSpinEdit as one chain that mixes shared groups, added through With, with single
// entries. A StoredIf qualifies the entry just before it, so the two must move together. The
// defaults repeat what the class sets up itself, such as clWindow, ParentColor false, TabStop true
// and Increment 1; change both sides together, or a property left out as default reads back as
// something else. MaxValue and MinValue stand before Value, so a description read in this order
// has both limits in place when SetValue clamps the number.
void RegisterSpinUnit() {
  // MaxValue, MinValue and Value have no stored default: they are always written.
  RegisterClass<TSpinEdit, TControl>()
      .With(ControlEntries)
      .With(AnchorsEntry)
      .Reserved("AutoSelect")
      .Reserved("AutoSize")
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("EditorEnabled", &TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled, true)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Integer("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement, 1)
      .Reserved("MaxLength")
      .Integer("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue)
      .Integer("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Reserved("PopupMenu")
      .Reserved("ReadOnly")
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Integer("Value", &TSpinEdit::Value, &TSpinEdit::SetValue)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnChange", &TSpinEdit::OnChange)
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

}  // namespace vcl
