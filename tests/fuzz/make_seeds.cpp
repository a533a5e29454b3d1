// Writes the fuzzers' seed corpora from the project's own descriptions and pictures:
//   fuzz-seeds <out-dir>    (the committed corpora are tests/fuzz/corpus/)
// fuzz-form-text gets each description in text form, fuzz-form-binary each in binary form,
// fuzz-bitmap small bitmaps of every depth and compression, a PNG, plus every picture stored
// in a description.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "vcl/base/files.h"
#include "vcl/gfx/codecs.h"
#include "vcl/streaming/dfm.h"

namespace {

namespace fs = std::filesystem;
namespace dfm = vcl::dfm;
using Bytes = std::vector<std::uint8_t>;

Bytes readAll(const fs::path& p) {
  const std::string data = vcl::base::readFile(p.string(), vcl::base::kMaxDescriptionBytes);
  return Bytes(data.begin(), data.end());
}

// Writes one seed unless the folder already has one with the same bytes.
void save(const fs::path& dir, const std::string& name, const Bytes& b) {
  static std::set<std::pair<fs::path, Bytes>> written;
  if (!written.emplace(dir, b).second) return;
  fs::create_directories(dir);
  vcl::base::writeFileAtomic((dir / name).string(), std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}
void save(const fs::path& dir, const std::string& name, const std::string& s) {
  save(dir, name, Bytes(s.begin(), s.end()));
}

// Every binary property that holds a picture's stored data (a class name, then its data).
void collectPictures(const dfm::Object& o, std::vector<std::pair<std::string, Bytes>>& out) {
  for (const dfm::Property& p : o.properties)
    if (p.value.type == dfm::ValueType::Binary && p.value.bytes.size() > 8 && p.value.bytes[0] == 7 &&
        std::string(p.value.bytes.begin() + 1, p.value.bytes.begin() + 8) == "TBitmap")
      out.emplace_back((o.name.empty() ? o.className : o.name) + "." + p.name, p.value.bytes);
  for (const dfm::Object& c : o.children) collectPictures(c, out);
}

// The description without its event entries, which name methods of the demo's form class
// (not linked into the fuzzers): a seed that loads all the way down.
void dropEvents(dfm::Object& o) {
  std::erase_if(o.properties, [](const dfm::Property& p) { return p.name.rfind("On", 0) == 0; });
  for (dfm::Object& c : o.children) dropEvents(c);
}

gfx::Bitmap pattern(int bpp, int w, int h, std::size_t paletteSize) {
  gfx::Bitmap b;
  b.bitsPerPixel = bpp;
  b.image.width = w;
  b.image.height = h;
  b.xPelsPerMeter = b.yPelsPerMeter = 2835;
  for (std::size_t i = 0; i < paletteSize; ++i)
    b.palette.push_back(gfx::rgb(std::uint8_t(40 * i), std::uint8_t(255 - 30 * i), std::uint8_t(7 * i)));
  for (int i = 0; i < w * h; ++i) {
    if (bpp <= 8) {
      b.indices.push_back(std::uint8_t(std::size_t(i) % paletteSize));
      b.image.pixels.push_back(b.palette[b.indices.back()]);
    } else {
      b.image.pixels.push_back(gfx::rgb(std::uint8_t(i * 37), std::uint8_t(i * 11), std::uint8_t(255 - i)));
    }
  }
  return b;
}

void set16(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 2; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}
void set32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz-seeds <out-dir>\n");
    return 2;
  }
  try {
    const fs::path out = argv[1];
    const fs::path src = OUTBOX_SOURCE_DIR;
    const fs::path text = out / "fuzz-form-text", binary = out / "fuzz-form-binary", bitmap = out / "fuzz-bitmap";

    std::vector<std::pair<std::string, dfm::Object>> forms;
    for (const auto& e : fs::directory_iterator(src / "tests/data/dfm")) {
      const Bytes b = readAll(e.path());
      const std::string name = e.path().filename().string();
      if (dfm::isBinary(b)) {
        save(binary, name, b);
        forms.emplace_back(name, dfm::readBinary(b));
        save(text, name + ".txt", dfm::writeText(forms.back().second));
      } else {
        save(text, name, b);   // broken ones too: their neighbours are worth exploring
        try {
          forms.emplace_back(name, dfm::readText(std::string(b.begin(), b.end())));
          save(binary, name + ".bin", dfm::writeBinary(forms.back().second));
        } catch (const dfm::ParseError&) {
        }
      }
    }
    if (fs::exists(src / "Unit1/Unit1.dfm")) {
      const Bytes b = readAll(src / "Unit1/Unit1.dfm");
      save(text, "Unit1.dfm", b);
      forms.emplace_back("Unit1.dfm", dfm::readText(std::string(b.begin(), b.end())));
      save(binary, "Unit1.dfm.bin", dfm::writeBinary(forms.back().second));
      save(binary, "Unit1.dfm.res", dfm::withResourceHeader(dfm::writeBinary(forms.back().second), "TForm1"));
      dfm::Object loadable = forms.back().second;
      dropEvents(loadable);
      loadable.className = "TForm";
      save(binary, "Unit1.dfm-no-events.bin", dfm::writeBinary(loadable));
    }
    // A small one: short inputs run fastest and mutate best.
    const std::string small = "object A: TA\n  X = 1\n  S = 'a'\nend\n";
    save(text, "small.txt", small);
    save(binary, "small.bin", dfm::ObjectTextToBinary(small));

    for (const auto& [name, form] : forms) {
      std::vector<std::pair<std::string, Bytes>> pictures;
      collectPictures(form, pictures);
      for (const auto& [where, data] : pictures) {
        save(bitmap, name + "-" + where, data);
        save(bitmap, name + "-" + where + ".bmp", Bytes(data.begin() + 12, data.end()));
      }
    }
    const std::pair<int, std::size_t> depths[] = {{1, 2}, {4, 16}, {4, 3}, {8, 256}, {8, 5}, {24, 0}, {32, 0}};
    for (const auto& [bpp, pal] : depths)
      save(bitmap, "depth-" + std::to_string(bpp) + "-palette-" + std::to_string(pal) + ".bmp",
           gfx::encodeBmp(pattern(bpp, 5, 3, pal)));
    // Top-down rows (negative height), and 32 bpp with colour masks after the header.
    Bytes topDown = gfx::encodeBmp(pattern(24, 3, 1, 0));
    set32(topDown, 22, std::uint32_t(-1));
    save(bitmap, "top-down.bmp", topDown);
    Bytes masks = gfx::encodeBmp(pattern(32, 2, 2, 0));
    set32(masks, 30, 3);
    const Bytes rgbMasks = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
    masks.insert(masks.begin() + 54, rgbMasks.begin(), rgbMasks.end());
    set32(masks, 10, 66);
    set32(masks, 2, std::uint32_t(masks.size()));
    save(bitmap, "bitfields.bmp", masks);
    // Run-length rows (runs, an absolute run, end of line, a delta, end of bitmap), 16 bpp,
    // a translucent 32 bpp picture (written with an alpha mask) and the same as PNG.
    const Bytes rle8 = {0x03, 1, 0x00, 0x03, 2, 3, 1, 0x00, 0x00, 0x00, 0x02, 3, 0x00, 0x02, 1, 1, 0x02, 2, 0x00, 0x01};
    Bytes rle = gfx::encodeBmp(pattern(8, 6, 3, 4));
    rle.resize(54 + 16);
    rle.insert(rle.end(), rle8.begin(), rle8.end());
    set32(rle, 30, 1);
    set32(rle, 2, std::uint32_t(rle.size()));
    save(bitmap, "rle8.bmp", rle);
    Bytes rle4 = gfx::encodeBmp(pattern(4, 6, 3, 4));
    rle4.resize(54 + 16);
    const Bytes rle4Rows = {0x03, 0x12, 0x00, 0x03, 0x23, 0x10, 0x00, 0x00, 0x02, 0x33, 0x00, 0x02, 2, 1, 0x00, 0x01};
    rle4.insert(rle4.end(), rle4Rows.begin(), rle4Rows.end());
    set32(rle4, 30, 2);
    set32(rle4, 2, std::uint32_t(rle4.size()));
    save(bitmap, "rle4.bmp", rle4);
    Bytes bpp16 = gfx::encodeBmp(pattern(24, 2, 2, 0));
    set16(bpp16, 28, 16);
    bpp16.resize(54 + 8);
    set32(bpp16, 2, std::uint32_t(bpp16.size()));
    save(bitmap, "rgb555.bmp", bpp16);
    gfx::Bitmap alpha = pattern(32, 3, 2, 0);
    for (std::size_t i = 0; i < alpha.image.pixels.size(); ++i)
      alpha.image.pixels[i] = (alpha.image.pixels[i] & 0xFFFFFFu) | (std::uint32_t(i * 50) << 24);
    alpha.image.alpha = true;
    save(bitmap, "alpha.bmp", gfx::encodeBmp(alpha));
    save(bitmap, "picture.png", gfx::encodePng(pattern(24, 5, 3, 0).image));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz-seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
