// picgen: draws the demo's two page pictures (51 x 70, one bit per pixel) from their layout,
// writes them as bitmap files, as enlarged PNGs for viewing, and as the Picture.Data blocks
// of the form description; it can also put those blocks into a description or check them.
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/base/files.h"
#include "vcl/gfx/codecs.h"
#include "vcl/streaming/dfm.h"

namespace {

constexpr int kW = 51, kH = 70;
constexpr int kLeft = 4, kRight = 46;  // everything but the frame lies between these columns

// A page picture as palette indices: 0 black (ink), 1 white (paper).
class Page {
 public:
  Page() : px_(static_cast<std::size_t>(kW) * kH, 1) {
    hline(0, 0, kW - 1);
    hline(kH - 1, 0, kW - 1);
    vline(0, 0, kH - 1);
    vline(kW - 1, 0, kH - 1);
  }
  void dot(int x, int y) {
    if (x >= 0 && x < kW && y >= 0 && y < kH) px_[static_cast<std::size_t>(y) * kW + x] = 0;
  }
  void hline(int y, int x1, int x2) {
    for (int x = x1; x <= x2; ++x) dot(x, y);
  }
  void vline(int x, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) dot(x, y);
  }
  // A one-pixel rectangle outline across the text width.
  void box(int y1, int y2) {
    hline(y1, kLeft, kRight);
    hline(y2, kLeft, kRight);
    vline(kLeft, y1, y2);
    vline(kRight, y1, y2);
  }
  // A line of text from x1 to x2: word-long runs with gaps of one to four pixels. The words
  // come from a fixed pattern, entered at a different place for each line, so that the lines
  // differ but the pictures are the same on every run. The last word ends exactly at x2.
  void text(int y, int x1, int x2) {
    static constexpr std::array<int, 13> words{5, 3, 7, 4, 2, 6, 8, 3, 5, 4, 6, 2, 5};
    static constexpr std::array<int, 7> gaps{2, 1, 3, 2, 4, 1, 2};
    std::size_t i = static_cast<std::size_t>(y * 5 + x1), g = static_cast<std::size_t>(y * 3);
    int x = x1;
    while (x <= x2) {
      int end = x + words[i++ % words.size()] - 1;
      int gap = gaps[g++ % gaps.size()];
      // Too little room for another gap and a word of two: this word runs to the end.
      if (end + gap + 2 > x2) end = x2;
      hline(y, x, end);
      x = end + 1 + gap;
    }
  }
  gfx::Bitmap bitmap() const {
    gfx::Bitmap b;
    b.bitsPerPixel = 1;
    b.palette = {gfx::rgb(0, 0, 0), gfx::rgb(255, 255, 255)};
    b.indices = px_;
    b.image.width = kW;
    b.image.height = kH;
    b.image.pixels.reserve(px_.size());
    for (std::uint8_t i : px_) b.image.pixels.push_back(b.palette[i]);
    return b;
  }

 private:
  std::vector<std::uint8_t> px_;
};

// Page 1: a page of running text.
Page pageOne() {
  Page p;
  p.hline(6, kLeft, kRight);
  p.hline(16, kLeft, kRight);
  p.hline(8, 17, 32);  // the title's first line is one solid run
  p.text(10, 12, 37);
  p.text(12, 14, 35);
  p.text(14, 19, 30);
  for (int y = 18; y <= 34; y += 2) p.text(y, kLeft, y == 34 ? 27 : kRight);
  p.box(36, 48);
  for (int y = 50; y <= 64; y += 2) p.text(y, y == 52 ? 10 : kLeft, y == 62 ? 24 : kRight);
  return p;
}

// Page 2: a page laid out like a form.
Page pageTwo() {
  Page p;
  p.text(3, 21, 32);
  for (int y : {6, 9, 12}) p.text(y, kLeft, kRight);
  p.box(15, 28);
  static constexpr int leftEnds[] = {18, 15, 19}, rightEnds[] = {41, 37, 43};
  for (int row = 0; row < 3; ++row) {
    p.text(32 + 3 * row, kLeft, leftEnds[row]);
    p.text(32 + 3 * row, 24, rightEnds[row]);
  }
  p.box(42, 54);
  p.hline(58, 5, 10);
  p.dot(7, 61);
  p.hline(61, 36, 37);
  p.hline(61, 39, 40);
  p.hline(65, kLeft, 45);
  return p;
}

std::vector<std::uint8_t> bmpFile(int which) { return gfx::encodeBmp((which == 1 ? pageOne() : pageTwo()).bitmap()); }

