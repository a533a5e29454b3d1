#pragma once
// Natural name order: runs of digits compare by their value, so "page2" comes before
// "page10"; letters compare without regard to case. Names equal under these rules fall back
// to plain byte order, so the order is total.
#include <string_view>

namespace view {

bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace view
