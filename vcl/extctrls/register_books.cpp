// The notebook, its pages and the control bar in the registry, in the order descriptions
// write their properties. A notebook's pages are its children in the description; Pages
// (their captions) is not stored. A page is placed by its notebook: its Left and Top are
// written, its size and visibility are not.
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// BevelKind defaults to bkTile, the second name, so a bar set to bkNone writes that value.
const std::vector<std::string> kBevelKind = {"bkNone", "bkTile", "bkSoft", "bkFlat"};
// These names are for a Set entry, where several can hold at once. The default in
// RegisterControlBar, 0x0F, has its four low bits set, one for each name here, so a bar with all
// four edges writes nothing and one that lacks an edge writes the set.
const std::vector<std::string> kBevelEdges = {"beLeft", "beTop", "beRight", "beBottom"};
const std::vector<std::string> kDrawingStyle = {"dsNormal", "dsGradient"};

// An accessor may be a free function taking the object instead of a member pointer. This one
// passes on the string that ActivePage returns by value, while the setter of the same entry is the
// member SetActivePage.
std::string NotebookActivePage(const TNotebook& n) { return n.ActivePage(); }

// Width and Height keep their accessors and are marked NotStored, whereas TabOrder and Visible are
// Reserved and have none: which page shows follows from the notebook's PageIndex, not from a value
// of the page. Caption matters beyond display, because the notebook's Pages lists it and
// ActivePage is matched against it. It is given no default and no StoredIf here.
void RegisterPage() {
  RegisterClass<TPage, TControl>()
      .Integer("Width", &TControl::Width, &TControl::SetWidth).NotStored()
      .Integer("Height", &TControl::Height, &TControl::SetHeight).NotStored()
      .With(ControlEntries)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Reserved("TabOrder")
      .Reserved("Visible")
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnResize", &TControl::OnResize);
}

// PageIndex is stored and ActivePage is not, because both tell which page is active and the
// caption may not be unique. With pages 'A', 'B', 'A' and the third one active, PageIndex is 2,
// while setting ActivePage to 'A' would show the first page. The default index is 0, so a notebook
// on its first page writes no PageIndex. ParentColor defaults to true here, unlike in the control
// bar's list below.
void RegisterNotebook() {
  RegisterClass<TNotebook, TControl>()
      .With(ControlEntries)
      .String("ActivePage", &NotebookActivePage, &TNotebook::SetActivePage).NotStored()
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Reserved("AutoSize")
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
      .Integer("PageIndex", &TNotebook::PageIndex, &TNotebook::SetPageIndex, 0)
      .Reserved("Pages")
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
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
      .Event("OnPageChanged", &TNotebook::OnPageChanged)
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .With(DesignSizeEntry);
}

// Reserved entries carry a name and no accessors. When the toolkit gains one of these properties,
// its entry belongs in the same place, since the order of the list is the order of writing. Of the
// band events, OnBandMove is the one with a handler behind it. The two bevels have different
// defaults, raised inside and lowered outside, so a bar with both lowered writes BevelInner alone.
// RowSize is left out at 26 and written at 30.
void RegisterControlBar() {
  RegisterClass<TControlBar, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Reserved("AutoDock")
      .Boolean("AutoDrag", &TControlBar::AutoDrag, &TControlBar::SetAutoDrag, true)
      .Boolean("AutoSize", &TControlBar::AutoSize, &TControlBar::SetAutoSize, false)
      .Set("BevelEdges", &TControlBar::BevelEdges, &TControlBar::SetBevelEdges, kBevelEdges, 0x0F)
      .Enum("BevelInner", &TControlBar::BevelInner, &TControlBar::SetBevelInner, kBevel, bvRaised)
      .Enum("BevelOuter", &TControlBar::BevelOuter, &TControlBar::SetBevelOuter, kBevel, bvLowered)
      .Enum("BevelKind", &TControlBar::BevelKind, &TControlBar::SetBevelKind, kBevelKind, bkTile)
      .Reserved("BevelWidth")
      .Reserved("BiDiMode")
      .Reserved("BorderWidth")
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
      .Enum("DrawingStyle", &TControlBar::DrawingStyle, &TControlBar::SetDrawingStyle, kDrawingStyle, dsNormal)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Reserved("GradientDirection")
      .Reserved("GradientEndColor")
      .Reserved("GradientStartColor")
      .Reserved("ParentBackground")
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Nested("Picture", &TControlBar::Picture)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Integer("RowSize", &TControlBar::RowSize, &TControlBar::SetRowSize, 26)
      .Boolean("RowSnap", &TControlBar::RowSnap, &TControlBar::SetRowSnap, true)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Reserved("OnBandDrag")
      .Reserved("OnBandInfo")
      .Event("OnBandMove", &TControlBar::OnBandMove)
      .Reserved("OnBandPaint")
      .Reserved("OnBeginBandMove")
      .Reserved("OnCanResize")
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnConstrainedResize")
      .Reserved("OnContextPopup")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Reserved("OnDockDrop")
      .Reserved("OnDockOver")
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Reserved("OnEndBandMove")
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Reserved("OnGetSiteInfo")
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnPaint")
      .Event("OnResize", &TControl::OnResize)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .Reserved("OnUnDock")
      .With(DesignSizeEntry);
}

}  // namespace

// Called from RegisterExtCtrlsUnit, which declares it by hand, so its name and signature have to
// match there. It stands outside the unnamed namespace to be visible to that file.
void RegisterExtCtrlsBooks() {
  // Pages need a registration of their own: they stand in a description as child objects of the
  // notebook, not as one of its properties.
  RegisterPage();
  RegisterNotebook();
  RegisterControlBar();
}

}  // namespace vcl
