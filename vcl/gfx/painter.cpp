#include "vcl/gfx/painter.h"

#include <algorithm>

#include "vcl/gfx/font.h"
#include "vcl/gfx/int128.h"

namespace gfx {

namespace {

inline Color blend(Color dst, Color c, unsigned a) {
  const unsigned na = 255 - a;
  const unsigned r = (redOf(c) * a + redOf(dst) * na) / 255;
  const unsigned g = (greenOf(c) * a + greenOf(dst) * na) / 255;
  const unsigned b = (blueOf(c) * a + blueOf(dst) * na) / 255;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}
}  // namespace

Painter::Painter(Framebuffer& target) : target_(&target), clip_(target.bounds()) {}

void Painter::translate(int dx, int dy) {
  origin_ =
      Point{clampToInt(static_cast<long long>(origin_.x) + dx), clampToInt(static_cast<long long>(origin_.y) + dy)};
}

void Painter::setClip(const Region& deviceClip) {
  clip_ = deviceClip;
  clip_.intersect(target_->bounds());
}

void Painter::intersectClip(const Rect& logical) { clip_.intersect(logical.translated(origin_.x, origin_.y)); }

void Painter::excludeClip(const Rect& logical) { clip_.subtract(logical.translated(origin_.x, origin_.y)); }

Rect Painter::toDevice(long long left, long long top, long long right, long long bottom) const {
  return Rect{clampToInt(left + origin_.x), clampToInt(top + origin_.y), clampToInt(right + origin_.x),
              clampToInt(bottom + origin_.y)};
}

// Calls f with each non-empty piece of deviceRect inside the clip, top to bottom.
template <class F>
void Painter::forClipped(const Rect& d, F&& f) {
  if (!clip_.bounds().intersects(d)) return;
  const std::vector<Rect>& rs = clip_.rects();
  auto it = std::partition_point(rs.begin(), rs.end(), [&](const Rect& c) { return c.bottom <= d.top; });
  for (; it != rs.end() && it->top < d.bottom; ++it) {
    if (it->right <= d.left || it->left >= d.right) continue;
    f(it->intersected(d));
  }
}

void Painter::fillDevice(const Rect& d, Color c) {
  const int stride = target_->width();
  Color* base = target_->pixels().data();
  forClipped(d, [&](const Rect& k) {
    const auto w = static_cast<std::size_t>(k.right - k.left);
    Color* p = base + static_cast<std::size_t>(k.top) * static_cast<std::size_t>(stride) + k.left;
    if (k.left == 0 && k.right == stride) {  // whole rows are contiguous
      fillPixels(p, w * static_cast<std::size_t>(k.bottom - k.top), c);
      return;
    }
    for (int y = k.top; y < k.bottom; ++y, p += stride) fillPixels(p, w, c);
  });
}

void Painter::fillRect(const Rect& r, Color c) { fillDevice(r.translated(origin_.x, origin_.y), c); }

void Painter::setPixel(int x, int y, Color c) {
  const long long dx = static_cast<long long>(x) + origin_.x;
  const long long dy = static_cast<long long>(y) + origin_.y;
  if (dx < 0 || dy < 0 || dx >= target_->width() || dy >= target_->height()) return;
  const Point p{static_cast<int>(dx), static_cast<int>(dy)};
  if (clip_.contains(p)) target_->row(p.y)[p.x] = c;
}

void Painter::drawHLine(int x0, int x1, int y, Color c) {
  const long long lo = std::min(x0, x1), hi = std::max(x0, x1);
  fillDevice(toDevice(lo, y, hi + 1, y + 1LL), c);
}

void Painter::drawVLine(int x, int y0, int y1, Color c) {
  const long long lo = std::min(y0, y1), hi = std::max(y0, y1);
  fillDevice(toDevice(x, lo, x + 1LL, hi + 1), c);
}

void Painter::drawLine(Point a, Point b, Color c) {
  const long long x0 = static_cast<long long>(a.x) + origin_.x, y0 = static_cast<long long>(a.y) + origin_.y;
  const long long x1 = static_cast<long long>(b.x) + origin_.x, y1 = static_cast<long long>(b.y) + origin_.y;
  const long long lx = std::min(x0, x1), hx = std::max(x0, x1), ly = std::min(y0, y1), hy = std::max(y0, y1);
  const Rect cb = clip_.bounds();
  if (cb.empty() || hx < cb.left || lx >= cb.right || hy < cb.top || ly >= cb.bottom) return;
  const long long adx = hx - lx, ady = hy - ly;
  if (adx == 0 && ady == 0) {
    setPixel(a.x, a.y, c);
    return;
  }
  // Walk along the major axis u; the minor axis v moves by round-half-down(i * dv / du), which
  // is what the incremental Bresenham error term produces. Only the steps whose u lies inside a
  // clip rect are visited, so the cost is bounded by the clip size, not the line length.
  const bool xMajor = adx >= ady;
  const long long u0 = xMajor ? x0 : y0, v0 = xMajor ? y0 : x0;
  const long long su = (xMajor ? x1 - x0 : y1 - y0) >= 0 ? 1 : -1;
  const long long sv = (xMajor ? y1 - y0 : x1 - x0) >= 0 ? 1 : -1;
  const long long du = xMajor ? adx : ady, dv = xMajor ? ady : adx;
  const long long twoDu = 2 * du, twoDv = 2 * dv;
  const int stride = target_->width();
  Color* base = target_->pixels().data();
  for (const Rect& k : clip_.rects()) {
    if (hx < k.left || lx >= k.right || hy < k.top || ly >= k.bottom) continue;
    const long long uMin = xMajor ? k.left : k.top, uMax = (xMajor ? k.right : k.bottom) - 1LL;
    const long long vMin = xMajor ? k.top : k.left, vMax = (xMajor ? k.bottom : k.right) - 1LL;
    long long iLo = su > 0 ? uMin - u0 : u0 - uMax;
    long long iHi = su > 0 ? uMax - u0 : u0 - uMin;
    iLo = std::max(iLo, 0LL);
    iHi = std::min(iHi, du);
    if (iLo > iHi) continue;
    const Int128 num = Int128(2) * iLo * dv + du - 1;
    long long q = static_cast<long long>(num / twoDu);
    long long rem = static_cast<long long>(num % twoDu);
    for (long long i = iLo; i <= iHi; ++i) {
      const long long v = v0 + sv * q;
      if (sv > 0 ? v > vMax : v < vMin) break;  // left the rect for good
      if (v >= vMin && v <= vMax) {
        const long long u = u0 + su * i;
        const long long x = xMajor ? u : v, y = xMajor ? v : u;
        base[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x)] = c;
      }
      rem += twoDv;
      if (rem >= twoDu) {
        rem -= twoDu;
        ++q;
      }
    }
  }
}

