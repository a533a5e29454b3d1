// The toolkit's classes in the registry: their published lists in the order descriptions are written in, with
// the stored defaults that the writer compares with.
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/registry.h"

namespace vcl {

namespace {

const std::vector<std::string> kAlign = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
const std::vector<std::string> kAlignment = {"taLeftJustify", "taRightJustify", "taCenter"};
const std::vector<std::string> kBevel = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
const std::vector<std::string> kBorderStyle = {"bsNone", "bsSingle"};
const std::vector<std::string> kFormBorderStyle = {"bsNone",   "bsSingle",     "bsSizeable",
                                                   "bsDialog", "bsToolWindow", "bsSizeToolWin"};
const std::vector<std::string> kDragMode = {"dmManual", "dmAutomatic"};
const std::vector<std::string> kFontStyle = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
const std::vector<std::string> kFontPitch = {"fpDefault", "fpVariable", "fpFixed"};
const std::vector<std::string> kPenStyle = {"psSolid", "psDash",  "psDot",        "psDashDot",
                                            "psDashDotDot", "psClear", "psInsideFrame"};
const std::vector<std::string> kBrushStyle = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                              "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
const std::vector<std::string> kShapeType = {"stRectangle", "stSquare",  "stRoundRect",
                                             "stRoundSquare", "stEllipse", "stCircle"};
const std::vector<std::string> kPosition = {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                            "poScreenCenter"};

bool OwnColor(const TControl& c) { return !c.ParentColor(); }
bool OwnFont(const TControl& c) { return !c.ParentFont(); }
bool OwnCtl3D(const TControl& c) { return !c.ParentCtl3D(); }
bool OwnShowHint(const TControl& c) { return !c.ParentShowHint(); }

void RegisterGraphicsObjects() {
  RegisterClass<TFont>()
      .Reserved("Charset")
      .Color("Color", &TFont::Color, &TFont::SetColor)
      .Integer("Height", &TFont::Height, &TFont::SetHeight)
      .String("Name", &TFont::Name, &TFont::SetName)
      .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, kFontPitch, fpDefault)
      .Integer("Size", &TFont::Size, &TFont::SetSize)
      .NotStored()  // Height is written instead
      .Set("Style", &TFont::Style, &TFont::SetStyle, kFontStyle);

  RegisterClass<TPen>()
      .Color("Color", &TPen::Color, &TPen::SetColor, clBlack)
      .Reserved("Mode")
      .Enum("Style", &TPen::Style, &TPen::SetStyle, kPenStyle, psSolid)
      .Integer("Width", &TPen::Width, &TPen::SetWidth, 1);

