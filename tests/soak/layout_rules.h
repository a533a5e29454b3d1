#pragma once
// Where the component's layouts put thumbnails, restated for the tests: rows from 10, 10
// apart, in 32-bit two's complement like the component's own Integer arithmetic.
#include <cstdint>
#include <vector>

#include "vcl/graphics.h"

namespace soak_rules {

// A value computed in 64 bits, taken modulo 2^32.
constexpr int Wrap(long long v) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }

// Verticale, for a strip ClientWidth that stays the same during the walk: a new row when the
// row holds a thumbnail and ClientWidth <= x + L; x from 10 whatever the sideways scroll.
inline std::vector<vcl::TPoint> VerticalPlaces(int n, long long L, long long A, long long clientWidth, long long vpos) {
  std::vector<vcl::TPoint> out;
  int x = 10, y = Wrap(10 - vpos);
  bool row = false;
  for (int i = 0; i < n; ++i) {
    if (row && clientWidth <= Wrap(x + L)) {
      x = 10;
      y = Wrap(y + A + 10);
      row = false;
    }
    out.push_back({x, y});
    row = true;
    x = Wrap(x + L + 10);
  }
  return out;
}

// Orizzontale: one row at 10 from the top, from 10 less the sideways scroll position.
inline std::vector<vcl::TPoint> HorizontalPlaces(int n, long long L, long long hpos) {
  std::vector<vcl::TPoint> out;
  int x = Wrap(10 - hpos);
  for (int i = 0; i < n; ++i) {
    out.push_back({x, 10});
    x = Wrap(x + L + 10);
  }
  return out;
}

}  // namespace soak_rules
