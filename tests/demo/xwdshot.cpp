// xwdshot: cuts a window's rectangle out of an X screen image in XWD format (the file that the
// virtual X server keeps its screen in), writes it as PNG, and checks it.
//
//   xwdshot SCREEN X Y W H OUT.png [--same-as EXPECTED.png] [--page N]
//
// --same-as: every pixel equals the PNG's.  --page N: the demo at its start size shows the
// red frame around thumbnail N (1 or 2) and the content panel of page N in front.
// Exit status: 0 all checks hold, 1 a check failed (said on stdout), 2 the input is unusable.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/gfx/codecs.h"

namespace {

std::uint32_t be32(const std::vector<std::uint8_t>& d, std::size_t at) {
  if (at + 4 > d.size()) throw std::runtime_error("XWD: truncated header");
  return (std::uint32_t(d[at]) << 24) | (std::uint32_t(d[at + 1]) << 16) | (std::uint32_t(d[at + 2]) << 8) | d[at + 3];
}

int shiftOf(std::uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++s;
  return s;
}

// The screen as 0xRRGGBB pixels. Only true-colour images of 24 or 32 bits per pixel occur
// for a virtual screen of depth 24; anything else is refused.
gfx::Image readXwd(const std::vector<std::uint8_t>& d) {
  const std::uint32_t headerSize = be32(d, 0), version = be32(d, 4), format = be32(d, 8);
  const std::uint32_t width = be32(d, 16), height = be32(d, 20), byteOrder = be32(d, 28);
  const std::uint32_t bpp = be32(d, 44), stride = be32(d, 48), visualClass = be32(d, 52);
  const std::uint32_t rmask = be32(d, 56), gmask = be32(d, 60), bmask = be32(d, 64), ncolors = be32(d, 76);
  if (version != 7 || format != 2) throw std::runtime_error("XWD: not a version 7 ZPixmap image");
  if (headerSize < 100 || headerSize > d.size()) throw std::runtime_error("XWD: bad header size");
  if (bpp != 24 && bpp != 32) throw std::runtime_error("XWD: " + std::to_string(bpp) + " bits per pixel not supported");
  if (visualClass != 4 && visualClass != 5) throw std::runtime_error("XWD: not a true-colour image");
  if (width == 0 || height == 0 || width > 16384 || height > 16384) throw std::runtime_error("XWD: bad size");
  if (stride < width * (bpp / 8)) throw std::runtime_error("XWD: rows too short");
  const std::uint64_t offset = std::uint64_t(headerSize) + std::uint64_t(ncolors) * 12;
  if (offset + std::uint64_t(stride) * height > d.size()) throw std::runtime_error("XWD: truncated pixels");
  gfx::Image img;
  img.width = static_cast<int>(width);
  img.height = static_cast<int>(height);
  img.pixels.resize(std::size_t(width) * height);
  const int rs = shiftOf(rmask), gs = shiftOf(gmask), bs = shiftOf(bmask);
  const std::uint32_t bytes = bpp / 8;
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = d.data() + offset + std::uint64_t(stride) * y;
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint8_t* p = row + std::uint64_t(x) * bytes;
      std::uint32_t v = 0;
      for (std::uint32_t k = 0; k < bytes; ++k)
        v |= std::uint32_t(p[k]) << (byteOrder == 0 ? 8 * k : 8 * (bytes - 1 - k));
      const std::uint32_t r = (v & rmask) >> rs, g = (v & gmask) >> gs, b = (v & bmask) >> bs;
      img.pixels[std::size_t(y) * width + x] = gfx::rgb(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                                        static_cast<std::uint8_t>(b));
    }
  }
  return img;
}

struct Shot {
  gfx::Image img;
  unsigned at(int x, int y) const {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0xFFFFFFFFu;
    return img.pixel(x, y) & 0xFFFFFF;
  }
};

bool check(bool ok, const std::string& what) {
  if (!ok) std::printf("xwdshot: %s\n", what.c_str());
  return ok;
}

// Dark pixels inside a rectangle: text drawn there.
int inkIn(const Shot& s, int l, int t, int w, int h) {
  int n = 0;
  for (int y = t; y < t + h; ++y)
    for (int x = l; x < l + w; ++x)
      if ((s.at(x, y) & 0xFFFFFF) == 0) ++n;
  return n;
}

