/*
 * Draws fills, lines, images and text into a framebuffer, in logical pixels that each cover a
 * square of scale_ x scale_ device pixels. A call first adds origin_ to its coordinates, which
 * gives surface coordinates, still logical; these are cut against clip_, and only the surviving
 * pieces are multiplied by the scale and written. Because clip_ is kept inside surface_, the
 * writing loops do no bounds checks of their own. Coordinates are worked out in 64 bits and
 * clamped when narrowed to int.
 */
#include "vcl/gfx/painter.h"

#include <algorithm>

#include "vcl/gfx/font.h"
#include "vcl/gfx/int128.h"
#include "vcl/gfx/painter_internal.h"
#include "vcl/gfx/text/layout.h"

namespace gfx {

namespace {

// Mixes each channel with weight a out of 255 and truncates: 100 under 200 at a = 128 gives (25600
// + 12700) / 255 = 150. The result is opaque whatever the top bytes of dst and c hold.
inline Color blend(Color dst, Color c, unsigned a) {
  const unsigned na = 255 - a;
  const unsigned r = (redOf(c) * a + redOf(dst) * na) / 255;
  const unsigned g = (greenOf(c) * a + greenOf(dst) * na) / 255;
  const unsigned b = (blueOf(c) * a + blueOf(dst) * na) / 255;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Shared by all painters; drawLine for text reports each line it draws here, and null means nobody
// is told.
detail::TextObserver gTextObserver = nullptr;
void* gTextObserverData = nullptr;

}  // namespace

void detail::setTextObserver(TextObserver f, void* data) {
  gTextObserver = f;
  gTextObserverData = data;
}

// The initialisers read scale_ and surface_, so the class must declare scale_ before surface_ and
// surface_ before clip_. The division rounds down: a target 1001 pixels wide at scale 2 has 500
// logical columns, and its last device column is never painted.
Painter::Painter(Framebuffer& target, int scale)
    : target_(&target),
      scale_(std::clamp(scale, 1, 4)),
      surface_{0, 0, target.width() / scale_, target.height() / scale_},
      clip_(surface_) {}

// Offsets accumulate: each call moves the origin from where the last one left it.
void Painter::translate(int dx, int dy) {
  origin_ =
      Point{clampToInt(static_cast<long long>(origin_.x) + dx), clampToInt(static_cast<long long>(origin_.y) + dy)};
}

// Takes surface coordinates and replaces the clip, whereas intersectClip and excludeClip take
// logical ones and can only shrink it. Cutting to surface_ here is what keeps every later write
// inside the target.
void Painter::setClip(const Region& surfaceClip) {
  clip_ = surfaceClip;
  clip_.intersect(surface_);
}

void Painter::intersectClip(const Rect& logical) { clip_.intersect(logical.translated(origin_.x, origin_.y)); }

void Painter::excludeClip(const Rect& logical) { clip_.subtract(logical.translated(origin_.x, origin_.y)); }

// The edges are 64-bit so that callers can pass an exclusive end such as hi + 1 even when hi is
// INT_MAX.
Rect Painter::toSurface(long long left, long long top, long long right, long long bottom) const {
  return Rect{clampToInt(left + origin_.x), clampToInt(top + origin_.y), clampToInt(right + origin_.x),
              clampToInt(bottom + origin_.y)};
}

// Calls f with each non-empty piece of surfaceRect inside the clip, top to bottom.
template <class F>
void Painter::forClipped(const Rect& d, F&& f) {
  if (!clip_.bounds().intersects(d)) return;
  const std::vector<Rect>& rs = clip_.rects();
  // The binary search skips the rects that end above d; it relies on the region listing its rects
  // from top to bottom, as does the loop's stop at the first one starting below d.
  auto it = std::partition_point(rs.begin(), rs.end(), [&](const Rect& c) { return c.bottom <= d.top; });
  for (; it != rs.end() && it->top < d.bottom; ++it) {
    // Not a break: a rect beside d may be followed by one that does meet it, in the same rows or
    // lower down.
    if (it->right <= d.left || it->left >= d.right) continue;
    f(it->intersected(d));
  }
}

// k0 is in surface coordinates and must already be clipped, since nothing is checked here. At
// scale 2, {3, 1, 5, 2} becomes device {6, 2, 10, 4}: two rows of four pixels.
void Painter::fillScaled(const Rect& k0, Color c) {
  const int s = scale_;
  const Rect k{k0.left * s, k0.top * s, k0.right * s, k0.bottom * s};  // inside the surface: no overflow
  const int stride = target_->width();
  const auto w = static_cast<std::size_t>(k.right - k.left);
  Color* p = target_->pixels().data() + static_cast<std::size_t>(k.top) * static_cast<std::size_t>(stride) + k.left;
  if (k.left == 0 && k.right == stride) {  // whole rows are contiguous
    fillPixels(p, w * static_cast<std::size_t>(k.bottom - k.top), c);
    return;
  }
  for (int y = k.top; y < k.bottom; ++y, p += stride) fillPixels(p, w, c);
}

void Painter::fillSurface(const Rect& d, Color c) {
  forClipped(d, [&](const Rect& k) { fillScaled(k, c); });
}

void Painter::fillRect(const Rect& r, Color c) { fillSurface(r.translated(origin_.x, origin_.y), c); }

void Painter::setPixel(int x, int y, Color c) {
  const long long dx = static_cast<long long>(x) + origin_.x;
  const long long dy = static_cast<long long>(y) + origin_.y;
  // Tested in 64 bits before the narrowing below, so a far-off coordinate cannot wrap round onto
  // the surface.
  if (dx < 0 || dy < 0 || dx >= surface_.right || dy >= surface_.bottom) return;
  const Point p{static_cast<int>(dx), static_cast<int>(dy)};
  if (!clip_.contains(p)) return;
  if (scale_ == 1)
    target_->row(p.y)[p.x] = c;
  else
    fillScaled(Rect{p.x, p.y, p.x + 1, p.y + 1}, c);
}

// Both ends are drawn and may come in either order: 2 and 5, or 5 and 2, fill [2, 6).
void Painter::drawHLine(int x0, int x1, int y, Color c) {
  const long long lo = std::min(x0, x1), hi = std::max(x0, x1);
  fillSurface(toSurface(lo, y, hi + 1, y + 1LL), c);
}

void Painter::drawVLine(int x, int y0, int y1, Color c) {
  const long long lo = std::min(y0, y1), hi = std::max(y0, y1);
  fillSurface(toSurface(x, lo, x + 1LL, hi + 1), c);
}

// Draws both end points. Each clip rect works out its own starting step from the whole line, so a
// partial repaint sets the same pixels as a full one.
void Painter::drawLine(Point a, Point b, Color c) {
  const long long x0 = static_cast<long long>(a.x) + origin_.x, y0 = static_cast<long long>(a.y) + origin_.y;
  const long long x1 = static_cast<long long>(b.x) + origin_.x, y1 = static_cast<long long>(b.y) + origin_.y;
  const long long lx = std::min(x0, x1), hx = std::max(x0, x1), ly = std::min(y0, y1), hy = std::max(y0, y1);
  const Rect cb = clip_.bounds();
  if (cb.empty() || hx < cb.left || lx >= cb.right || hy < cb.top || ly >= cb.bottom) return;
  const long long adx = hx - lx, ady = hy - ly;
  if (adx == 0 && ady == 0) {
    // Passes the untranslated point, because setPixel adds the origin itself.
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
    // Turns the rect's extent along u into step numbers. Walking backwards swaps the ends: from u0
    // = 10 down through columns 3 to 6, the steps are 4 to 7.
    long long iLo = su > 0 ? uMin - u0 : u0 - uMax;
    long long iHi = su > 0 ? uMax - u0 : u0 - uMin;
    iLo = std::max(iLo, 0LL);
    iHi = std::min(iHi, du);
    if (iLo > iHi) continue;
    // Adding du - 1 before dividing by 2 * du makes halves round down: with du = 4 and dv = 2,
    // steps 0 to 4 give q = 0, 0, 1, 1, 2. Step and dv can each come close to 2^32, so the doubled
    // product needs more than 64 bits.
    const Int128 num = Int128(2) * iLo * dv + du - 1;
    long long q = static_cast<long long>(num / twoDu);
    long long rem = static_cast<long long>(num % twoDu);
    for (long long i = iLo; i <= iHi; ++i) {
      const long long v = v0 + sv * q;
      // v only ever moves in the direction sv, so past the far edge no later step can return;
      // before the near edge the walk goes on without drawing.
      if (sv > 0 ? v > vMax : v < vMin) break;  // left the rect for good
      if (v >= vMin && v <= vMax) {
        const long long u = u0 + su * i;
        const int x = static_cast<int>(xMajor ? u : v), y = static_cast<int>(xMajor ? v : u);
        if (scale_ == 1)
          base[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x)] = c;
        else
          fillScaled(Rect{x, y, x + 1, y + 1}, c);
      }
      // Keeps q and rem equal to the quotient and remainder for the next step without dividing
      // again. As dv <= du, q grows by at most one a step.
      rem += twoDv;
      if (rem >= twoDu) {
        rem -= twoDu;
        ++q;
      }
    }
  }
}

// The border lies inside r. The side strips leave out the top and bottom bands, so no pixel is
// filled twice.
void Painter::frameRect(const Rect& r, Color c, int thickness) {
  if (thickness <= 0 || r.empty()) return;
  const long long l = r.left, t = r.top, rr = r.right, b = r.bottom, th = thickness;
  // Opposite borders meet or overlap, as with thickness 5 in a 10-pixel side, so the whole
  // rectangle is filled and no strip gets a negative size.
  if (2 * th >= r.width() || 2 * th >= r.height()) {
    fillSurface(toSurface(l, t, rr, b), c);
    return;
  }
  fillSurface(toSurface(l, t, rr, t + th), c);
  fillSurface(toSurface(l, b - th, rr, b), c);
  fillSurface(toSurface(l, t + th, l + th, b - th), c);
  fillSurface(toSurface(rr - th, t + th, rr, b - th), c);
}

// The order matters for thin rectangles: one pixel wide or high, the later bottomRight fills cover
// whatever topLeft painted.
void Painter::bevelRing(const Rect& r, Color topLeft, Color bottomRight) {
  if (r.empty()) return;
  const long long l = r.left, t = r.top, rr = r.right, b = r.bottom;
  fillSurface(toSurface(l, t, rr - 1, t + 1), topLeft);       // top row up to the top-right corner
  fillSurface(toSurface(l, t + 1, l + 1, b - 1), topLeft);    // left column down to the bottom-left corner
  fillSurface(toSurface(l, b - 1, rr, b), bottomRight);       // bottom row, both bottom corners
  fillSurface(toSurface(rr - 1, t, rr, b - 1), bottomRight);  // right column from the top-right corner
}

// Draws nothing when the pixel vector is shorter than the stated sides need, as the loops below
// index it by those sides.
void Painter::drawImage(const Image& img, int x, int y) {
  if (img.width <= 0 || img.height <= 0 ||
      img.pixels.size() < static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height))
    return;
  const long long dx = static_cast<long long>(x) + origin_.x, dy = static_cast<long long>(y) + origin_.y;
  const Rect d{clampToInt(dx), clampToInt(dy), clampToInt(dx + img.width), clampToInt(dy + img.height)};
  const int stride = target_->width();
  const int s = scale_;
  Color* base = target_->pixels().data();
  const Color* src = img.pixels.data();
  forClipped(d, [&](const Rect& k) {
    const auto w = static_cast<std::size_t>(k.right - k.left);
    for (int yy = k.top; yy < k.bottom; ++yy) {
      // Source offsets count from the unclipped corner: an image placed at surface column -3 and
      // cut at 0 starts from its column 3.
      const Color* sr = src + static_cast<std::size_t>(yy - dy) * static_cast<std::size_t>(img.width) +
                        static_cast<std::size_t>(k.left - dx);
      Color* out = base + static_cast<std::size_t>(yy) * s * static_cast<std::size_t>(stride) +
                   static_cast<std::size_t>(k.left) * s;
      if (img.alpha) {
        // Each source pixel blended into its square of device pixels.
        for (int r = 0; r < s; ++r) {
          Color* o = out + static_cast<std::size_t>(r) * stride;
          for (std::size_t i = 0; i < w; ++i, o += s) {
            const unsigned a = sr[i] >> 24;
            if (a == 0) continue;
            for (int j = 0; j < s; ++j) o[j] = a == 255 ? sr[i] : blend(o[j], sr[i], a);
          }
        }
        continue;
      }
      if (s == 1) {
        std::copy_n(sr, w, out);
        continue;
      }
      // One device row from the source row, then copies of it for the rest of the square.
      Color* o = out;
      for (std::size_t i = 0; i < w; ++i, o += s) fillPixels(o, static_cast<std::size_t>(s), sr[i]);
      // Copies the finished first device row, w * s pixels long, so the source is expanded only
      // once for each row.
      for (int r = 1; r < s; ++r) std::copy_n(out, w * s, out + static_cast<std::size_t>(r) * stride);
    }
  });
}

