/*
 * Scales pictures on the CPU and fits them into boxes. FitInto gets its size from FitSize and its
 * pixels from AreaAverage, then centres them. AreaAverage decides for each axis by itself between
 * averaging and nearest pixel; it scales rows along x into floats, blends those along y, and
 * rounds to bytes only at the end. An exact halving takes a shorter integer path. Nothing is kept
 * between calls.
 */
#include "view/scale.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace view {

Size FitSize(Size page, Size box) {
  // A page without area has no aspect ratio, so it takes the whole box.
  if (page.width <= 0 || page.height <= 0) return box;
  // The tighter side decides, and small pages grow: 600 x 800 in a box of 100 x 100 gives s =
  // 0.125 and 75 x 100.
  const double s = std::min(static_cast<double>(box.width) / page.width, static_cast<double>(box.height) / page.height);
  // A very flat page would round to nothing: 1000 x 2 in 100 x 100 gives a height of 0.2, raised
  // to 1.
  return Size{std::clamp(static_cast<int>(std::lround(page.width * s)), 1, std::max(1, box.width)),
              std::clamp(static_cast<int>(std::lround(page.height * s)), 1, std::max(1, box.height))};
}

namespace {

// The source pixels that target pixel i covers along one axis, with their weights (summing
// to one), for n source pixels onto m target pixels, m <= n.
struct Span {
  // weights[k] belongs to source pixel first + k.
  int first = 0;
  std::vector<float> weights;
};

std::vector<Span> Spans(int n, int m) {
  std::vector<Span> out(static_cast<std::size_t>(m));
  // For n = 5 and m = 2 the step is 2.5. Target 0 covers pixels 0 to 2 with weights 0.4, 0.4, 0.2,
  // and target 1 covers pixels 2 to 4 with 0.2, 0.4, 0.4.
  const double step = static_cast<double>(n) / m;
  for (int i = 0; i < m; ++i) {
    const double a = i * step, b = (i + 1) * step;
    Span& s = out[static_cast<std::size_t>(i)];
    s.first = static_cast<int>(a);
    // When b falls exactly on a pixel edge, the pixel after it is left out. The min guards against
    // rounding that carries b past n.
    const int last = std::min(n - 1, static_cast<int>(std::ceil(b)) - 1);
    for (int k = s.first; k <= last; ++k) {
      // The part of pixel k that lies within [a, b).
      const double lo = std::max(a, static_cast<double>(k)), hi = std::min(b, static_cast<double>(k + 1));
      s.weights.push_back(static_cast<float>((hi - lo) / step));
    }
  }
  return out;
}

// Nearest source index for each target index, for upscaling.
std::vector<int> Nearest(int n, int m) {
  // Takes the source pixel under the centre of each target pixel, in integers: n = 2 onto m = 5
  // gives 0, 0, 1, 1, 1. The product is 64-bit so that large sizes don't overflow.
  std::vector<int> out(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i)
    out[static_cast<std::size_t>(i)] = std::min(n - 1, static_cast<int>((static_cast<long long>(i) * 2 + 1) * n / (2LL * m)));
  return out;
}

gfx::Color Pack(float r, float g, float b) {
  // Adding 0.5 rounds to nearest. The clamp catches float sums that land slightly outside the byte
  // range.
  auto c = [](float v) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255)); };
  return gfx::rgb(c(r), c(g), c(b));
}

}  // namespace

namespace {

// One source row scaled along x into floats (three channels a pixel).
void ScaleRow(const gfx::Color* row, bool down, const std::vector<Span>& sx, const std::vector<int>& nx, int w,
              float* out) {
  for (int x = 0; x < w; ++x) {
    float r = 0, g = 0, b = 0;
    // Only the table for the chosen direction is filled: sx when down, nx otherwise.
    if (down) {
      const Span& s = sx[static_cast<std::size_t>(x)];
      for (std::size_t k = 0; k < s.weights.size(); ++k) {
        const gfx::Color c = row[s.first + static_cast<int>(k)];
        r += s.weights[k] * gfx::redOf(c);
        g += s.weights[k] * gfx::greenOf(c);
        b += s.weights[k] * gfx::blueOf(c);
      }
    } else {
      const gfx::Color c = row[nx[static_cast<std::size_t>(x)]];
      r = gfx::redOf(c);
      g = gfx::greenOf(c);
      b = gfx::blueOf(c);
    }
    // Left unrounded, so that the pass along y doesn't add up rounding errors.
    out[3 * x] = r;
    out[3 * x + 1] = g;
    out[3 * x + 2] = b;
  }
}

}  // namespace

gfx::Image AreaAverage(const gfx::Image& src, int width, int height) { return AreaAverage(src, width, height, 0, height); }

