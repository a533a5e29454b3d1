#include "vcl/gfx/stretch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "vcl/gfx/painter.h"

namespace gfx {
namespace {

// One axis: source length S onto device length D. Output pixel o covers the source interval
// [o*S/D, (o+1)*S/D); measured in 1/D of a source pixel, that is [o*S, (o+1)*S), and source
// pixel i is [i*D, (i+1)*D).
struct Axis {
  long long S, D;
  bool reduce() const { return D < S; }
  struct Span {
    long long first = 0, count = 1;
  };
  Span span(long long o) const {
    if (!reduce()) return {std::min(S - 1, ((2 * o + 1) * S) / (2 * D)), 1};  // the pixel under the centre
    const long long a = o * S, b = (o + 1) * S;
    const long long first = a / D, last = (b - 1) / D;
    return {first, last - first + 1};
  }
  // How much of output pixel o source pixel i covers; the weights of a span add up to total().
  std::uint64_t weight(long long o, long long i) const {
    if (!reduce()) return 1;
    const long long a = o * S, b = (o + 1) * S;
    return static_cast<std::uint64_t>(std::min((i + 1) * D, b) - std::max(i * D, a));
  }
  std::uint64_t total() const { return reduce() ? static_cast<std::uint64_t>(S) : 1; }
};

std::uint32_t Channel(Color c, int shift) { return (c >> shift) & 0xFF; }

Color Blend(Color under, Color over, std::uint32_t a) {
  Color out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t v = (Channel(over, shift) * a + Channel(under, shift) * (255 - a) + 127) / 255;
    out |= v << shift;
  }
  return out;
}

// The device pixel (ox, oy) of the stretched picture.
struct Sampler {
  const Image& img;
  Axis ax, ay;
  // Returns false for a fully transparent result (nothing to draw).
  bool sample(long long ox, const Axis::Span& sx, long long oy, const Axis::Span& sy, Color& out,
              std::uint32_t& alpha) const {
    if (sx.count == 1 && sy.count == 1) {  // one source pixel: itself (always so when enlarging)
      const Color c = img.pixel(static_cast<int>(sx.first), static_cast<int>(sy.first));
      alpha = img.alpha ? Channel(c, 24) : 255;
      out = c | 0xFF000000u;
      return alpha != 0;
    }
    std::uint64_t sum[3] = {0, 0, 0}, sumA = 0;
    for (long long j = sy.first; j < sy.first + sy.count; ++j) {
      const std::uint64_t wy = ay.weight(oy, j);
      const Color* row = img.pixels.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(img.width);
      for (long long i = sx.first; i < sx.first + sx.count; ++i) {
        const std::uint64_t w = wy * ax.weight(ox, i);
        const Color c = row[i];
        const std::uint64_t wa = img.alpha ? w * Channel(c, 24) : w * 255;
        for (int k = 0; k < 3; ++k) sum[k] += wa * Channel(c, 8 * k);
        sumA += wa;
      }
    }
    if (sumA == 0) return false;
    out = 0xFF000000u;
    for (int k = 0; k < 3; ++k) out |= static_cast<Color>((sum[k] + sumA / 2) / sumA) << (8 * k);
    const std::uint64_t total = ax.total() * ay.total() * 255;
    alpha = static_cast<std::uint32_t>((sumA * 255 + total / 2) / total);
    return true;
  }
};

}  // namespace

void drawImageStretched(Painter& painter, const Image& img, const Rect& dest) {
  if (img.width <= 0 || img.height <= 0 || dest.empty() ||
      img.pixels.size() < static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height))
    return;
  const long long s = painter.scale();
  const Point o = painter.origin();
  // The destination in surface (logical, origin applied) and in device coordinates.
  const Rect surface{clampToInt(static_cast<long long>(dest.left) + o.x), clampToInt(static_cast<long long>(dest.top) + o.y),
                     clampToInt(static_cast<long long>(dest.right) + o.x),
                     clampToInt(static_cast<long long>(dest.bottom) + o.y)};
  const long long dx0 = (static_cast<long long>(dest.left) + o.x) * s, dy0 = (static_cast<long long>(dest.top) + o.y) * s;
  const Sampler sampler{img, Axis{img.width, dest.width() * s}, Axis{img.height, dest.height() * s}};
  Framebuffer& fb = painter.target();
  std::vector<Axis::Span> columns;
  for (const Rect& clip : painter.clip().rects()) {
    const Rect k = clip.intersected(surface);
    if (k.empty()) continue;
    const long long x0 = k.left * s, x1 = std::min<long long>(k.right * s, fb.width());
    const long long y0 = k.top * s, y1 = std::min<long long>(k.bottom * s, fb.height());
    columns.clear();
    for (long long x = x0; x < x1; ++x) columns.push_back(sampler.ax.span(x - dx0));
    for (long long y = y0; y < y1; ++y) {
      const Axis::Span rows = sampler.ay.span(y - dy0);
      Color* out = fb.row(static_cast<int>(y));
      for (long long x = x0; x < x1; ++x) {
        Color c = 0;
        std::uint32_t a = 0;
        if (!sampler.sample(x - dx0, columns[static_cast<std::size_t>(x - x0)], y - dy0, rows, c, a)) continue;
        out[x] = a >= 255 ? c : Blend(out[x], c, a);
      }
    }
  }
}

}  // namespace gfx
