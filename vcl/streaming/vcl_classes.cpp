// The toolkit's classes in the registry: their published lists in the order descriptions are written in, with
// the stored defaults that the writer compares with.
#include <algorithm>

#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

namespace reg {

// Returns the size in the same form that SetDesignSize accepts: two integers, width first and
// height second. A stored size of 640 by 480 becomes {640, 480}, and passing that vector to
// SetDesignSize yields the same point again. Keep the order and the element count of the two
// functions in step, because the setter rejects a vector of another length and can't tell a
// swapped pair from a correct one.
std::vector<std::int64_t> GetDesignSize(const TWinControl& c) {
  // Working from a local copy means that both numbers come from a single call, so width and height
  // belong to the same state of the control.
  const TPoint p = c.StoredDesignSize();
  // The braces build the vector from its elements, so the result has exactly two entries even when
  // both are zero. An unset size is not turned into an empty list here.
  return {p.X, p.Y};
}

// Takes the integer list as it was read and hands the control a point. Two kinds of bad input are
// treated differently: a wrong number of values is an error and throws before the control is
// touched, while a value out of range is pulled to the nearest limit and accepted. The control is
// changed by one call at the end, so it never holds a new width with an old height from here.
void SetDesignSize(TWinControl& c, const std::vector<std::int64_t>& v) {
  // This test has to come before the indexing below, since operator[] on a vector does no bounds
  // check. An empty list, a single number and a list of three all end here.
  if (v.size() != 2) throw Exception("a design size is two integers, width and height");
  // Limits a 64-bit value to 0..INT32_MAX before narrowing it, so the cast to int can't change the
  // number: -5 becomes 0, 800 stays 800 and 5000000000 becomes 2147483647. The template argument
  // is spelled out because the value is 64-bit and the limits are plain int, which would leave
  // std::clamp without one deduced type. std::clamp returns a reference, possibly to a temporary
  // made from a limit, so the cast must read it within this same expression.
  auto clamp = [](std::int64_t i) { return static_cast<int>(std::clamp<std::int64_t>(i, 0, INT32_MAX)); };
  // Index 0 goes into X as the width and index 1 into Y as the height, mirroring the getter.
  c.SetDesignSize(TPoint{clamp(v[0]), clamp(v[1])});
}

}  // namespace reg

namespace {

using namespace reg;

// Registers the helper objects that controls hold as sub-objects. None of them names a base class,
// so their lists stand alone and carry no Name or Tag. The control classes further down refer to
// several of them through Nested entries such as Font, Pen, Brush, Picture and the scroll bars,
// and the defaults given here then apply inside each of those controls. A default should match
// what a new object starts with: a value left out because it equals the default is not set again
// on loading.
void RegisterGraphicsObjects() {
  // Height and Size are two entries for one measure, and only Height is stored, so a description
  // doesn't carry both. Size keeps its setter all the same. NotStored, like StoredIf elsewhere,
  // has no name argument and applies to the entry just before it; inserting a line between Size
  // and NotStored would move the mark to the new entry. Pitch is the only entry here with a
  // default, so the writer has nothing to compare Color, Height, Name or Style with.
  RegisterClass<TFont>()
      .Reserved("Charset")
      .Color("Color", &TFont::Color, &TFont::SetColor)
      .Integer("Height", &TFont::Height, &TFont::SetHeight)
      .String("Name", &TFont::Name, &TFont::SetName)
      .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, kFontPitch, fpDefault)
      .Integer("Size", &TFont::Size, &TFont::SetSize)
      .NotStored()  // Height is written instead
      .Set("Style", &TFont::Style, &TFont::SetStyle, kFontStyle);

  // A pen that is black, solid and 1 wide matches its defaults throughout. Mode has a place in the
  // list but no accessors, so nothing of the pen's state passes through it.
  RegisterClass<TPen>()
      .Color("Color", &TPen::Color, &TPen::SetColor, clBlack)
      .Reserved("Mode")
      .Enum("Style", &TPen::Style, &TPen::SetStyle, kPenStyle, psSolid)
      .Integer("Width", &TPen::Width, &TPen::SetWidth, 1);