namespace {

// Exactly half the size on each side (a thumbnail from its rendering at twice its size): each
// pixel the mean of four, rounded as the general case rounds.
gfx::Image Half(const gfx::Image& src, int width, int top, int rows) {
  gfx::Image dst;
  dst.width = width;
  dst.height = rows;
  dst.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    // Relies on the caller's check that src is exactly twice the full target size; top counts
    // target rows, hence the factor 2.
    const gfx::Color* a = src.pixels.data() + static_cast<std::size_t>(2 * (top + y)) * src.width;
    const gfx::Color* b = a + src.width;
    gfx::Color* out = dst.pixels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const gfx::Color p = a[2 * x], q = a[2 * x + 1], r = b[2 * x], t = b[2 * x + 1];
      // Adding 2 rounds halves up: 1, 1, 2, 2 sum to 6 and give 2. Four times 255 still gives 255.
      const auto mean = [](unsigned v) { return static_cast<std::uint8_t>((v + 2) / 4); };
      out[x] = gfx::rgb(mean(unsigned{gfx::redOf(p)} + gfx::redOf(q) + gfx::redOf(r) + gfx::redOf(t)),
                        mean(unsigned{gfx::greenOf(p)} + gfx::greenOf(q) + gfx::greenOf(r) + gfx::greenOf(t)),
                        mean(unsigned{gfx::blueOf(p)} + gfx::blueOf(q) + gfx::blueOf(r) + gfx::blueOf(t)));
    }
  }
  return dst;
}

}  // namespace

gfx::Image AreaAverage(const gfx::Image& src, int width, int height, int top, int rows) {
  if (width < 1 || height < 1 || src.width < 1 || src.height < 1) throw std::invalid_argument("AreaAverage: empty size");
  top = std::clamp(top, 0, height);
  // Uses top as already clamped: height 10, top 8 and rows 5 leave 2 rows. Zero rows give a
  // picture without pixels.
  rows = std::clamp(rows, 0, height - top);
  if (src.width == 2 * width && src.height == 2 * height) return Half(src, width, top, rows);
  // An equal size counts as down: each span is then one pixel of weight 1, and the axis is copied.
  const bool downX = width <= src.width, downY = height <= src.height;
  const int w = width;
  const std::vector<Span> sx = downX ? Spans(src.width, w) : std::vector<Span>{};
  const std::vector<int> nx = downX ? std::vector<int>{} : Nearest(src.width, w);
  // Built for the full height and not for the band, so that a band has the same pixels as those
  // rows of the whole picture.
  const std::vector<Span> sy = downY ? Spans(src.height, height) : std::vector<Span>{};
  const std::vector<int> ny = downY ? std::vector<int>{} : Nearest(src.height, height);
  gfx::Image dst;
  dst.width = width;
  dst.height = rows;
  dst.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
  // Each source row is scaled along x once: the last one is kept, since neighbouring target
  // rows share the source row between them.
  std::vector<float> line(static_cast<std::size_t>(w) * 3), acc(static_cast<std::size_t>(w) * 3);
  int lineRow = -1;
  const auto scaled = [&](int sy0) -> const float* {
    // With 5 rows onto 2, source row 2 ends the first target row and begins the second, and is
    // scaled once. The pointer returned is good only until another row is asked for.
    if (sy0 != lineRow) {
      ScaleRow(src.pixels.data() + static_cast<std::size_t>(sy0) * src.width, downX, sx, nx, w, line.data());
      lineRow = sy0;
    }
    return line.data();
  };
  for (int y = top; y < top + rows; ++y) {
    gfx::Color* out = dst.pixels.data() + static_cast<std::size_t>(y - top) * width;
    const float* in = nullptr;
    if (downY) {
      // y counts rows of the whole picture, while the output row is y - top.
      const Span& s = sy[static_cast<std::size_t>(y)];
      std::fill(acc.begin(), acc.end(), 0.0f);
      for (std::size_t k = 0; k < s.weights.size(); ++k) {
        const float* r = scaled(s.first + static_cast<int>(k));
        const float wt = s.weights[k];
        for (int i = 0; i < w * 3; ++i) acc[static_cast<std::size_t>(i)] += wt * r[i];
      }
      in = acc.data();
    } else {
      in = scaled(ny[static_cast<std::size_t>(y)]);
    }
    for (int x = 0; x < w; ++x) out[x] = Pack(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
  }
  return dst;
}

gfx::Image FitInto(const gfx::Image& src, Size box, gfx::Color background) {
  gfx::Image out;
  out.width = std::max(1, box.width);
  out.height = std::max(1, box.height);
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, background);
  // Measured against the sides already raised to 1, so the fitted picture can't overrun out. An
  // empty src gets the full box here and then makes AreaAverage throw.
  const Size fit = FitSize(Size{src.width, src.height}, Size{out.width, out.height});
  const gfx::Image scaled =
      fit.width == src.width && fit.height == src.height ? src : AreaAverage(src, fit.width, fit.height);
  // An odd remainder goes to the right and bottom: 75 in 100 starts at 12 and leaves 13.
  const int x0 = (out.width - fit.width) / 2, y0 = (out.height - fit.height) / 2;
  for (int y = 0; y < fit.height; ++y)
    std::copy_n(scaled.pixels.data() + static_cast<std::size_t>(y) * fit.width, fit.width,
                out.pixels.data() + static_cast<std::size_t>(y + y0) * out.width + x0);
  return out;
}

}  // namespace view
