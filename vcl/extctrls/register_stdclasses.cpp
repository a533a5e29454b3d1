// The labeled edit, the buttoned edit, the colour box and the link label in the registry, in
// the order descriptions write their properties, with the stored defaults. Reserved entries
// keep the places of properties the toolkit does not have.
#include "vcl/base/text.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// Names are matched to enumerators by position, so the order here must be that of the enum. The
// default, ecNormal, is passed by the edit's list.
const std::vector<std::string> kCharCase = {"ecNormal", "ecUpperCase", "ecLowerCase"};
const std::vector<std::string> kLabelPosition = {"lpAbove", "lpBelow", "lpLeft", "lpRight"};

// The edit holds the mask as one code point, the description as text. A mask of 0 means none and
// gives an empty string; without the test a zero character would be appended instead. U+002A
// becomes the single byte '*', and U+2022 becomes three bytes of UTF-8.
std::string GetPasswordChar(const TCustomEdit& e) {
  std::string s;
  if (e.PasswordChar()) base::appendUtf8(s, e.PasswordChar());
  return s;
}
// The reverse of GetPasswordChar: the first code point of the text becomes the mask and the rest
// is ignored, so "*#" gives '*'. Empty text leaves ch at 0, and as the setter is called in that
// case too, it clears a mask set before.
void SetPasswordChar(TCustomEdit& e, const std::string& s) {
  char32_t ch = 0;
  base::forEachCodepoint(s, [&](char32_t c) {
    // The callback gives no signal to stop, so later code points may still arrive; the test keeps
    // them from replacing the first one.
    if (!ch) ch = c;
  });
  e.SetPasswordChar(ch);
}
// Text and PasswordChar go through free functions on TCustomEdit, so the same pair of accessors
// serves both edit classes. The string is returned by value.
std::string GetText(const TCustomEdit& e) { return e.Text(); }
void SetText(TCustomEdit& e, const std::string& s) { e.SetText(s); }