  RegisterClass<TBrush>()
      .Color("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
      .Enum("Style", &TBrush::Style, &TBrush::SetStyle, kBrushStyle, bsSolid);

  // The picture's stored form is defined by the picture itself (its graphic's class name and
  // data); an empty picture writes nothing.
  RegisterClass<TPicture>()
      .Binary("Data", &TPicture::WriteData, &TPicture::ReadData)
      .StoredIf([](const TPicture& p) { return p.Graphic() && !p.Graphic()->Empty(); });

  RegisterClass<TControlScrollBar>()
      .Integer("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement, 8)
      .Integer("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition, 0)
      .Reserved("Range")  // the range follows the children
      .Reserved("Tracking")
      .Boolean("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible, true);
}

void RegisterBaseClasses() {
  RegisterClass<TComponent>()
      .String("Name", &TComponent::Name, &TComponent::SetName)
      .InHeader()
      .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0);

  RegisterClass<TControl, TComponent>()
      .Integer("Left", &TControl::Left, &TControl::SetLeft)
      .Integer("Top", &TControl::Top, &TControl::SetTop)
      .Integer("Width", &TControl::Width, &TControl::SetWidth)
      .Integer("Height", &TControl::Height, &TControl::SetHeight)
      .Cursor("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
      .String("Hint", &TControl::Hint, &TControl::SetHint);
}

void RegisterExtControls() {
  RegisterClass<TPanel, TControl>()
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Enum("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, kAlignment, taCenter)
      .Enum("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, kBevel, bvNone)
      .Enum("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, kBevel, bvRaised)
      .Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1)
      .Integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0)
      .Enum("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle, kBorderStyle, bsNone)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Boolean("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint, true)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("Locked", &TCustomPanel::Locked, &TCustomPanel::SetLocked, false)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Reserved("PopupMenu")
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
      .Event("OnResize", &TControl::OnResize)
      .Event("OnStartDrag", &TControl::OnStartDrag);

  RegisterClass<TShape, TControl>()
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Nested("Brush", &TShape::Brush)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Nested("Pen", &TShape::Pen)
      .Enum("Shape", &TShape::Shape, &TShape::SetShape, kShapeType, stRectangle)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnStartDrag", &TControl::OnStartDrag);

  // AutoSize comes before Picture, so a loaded image takes its picture's size.
  RegisterClass<TImage, TControl>()
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false)
      .Boolean("Center", &TImage::Center, &TImage::SetCenter, false)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Nested("Picture", &TImage::Picture)
      .Reserved("PopupMenu")
      .Boolean("Proportional", &TImage::Proportional, &TImage::SetProportional, false)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch, false)
      .Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent, false)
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

void RegisterForms() {
  RegisterClass<TScrollBox, TControl>()
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Boolean("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll, true)
      .Enum("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle, kBorderStyle, bsSingle)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Nested("HorzScrollBar", &TScrollingWinControl::HorzScrollBar)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Reserved("PopupMenu")
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
      .Nested("VertScrollBar", &TScrollingWinControl::VertScrollBar)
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
      .Event("OnResize", &TControl::OnResize)
      .Event("OnStartDrag", &TControl::OnStartDrag);

  // The form's Left, Top, Width and Height are its outer bounds. The font is always written;
  // TextHeight, a value the form itself defines, comes last.
  RegisterClass<TForm, TControl>()
      .Component("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
      .Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, kFormBorderStyle, bsSizeable)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Integer("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight)
      .NotStored()
      .Integer("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth)
      .NotStored()
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .Nested("HorzScrollBar", &TScrollingWinControl::HorzScrollBar)
      .Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
      .Reserved("OldCreateOrder")
      .Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
      .Reserved("PopupMenu")
      .Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, kPosition, poDesigned)
      .Reserved("Scaled")
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Nested("VertScrollBar", &TScrollingWinControl::VertScrollBar)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, false)
      .Event("OnActivate", &TCustomForm::OnActivate)
      .Event("OnClick", &TControl::OnClick)
      .Event("OnClose", &TCustomForm::OnClose)
      .Event("OnCreate", &TCustomForm::OnCreate)
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDeactivate", &TCustomForm::OnDeactivate)
      .Event("OnDestroy", &TCustomForm::OnDestroy)
      .Event("OnHide", &TCustomForm::OnHide)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnPaint", &TCustomForm::OnPaint)
      .Event("OnResize", &TControl::OnResize)
      .Event("OnShow", &TCustomForm::OnShow)
      .Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight);
}

const std::vector<std::string> kTextLayout = {"tlTop", "tlCenter", "tlBottom"};
const std::vector<std::string> kBitBtnKind = {"bkCustom", "bkOK",    "bkCancel", "bkHelp",   "bkYes",   "bkNo",
                                              "bkClose",  "bkAbort", "bkRetry",  "bkIgnore", "bkAll"};

void RegisterStdControls() {
  // AutoSize comes before Caption, so a loaded label sizes itself to its text once loaded.
  RegisterClass<TLabel, TControl>()
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Enum("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment, kAlignment, taLeftJustify)
      .Boolean("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize, true)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Component("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Reserved("PopupMenu")
      .Boolean("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar, true)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Boolean("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent, false)
      .Enum("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout, kTextLayout, tlTop)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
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

  RegisterClass<TSpeedButton, TControl>()
      .Reserved("AllowAllUp")
      .Reserved("GroupIndex")
      .Reserved("Down")
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Reserved("Glyph")
      .Reserved("Layout")
      .Reserved("Margin")
      .Reserved("NumGlyphs")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Reserved("Spacing")
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp);

  RegisterClass<TButton, TControl>()
      .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Reserved("PopupMenu")
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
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

  // Only the custom kind is drawn; the picture entries keep their places.
  RegisterClass<TBitBtn, TButton>()
      .Reserved("Glyph")
      .Enum("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, kBitBtnKind, bkCustom)
      .Reserved("Layout")
      .Reserved("Margin")
      .Reserved("NumGlyphs")
      .Reserved("Spacing")
      .Reserved("Style");
}

}  // namespace

void RegisterVclClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterGraphicsObjects();
  RegisterBaseClasses();
  RegisterExtControls();
  RegisterForms();
  RegisterStdControls();
}

}  // namespace vcl