// The stored form of a picture: the class name as a short string, the file's length as a
// 32-bit little-endian number, then the file.
std::vector<std::uint8_t> pictureData(int which) {
  const std::vector<std::uint8_t> file = bmpFile(which);
  std::vector<std::uint8_t> out;
  const std::string_view kind = "TBitmap";
  out.reserve(1 + kind.size() + 4 + file.size());  // also keeps g++ 12's bounds warning quiet
  out.push_back(static_cast<std::uint8_t>(kind.size()));
  out.insert(out.end(), kind.begin(), kind.end());
  const auto n = static_cast<std::uint32_t>(file.size());
  for (int s = 0; s < 32; s += 8) out.push_back(static_cast<std::uint8_t>(n >> s));
  out.insert(out.end(), file.begin(), file.end());
  return out;
}

// The text form of a binary property: "{", lines of 64 hex digits, "}" after the last digit.
std::string hexBlock(const std::vector<std::uint8_t>& data, int indent) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s = "{";
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i % 32 == 0) s += "\n" + std::string(static_cast<std::size_t>(indent), ' ');
    s += kHex[data[i] >> 4];
    s += kHex[data[i] & 15];
  }
  return s + "}";
}

std::vector<std::uint8_t> enlargedPng(int which, int scale) {
  const gfx::Image src = (which == 1 ? pageOne() : pageTwo()).bitmap().image;
  gfx::Image big;
  big.width = src.width * scale;
  big.height = src.height * scale;
  big.pixels.resize(static_cast<std::size_t>(big.width) * big.height);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x)
      big.pixels[static_cast<std::size_t>(y) * big.width + x] = src.pixel(x / scale, y / scale);
  return gfx::encodePng(big);
}

// The images that hold the pictures, by name, and which picture each holds.
struct Holder {
  const char* name;
  int picture;
};
constexpr Holder kHolders[] = {{"Image1", 1}, {"Image2", 2}};

vcl::dfm::Property* findPictureData(vcl::dfm::Object& o, std::string_view name) {
  if (o.name == name) {
    for (auto& p : o.properties)
      if (p.name == "Picture.Data") return &p;
    return nullptr;
  }
  for (auto& c : o.children)
    if (auto* p = findPictureData(c, name)) return p;
  return nullptr;
}

int usage() {
  std::fputs(
      "usage: picgen --bmp DIR          write page1.bmp and page2.bmp\n"
      "       picgen --png DIR [SCALE]  write page1.png and page2.png, enlarged (default 4x)\n"
      "       picgen --data N [INDENT]  print picture N's Picture.Data block (default indent 6)\n"
      "       picgen --update DFM       put both pictures into the description's Picture.Data\n"
      "       picgen --check DFM        exit 1 unless the description holds both pictures\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string mode = argv[1], arg = argv[2];
  try {
    if (mode == "--bmp" && argc == 3) {
      for (int n : {1, 2}) gfx::writeFile(arg + "/page" + std::to_string(n) + ".bmp", bmpFile(n));
      return 0;
    }
    if (mode == "--png" && (argc == 3 || argc == 4)) {
      const int scale = argc == 4 ? std::stoi(argv[3]) : 4;
      if (scale < 1 || scale > 64) return usage();
      for (int n : {1, 2}) gfx::writeFile(arg + "/page" + std::to_string(n) + ".png", enlargedPng(n, scale));
      return 0;
    }
    if (mode == "--data" && (argc == 3 || argc == 4)) {
      const int n = std::stoi(arg), indent = argc == 4 ? std::stoi(argv[3]) : 6;
      if ((n != 1 && n != 2) || indent < 0 || indent > 64) return usage();
      std::printf("Picture.Data = %s\n", hexBlock(pictureData(n), indent).c_str());
      return 0;
    }
    if ((mode == "--update" || mode == "--check") && argc == 3) {
      std::string text = vcl::base::readFile(arg, vcl::base::kMaxDescriptionBytes);
      vcl::dfm::Object root = vcl::dfm::readText(text);
      bool same = true;
      for (const Holder& h : kHolders) {
        vcl::dfm::Property* p = findPictureData(root, h.name);
        if (!p) throw std::runtime_error(std::string(h.name) + " has no Picture.Data");
        const std::vector<std::uint8_t> want = pictureData(h.picture);
        if (p->value.type != vcl::dfm::ValueType::Binary || p->value.bytes != want) {
          same = false;
          p->value = vcl::dfm::Value::Bin(want);
        }
      }
      if (mode == "--check") {
        if (!same) std::fprintf(stderr, "picgen: %s does not hold the current pictures\n", arg.c_str());
        return same ? 0 : 1;
      }
      vcl::base::writeFileAtomic(arg, vcl::dfm::writeText(root));
      return 0;
    }
    return usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "picgen: %s\n", e.what());
    return 1;
  }
}