// The label's own entries under EditLabel: its size (its place follows the edit, so Left and
// Top are read but never written), then the label's published list.
void RegisterBoundLabel() {
  // No TControl argument and no ControlEntries here, unlike the lists of the controls that stand
  // in a description by themselves. The label is reached through its edit's EditLabel entry, so
  // what it shares with other controls, such as Tag, is spelled out. Align, Enabled and Visible
  // are not listed.
  RegisterClass<TBoundLabel>()
      .Reserved("Left")
      .Reserved("Top")
      .Integer("Width", &TControl::Width, &TControl::SetWidth)
      .Integer("Height", &TControl::Height, &TControl::SetHeight)
      .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Enum("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout, kTextLayout, tlTop)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar, true)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Boolean("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent, false)
      .Boolean("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap, false)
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

// One list serves both LeftButton and RightButton of the buttoned edit. Visible defaults to false,
// so a button in use writes it: with ImageIndex 2 and Visible true, those two are written and the
// other image indexes stay out at -1.
void RegisterEditButton() {
  RegisterClass<TEditButton>()
      .Integer("DisabledImageIndex", &TEditButton::DisabledImageIndex, &TEditButton::SetDisabledImageIndex, -1)
      .Component("DropDownMenu", &TEditButton::DropDownMenu, &TEditButton::SetDropDownMenu)
      .Boolean("Enabled", &TEditButton::Enabled, &TEditButton::SetEnabled, true)
      .String("Hint", &TEditButton::Hint, &TEditButton::SetHint)
      .Integer("HotImageIndex", &TEditButton::HotImageIndex, &TEditButton::SetHotImageIndex, -1)
      .Integer("ImageIndex", &TEditButton::ImageIndex, &TEditButton::SetImageIndex, -1)
      .Integer("PressedImageIndex", &TEditButton::PressedImageIndex, &TEditButton::SetPressedImageIndex, -1)
      .Boolean("Visible", &TEditButton::Visible, &TEditButton::SetVisible, false);
}

// Returns the image list as a plain TComponent pointer, which the Component entry below takes as
// its getter. The setter is still the edit's own SetImages.
TComponent* GetEditImages(const TCustomButtonedEdit& e) { return e.Images(); }

// The edit's published list, shared by both edits; each adds its own entries in their places.
template <class E> void RegisterEditClass() {
  // Both tests are settled at compile time from the class E. TButtonedEdit and TLabeledEdit each
  // turn on their own additions; a class derived from neither base would get the common list
  // alone.
  constexpr bool kButtoned = std::is_base_of_v<TCustomButtonedEdit, E>;
  constexpr bool kLabeled = std::is_base_of_v<TCustomLabeledEdit, E>;
  // The builder is kept in a variable because an if constexpr cannot stand inside a chain of
  // calls. Each statement on b goes on where the one before stopped, so moving a statement changes
  // the order in which properties are written.
  auto b = RegisterClass<E, TControl>();
  b.With(ControlEntries);
  // Align is a TControl property and would compile for either edit; the test is here because the
  // labeled edit does not list it. The later tests also guard members that belong to one of the
  // two classes.
  if constexpr (kButtoned) b.Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone);
  b.Reserved("Alignment")
      .With(AnchorsEntry)
      .Boolean("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, true)
      .Boolean("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize, true)
      .Reserved("BevelEdges")
      .Reserved("BevelInner")
      .Reserved("BevelKind")
      .Reserved("BevelOuter")
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Enum("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, kBorderStyle, bsSingle)
      .Enum("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase, kCharCase, ecNormal)
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual);
  // EditLabel has no setter: the label belongs to the edit, and its values are read into the
  // existing object through the entries of RegisterBoundLabel.
  if constexpr (kLabeled) b.Nested("EditLabel", &TCustomLabeledEdit::EditLabel);
  b.Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection, true);
  if constexpr (kButtoned) b.Component("Images", &GetEditImages, &TCustomButtonedEdit::SetImages);
  b.Reserved("ImeMode").Reserved("ImeName");
  // A label above its edit at a spacing of 3 writes neither entry; one to the left at 3 writes
  // LabelPosition alone.
  if constexpr (kLabeled)
    b.Enum("LabelPosition", &TCustomLabeledEdit::LabelPosition, &TCustomLabeledEdit::SetLabelPosition, kLabelPosition,
           lpAbove)
        .Integer("LabelSpacing", &TCustomLabeledEdit::LabelSpacing, &TCustomLabeledEdit::SetLabelSpacing, 3);
  if constexpr (kButtoned) b.Nested("LeftButton", &TCustomButtonedEdit::LeftButton);
  // ParentColor defaults to false and Color to clWindow, so an edit does not take its parent's
  // colour unless told to. The label's list has the opposite default, true.
  b.Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0)
      .Reserved("NumbersOnly")
      .Reserved("OEMConvert")
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .String("PasswordChar", &GetPasswordChar, &SetPasswordChar)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false);
  // The properties run in alphabetical order, which is why this button stands apart from
  // LeftButton, after ReadOnly.
  if constexpr (kButtoned) b.Nested("RightButton", &TCustomButtonedEdit::RightButton);
  // Text comes after CharCase, MaxLength and PasswordChar, so a description in this order sets
  // those before the text arrives. TabStop defaults to true, where the notebook and the radio
  // group have false.
  b.Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .String("Text", &GetText, &SetText)
      .String("TextHint", &TCustomEdit::TextHint, &TCustomEdit::SetTextHint)
      .Reserved("Touch")
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnChange", &TCustomEdit::OnChange)
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnContextPopup")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Reserved("OnGesture")
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp);
  // Events follow the properties in an alphabetical run of their own, so the two button clicks are
  // added at separate places.
  if constexpr (kButtoned) b.Event("OnLeftButtonClick", &TCustomButtonedEdit::OnLeftButtonClick);
  b.Reserved("OnMouseActivate")
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Reserved("OnMouseEnter")
      .Reserved("OnMouseLeave")
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp);
  if constexpr (kButtoned) b.Event("OnRightButtonClick", &TCustomButtonedEdit::OnRightButtonClick);
  b.Reserved("OnStartDock").Event("OnStartDrag", &TControl::OnStartDrag);
}