void Painter::frameRect(const Rect& r, Color c, int thickness) {
  if (thickness <= 0 || r.empty()) return;
  const long long l = r.left, t = r.top, rr = r.right, b = r.bottom, th = thickness;
  if (2 * th >= r.width() || 2 * th >= r.height()) {
    fillDevice(toDevice(l, t, rr, b), c);
    return;
  }
  fillDevice(toDevice(l, t, rr, t + th), c);
  fillDevice(toDevice(l, b - th, rr, b), c);
  fillDevice(toDevice(l, t + th, l + th, b - th), c);
  fillDevice(toDevice(rr - th, t + th, rr, b - th), c);
}

void Painter::bevelRing(const Rect& r, Color topLeft, Color bottomRight) {
  if (r.empty()) return;
  const long long l = r.left, t = r.top, rr = r.right, b = r.bottom;
  fillDevice(toDevice(l, t, rr - 1, t + 1), topLeft);       // top row up to the top-right corner
  fillDevice(toDevice(l, t + 1, l + 1, b - 1), topLeft);    // left column down to the bottom-left corner
  fillDevice(toDevice(l, b - 1, rr, b), bottomRight);       // bottom row, both bottom corners
  fillDevice(toDevice(rr - 1, t, rr, b - 1), bottomRight);  // right column from the top-right corner
}

void Painter::drawImage(const Image& img, int x, int y) {
  if (img.width <= 0 || img.height <= 0 ||
      img.pixels.size() < static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height))
    return;
  const long long dx = static_cast<long long>(x) + origin_.x, dy = static_cast<long long>(y) + origin_.y;
  const Rect d{clampToInt(dx), clampToInt(dy), clampToInt(dx + img.width), clampToInt(dy + img.height)};
  const int stride = target_->width();
  Color* base = target_->pixels().data();
  const Color* src = img.pixels.data();
  forClipped(d, [&](const Rect& k) {
    const auto w = static_cast<std::size_t>(k.right - k.left);
    for (int yy = k.top; yy < k.bottom; ++yy) {
      const Color* s = src + static_cast<std::size_t>(yy - dy) * static_cast<std::size_t>(img.width) +
                       static_cast<std::size_t>(k.left - dx);
      Color* d = base + static_cast<std::size_t>(yy) * static_cast<std::size_t>(stride) + k.left;
      if (!img.alpha) {
        std::copy_n(s, w, d);
        continue;
      }
      for (std::size_t i = 0; i < w; ++i) {
        const unsigned a = s[i] >> 24;
        if (a == 255)
          d[i] = s[i];
        else if (a != 0)
          d[i] = blend(d[i], s[i], a);
      }
    }
  });
}

int Painter::drawText(const Font& font, int x, int y, std::string_view utf8, Color c) {
  const long long penX = static_cast<long long>(x) + origin_.x;
  const long long baseline = static_cast<long long>(y) + origin_.y + font.ascent();
  const int stride = target_->width();
  Color* base = target_->pixels().data();
  long long advance = 0;
  forEachCodepoint(utf8, [&](char32_t cp) {
    const GlyphMask& g = font.glyph(cp);
    if (g.width > 0 && g.height > 0 &&
        g.coverage.size() >= static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height)) {
      const long long gx = penX + advance + g.left, gy = baseline - g.top;
      const Rect d{clampToInt(gx), clampToInt(gy), clampToInt(gx + g.width), clampToInt(gy + g.height)};
      forClipped(d, [&](const Rect& k) {
        for (int yy = k.top; yy < k.bottom; ++yy) {
          const std::uint8_t* m = g.coverage.data() +
                                  static_cast<std::size_t>(yy - gy) * static_cast<std::size_t>(g.width) +
                                  static_cast<std::size_t>(k.left - gx);
          Color* p = base + static_cast<std::size_t>(yy) * static_cast<std::size_t>(stride);
          for (int xx = k.left; xx < k.right; ++xx, ++m) {
            const unsigned a = *m;
            if (a == 0) continue;
            p[xx] = a == 255 ? (c | 0xFF000000u) : blend(p[xx], c, a);
          }
        }
      });
    }
    advance += g.advance;
  });
  return clampToInt(advance);
}

}  // namespace gfx
