#pragma once
// A from-scratch check of the values the layout and paint path keep incrementally: the
// children's extents behind each scroll range, which scroll bars show (and so each client
// size), the scroll positions' limits, the aligned and windowed child counts and the child
// list's bookkeeping, and the cache of shaped text lines. Tests and the soak run it after every step; an empty result means
// every kept value equals its recomputation.
#include <string>
#include <vector>

namespace vcl {

class TWinControl;

// Walks the control and every windowed control under it; one line per difference, naming
// the control, the value, what is kept and what the recomputation gives.
std::vector<std::string> CheckCaches(const TWinControl& root);

}  // namespace vcl
