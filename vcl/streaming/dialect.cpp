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
    {"TTreeView", "ScrollBars"}, {"TStringGrid", "Columns"},   {"root", "ParentShowHint"}};

bool IsDialectOfClass(std::string_view className, std::string_view name, int depth) {
  const std::string_view first = name.substr(0, name.find('.'));
  for (const auto& [cls, prop] : kDialectOfClass)
    if (base::sameText(first, prop) && (base::sameText(cls, className) || (depth == 1 && cls == "root"))) return true;
  return false;
}

// Single nested entries of classes the classic toolkit has too.
constexpr std::string_view kDialectNested[] = {"HorzScrollBar.Page", "VertScrollBar.Page"};

// Members the sibling toolkit adds to the file dialogs' Options set.
constexpr std::string_view kDialectDialogOptions[] = {"ofViewDetail", "ofAutoPreview"};

std::size_t DropDialogOptions(Object& o, std::map<std::string, int>* dropped) {
  const std::string_view cls = o.className;
  if (cls.size() < 6 || !base::sameText(cls.substr(cls.size() - 6), "Dialog")) return 0;
  std::size_t n = 0;
  for (Property& p : o.properties) {
    if (!base::sameText(p.name, "Options") || p.value.type != ValueType::Set) continue;
    std::erase_if(p.value.set, [&](const std::string& m) {
      for (std::string_view d : kDialectDialogOptions)
        if (base::sameText(m, d)) {
          if (dropped) ++(*dropped)[m];
          ++n;
          return true;
        }
      return false;
    });
  }
  return n;
}

std::size_t DropAt(Object& o, std::map<std::string, int>* dropped, int depth) {
  std::size_t n = DropDialogOptions(o, dropped);
  std::erase_if(o.properties, [&](const Property& p) {
    if (!IsSiblingDialect(p.name, depth) && !IsDialectOfClass(o.className, p.name, depth)) return false;
    if (dropped) ++(*dropped)[p.name.substr(0, p.name.find('.'))];
    ++n;
    return true;
  });
  if (depth < kMaxDepth)
    for (Object& c : o.children) n += DropAt(c, dropped, depth + 1);
  return n;
}

}  // namespace

bool IsSiblingDialect(std::string_view name, int depth) {
  const std::string_view first = name.substr(0, name.find('.'));
  for (std::string_view d : kDialect)
    if (base::sameText(first, d)) return true;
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
