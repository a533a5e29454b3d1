#pragma once
// Damage regions: the exact union of the rectangles added, coarsened once it holds too many.
// Every damage region of the toolkit grows through AddDamage, so the one rule that keeps them
// small lives here. Coarsening may make a region cover more pixels, never fewer: what is
// repainted or copied for it is then a superset, and the pixels shown stay the same.
#include <cstddef>

#include "vcl/gfx/region.h"

namespace gfx {

// When a damage region is coarsened: once it holds more than coarsenAbove rectangles it is
// merged down to at most coarsenTo.
struct DamageLimits {
  std::size_t coarsenAbove;
  std::size_t coarsenTo;
};

// A window's invalid region: added to on every invalidation of the window and tested with
// contains() before each add, so it is kept shorter than the regions below.
inline constexpr DamageLimits kInvalidLimits{48, 16};
// What a form painted and has not yet presented, and what a window was handed and has not
// yet copied to its screen: added to once per painted area, read once per frame.
inline constexpr DamageLimits kPresentLimits{64, 16};

inline void CoarsenDamage(Region& damage, DamageLimits limits) {
  if (damage.rects().size() > limits.coarsenAbove) damage.simplify(limits.coarsenTo);
}

inline void AddDamage(Region& damage, const Rect& r, DamageLimits limits) {
  damage.add(r);
  CoarsenDamage(damage, limits);
}

inline void AddDamage(Region& damage, const Region& r, DamageLimits limits) {
  damage.add(r);
  CoarsenDamage(damage, limits);
}

}  // namespace gfx
