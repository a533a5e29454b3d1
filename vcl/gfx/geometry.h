#pragma once
// Integer geometry shared by the pixel layer. Rectangles are half-open: [left, right) x [top, bottom).
#include <algorithm>
#include <climits>
#include <cstdint>

namespace gfx {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Clamps a 64-bit coordinate into the int range; control arithmetic may wrap, pixels never do.
constexpr int clampToInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend bool operator==(const Rect&, const Rect&) = default;

  // A control's bounds as a rectangle; negative sizes give an empty one, nothing overflows.
  static constexpr Rect fromXYWH(long long x, long long y, long long w, long long h) {
    return Rect{clampToInt(x), clampToInt(y), clampToInt(x + std::max<long long>(w, 0)),
                clampToInt(y + std::max<long long>(h, 0))};
  }
  constexpr bool empty() const { return right <= left || bottom <= top; }
  constexpr long long width() const { return static_cast<long long>(right) - left; }
  constexpr long long height() const { return static_cast<long long>(bottom) - top; }
  // Saturates instead of overflowing for rectangles spanning the whole int range.
  constexpr long long area() const {
    if (empty()) return 0;
    long long w = width(), h = height();
    return w > LLONG_MAX / h ? LLONG_MAX : w * h;
  }
  constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr bool contains(const Rect& r) const {
    return r.empty() || (r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom);
  }
  constexpr bool intersects(const Rect& r) const {
    return !empty() && !r.empty() && r.left < right && left < r.right && r.top < bottom && top < r.bottom;
  }
  constexpr Rect intersected(const Rect& r) const {
    Rect o{std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom)};
    return o.empty() ? Rect{} : o;
  }
  constexpr Rect united(const Rect& r) const {
    if (empty()) return r;
    if (r.empty()) return *this;
    return Rect{std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom)};
  }
  constexpr Rect translated(long long dx, long long dy) const {
    return Rect{clampToInt(left + dx), clampToInt(top + dy), clampToInt(right + dx), clampToInt(bottom + dy)};
  }
  constexpr Rect inflated(int d) const {
    return Rect{clampToInt(static_cast<long long>(left) - d), clampToInt(static_cast<long long>(top) - d),
                clampToInt(static_cast<long long>(right) + d), clampToInt(static_cast<long long>(bottom) + d)};
  }
};

}  // namespace gfx
