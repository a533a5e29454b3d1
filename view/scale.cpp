/*
 * Resizes pictures and centres them in boxes. AreaAverage works in two passes, across and then
 * down, with a float buffer between them; each axis by itself either averages, when shrinking, or
 * repeats the nearest pixel, when enlarging. FitInto takes the target size from FitSize, scales
 * with AreaAverage where needed and pastes the result onto a background.
 */
#include "view/scale.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace view {

// The smaller ratio wins, so both sides fit: 200 x 100 into 50 x 50 scales by 0.25 to 50 x 25. The
// clamp keeps a very thin page visible: 1000 x 1 would round to a height of 0 and gets 1. A page
// without area takes the whole box.
Size FitSize(Size page, Size box) {
  if (page.width <= 0 || page.height <= 0) return box;
  const double s = std::min(static_cast<double>(box.width) / page.width, static_cast<double>(box.height) / page.height);
  return Size{std::clamp(static_cast<int>(std::lround(page.width * s)), 1, std::max(1, box.width)),
              std::clamp(static_cast<int>(std::lround(page.height * s)), 1, std::max(1, box.height))};
}

namespace {

// The source pixels that target pixel i covers along one axis, with their weights (summing
// to one), for n source pixels onto m target pixels, m <= n.
struct Span {
  int first = 0;
  std::vector<float> weights;
};

// Five pixels onto two make a step of 2.5. Target 0 covers 0 to 2.5, pixels 0, 1 and 2 with
// weights 0.4, 0.4 and 0.2; target 1 starts at pixel 2 with 0.2, 0.4 and 0.4. The shared pixel is
// split between them.
std::vector<Span> Spans(int n, int m) {
  std::vector<Span> out(static_cast<std::size_t>(m));
  const double step = static_cast<double>(n) / m;
  for (int i = 0; i < m; ++i) {
    const double a = i * step, b = (i + 1) * step;
    Span& s = out[static_cast<std::size_t>(i)];
    s.first = static_cast<int>(a);
    // The ceiling less one leaves out a pixel that begins exactly at b; the minimum guards the end
    // of the row should b round to just above n.
    const int last = std::min(n - 1, static_cast<int>(std::ceil(b)) - 1);
    for (int k = s.first; k <= last; ++k) {
      const double lo = std::max(a, static_cast<double>(k)), hi = std::min(b, static_cast<double>(k + 1));
      s.weights.push_back(static_cast<float>((hi - lo) / step));
    }
  }
  return out;
}

// Nearest source index for each target index, for upscaling.
std::vector<int> Nearest(int n, int m) {
  // Samples at the target pixel's centre, (i + 0.5) * n / m, doubled to stay in integers: two
  // pixels onto four give 0, 0, 1, 1. The product is formed in long long so that large sides do
  // not overflow.
  std::vector<int> out(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i)
    out[static_cast<std::size_t>(i)] = std::min(n - 1, static_cast<int>((static_cast<long long>(i) * 2 + 1) * n / (2LL * m)));
  return out;
}

gfx::Color Pack(float r, float g, float b) {
  // Adding a half rounds to nearest. The clamp is needed because float weights may sum to slightly
  // more than one.
  auto c = [](float v) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255)); };
  return gfx::rgb(c(r), c(g), c(b));
}

}  // namespace

