/*
 * Checks windowed controls depth first, each before its children, all adding to one list, so a
 * parent's differences precede its children's.
 */
#include "vcl/cachecheck.h"

#include "vcl/controls.h"

namespace vcl {

namespace {
void Walk(const TWinControl& c, std::vector<std::string>& out) {
  c.CheckCaches(out);
  c.ForEachChild([&](TControl* child) {
    if (child->IsWindowed()) Walk(*static_cast<const TWinControl*>(child), out);
  });
}
}  // namespace

std::vector<std::string> CheckCaches(const TWinControl& root) {
  std::vector<std::string> out;
  Walk(root, out);
  return out;
}

}  // namespace vcl
