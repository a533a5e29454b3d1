#pragma once
// An exact set of pixels held as disjoint rectangles. Used for clipping (must be exact)
// and for damage (callers may coarsen it with simplify()).
// Rects added where they do not extend the stored bands cheaply are queued and merged in one
// batch on the next read, so const reads may reorganise the storage: not for concurrent use.
#include <cstddef>
#include <vector>

#include "vcl/gfx/geometry.h"

namespace gfx {

class Region {
 public:
  Region() = default;
  explicit Region(const Rect& r);

  bool empty() const { return rects_.empty() && pending_.empty(); }
  void clear() {
    rects_.clear();
    pending_.clear();
    bounds_ = Rect{};
  }
  const std::vector<Rect>& rects() const {
    flush();
    return rects_;
  }
  Rect bounds() const;
  long long area() const;

  void add(const Rect& r);              // union
  void add(const Region& r);
  void subtract(const Rect& r);
  void subtract(const Region& r);
  void intersect(const Rect& r);
  void intersect(const Region& r);
  void translate(int dx, int dy);
  // Every coordinate times factor (at least 1): the region at a whole-number device scale.
  Region scaled(int factor) const;
  bool intersects(const Rect& r) const;
  bool contains(const Rect& r) const;   // every pixel of r is in the region
  bool contains(Point p) const;

  // Coarsens a damage region that has grown to more than maxRects rectangles: it may then
  // cover more pixels than before, never fewer.
  void simplify(std::size_t maxRects = 32);

  friend bool operator==(const Region& a, const Region& b);  // same pixel set

 private:
  enum class Op { Union, Intersect, Subtract };
  void spliceOp(const Rect& r, Op op);
  void insertInBand(std::size_t bandStart, const Rect& r);
  void coalesceBand(std::size_t bandStart);
  void recomputeBounds();
  void flush() const {
    if (!pending_.empty()) mergePending();
  }
  void mergePending() const;

  // Pairwise disjoint, none empty, in canonical bands: sorted by top then left; rects of a band
  // share top and bottom and neither overlap nor touch; bands do not overlap, and two bands that
  // touch vertically differ in their columns. The form is unique, so equality is a plain compare.
  mutable std::vector<Rect> rects_;
  mutable std::vector<Rect> pending_;  // added, not yet merged into rects_; none empty
  Rect bounds_{};                      // of rects_ and pending_ together
};

}  // namespace gfx