// The demo at its start size, strip on the left, 100 wide: the component stands under the
// 41-pixel toolbar and its panes inside its one-pixel bevel, so the strip's origin is (1, 42);
// thumbnail N at (10, 10 + 80 (N - 1)) in the strip, 51 x 70, the frame 2 pixels outside it.
// The page area starts at x 100 of the component, its panels at its origin.
bool checkPage(const Shot& s, int page) {
  const int tx = 1 + 10, ty = 42 + 10 + 80 * (page - 1);
  bool ok = true;
  ok &= check(s.at(tx - 2, ty - 2) == 0xFF0000 && s.at(tx + 52, ty + 71) == 0xFF0000 && s.at(tx + 20, ty - 2) == 0xFF0000,
              "no red frame around thumbnail " + std::to_string(page));
  ok &= check(s.at(tx - 1, ty + 30) == 0xFFFFFF && s.at(tx + 51, ty + 30) == 0xFFFFFF,
              "no white ring inside the frame of thumbnail " + std::to_string(page));
  ok &= check(s.at(tx, ty) == 0x000000 && s.at(tx + 50, ty + 69) == 0x000000,
              "thumbnail " + std::to_string(page) + " does not show its picture's border");
  const int other = page == 1 ? 2 : 1, ox = 1 + 10, oy = 42 + 10 + 80 * (other - 1);
  ok &= check(s.at(ox - 2, oy - 2) != 0xFF0000, "a red frame around thumbnail " + std::to_string(other) + " too");
  const int label1 = inkIn(s, 100 + 32, 42 + 48, 42, 13), label2 = inkIn(s, 100 + 16, 42 + 16, 80, 13);
  if (page == 1)
    ok &= check(label1 > 0 && label2 == 0, "\"Pagina 1\" is not the panel in front");
  else
    ok &= check(label2 > 0 && label1 == 0, "\"Pagina numero 2\" is not the panel in front");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fputs("usage: xwdshot SCREEN X Y W H OUT.png [--same-as EXPECTED.png] [--page N]\n", stderr);
    return 2;
  }
  try {
    const gfx::Image screen = readXwd(gfx::readFile(argv[1]));
    const int X = std::stoi(argv[2]), Y = std::stoi(argv[3]), W = std::stoi(argv[4]), H = std::stoi(argv[5]);
    if (W <= 0 || H <= 0 || X < 0 || Y < 0 || X + W > screen.width || Y + H > screen.height)
      throw std::runtime_error("the window does not lie on the screen");
    Shot s;
    s.img.width = W;
    s.img.height = H;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) s.img.pixels.push_back(screen.pixel(X + x, Y + y));
    gfx::writeFile(argv[6], gfx::encodePng(s.img));
    bool ok = true;
    for (int i = 7; i < argc; ++i) {
      const std::string a = argv[i];
      if (a == "--same-as" && i + 1 < argc) {
        const gfx::Image want = gfx::decodePng(gfx::readFile(argv[++i]));
        if (want.width != W || want.height != H) {
          ok = check(false, "size " + std::to_string(W) + "x" + std::to_string(H) + ", expected " +
                                std::to_string(want.width) + "x" + std::to_string(want.height));
          continue;
        }
        long long diff = 0;
        int fx = -1, fy = -1;
        for (int y = 0; y < H; ++y)
          for (int x = 0; x < W; ++x)
            if ((want.pixel(x, y) & 0xFFFFFF) != s.at(x, y) && diff++ == 0) fx = x, fy = y;
        if (diff) {
          char buf[160];
          std::snprintf(buf, sizeof buf, "%lld pixels differ from %s, first at (%d, %d): %06X, expected %06X", diff,
                        argv[i], fx, fy, s.at(fx, fy), want.pixel(fx, fy) & 0xFFFFFF);
          ok = check(false, buf);
        }
      } else if (a == "--page" && i + 1 < argc) {
        const int page = std::stoi(argv[++i]);
        if (page != 1 && page != 2) throw std::runtime_error("--page takes 1 or 2");
        ok = checkPage(s, page) && ok;
      } else {
        throw std::runtime_error("unknown argument " + a);
      }
    }
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xwdshot: %s\n", e.what());
    return 2;
  }
}
