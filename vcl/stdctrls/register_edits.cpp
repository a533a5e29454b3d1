// The edit and the memo in the registry, in the order descriptions write their properties,
// with the stored defaults. Reserved entries keep the places of properties the toolkit does
// not have (bevels of the window edge, docking, input-method names, the popup menu).
#include "vcl/base/text.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// A value and its stored name are tied only by position in the table, so the names must stay in
// the order of the enumeration. An entry moved or left out would give the later values the wrong
// names.
const std::vector<std::string> kCharCase = {"ecNormal", "ecUpperCase", "ecLowerCase"};
// Used by the memo's ScrollBars alone. The edit has no such property.
const std::vector<std::string> kScrollStyle = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};

// A character property stored as a one-character string ('*'); #0, the default, as nothing.
std::string GetPasswordChar(const TCustomEdit& e) {
  // The string stays empty for #0. One character here means one code point, not one byte: '*'
  // gives a single byte, while U+2022 gives the three bytes E2 80 A2.
  std::string s;
  // Without this test #0 would be appended as a character of its own, and the result would no
  // longer be the empty string that stands for the default.
  if (e.PasswordChar()) base::appendUtf8(s, e.PasswordChar());
  return s;
}
// The inverse of GetPasswordChar. Only one character can be kept, so "*" and "*#" both set '*'.
void SetPasswordChar(TCustomEdit& e, const std::string& s) {
  // Zero doubles as "nothing found yet" and as the value for an empty string, so setting an empty
  // text turns the password character off.
  char32_t ch = 0;
  base::forEachCodepoint(s, [&](char32_t c) {
    // The walk goes on over the whole string. This test keeps the first code point that is not
    // zero and lets the later ones pass.
    if (!ch) ch = c;
  });
  e.SetPasswordChar(ch);
}
// A free function with the control as its first argument, in the same shape as GetPasswordChar.
// The result is a copy, so it does not follow later changes of the control's text.
std::string GetText(const TCustomEdit& e) { return e.Text(); }
void SetText(TCustomEdit& e, const std::string& s) { e.SetText(s); }

// The entries both share up to Font, in their places; `between` adds the class's own.
template <class B> void BevelEntries(B& b) {
  // A template because the builders for TEdit and TMemo may differ in type. The builder is taken
  // by reference, so the entries land in the caller's own b, at the point its chain has reached.
  b.Reserved("BevelEdges").Reserved("BevelInner").Reserved("BevelKind").Reserved("BevelOuter");
}

// The order of the calls is the order of the entries, so a new property has to be put in its place
// and not added at the end. StoredIf belongs to the entry just before it: something slipped in
// between would take the condition over. The last argument of an entry is the default that is not
// written. MaxLength 0 leaves no trace and MaxLength 20 is written, so a default given here has to
// agree with the value a newly made control has.
void RegisterEdit() {
  // The builder gets a name because BevelEntries needs something it can refer to, which splits the
  // chain into three statements on the same b.
  auto b = RegisterClass<TEdit, TControl>();
  b.With(ControlEntries).With(AnchorsEntry)
      .Boolean("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, true)
      .Boolean("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize, true);
  // This has to stand between AutoSize and BiDiMode, since the entries go in where the call is
  // made.
  BevelEntries(b);
  b.Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Enum("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, kBorderStyle, bsSingle)
      .Enum("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase, kCharCase, ecNormal)
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection, true)
      .Reserved("ImeMode")
      .Reserved("ImeName")
      .Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0)
      .Reserved("OEMConvert")
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .String("PasswordChar", &GetPasswordChar, &SetPasswordChar)
      .Reserved("PopupMenu")
      .Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .String("Text", &GetText, &SetText)
      .String("TextHint", &TCustomEdit::TextHint, &TCustomEdit::SetTextHint)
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
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

// Most entries repeat those of RegisterEdit, so a change to a shared property usually has to be
// made in both. The content differs: a memo stores its text as Lines, placed before MaxLength, and
// has no Text entry. CharCase, PasswordChar, TextHint, AutoSelect and AutoSize are absent too,
// while Alignment, ScrollBars, WantReturns, WantTabs and WordWrap are added.
void RegisterMemo() {
  auto b = RegisterClass<TMemo, TControl>();
  // Align and Alignment come between the common entries and the anchors, so ControlEntries and
  // AnchorsEntry cannot be joined in one run as they are for the edit.
  b.With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Enum("Alignment", &TMemo::Alignment, &TMemo::SetAlignment, kAlignment, taLeftJustify)
      .With(AnchorsEntry);
  BevelEntries(b);
  // The long chain works on the b that already holds the entries above. Lines and Font name one
  // accessor and no setter: their content is reached through the object the accessor gives.
  b.Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Enum("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, kBorderStyle, bsSingle)
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection, true)
      .Reserved("ImeMode")
      .Reserved("ImeName")
      .Strings("Lines", &TMemo::Lines)
      .Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0)
      .Reserved("OEMConvert")
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Reserved("PopupMenu")
      .Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false)
      .Enum("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, kScrollStyle, ssNone)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Boolean("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns, true)
      .Boolean("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs, false)
      .Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true)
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
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

}  // namespace

// The one function here visible outside the file. Nothing in this file registers by itself at
// start-up, so both classes enter the registry only when this is called.
void RegisterEditsOfStdCtrls() {
  RegisterEdit();
  RegisterMemo();
}

}  // namespace vcl
