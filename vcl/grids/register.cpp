// The classes of this unit's folder in the registry, in the order descriptions write their
// properties, with the stored defaults the writer compares with.
#include "vcl/grids.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// A name's position is its only tie to a bit: the list carries no numbers, while the grid tests
// Options with (o >> k) & 1. Counting from 0, goEditing is at 10 and so stands for 1 << 10 = 1024,
// and goThumbTracking at 14 for 16384. A name inserted or moved here without the same change to
// TGridOption would make stored option sets switch on the wrong behaviour.
const std::vector<std::string> kGridOptions = {
    "goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine",  "goRangeSelect",
    "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving",
    "goEditing",       "goTabs",          "goRowSelect", "goAlwaysShowEditor", "goThumbTracking"};

// Position ties each name to its TScrollStyle value here too, with ssBoth last at 3. SetScrollBars
// ignores values above ssBoth, so a name added after it would have no effect until that check is
// widened.
const std::vector<std::string> kGridScrollStyle = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};

// Both grids publish the same list; the sizes the grid defines itself come after it.
template <class G> void RegisterGrid() {
  // The chain's order is the written order, so an entry moved here moves in the descriptions as
  // well. ColCount and RowCount stand ahead of FixedCols and FixedRows, and the per-column and
  // per-row sizes come last, when the counts and default sizes are already given. Each StoredIf
  // qualifies the entry just before it, so the two must move together. A default given here has to
  // equal what a new grid starts with: a grid of 5 columns matches the stored 5, and a different
  // starting count would be lost on reading back.
  RegisterClass<G, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Reserved("BiDiMode")
      .Enum("BorderStyle", &TCustomGrid::BorderStyle, &TCustomGrid::SetBorderStyle, kBorderStyle, bsSingle)
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
      .Integer("ColCount", &TCustomGrid::ColCount, &TCustomGrid::SetColCount, 5)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Integer("DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth, 64)
      .Integer("DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TCustomGrid::SetDefaultRowHeight, 24)
      .Boolean("DefaultDrawing", &G::DefaultDrawing, &G::SetDefaultDrawing, true)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Reserved("FixedColor")
      .Integer("FixedCols", &TCustomGrid::FixedCols, &TCustomGrid::SetFixedCols, 1)
      .Integer("RowCount", &TCustomGrid::RowCount, &TCustomGrid::SetRowCount, 5)
      .Integer("FixedRows", &TCustomGrid::FixedRows, &TCustomGrid::SetFixedRows, 1)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Integer("GridLineWidth", &TCustomGrid::GridLineWidth, &TCustomGrid::SetGridLineWidth, 1)
      .Set("Options", &TCustomGrid::Options, &TCustomGrid::SetOptions, kGridOptions, kDefaultGridOptions)
      .Reserved("ParentBiDiMode")
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Enum("ScrollBars", &TCustomGrid::ScrollBars, &TCustomGrid::SetScrollBars, kGridScrollStyle, ssBoth)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnColumnMoved")
      .Reserved("OnContextPopup")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnDrawCell", &TCustomGrid::OnDrawCell)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Reserved("OnGetEditMask")
      .Event("OnGetEditText", &TCustomGrid::OnGetEditText)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnMouseWheelDown")
      .Reserved("OnMouseWheelUp")
      .Reserved("OnRowMoved")
      .Event("OnSelectCell", &TCustomGrid::OnSelectCell)
      .Event("OnSetEditText", &TCustomGrid::OnSetEditText)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .Event("OnTopLeftChanged", &TCustomGrid::OnTopLeftChanged)
      .Integers("ColWidths", &TCustomGrid::StoredColWidths, &TCustomGrid::ReadColWidths)
      .StoredIf([](const G& g) { return g.ColWidthsStored(); })
      .Integers("RowHeights", &TCustomGrid::StoredRowHeights, &TCustomGrid::ReadRowHeights)
      .StoredIf([](const G& g) { return g.RowHeightsStored(); });
}

}  // namespace

// Each call below instantiates the template separately, so a property added to the chain reaches
// both grid classes at once.
void RegisterGridsUnit() {
  // G matters only for DefaultDrawing and the two size conditions, which take a const G&; the
  // other accessors are named through base classes.
  RegisterGrid<TDrawGrid>();
  // The shared list has no entry for cell text, so a string grid's strings are not among the
  // properties registered here.
  RegisterGrid<TStringGrid>();
}

}  // namespace vcl