// Names of a set, each standing for one member by its position. cbCustomColor and cbCustomColors
// differ by one letter and are two separate members, so neither may be dropped as a duplicate.
const std::vector<std::string> kColorBoxStyle = {"cbStandardColors", "cbExtendedColors", "cbSystemColors",
                                                 "cbIncludeNone",    "cbIncludeDefault", "cbCustomColor",
                                                 "cbPrettyNames",    "cbCustomColors"};
// Does the work of a default for ItemHeight, whose entry is given none: a height of 16 is left out
// and one of 20 is written.
bool OwnItemHeight(const TCustomComboBox& c) { return c.ItemHeight() != 16; }

// Five entries, Align to Style apart from the reserved ones, come ahead of the anchors and break
// the alphabetical order of the rest. Selected stands before Style, so a description in this order
// gives the chosen colour before the set of styles. There is no Items entry. Color is the
// control's own background, with clWindow as its default, and is separate from Selected, which
// defaults to clBlack.
void RegisterColorBox() {
  RegisterClass<TColorBox, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Reserved("AutoComplete")
      .Reserved("AutoDropDown")
      .Color("DefaultColorColor", &TCustomColorBox::DefaultColorColor, &TCustomColorBox::SetDefaultColorColor, clBlack)
      .Color("NoneColorColor", &TCustomColorBox::NoneColorColor, &TCustomColorBox::SetNoneColorColor, clBlack)
      .Color("Selected", &TCustomColorBox::Selected, &TCustomColorBox::SetSelected, clBlack)
      .Set("Style", &TCustomColorBox::Style, &TCustomColorBox::SetStyle, kColorBoxStyle, kDefaultColorBoxStyle)
      .With(AnchorsEntry)
      .Reserved("BevelEdges")
      .Reserved("BevelInner")
      .Reserved("BevelKind")
      .Reserved("BevelOuter")
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Reserved("DoubleBuffered")
      .Integer("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount, 8)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Integer("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
      .StoredIf(OwnItemHeight)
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
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnChange", &TCustomComboBox::OnChange)
      .Event("OnCloseUp", &TCustomComboBox::OnCloseUp)
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnContextPopup")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnDropDown", &TCustomComboBox::OnDropDown)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnGetColors", &TCustomColorBox::OnGetColors)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Reserved("OnMouseEnter")
      .Reserved("OnMouseLeave")
      .Event("OnSelect", &TCustomComboBox::OnSelect)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

// Unlike the label bound to an edit, this one has TabOrder and TabStop from TWinControl, and
// TabStop defaults to true. ParentColor is true by default, so Color, with clBtnFace as its
// default, is written when OwnColor says so. OnLinkClick is listed beside the ordinary OnClick. No
// focus or key events are listed.
void RegisterLinkLabel() {
  RegisterClass<TLinkLabel, TControl>()
      .With(ControlEntries)
      .Enum("Alignment", &TCustomLinkLabel::Alignment, &TCustomLinkLabel::SetAlignment, kAlignment, taLeftJustify)
      .With(AnchorsEntry)
      .Boolean("AutoSize", &TCustomLinkLabel::AutoSize, &TCustomLinkLabel::SetAutoSize, true)
      .Reserved("BevelEdges")
      .Reserved("BevelInner")
      .Reserved("BevelKind")
      .Reserved("BevelOuter")
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Reserved("Touch")
      .Boolean("UseVisualStyle", &TCustomLinkLabel::UseVisualStyle, &TCustomLinkLabel::SetUseVisualStyle, false)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnContextPopup")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Reserved("OnGesture")
      .Event("OnLinkClick", &TCustomLinkLabel::OnLinkClick)
      .Reserved("OnMouseActivate")
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Reserved("OnMouseEnter")
      .Reserved("OnMouseLeave")
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

}  // namespace

// Called from RegisterExtCtrlsUnit through a declaration repeated there. The bound label and the
// edit button are registered in their own right, ahead of the edits whose nested entries hold
// them.
void RegisterExtCtrlsStdClasses() {
  RegisterLinkLabel();
  RegisterColorBox();
  RegisterBoundLabel();
  RegisterEditButton();
  // The template has no parameters to deduce E from, so the class is named in the call. An edit
  // class added here gets the common list, plus the additions of whichever base it derives from.
  RegisterEditClass<TLabeledEdit>();
  RegisterEditClass<TButtonedEdit>();
}

}  // namespace vcl
