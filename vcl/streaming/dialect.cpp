// Dropping the sibling toolkit's own entries from a description.
#include "vcl/streaming/dialect.h"

#include <algorithm>
#include <span>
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
    {"TButton", "AutoSize"},     {"TBitBtn", "AutoSize"},      {"TBitBtn", "DefaultCaption"},
    {"TRadioGroup", "AutoFill"}, {"TRadioGroup", "AutoSize"},  {"TTreeView", "Options"},
    {"TTreeView", "ScrollBars"}, {"root", "ParentShowHint"},
    {"TTreeView", "DefaultItemHeight"}, {"TTreeView", "OnSelectionChanged"}, {"TTreeView", "BackgroundColor"},
    {"TTreeView", "ExpandSignType"}, {"TTreeView", "SelectionColor"}};

// The sibling toolkit's entries on both grids.
constexpr std::string_view kSiblingGridEntries[] = {
    "AutoFillColumns", "ExtendedSelect", "TitleStyle", "AutoAdvance", "AutoEdit", "MouseWheelOption",
    "RangeSelectMode", "Cells", "Columns", "OnSelection", "OnEditingDone", "OnSelectEditor", "Flat",
    "AlternateColor", "FocusColor", "FocusRectVisual", "GridLineColor", "GridLineStyle", "HeaderHotZones",
    "HeaderPushZones", "SelectedColor", "TitleFont", "TitleImageList", "UseXORFeatures", "FixedGridLineColor",
    "FixedHotColor", "OnPrepareCanvas", "OnHeaderClick", "OnHeaderSized", "OnValidateEntry", "OnCompareCells",
    "OnGetCellHint", "OnCheckboxToggled", "OnColRowMoved", "OnButtonClick", "OnAfterSelection", "OnBeforeSelection", "OnResize"};

// Set members the sibling toolkit adds to a set the classic class has: dropped from the set,
// which keeps the members both know.
constexpr std::string_view kSiblingGridOptions[] = {
    "goSmoothScroll", "goHeaderPushedLook", "goHeaderHotTracking", "goDblClickAutoSize", "goCellHints",
    "goTruncCellHints", "goRowHighlight", "goFixedColSizing", "goDontScrollPartCell", "goCellEllipsis",
    "goFixedRowNumbering", "goRelaxedRowSelect", "goSelectionActive", "goScrollKeepVisible", "goAutoAddRows"};
struct DialectMembers {
  std::string_view cls, prop;
  std::span<const std::string_view> members;
};
constexpr DialectMembers kDialectMembers[] = {{"TStringGrid", "Options", kSiblingGridOptions},
                                              {"TDrawGrid", "Options", kSiblingGridOptions}};

void DropMembers(const std::string& cls, Property& p, std::map<std::string, int>* dropped) {
  for (const DialectMembers& d : kDialectMembers) {
    if (!base::sameText(cls, d.cls) || !base::sameText(p.name, d.prop)) continue;
    std::erase_if(p.value.set, [&](const std::string& m) {
      const bool drop = std::any_of(d.members.begin(), d.members.end(), [&](std::string_view x) { return m == x; });
      if (drop && dropped) ++(*dropped)[p.name + "." + m];
      return drop;
    });
  }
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
constexpr std::string_view kDialectNested[] = {"HorzScrollBar.Page", "VertScrollBar.Page"};

std::size_t DropAt(Object& o, std::map<std::string, int>* dropped, int depth) {
  std::size_t n = 0;
  std::erase_if(o.properties, [&](const Property& p) {
    if (!IsSiblingDialect(p.name, depth) && !IsDialectOfClass(o.className, p.name, depth)) return false;
    if (dropped) ++(*dropped)[p.name.substr(0, p.name.find('.'))];
    ++n;
    return true;
  });
  for (Property& p : o.properties) DropMembers(o.className, p, dropped);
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