gfx::Image AreaAverage(const gfx::Image& src, int width, int height) {
  if (width < 1 || height < 1 || src.width < 1 || src.height < 1) throw std::invalid_argument("AreaAverage: empty size");
  // The axes are judged separately, so a picture can be averaged across and repeated down in one
  // call.
  const bool downX = width <= src.width, downY = height <= src.height;
  // Horizontal pass into floats (three channels), then the vertical pass.
  const int w = width, sh = src.height;
  // Target width by source height. Keeping fractions here means that rounding happens once, in
  // Pack, and not after both passes.
  std::vector<float> mid(static_cast<std::size_t>(w) * sh * 3);
  if (downX) {
    const std::vector<Span> sx = Spans(src.width, w);
    for (int y = 0; y < sh; ++y) {
      const gfx::Color* row = src.pixels.data() + static_cast<std::size_t>(y) * src.width;
      float* out = mid.data() + static_cast<std::size_t>(y) * w * 3;
      for (int x = 0; x < w; ++x) {
        const Span& s = sx[static_cast<std::size_t>(x)];
        float r = 0, g = 0, b = 0;
        for (std::size_t k = 0; k < s.weights.size(); ++k) {
          // Only the three colour channels are read; alpha takes no part, so transparency has to
          // be resolved beforehand.
          const gfx::Color c = row[s.first + static_cast<int>(k)];
          r += s.weights[k] * gfx::redOf(c);
          g += s.weights[k] * gfx::greenOf(c);
          b += s.weights[k] * gfx::blueOf(c);
        }
        out[3 * x] = r;
        out[3 * x + 1] = g;
        out[3 * x + 2] = b;
      }
    }
  } else {
    const std::vector<int> nx = Nearest(src.width, w);
    for (int y = 0; y < sh; ++y) {
      const gfx::Color* row = src.pixels.data() + static_cast<std::size_t>(y) * src.width;
      float* out = mid.data() + static_cast<std::size_t>(y) * w * 3;
      for (int x = 0; x < w; ++x) {
        const gfx::Color c = row[nx[static_cast<std::size_t>(x)]];
        out[3 * x] = gfx::redOf(c);
        out[3 * x + 1] = gfx::greenOf(c);
        out[3 * x + 2] = gfx::blueOf(c);
      }
    }
  }
  gfx::Image dst;
  dst.width = width;
  dst.height = height;
  dst.pixels.resize(static_cast<std::size_t>(width) * height);
  std::vector<float> acc(static_cast<std::size_t>(w) * 3);
  if (downY) {
    const std::vector<Span> sy = Spans(sh, height);
    for (int y = 0; y < height; ++y) {
      const Span& s = sy[static_cast<std::size_t>(y)];
      // The sums belong to one target row; left uncleared, they would add the rows above to it.
      std::fill(acc.begin(), acc.end(), 0.0f);
      for (std::size_t k = 0; k < s.weights.size(); ++k) {
        const float* in = mid.data() + static_cast<std::size_t>(s.first + static_cast<int>(k)) * w * 3;
        const float wt = s.weights[k];
        // Adds a whole weighted row at a time, which reads the buffer in memory order instead of
        // jumping down columns.
        for (int i = 0; i < w * 3; ++i) acc[static_cast<std::size_t>(i)] += wt * in[i];
      }
      gfx::Color* out = dst.pixels.data() + static_cast<std::size_t>(y) * width;
      for (int x = 0; x < w; ++x) out[x] = Pack(acc[3 * x], acc[3 * x + 1], acc[3 * x + 2]);
    }
  } else {
    // A target row comes from one buffer row with nothing to blend, so it is packed directly.
    const std::vector<int> ny = Nearest(sh, height);
    for (int y = 0; y < height; ++y) {
      const float* in = mid.data() + static_cast<std::size_t>(ny[static_cast<std::size_t>(y)]) * w * 3;
      gfx::Color* out = dst.pixels.data() + static_cast<std::size_t>(y) * width;
      for (int x = 0; x < w; ++x) out[x] = Pack(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
    }
  }
  return dst;
}

gfx::Image FitInto(const gfx::Image& src, Size box, gfx::Color background) {
  gfx::Image out;
  // An empty box still yields one pixel a side, which keeps the sizes passed to AreaAverage valid.
  out.width = std::max(1, box.width);
  out.height = std::max(1, box.height);
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, background);
  const Size fit = FitSize(Size{src.width, src.height}, Size{out.width, out.height});
  const gfx::Image scaled =
      fit.width == src.width && fit.height == src.height ? src : AreaAverage(src, fit.width, fit.height);
  // An odd remainder goes to the right and the bottom: 75 pixels in 100 leave 12 on the left and
  // 13 on the right. FitSize stays within the box, so the offsets are not negative and the rows
  // copied below stay inside out.
  const int x0 = (out.width - fit.width) / 2, y0 = (out.height - fit.height) / 2;
  for (int y = 0; y < fit.height; ++y)
    std::copy_n(scaled.pixels.data() + static_cast<std::size_t>(y) * fit.width, fit.width,
                out.pixels.data() + static_cast<std::size_t>(y + y0) * out.width + x0);
  return out;
}

}  // namespace view
