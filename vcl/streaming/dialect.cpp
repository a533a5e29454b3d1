// Dropping the sibling toolkit's own entries from a description.
#include "vcl/streaming/dialect.h"

#include <algorithm>
#include <utility>

#include "vcl/base/text.h"

namespace vcl::dfm {

namespace {

// Entries by their first name: everything under them goes.
constexpr std::string_view kDialect[] = {
    "BorderSpacing",  "ChildSizing",      "LCLVersion",     "AnchorSideLeft", "AnchorSideTop",
    "AnchorSideRight", "AnchorSideBottom", "DesignLeft",    "DesignTop",      "HorizontalOffset",
    "VerticalOffset", "ShowInTaskBar",    "SessionProperties", "AllowDropFiles", "DesignTimePPI",
    "OnUTF8KeyPress", "OnSelectionChange"};
// Entries the sibling toolkit publishes on classes of the classic toolkit that do not have them
// there, by class and name (the root, whose class is the program's own, as "root").
constexpr std::pair<std::string_view, std::string_view> kDialectOfClass[] = {
    {"TCheckBox", "OnChange"},   {"TRadioButton", "OnChange"}, {"TGroupBox", "AutoSize"},
    {"TButton", "AutoSize"},     {"TBitBtn", "AutoSize"},      {"TBitBtn", "DefaultCaption"}, {"TBitBtn", "GlyphShowMode"},
    {"TRadioGroup", "AutoFill"}, {"TRadioGroup", "AutoSize"},  {"TTreeView", "Options"},
    {"TTreeView", "ScrollBars"}, {"root", "ParentShowHint"},
    {"TTreeView", "DefaultItemHeight"}, {"TTreeView", "OnSelectionChanged"}, {"TTreeView", "BackgroundColor"},
    {"TTreeView", "ExpandSignType"}, {"TTreeView", "SelectionColor"},
    {"TColorDialog", "Title"},   {"TFontDialog", "Title"},     {"TFindDialog", "Title"},
    {"TReplaceDialog", "Title"},
    // The sibling toolkit's date picker draws its own fields and says how in these.
    {"TDateTimePicker", "CenturyFrom"}, {"TDateTimePicker", "TrailingSeparator"},
    {"TDateTimePicker", "LeadingZeros"}, {"TDateTimePicker", "NullInputAllowed"},
    {"TDateTimePicker", "TimeFormat"}, {"TDateTimePicker", "TimeDisplay"},
    {"TDateTimePicker", "UseDefaultSeparators"}, {"TDateTimePicker", "HideDateTimeParts"},
    {"TDateTimePicker", "MonthNames"}, {"TDateTimePicker", "TextForNullDate"},
    {"TListView", "AutoSortIndicator"}, {"TListView", "LargeImagesWidth"}, {"TListView", "SmallImagesWidth"},
    {"TListView", "SortColumn"}, {"TListView", "SortDirection"}};

// The sibling toolkit's entries on both grids.
constexpr std::string_view kSiblingGridEntries[] = {
    "AutoFillColumns", "ExtendedSelect", "TitleStyle", "AutoAdvance", "AutoEdit", "MouseWheelOption",
    "RangeSelectMode", "Cells", "Columns", "OnSelection", "OnEditingDone", "OnSelectEditor", "Flat",
    "AlternateColor", "FocusColor", "FocusRectVisual", "GridLineColor", "GridLineStyle", "HeaderHotZones",
    "HeaderPushZones", "SelectedColor", "TitleFont", "TitleImageList", "UseXORFeatures", "FixedGridLineColor",
    "FixedHotColor", "OnPrepareCanvas", "OnHeaderClick", "OnHeaderSized", "OnValidateEntry", "OnCompareCells",
    "OnGetCellHint", "OnCheckboxToggled", "OnColRowMoved", "OnButtonClick", "OnAfterSelection", "OnBeforeSelection", "OnResize"};

// Values only the sibling toolkit has: set members and identifiers. A member with no
// replacement leaves its set; an identifier with none takes its property out (so the
// property keeps its default); the others become the classic value nearest in meaning.
constexpr std::pair<std::string_view, std::string_view> kDialectValues[] = {
    // Open and save dialogs' options.
    {"ofViewDetail", ""}, {"ofAutoPreview", ""},
    // Grid options.
    {"goSmoothScroll", ""}, {"goDblClickAutoSize", ""}, {"goHeaderHotTracking", ""}, {"goHeaderPushedLook", ""},
    {"goSelectionActive", ""}, {"goFixedColSizing", ""}, {"goDontScrollPartCell", ""}, {"goCellHints", ""},
    {"goTruncCellHints", ""}, {"goCellEllipsis", ""}, {"goRowHighlight", ""}, {"goRelaxedRowSelect", ""},
    {"goFixedRowNumbering", ""}, {"goScrollKeepVisible", ""}, {"goAutoAddRows", ""},
    // Find and replace options.
    {"frEntireScope", ""}, {"frHideEntireScope", ""}, {"frPromptOnReplace", ""}, {"frHidePromptOnReplace", ""},
    // Scroll bars shown only when needed: the classic ones are always there.
    {"ssAutoBoth", "ssBoth"}, {"ssAutoHorizontal", "ssHorizontal"}, {"ssAutoVertical", "ssVertical"},
    // The form's colour, which the classic look paints in the face colour.
    {"clForm", "clBtnFace"},
    {"poWorkAreaCenter", "poScreenCenter"},
    {"fsSplash", "fsStayOnTop"}, {"fsSystemStayOnTop", "fsStayOnTop"},
    {"tbsButtonDrop", "tbsDropDown"}, {"tbsWholeDropDown", "tbsDropDown"}};

const std::pair<std::string_view, std::string_view>* DialectValue(std::string_view ident) {
  for (const auto& v : kDialectValues)
    if (base::sameText(v.first, ident)) return &v;
  return nullptr;
}

void Note(std::map<std::string, int>* dropped, const std::pair<std::string_view, std::string_view>& v) {
  if (dropped) ++(*dropped)[v.second.empty() ? std::string(v.first) : std::string(v.first) + " as " + std::string(v.second)];
}

// Maps or drops the dialect's values in a property's value; false when the property goes.
bool MapValue(Value& value, std::map<std::string, int>* dropped) {
  if (value.type == ValueType::Ident) {
    const auto* v = DialectValue(value.text);
    if (!v) return true;
    Note(dropped, *v);
    if (v->second.empty()) return false;
    value.text = std::string(v->second);
  } else if (value.type == ValueType::Set) {
    std::vector<std::string> kept;
    for (std::string& m : value.set) {
      const auto* v = DialectValue(m);
      if (v) Note(dropped, *v);
      if (!v) kept.push_back(std::move(m));
      else if (!v->second.empty()) kept.emplace_back(v->second);
    }
    value.set = std::move(kept);
  }
  return true;
}

void MapValues(std::vector<Property>& props, std::map<std::string, int>* dropped, int depth) {
  std::erase_if(props, [&](Property& p) { return !MapValue(p.value, dropped); });
  if (depth >= kMaxDepth) return;
  for (Property& p : props)
    if (p.value.type == ValueType::Collection)
      for (CollectionItem& item : p.value.items) MapValues(item.properties, dropped, depth + 1);
}

bool IsDialectOfClass(std::string_view className, std::string_view name, int depth) {
  const std::string_view first = name.substr(0, name.find('.'));
  for (const auto& [cls, prop] : kDialectOfClass)
    if (base::sameText(first, prop) && (base::sameText(cls, className) || (depth == 1 && cls == "root"))) return true;
  if (base::sameText(className, "TStringGrid") || base::sameText(className, "TDrawGrid"))
    for (std::string_view e : kSiblingGridEntries)
      if (base::sameText(first, e)) return true;
  return false;
}

// Single nested entries of classes the classic toolkit has too.
// Font.Quality: how the sibling toolkit asks for glyphs to be smoothed; text here is always
// drawn the same way.
constexpr std::string_view kDialectNested[] = {"HorzScrollBar.Page", "VertScrollBar.Page", "Font.Quality"};

std::size_t DropAt(Object& o, std::map<std::string, int>* dropped, int depth) {
  std::size_t n = 0;
  std::erase_if(o.properties, [&](const Property& p) {
    if (!IsSiblingDialect(p.name, depth) && !IsDialectOfClass(o.className, p.name, depth)) return false;
    if (dropped) ++(*dropped)[p.name.substr(0, p.name.find('.'))];
    ++n;
    return true;
  });
  MapValues(o.properties, dropped, depth);
  if (depth < kMaxDepth)
    for (Object& c : o.children) n += DropAt(c, dropped, depth + 1);
  return n;
}

}  // namespace

bool IsSiblingDialect(std::string_view name, int depth) {
  // Each part of a dotted name: a sub-component's entries (EditLabel.AnchorSideTop.Control)
  // go as the component's own do.
  for (std::string_view rest = name;;) {
    const std::size_t dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    for (std::string_view d : kDialect)
      if (base::sameText(part, d)) return true;
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  for (std::string_view d : kDialectNested)
    if (base::sameText(name, d)) return true;
  // The client size of every container; only a form's is the classic toolkit's.
  return depth > 1 && (base::sameText(name, "ClientWidth") || base::sameText(name, "ClientHeight"));
}

std::size_t DropSiblingDialect(Object& root, std::map<std::string, int>* dropped) { return DropAt(root, dropped, 1); }

bool IsSiblingFormFile(std::string_view path) {
  return path.size() >= 4 && base::sameText(path.substr(path.size() - 4), ".lfm");
}

}  // namespace vcl::dfm
