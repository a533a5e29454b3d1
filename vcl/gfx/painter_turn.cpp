// Text turned a quarter: drawn upright, white on black, into a buffer at the device scale,
// whose brightness is then the coverage with which the colour goes on each turned pixel.
#include <algorithm>

#include "vcl/gfx/font.h"
#include "vcl/gfx/painter.h"

namespace gfx {

namespace {
constexpr int kMaxTurnedLength = 4096;  // logical pixels of text turned; the rest is not drawn

Color Blend(Color dst, Color c, unsigned a) {
  const unsigned na = 255 - a;
  const unsigned r = (redOf(c) * a + redOf(dst) * na) / 255;
  const unsigned g = (greenOf(c) * a + greenOf(dst) * na) / 255;
  const unsigned b = (blueOf(c) * a + blueOf(dst) * na) / 255;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}
}  // namespace

int Painter::drawTextTurned(const Font& font, int x, int y, std::string_view utf8, Color c, Turn turn) {
  const int advance = font.textWidth(utf8);
  const int len = std::clamp(advance, 0, kMaxTurnedLength), thick = std::clamp(font.lineHeight(), 0, 1024);
  if (len == 0 || thick == 0) return advance;
  const long long bx = static_cast<long long>(x) + origin_.x, by = static_cast<long long>(y) + origin_.y;
  const Rect box{clampToInt(bx), clampToInt(by), clampToInt(bx + thick), clampToInt(by + len)};
  const Rect visible = box.intersected(clip_.bounds());
  if (visible.empty()) return advance;
  const int s = scale_;
  Framebuffer upright(len * s, thick * s, rgb(0, 0, 0));
  Painter p(upright, s);
  p.setTextDirection(textDirection_);
  p.drawText(font, 0, 0, utf8, rgb(255, 255, 255));
  const int uw = len * s, uh = thick * s;
  for (const Rect& r : clip_.rects()) {
    const Rect k = r.intersected(visible);
    if (k.empty()) continue;
    for (int dy = k.top * s; dy < k.bottom * s; ++dy) {
      Color* out = target_->row(dy);
      const int v = dy - box.top * s;  // down the turned box, in device pixels
      for (int dx = k.left * s; dx < k.right * s; ++dx) {
        const int u = dx - box.left * s;  // across it
        // Up: the upright text's start lies at the bottom and its top at the left.
        const int sx = turn == Turn::Up ? uw - 1 - v : v;
        const int sy = turn == Turn::Up ? u : uh - 1 - u;
        const Color src = upright.row(sy)[sx];
        const unsigned a = std::max({redOf(src), greenOf(src), blueOf(src)});
        if (a) out[dx] = a == 255 ? (c | 0xFF000000u) : Blend(out[dx], c, a);
      }
    }
  }
  return advance;
}

}  // namespace gfx
