// icongen: draws the program's icon, a page beside a strip of small pages, as one 32 x 32
// 16-colour icon file, and optionally as an enlarged PNG for viewing.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "vcl/gfx/codecs.h"

namespace {

constexpr int kSide = 32;

// The classic 16-colour palette, in its usual order.
enum Ink : std::uint8_t {
  Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver, Gray, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White
};
const std::vector<gfx::Color> kPalette = {
    gfx::rgb(0, 0, 0),       gfx::rgb(128, 0, 0),   gfx::rgb(0, 128, 0),   gfx::rgb(128, 128, 0),
    gfx::rgb(0, 0, 128),     gfx::rgb(128, 0, 128), gfx::rgb(0, 128, 128), gfx::rgb(192, 192, 192),
    gfx::rgb(128, 128, 128), gfx::rgb(255, 0, 0),   gfx::rgb(0, 255, 0),   gfx::rgb(255, 255, 0),
    gfx::rgb(0, 0, 255),     gfx::rgb(255, 0, 255), gfx::rgb(0, 255, 255), gfx::rgb(255, 255, 255)};

class Canvas {
 public:
  Canvas() : ix_(kSide * kSide, Black), mask_(kSide * kSide, 1) {}
  void put(int x, int y, Ink c) {
    if (x < 0 || y < 0 || x >= kSide || y >= kSide) return;
    ix_[y * kSide + x] = c;
    mask_[y * kSide + x] = 0;
  }
  void clear(int x, int y) {
    if (x < 0 || y < 0 || x >= kSide || y >= kSide) return;
    ix_[y * kSide + x] = Black;
    mask_[y * kSide + x] = 1;
  }
  void fill(int x1, int y1, int x2, int y2, Ink c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) put(x, y, c);
  }
  void frame(int x1, int y1, int x2, int y2, Ink c) {
    for (int x = x1; x <= x2; ++x) put(x, y1, c), put(x, y2, c);
    for (int y = y1; y <= y2; ++y) put(x1, y, c), put(x2, y, c);
  }
  gfx::Icon icon() const {
    gfx::Icon ico;
    ico.bitmap.bitsPerPixel = 4;
    ico.bitmap.palette = kPalette;
    ico.bitmap.indices = ix_;
    ico.bitmap.image.width = kSide;
    ico.bitmap.image.height = kSide;
    for (std::uint8_t i : ix_) ico.bitmap.image.pixels.push_back(kPalette[i]);
    ico.mask = mask_;
    return ico;
  }

 private:
  std::vector<std::uint8_t> ix_;
  std::vector<std::uint8_t> mask_;  // 1: transparent
};

// A small page of the strip: white with a dark edge and three lines of text.
void smallPage(Canvas& c, int x, int y) {
  c.fill(x, y, x + 5, y + 6, White);
  c.frame(x, y, x + 5, y + 6, Black);
  for (int row : {2, 4}) c.fill(x + 1, y + row, x + 4, y + row, Gray);
}

gfx::Icon draw() {
  Canvas c;
  // The strip: work-space grey in a dark border, three pages, the first one framed in red.
  c.fill(1, 3, 10, 29, Gray);
  c.frame(1, 3, 10, 29, Black);
  smallPage(c, 3, 6);
  smallPage(c, 3, 14);
  smallPage(c, 3, 22);
  c.frame(2, 5, 9, 13, Red);
  // The page beside it, with a folded corner.
  const int L = 13, T = 1, R = 30, B = 30, fold = 5;
  c.fill(L, T, R - fold - 1, B, White);
  c.fill(R - fold, T + fold, R, B, White);
  // The folded corner: a grey triangle under the diagonal, the part above it cut away.
  for (int y = T; y <= T + fold; ++y)
    for (int x = R - fold; x <= R - fold + (y - T); ++x) c.put(x, y, Silver);
  c.frame(L, T, R, B, Black);
  for (int i = 0; i <= fold; ++i) {
    for (int x = R - fold + i + 1; x <= R; ++x) c.clear(x, T + i);
    c.put(R - fold + i, T + i, Black);  // the diagonal
    c.put(R - fold, T + i, Black);      // the fold's two straight edges
    c.put(R - fold + i, T + fold, Black);
  }
  // A heading, lines of text and a picture box.
  c.fill(L + 3, T + 3, L + 9, T + 4, Navy);
  static constexpr int lineEnds[] = {27, 25, 27, 22};
  for (int i = 0; i < 4; ++i) c.fill(L + 3, T + 8 + 2 * i, lineEnds[i], T + 8 + 2 * i, Gray);
  c.fill(L + 3, T + 17, R - 3, T + 22, Teal);
  c.frame(L + 3, T + 17, R - 3, T + 22, Navy);
  c.fill(L + 3, T + 25, 24, T + 25, Gray);
  return c.icon();
}

std::vector<std::uint8_t> enlargedPng(const gfx::Icon& ico, int scale) {
  gfx::Image big;
  big.width = big.height = kSide * scale;
  big.pixels.resize(static_cast<std::size_t>(big.width) * big.height);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) {
      const int sx = x / scale, sy = y / scale;
      // Transparent pixels as a light checkerboard.
      const gfx::Color bg = ((x / 8 + y / 8) & 1) ? gfx::rgb(224, 224, 224) : gfx::rgb(248, 248, 248);
      big.pixels[static_cast<std::size_t>(y) * big.width + x] =
          ico.mask[sy * kSide + sx] ? bg : ico.bitmap.image.pixel(sx, sy);
    }
  return gfx::encodePng(big);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: icongen ICO_FILE [PNG_FILE]   (the PNG is enlarged 8x for viewing)\n", stderr);
    return 2;
  }
  try {
    const gfx::Icon ico = draw();
    gfx::writeFile(argv[1], gfx::encodeIco(ico));
    if (argc == 3) gfx::writeFile(argv[2], enlargedPng(ico, 8));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "icongen: %s\n", e.what());
    return 1;
  }
}
