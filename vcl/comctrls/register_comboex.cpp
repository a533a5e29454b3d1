// The extended combo box and its items in the registry, in the order descriptions write their
// properties: ItemsEx, Style and StyleEx first, Images and DropDownCount after the events.
#include "vcl/comctrls.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// Registers a collection item class and its combo box with the streaming registry. Each
// RegisterClass call opens a chain of entries that pair a property name with accessors and, for
// some, a default; a StoredIf applies to the entry just before it. The name tables and small
// getters in the unnamed namespace feed those chains. The tables are built during static
// initialisation, so RegisterComboBoxEx has to run after that, not from another file's static
// initialiser.
const std::vector<std::string> kComboExStyle = {"csExDropDown", "csExSimple", "csExDropDownList"};
// StyleEx is a set, so a description can hold several of these names at once or none; the entry's
// default of 0 is the empty set.
const std::vector<std::string> kComboExStyleEx = {"csExCaseSensitive", "csExNoEditImage", "csExNoEditImageIndent",
                                                  "csExNoSizeLimit", "csExPathWordBreak"};
const std::vector<std::string> kCharCase = {"ecNormal", "ecUpperCase", "ecLowerCase"};
// The ItemHeight entry has no default, and this test takes that role: 16 gives false and is left
// out, 17 gives true and is written. The 16 has to equal the height a new box starts with, or a
// height left out would read back as another one.
bool OwnItemHeight(const TCustomComboBox& c) { return c.ItemHeight() != 16; }
// Passes the image list on as a TComponent*, so the Images entry works with a component reference
// and not with the list's own type.
TComponent* GetImages(const TCustomComboBoxEx& c) { return c.Images(); }
// The getter half of the Text entry, whose setter is TCustomComboBox::SetText; it returns the
// string by value.
std::string GetText(const TCustomComboBox& c) { return c.Text(); }

}  // namespace

// Call this before a description that contains either class is read or written.
void RegisterComboBoxEx() {
  // The four integer properties default to -1, which leaves 0 free as a real value: an ImageIndex
  // of 0 differs from -1 and is written, an unset one is not.
  RegisterClass<TComboExItem, TCollectionItem>()
      .String("Caption", &TComboExItem::Caption, &TComboExItem::SetCaption)
      .Integer("ImageIndex", &TComboExItem::ImageIndex, &TComboExItem::SetImageIndex, -1)
      .Integer("Indent", &TComboExItem::Indent, &TComboExItem::SetIndent, -1)
      .Integer("OverlayImageIndex", &TComboExItem::OverlayImageIndex, &TComboExItem::SetOverlayImageIndex, -1)
      .Integer("SelectedImageIndex", &TComboExItem::SelectedImageIndex, &TComboExItem::SetSelectedImageIndex, -1);

  // ItemsEx stands ahead of ItemIndex, so a description in this order lists the items before the
  // index that counts them; keep that when moving entries. ParentColor defaults to false, while
  // ParentFont and ParentCtl3D default to true. Reserved entries carry a name without accessors
  // and hold its place in the order.
  RegisterClass<TComboBoxEx, TControl>()
      .With(ControlEntries)
      .Collection("ItemsEx", &TCustomComboBoxEx::ItemsEx)
      .Enum("Style", &TCustomComboBoxEx::Style, &TCustomComboBoxEx::SetStyle, kComboExStyle, csExDropDown)
      .Set("StyleEx", &TCustomComboBoxEx::StyleEx, &TCustomComboBoxEx::SetStyleEx, kComboExStyleEx, 0)
      .Reserved("Action")
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Reserved("AutoCompleteOptions")
      .With(AnchorsEntry)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Enum("CharCase", &TCustomComboBox::CharCase, &TCustomComboBox::SetCharCase, kCharCase, ecNormal)
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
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
      .Reserved("ImeMode")
      .Reserved("ImeName")
      .Integer("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
      .StoredIf(OwnItemHeight)
      .Integer("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex, -1)
      .Integer("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength, 0)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .String("Text", &GetText, &TCustomComboBox::SetText)
      .Reserved("TextHint")
      .Reserved("Touch")
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Reserved("OnBeginEdit")
      .Event("OnChange", &TCustomComboBox::OnChange)
      .Event("OnClick", &TControl::OnClick)
      .Event("OnCloseUp", &TCustomComboBox::OnCloseUp)
      .Reserved("OnContextPopup")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnDropDown", &TCustomComboBox::OnDropDown)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Reserved("OnEndEdit")
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Reserved("OnGesture")
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Reserved("OnMouseActivate")
      .Reserved("OnMouseDown")
      .Reserved("OnMouseEnter")
      .Reserved("OnMouseLeave")
      .Reserved("OnMouseMove")
      .Reserved("OnMouseUp")
      .Event("OnSelect", &TCustomComboBox::OnSelect)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .Component("Images", &GetImages, &TCustomComboBoxEx::SetImages)
      .Integer("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount, 8);
}

}  // namespace vcl
