// TValueListEditor in the registry, its published list in the order descriptions write it,
// and its accessible description.
#include "vcl/access/description.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"
#include "vcl/valedit.h"

namespace vcl {

using namespace reg;

namespace {
// Describes the value list editor to the streaming registry and to accessibility clients. The
// tables of option names turn enumerators and bit masks into the identifiers used in descriptions,
// and the registration chain pairs each supported property or event with its accessors or field,
// with a default or a storing condition where one applies. Separately, the accessible description
// builds on the grid's own and replaces its text with the value found through the current row's
// key.
const std::vector<std::string> kGridOptionNames = {
    "goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine",  "goRangeSelect",
    "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving",
    "goEditing",       "goTabs",          "goRowSelect", "goAlwaysShowEditor", "goThumbTracking"};
// Used for a plain enumeration, so the position of a name is the enumerator's value itself, not a
// bit number as in the option tables around it.
const std::vector<std::string> kScrollStyleNames = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
// Name k belongs to bit k of TDisplayOptions, so the order must follow TDisplayOption. The default
// mask is 7, all three names; a mask of 5 has bits 0 and 2 set and stands for doColumnTitles and
// doKeyColFixed.
const std::vector<std::string> kDisplayOptionNames = {"doColumnTitles", "doAutoColResize", "doKeyColFixed"};
// Same bit order as TKeyOption: a mask of 6 means keyAdd and keyDelete. SetKeyOptions keeps only
// the low four bits (v & 0xF), so a fifth option needs a wider mask there as well as a name here.
const std::vector<std::string> kKeyOptionNames = {"keyEdit", "keyAdd", "keyDelete", "keyUnique"};
// The default given for Options below. It sets eight of the fifteen named grid options; range
// selection, row sizing, row and column moving, tabs, row selection and goDrawFocusSelected stay
// out.
constexpr TGridOptions kValEditOptions = (1u << goFixedVertLine) | (1u << goFixedHorzLine) | (1u << goVertLine) |
                                         (1u << goHorzLine) | (1u << goColSizing) | (1u << goEditing) |
                                         (1u << goAlwaysShowEditor) | (1u << goThumbTracking);
using V = TValueListEditor;
}  // namespace

// Most accessors come from the base classes and are named through them. V is used for what
// TValueListEditor declares itself and for DefaultDrawing, which its using declarations make
// public.
void RegisterValEditUnit() {
  // The order of the chain matters: StoredIf qualifies the entry just before it, so Color and
  // OwnColor, for example, must stay adjacent when entries are added or moved. Reserved entries
  // carry a name but no accessor. Defaults repeat the initial values in the class, such as 8 for
  // DropDownRows and 0 for KeyOptions, so change both places together.
  RegisterClass<V, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Reserved("BiDiMode")
      .Enum("BorderStyle", &TCustomGrid::BorderStyle, &TCustomGrid::SetBorderStyle, kBorderStyle, bsSingle)
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Integer("DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth, 150)
      .Boolean("DefaultDrawing", &V::DefaultDrawing, &V::SetDefaultDrawing, true)
      .Integer("DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TCustomGrid::SetDefaultRowHeight, 18)
      .Set("DisplayOptions", &V::DisplayOptions, &V::SetDisplayOptions, kDisplayOptionNames, kDefaultDisplayOptions)
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Integer("DropDownRows", &V::DropDownRows, &V::SetDropDownRows, 8)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Reserved("FixedColor")
      .Integer("FixedCols", &TCustomGrid::FixedCols, &TCustomGrid::SetFixedCols, 0)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Integer("GridLineWidth", &TCustomGrid::GridLineWidth, &TCustomGrid::SetGridLineWidth, 1)
      .Set("KeyOptions", &V::KeyOptions, &V::SetKeyOptions, kKeyOptionNames, 0)
      .Set("Options", &TCustomGrid::Options, &TCustomGrid::SetOptions, kGridOptionNames, kValEditOptions)
      .Reserved("ParentBiDiMode")
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Enum("ScrollBars", &TCustomGrid::ScrollBars, &TCustomGrid::SetScrollBars, kScrollStyleNames, ssBoth)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Strings("Strings", &V::Strings)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Strings("TitleCaptions", &V::TitleCaptions)
      .Reserved("Touch")
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnContextPopup")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnDrawCell", &TCustomGrid::OnDrawCell)
      .Reserved("OnEditButtonClick")
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Reserved("OnGesture")
      .Reserved("OnGetEditMask")
      .Event("OnGetEditText", &TCustomGrid::OnGetEditText)
      .Reserved("OnGetPickList")
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Reserved("OnMouseActivate")
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Reserved("OnMouseEnter")
      .Reserved("OnMouseLeave")
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnMouseWheelDown")
      .Reserved("OnMouseWheelUp")
      .Event("OnSelectCell", &TCustomGrid::OnSelectCell)
      .Event("OnSetEditText", &TCustomGrid::OnSetEditText)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .Event("OnStringsChange", &V::OnStringsChange)
      .Event("OnStringsChanging", &V::OnStringsChanging)
      .Event("OnTopLeftChanged", &TCustomGrid::OnTopLeftChanged)
      .Reserved("OnValidate")
      .Integers("ColWidths", &TCustomGrid::StoredColWidths, &TCustomGrid::ReadColWidths)
      .StoredIf([](const V& g) { return g.ColWidthsStored(); })
      .Integers("RowHeights", &TCustomGrid::StoredRowHeights, &TCustomGrid::ReadRowHeights)
      .StoredIf([](const V& g) { return g.RowHeightsStored(); });
}

// A table whose text is the current row's value.
void TValueListEditor::DescribeAccessible(access::Description& d) const {
  // The base runs first so that the text assigned below replaces whatever it put there, while the
  // rest of its description is kept.
  TCustomGrid::DescribeAccessible(d);
  // Values takes a key rather than a row, so the current row is first turned into its key. The
  // title row has none.
  const std::string key = Keys(Row());
  d.text = access::Text{Values(key), -1, 0, 0, {}, {}, {}};
}

}  // namespace vcl