// Lays the text out in the painter's own direction; the overload with options uses the direction
// given there instead.
int Painter::drawText(const Font& font, int x, int y, std::string_view utf8, Color c) {
  text::Options options;
  options.direction = textDirection_;
  return drawLine(*text::Line::make(font, utf8, options), x, y, c);
}

int Painter::drawText(const Font& font, int x, int y, std::string_view utf8, Color c, const text::Options& options) {
  return drawLine(*text::Line::make(font, utf8, options), x, y, c);
}

// Places glyphs by the layout made at the logical size but takes their masks from a font scale_
// times as large, so text is sharp at every scale. Returns the line's logical advance, whatever
// the clip hides.
int Painter::drawLine(const text::Line& line, int x, int y, Color c) {
  const Font& font = line.font();
  const Font* dev = &font;
  if (scale_ > 1) {
    FontKey key = font.key();
    // The sign is dropped before scaling, so -12 at scale 2 asks for 24. The font is kept between
    // calls and looked up again only when the key changes.
    key.pixelHeight = (key.pixelHeight < 0 ? -key.pixelHeight : key.pixelHeight) * scale_;
    if (!deviceFont_ || !(deviceFont_->key() == key)) deviceFont_ = Font::get(key);
    dev = deviceFont_.get();
  }
  const long long s = scale_;
  // Logical pen positions (in 1/64 pixel), device glyphs; the baseline is the logical one scaled.
  const long long penX = static_cast<long long>(x) + origin_.x;
  // y is the top of the line. The logical ascent is scaled, not the device font's own, which may
  // round differently.
  const long long baseline = (static_cast<long long>(y) + origin_.y + font.ascent()) * s;
  const int stride = target_->width();
  Color* base = target_->pixels().data();
  // Only the glyphs near the clip are looked at: a long line costs what shows of it.
  const Rect cb = clip_.bounds();
  // Limits relative to the pen, in 1/64 pixel. The margin of four line heights lets in glyphs
  // whose ink reaches far from their pen position.
  const long long clipLeft = (static_cast<long long>(cb.left) - penX - font.lineHeight() * 4LL) * 64;
  const long long clipRight = (static_cast<long long>(cb.right) - penX + font.lineHeight() * 4LL) * 64;
  const auto& glyphs = line.glyphs();
  for (const text::Line::Run& run : line.runs()) {
   if (run.left + (static_cast<long long>(run.span.right - run.span.left) << 6) < clipLeft || run.left > clipRight)
     continue;
   // Device pen in 1/64 device pixel: a plain run's glyphs at their logical positions scaled;
   // the others advancing by their own advances at the device size.
   long long devicePen = run.left * s;
   for (std::size_t i = run.firstGlyph; i < run.endGlyph; ++i) {
    const text::Line::Glyph& gl = glyphs[i];
    // The pen moves on before any of the skips below, so a glyph left out still pushes the
    // following ones along.
    const long long penNow = devicePen;
    // Glyphs with no logical advance keep none at the device size, so they do not shift what
    // follows.
    if (s > 1 && !run.plain && gl.advance != 0)
      devicePen += static_cast<long long>(dev->glyphOf(gl.face, gl.index).advance) * 64 + gl.adjust * s;
    else
      devicePen += static_cast<long long>(gl.advance) * s;
    if (gl.x < clipLeft || gl.x > clipRight) continue;
    const GlyphMask& g = dev->glyphOf(gl.face, gl.index);
    if (g.width <= 0 || g.height <= 0 ||
        g.coverage.size() < static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height))
      continue;
    // Rounded to the nearest device pixel.
    const long long dx = (penNow + static_cast<long long>(gl.offset) * s + 32) >> 6;
    const long long dy = (static_cast<long long>(gl.y) * s + 32) >> 6;
    const long long gx = penX * s + dx + g.left, gy = baseline - dy - g.top;
    // The logical pixels the glyph touches, for the clip walk; each piece is then cut to
    // the glyph's device rectangle.
    const Rect gd{clampToInt(gx), clampToInt(gy), clampToInt(gx + g.width), clampToInt(gy + g.height)};
    // Left and top round down, right and bottom up. At scale 2 a glyph at device column -3 starts
    // in logical column -2; plain division would give -1 and lose a column.
    const Rect d{clampToInt(gx / s - (gx % s < 0)), clampToInt(gy / s - (gy % s < 0)),
                 clampToInt((gx + g.width + s - 1) / s), clampToInt((gy + g.height + s - 1) / s)};
    forClipped(d, [&](const Rect& k0) {
      // A logical piece may stick out past the glyph by part of a square; without this cut the
      // mask would be read outside its rows.
      const Rect k = Rect{k0.left * scale_, k0.top * scale_, k0.right * scale_, k0.bottom * scale_}.intersected(gd);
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
  }
  const long long advance = line.advance();
  // Reports the whole line's box in surface coordinates, unclipped, even when no glyph was
  // visible.
  if (gTextObserver) {
    const long long top = static_cast<long long>(y) + origin_.y;
    gTextObserver(Rect{clampToInt(penX), clampToInt(top), clampToInt(penX + advance), clampToInt(top + font.lineHeight())},
                  gTextObserverData);
  }
  return clampToInt(advance);
}

// Lays odd over the whole rectangle, then puts even on every second pixel like a chessboard.
void Painter::dither(const Rect& r, Color even, Color odd) {
  if (r.empty()) return;
  fillRect(r, odd);
  const int s = scale_;
  const int stride = target_->width();
  Color* base = target_->pixels().data();
  // Parity relative to the origin, so the pattern does not depend on which part is repainted.
  const long long ox = origin_.x, oy = origin_.y;
  forClipped(r.translated(ox, oy), [&](const Rect& k) {
    for (int y = k.top; y < k.bottom; ++y) {
      // Steps one pixel right when the parity is odd: k.left = 5 with ox = 2 and y = oy gives 3,
      // so the row starts at 6. The & 1 also works for negative distances, where % could give -1.
      const long long first = k.left + ((static_cast<long long>(k.left) - ox + y - oy) & 1);
      for (long long x = first; x < k.right; x += 2) {
        if (s == 1) {
          base[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x)] = even;
        } else {
          const int xi = static_cast<int>(x);
          fillScaled(Rect{xi, y, xi + 1, y + 1}, even);
        }
      }
    }
  });
}

}  // namespace gfx
