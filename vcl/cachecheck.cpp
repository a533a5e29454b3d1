#include "vcl/cachecheck.h"

#include "vcl/controls.h"
#include "vcl/gfx/text/cache.h"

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
  // The shaped lines the controls' text came from, against shaping them again.
  for (std::string& line : gfx::text::checkLineCache()) out.push_back(std::move(line));
  return out;
}

}  // namespace vcl
