// The AT-SPI numbers of the toolkit's roles and states.
#include <iterator>

#include "vcl/access/atspi/message.h"

namespace vcl::access::atspi {

std::uint32_t RoleNumber(Role r) {
  // In the order of the Role enumeration.
  static const std::uint32_t numbers[] = {
      67 /*Unknown*/,   75 /*Application*/, 23 /*Frame*/,       16 /*Dialog*/,      39 /*Panel*/,
      20 /*Filler*/,    49 /*ScrollPane*/,  48 /*ScrollBar*/,   29 /*Label*/,       43 /*PushButton*/,
      62 /*Toggle*/,    7 /*CheckBox*/,     44 /*RadioButton*/, 61 /*Text*/,        31 /*List*/,
      32 /*ListItem*/,  38 /*PageTabList*/, 37 /*PageTab*/,     34 /*MenuBar*/,     33 /*Menu*/,
      35 /*MenuItem*/,  63 /*ToolBar*/,     54 /*StatusBar*/,   27 /*Image*/,       18 /*Drawing*/,
      50 /*Separator*/, 50 /*Splitter*/,    42 /*ProgressBar*/, 51 /*Slider*/,      52 /*SpinButton*/,
      65 /*Tree*/,      91 /*TreeItem*/,    55 /*Table*/,       56 /*TableCell*/,   99 /*Grouping*/,
      6 /*Canvas*/,     69 /*Window*/,      71 /*Header*/,      57 /*ColumnHeader*/};
  const auto i = static_cast<std::size_t>(r);
  return i < std::size(numbers) ? numbers[i] : 67;
}

namespace {
struct StateInfo {
  std::uint32_t number;
  const char* name;
};
// In the order of the State enumeration.
const StateInfo kStates[] = {
    {8, "enabled"},       {24, "sensitive"},    {30, "visible"},     {25, "showing"},    {11, "focusable"},
    {12, "focused"},      {1, "active"},        {41, "checkable"},   {4, "checked"},     {32, "indeterminate"},
    {20, "pressed"},      {22, "selectable"},   {23, "selected"},    {7, "editable"},    {43, "read-only"},
    {9, "expandable"},    {10, "expanded"},     {26, "single-line"}, {17, "multi-line"}, {39, "is-default"},
    {14, "horizontal"},   {29, "vertical"},     {21, "resizable"},   {16, "modal"}};
static_assert(std::size(kStates) == static_cast<std::size_t>(State::Count_));
}  // namespace

std::uint32_t StateNumber(State s) { return kStates[static_cast<std::size_t>(s)].number; }
const char* StateEventName(State s) { return kStates[static_cast<std::size_t>(s)].name; }

}  // namespace vcl::access::atspi