  // The default colour is white, where the pen's is black. A shape holds one of each, so swapping
  // the two defaults would affect every black or white outline and fill.
  RegisterClass<TBrush>()
      .Color("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
      .Enum("Style", &TBrush::Style, &TBrush::SetStyle, kBrushStyle, bsSolid);

  // The picture's stored form is defined by the picture itself (its graphic's class name and
  // data); an empty picture writes nothing.
  RegisterClass<TPicture>()
      .Binary("Data", &TPicture::WriteData, &TPicture::ReadData)
      .StoredIf([](const TPicture& p) { return p.Graphic() && !p.Graphic()->Empty(); });

  // All four limits default to 0, so an object with only MinWidth set to 200 differs from its
  // defaults in that one entry. The maximums are listed before the minimums, and the order of
  // these calls is the order in which entries are written.
  RegisterClass<TSizeConstraints>()
      .Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0)
      .Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0)
      .Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0)
      .Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0);
  // The default is 3 on each side, not 0. Margins of 3, 3, 3 and 8 therefore differ from the
  // defaults only in Bottom, while a margin of 0 is a real difference that has to be kept.
  RegisterClass<TMargins>()
      .Integer("Left", &TMargins::Left, &TMargins::SetLeft, 3)
      .Integer("Top", &TMargins::Top, &TMargins::SetTop, 3)
      .Integer("Right", &TMargins::Right, &TMargins::SetRight, 3)
      .Integer("Bottom", &TMargins::Bottom, &TMargins::SetBottom, 3);
  // Uses the accessors of TMargins, so the two lists differ only in their defaults. The same
  // number means different things to the writer: 3 equals the default for a margin but differs
  // from it for padding, and for 0 it is the other way round. Don't merge the two registrations
  // into one list.
  RegisterClass<TPadding>()
      .Integer("Left", &TMargins::Left, &TMargins::SetLeft, 0)
      .Integer("Top", &TMargins::Top, &TMargins::SetTop, 0)
      .Integer("Right", &TMargins::Right, &TMargins::SetRight, 0)
      .Integer("Bottom", &TMargins::Bottom, &TMargins::SetBottom, 0);

  // This one list serves both HorzScrollBar and VertScrollBar in the scroll box, the form and the
  // frame, so a change to a default here reaches six nested entries. Position is a stored value
  // with default 0, so a bar that was scrolled when the description was written differs from its
  // default.
  RegisterClass<TControlScrollBar>()
      .Integer("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement, 8)
      .Integer("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition, 0)
      .Reserved("Range")  // the range follows the children
      .Reserved("Tracking")
      .Boolean("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible, true);
}

// Registers the two classes that the others build on. It runs before the functions that register
// controls, so that a class named as a base is already in the registry when a derived class refers
// to it. TComponent comes first here for the same reason, as TControl names it.
void RegisterBaseClasses() {
  // InHeader marks Name, the entry before it, and doesn't extend to Tag. Tag is an ordinary entry
  // with default 0.
  RegisterClass<TComponent>()
      .String("Name", &TComponent::Name, &TComponent::SetName)
      .InHeader()
      .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0);

  // Holds only what the controls have in common with the same default. Entries such as Align,
  // Enabled, Visible and ParentColor are repeated in each class instead, because their place in
  // the list varies and so can their defaults: Visible defaults to true for a panel but false for
  // a form, and ParentColor to false for a panel but true for a label. The four bounds have no
  // default, so a Left of 0 is not a special case here, unlike the Left of a timer, which has 0 as
  // its default.
  RegisterClass<TControl, TComponent>()
      .Integer("Left", &TControl::Left, &TControl::SetLeft)
      .Integer("Top", &TControl::Top, &TControl::SetTop)
      .Integer("Width", &TControl::Width, &TControl::SetWidth)
      .Integer("Height", &TControl::Height, &TControl::SetHeight)
      .Cursor("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
      .String("Hint", &TControl::Hint, &TControl::SetHint);
}

// Registers the panel pair, the shape and the image. Several entries carry a predicate in addition
// to, or in place of, a default. Color has both clBtnFace and OwnColor, whereas ShowHint has no
// default and rests on OwnShowHint alone. Such a predicate must directly follow its entry. For the
// panel, the number 45 includes the inherited entries: 37 are listed in its own chain, TControl
// adds six and TComponent two. StoredIf lines are not entries and don't count.
void RegisterExtControls() {
  // The panel's list of 45 entries, which components built on the panel publish as theirs;
  // TPanel adds the layout entries in their places.
  RegisterClass<TCustomPanel, TControl>()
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
      .Event("OnResize", &TControl::OnResize)
      .Event("OnStartDrag", &TControl::OnStartDrag);

  // Names TCustomPanel as its base and lists nothing of the panel again, so a changed default or a
  // new entry in the list above applies to TPanel as well. An entry meant for TPanel alone belongs
  // in this chain.
  RegisterClass<TPanel, TCustomPanel>()
      .With(PanelLayoutEntries);

  // Brush and Pen are Nested entries, which take one accessor and no setter: the shape keeps its
  // own two objects, and loading fills those in place instead of replacing them. Their defaults
  // are the ones registered for TBrush and TPen. The list has mouse and drag events but no OnClick
  // or OnDblClick, and no TabOrder, TabStop, Font or Caption, so don't copy it as a model for a
  // control that takes the focus or shows text.
  RegisterClass<TShape, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Nested("Brush", &TShape::Brush)
      .With(ConstraintsEntry)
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
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false)
      .Boolean("Center", &TImage::Center, &TImage::SetCenter, false)
      .With(ConstraintsEntry)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Nested("Picture", &TImage::Picture)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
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

// Registers the three scrolling containers. Each names TControl as its base, although many
// accessors come from TScrollingWinControl and TCustomForm, so the entries for AutoScroll and the
// two scroll bars are written out in every list and a change to one must be made in all three. The
// fonts differ: the scroll box and the frame store theirs under OwnFont and publish ParentFont,
// while the form has no condition on Font and only reserves ParentFont. The form's client size can
// be set but isn't stored, because its outer bounds already are.
void RegisterForms() {
  // BorderStyle uses the same value table as the panel's but defaults to bsSingle, where the
  // panel's is bsNone, so a scroll box without a border is the case that differs from the default.
  // BiDiMode has no default and depends on its predicate alone. The design size comes after the
  // events, as it does in the frame's list; in the form's list TextHeight still follows it.
  RegisterClass<TScrollBox, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Boolean("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll, true)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Enum("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle, kBorderStyle, bsSingle)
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
      .Nested("HorzScrollBar", &TScrollingWinControl::HorzScrollBar)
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
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .With(DesignSizeEntry);

  // The form's Left, Top, Width and Height are its outer bounds. The font is always written;
  // TextHeight, a value the form itself defines, comes last.
  RegisterClass<TForm, TControl>()
      .With(ControlEntries)
      .Component("Action", &TControl::Action, &TControl::SetAction)
      .Component("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Reserved("AlphaBlend")
      .Reserved("AlphaBlendValue")
      .With(AnchorsEntry)
      .Boolean("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll, true)
      .Reserved("AutoSize")
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Set("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons, kBorderIcons, kDefaultBorderIcons)
      .Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, kFormBorderStyle, bsSizeable)
      .Reserved("BorderWidth")
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Integer("ClientHeight", &TControl::ClientHeight, &TCustomForm::SetClientHeight)
      .NotStored()
      .Integer("ClientWidth", &TControl::ClientWidth, &TCustomForm::SetClientWidth)
      .NotStored()
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .Reserved("TransparentColor")
      .Reserved("TransparentColorValue")
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Reserved("UseDockManager")
      .Reserved("DefaultMonitor")
      .Reserved("DockSite")
      .Reserved("DoubleBuffered")
      .Reserved("DragKind")
      .Reserved("DragMode")
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Reserved("ParentFont")
      .Nested("Font", &TControl::Font)
      .Enum("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, kFormStyle, fsNormal)
      .Reserved("GlassFrame")
      .Reserved("HelpFile")
      .Nested("HorzScrollBar", &TScrollingWinControl::HorzScrollBar)
      .Reserved("Icon")
      .Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
      .With(PaddingEntry)
      .Component("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
      .Reserved("OldCreateOrder")
      .Reserved("ObjectMenuItem")
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Reserved("PopupMode")
      .Reserved("PopupParent")
      .Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, kPosition, poDesigned)
      .Reserved("PrintScale")
      .Reserved("Scaled")
      .Reserved("ScreenSnap")
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Reserved("SnapBuffer")
      .Reserved("StyleElements")
      .Nested("VertScrollBar", &TScrollingWinControl::VertScrollBar)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, false)
      .Enum("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState, kWindowState, wsNormal)
      .Reserved("WindowMenu")
      .Event("OnActivate", &TCustomForm::OnActivate)
      .Reserved("OnAfterMonitorDpiChanged")
      .Reserved("OnBeforeMonitorDpiChanged")
      .Reserved("OnCanResize")
      .Event("OnClick", &TControl::OnClick)
      .Event("OnClose", &TCustomForm::OnClose)
      .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
      .Reserved("OnConstrainedResize")
      .Reserved("OnContextPopup")
      .Event("OnCreate", &TCustomForm::OnCreate)
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDeactivate", &TCustomForm::OnDeactivate)
      .Event("OnDestroy", &TCustomForm::OnDestroy)
      .Reserved("OnDockDrop")
      .Reserved("OnDockOver")
      .Reserved("OnDragDrop")
      .Reserved("OnDragOver")
      .Reserved("OnEndDock")
      .Reserved("OnGetSiteInfo")
      .Reserved("OnHelp")
      .Event("OnHide", &TCustomForm::OnHide)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Reserved("OnMouseActivate")
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Reserved("OnMouseEnter")
      .Reserved("OnMouseLeave")
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnMouseWheel")
      .Reserved("OnMouseWheelDown")
      .Reserved("OnMouseWheelUp")
      .Event("OnPaint", &TCustomForm::OnPaint)
      .Event("OnResize", &TControl::OnResize)
      .Reserved("OnShortCut")
      .Event("OnShow", &TCustomForm::OnShow)
      .Reserved("OnStartDock")
      .Reserved("OnUnDock")
      .With(DesignSizeEntry)
      .Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight);

  // A frame's own description has a frame at its root.
  RegisterClass<TFrame, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Boolean("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll, true)
      .Reserved("AutoSize")
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Reserved("DockSite")
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Nested("HorzScrollBar", &TScrollingWinControl::HorzScrollBar)
      .With(PaddingEntry)
      .Reserved("ParentBackground")
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
      .Nested("VertScrollBar", &TScrollingWinControl::VertScrollBar)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Reserved("OnAlignInsertBefore")
      .Reserved("OnAlignPosition")
      .Reserved("OnCanResize")
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnConstrainedResize")
      .Reserved("OnContextPopup")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnMouseWheel")
      .Event("OnResize", &TControl::OnResize)
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .With(DesignSizeEntry);
}

// Registers the label and the three button classes. TBitBtn names TButton as its base, so TButton
// has to stay ahead of it. The defaults follow each class and shouldn't be evened out: TabStop is
// true for a button but false for a panel, a scroll box and a frame. In the TBitBtn list the
// condition on Kind comes on top of the default, so a button of a standard kind with a ModalResult
// of 1 doesn't store it, even though 1 differs from the default 0.
void RegisterStdControls() {
  // AutoSize comes before Caption, so a loaded label sizes itself to its text once loaded.
  RegisterClass<TLabel, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .Enum("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment, kAlignment, taLeftJustify)
      .With(AnchorsEntry)
      .Boolean("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize, true)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Component("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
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

  // Has TControl as its base and not TButton, so Cancel, Default, ModalResult, TabOrder, TabStop
  // and the focus and key events are absent, and a change to TButton's list doesn't reach it. The
  // entries for the picture, the grouping and the pressed state are reserved: they hold their
  // places without accessors, so their values don't reach the button. ParentBiDiMode stands after
  // PopupMenu here, while the other lists in this function that publish both have it before; keep
  // that place, since the written order follows the list.
  RegisterClass<TSpeedButton, TControl>()
      .With(ControlEntries)
      .Component("Action", &TControl::Action, &TControl::SetAction)
      .Reserved("AllowAllUp")
      .With(AnchorsEntry)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .With(ConstraintsEntry)
      .Reserved("GroupIndex")
      .Reserved("Down")
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Reserved("Glyph")
      .Reserved("ImageIndex")
      .Reserved("ImageName")
      .Reserved("Images")
      .Reserved("Layout")
      .Reserved("Margin")
      .Reserved("NumGlyphs")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Reserved("Spacing")
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp);

  // The places of the later lists' image, style and command-link entries are kept; they
  // are read and do nothing yet.
  RegisterClass<TButton, TControl>()
      .With(ControlEntries)
      .Component("Action", &TControl::Action, &TControl::SetAction)
      .With(AnchorsEntry)
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Reserved("CommandLinkHint")
      .With(ConstraintsEntry)
      .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
      .Reserved("DisabledImageIndex")
      .Reserved("DisabledImageName")
      .Reserved("DisabledImages")
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Reserved("DropDownMenu")
      .Reserved("ElevationRequired")
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Reserved("HotImageIndex")
      .Reserved("HotImageName")
      .Reserved("ImageAlignment")
      .Reserved("ImageIndex")
      .Reserved("ImageMargins")
      .Reserved("ImageName")
      .Reserved("Images")
      .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Reserved("PressedImageIndex")
      .Reserved("PressedImageName")
      .Reserved("SelectedImageIndex")
      .Reserved("SelectedImageName")
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Reserved("Style")
      .Reserved("StylusHotImageIndex")
      .Reserved("StylusHotImageName")
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Reserved("WordWrap")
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

  // A standard kind stores its caption only where it differs, and its Cancel, Default and
  // ModalResult never (Kind reads bkCustom once they differ); the picture entries keep their
  // places.
  RegisterClass<TBitBtn, TButton>()
      .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
      .StoredIf([](const TBitBtn& b) { return b.Kind() == bkCustom; })
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .StoredIf([](const TBitBtn& b) { return b.IsCustomCaption(); })
      .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
      .StoredIf([](const TBitBtn& b) { return b.Kind() == bkCustom; })
      .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0)
      .StoredIf([](const TBitBtn& b) { return b.Kind() == bkCustom; })
      .Reserved("Glyph")
      .Enum("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, kBitBtnKind, bkCustom)
      .Reserved("Layout")
      .Reserved("Margin")
      .Reserved("NumGlyphs")
      .Reserved("Spacing")
      .Reserved("Style");
}

}  // namespace

// Declared in namespace vcl, after the unnamed namespace has closed, so that it refers to the
// function defined in the timer's own source. Inside the unnamed namespace the same line would
// declare a separate function without a definition, and the program would not link.
void RegisterTimer();  // timer_class.cpp

// Fills the registry with all the toolkit's classes, and must have run before a description that
// uses them is read or written. Calling it again does nothing, so each user of the registry can
// call it first without asking whether another already has. The calls are explicit because their
// order matters: initialisers of globals spread over several sources would run in no guaranteed
// order between those sources. A new class goes into one of these functions, at a point after its
// base class.
void RegisterVclClasses() {
  // The flag lives as long as the program and is shared by all callers. It is a plain bool with no
  // lock, so the first call should finish before other threads use the registry.
  static bool done = false;
  if (done) return;
  // Set before the work starts, not after it. A call that comes back here during registration
  // returns at once and doesn't register the classes twice. It also means that if a registration
  // throws, a later call won't try again.
  done = true;
  RegisterGraphicsObjects();
  // Has to precede the control registrations that follow, which name TControl as their base, and
  // the timer's, which names TComponent.
  RegisterBaseClasses();
  RegisterExtControls();
  RegisterForms();
  RegisterStdControls();
  // From here on the calls are grouped by toolkit unit and, apart from the timer, go to functions
  // that take the Unit suffix. They run when the base classes and the common controls above are in
  // place, so their classes can build on TControl, TCustomPanel or TButton.
  RegisterStdCtrlsUnit();
  RegisterExtCtrlsUnit();
  RegisterDialogsUnit();
  RegisterExtDlgsUnit();
  RegisterAppEvntsUnit();
  RegisterImgListUnit();
  RegisterMenusUnit();
  RegisterActnListUnit();
  // The timer has no window, so its base is TComponent and not TControl. It therefore lists Left
  // and Top itself, each with default 0, and gets no Width, Height, Cursor or Hint.
  RegisterTimer();
  RegisterComCtrlsUnit();
  RegisterSpinUnit();
  RegisterGridsUnit();
  RegisterValEditUnit();
  RegisterCheckLstUnit();
}

}  // namespace vcl
