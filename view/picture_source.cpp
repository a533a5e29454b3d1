// Picture files as pages: the size comes from the file's header when it is opened, the pixels
// from a full decode when the page is rendered.
#include <algorithm>
#include <span>
#include <stdexcept>

#include "vcl/base/files.h"
#include "vcl/gfx/codecs.h"
#include "view/document.h"

namespace view {
namespace {

// Big-endian read: 00 00 01 02 gives 258. The step through uint8_t keeps a char with its top bit
// set from sign-extending over the other bytes. These four readers check no bounds; the caller
// must test the length first.
std::uint32_t Be32(const std::string& s, std::size_t at) {
  return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}
std::uint32_t Le32(const std::string& s, std::size_t at) {
  return std::uint32_t(std::uint8_t(s[at])) | (std::uint32_t(std::uint8_t(s[at + 1])) << 8) |
         (std::uint32_t(std::uint8_t(s[at + 2])) << 16) | (std::uint32_t(std::uint8_t(s[at + 3])) << 24);
}
unsigned Be16(const std::string& s, std::size_t at) { return (unsigned(std::uint8_t(s[at])) << 8) | std::uint8_t(s[at + 1]); }
unsigned Le16(const std::string& s, std::size_t at) { return unsigned(std::uint8_t(s[at])) | (unsigned(std::uint8_t(s[at + 1])) << 8); }

// The size in a JPEG's first frame header, or {0, 0} when the bytes read hold none.
Size JpegSize(const std::string& s) {
  // Starts behind the two-byte start-of-image marker. Each round needs four bytes, the marker and
  // the segment length.
  std::size_t i = 2;
  while (i + 4 <= s.size()) {
    if (std::uint8_t(s[i]) != 0xFF) return {};
    const unsigned marker = std::uint8_t(s[i + 1]);
    // A marker may be preceded by several 0xFF bytes; moving one byte at a time lets the last of
    // them serve as the marker's prefix.
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // Start of image, restart markers and TEM stand alone: no length follows, so reading one would
    // lose the place.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    const unsigned len = Be16(s, i + 2);
    // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
    // coding conditioning).
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > s.size()) return {};
      // From the marker on: two bytes of marker, two of length, one of sample precision, then
      // height at 5 and width at 7.
      return Size{static_cast<int>(Be16(s, i + 7)), static_cast<int>(Be16(s, i + 5))};
    }
    // The length counts its own two bytes, so less than 2 is malformed. A length of 16 moves on by
    // 18, marker included.
    if (len < 2) return {};
    i += 2 + len;
  }
  return {};
}

// The picture's size from its first bytes (those read); throws for a header it cannot use.
Size HeaderSize(const std::string& head, FileKind kind) {
  Size s;
  switch (kind) {
    case FileKind::Png:
      // An eight-byte signature and a four-byte chunk length put the chunk type at 12, the width
      // at 16 and the height at 20.
      if (head.size() < 24 || head.compare(12, 4, "IHDR") != 0) throw std::runtime_error("damaged PNG header");
      // Capped before the cast, so that a huge unsigned value cannot turn negative.
      s = Size{static_cast<int>(std::min<std::uint32_t>(Be32(head, 16), INT32_MAX)),
               static_cast<int>(std::min<std::uint32_t>(Be32(head, 20), INT32_MAX))};
      break;
    case FileKind::Bmp: {
      if (head.size() < 26) throw std::runtime_error("damaged BMP header");
      const std::uint32_t info = Le32(head, 14);
      // A 12-byte info header is the old core form, with 16-bit sides; the others handled here
      // have 32-bit ones.
      if (info == 12) {
        s = Size{static_cast<int>(Le16(head, 18)), static_cast<int>(Le16(head, 20))};
      } else {
        // A negative height marks rows stored top down; only its magnitude counts. INT32_MIN has
        // no positive counterpart, so it becomes 0 and is refused below as having no pixels.
        const auto h = static_cast<std::int32_t>(Le32(head, 22));
        s = Size{static_cast<int>(std::min<std::uint32_t>(Le32(head, 18), INT32_MAX)),
                 h == INT32_MIN ? 0 : (h < 0 ? -h : h)};
      }
      break;
    }
    case FileKind::Jpeg:
      s = JpegSize(head);
      if (s.width == 0) throw std::runtime_error("damaged JPEG header (no frame size found)");
      break;
    default:
      throw std::runtime_error("not a picture");
  }
  if (s.width <= 0 || s.height <= 0) throw std::runtime_error("the picture has no pixels");
  if (s.width > gfx::kMaxSide || s.height > gfx::kMaxSide)
    throw std::runtime_error("picture too large (" + std::to_string(s.width) + "x" + std::to_string(s.height) +
                             ", the limit is " + std::to_string(gfx::kMaxSide) + ")");
  return s;
}

// A single page whose pixels are not kept: a Render call decodes the whole file again, whatever
// rows it asks for. Banded is therefore false, and the renderer asks for the full height at once.
class PictureSource final : public PageSource {
 public:
  PictureSource(std::string path, std::string name, Size size)
      : PageSource(std::move(name)), FPath(std::move(path)), FSize(size) {}
  int PageCount() const override { return 1; }
  bool Banded() const override { return false; }
  Size PageSize(int) override { return FSize; }
  gfx::Image Render(int, Size size, int top, int rows) override {
    gfx::Image img = LoadPicture(FPath);
    if (img.width != size.width || img.height != size.height) img = AreaAverage(img, size.width, size.height);
    if (top == 0 && rows >= size.height) return img;
    // Only a partial request gets here; the rows are cut to those left below top, then copied out
    // of the full picture.
    rows = std::clamp(rows, 0, size.height - top);
    gfx::Image part;
    part.width = size.width;
    part.height = rows;
    part.pixels.assign(img.pixels.begin() + static_cast<std::ptrdiff_t>(top) * size.width,
                       img.pixels.begin() + static_cast<std::ptrdiff_t>(top + rows) * size.width);
    return part;
  }

 private:
  std::string FPath;
  Size FSize;
};

}  // namespace

std::unique_ptr<PageSource> OpenPicture(const std::string& path, const std::string& name, const std::string& head) {
  const FileKind kind = SniffKind(head);
  // Large metadata segments can push the frame header past the first read. When that read was full
  // and found no frame, a longer one is tried; a shorter head goes straight to HeaderSize, which
  // reports the missing frame.
  if (kind == FileKind::Jpeg && head.size() >= kHeadBytes && JpegSize(head).width == 0)
    return std::make_unique<PictureSource>(path, name, HeaderSize(ReadHead(path, kMaxJpegHeadBytes), kind));
  return std::make_unique<PictureSource>(path, name, HeaderSize(head, kind));
}

gfx::Image LoadPicture(const std::string& path) {
  const std::string bytes = vcl::base::readFile(path, vcl::base::kMaxPictureBytes);
  gfx::Image img =
      gfx::decodePicture(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
          .image;
  if (img.width <= 0 || img.height <= 0) throw std::runtime_error("the picture has no pixels");
  if (img.alpha) {
    // Straight alpha over white: c * a + 255 * (1 - a) on each channel.
    for (gfx::Color& px : img.pixels) {
      const unsigned a = px >> 24;
      // Adding 127 rounds to nearest: black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127.
      const auto over = [a](unsigned c) { return static_cast<std::uint8_t>((c * a + 255 * (255 - a) + 127) / 255); };
      px = gfx::rgb(over(gfx::redOf(px)), over(gfx::greenOf(px)), over(gfx::blueOf(px)));
    }
    // White is mixed in already; with the flag left set, the pixels would still be marked as
    // having transparency.
    img.alpha = false;
  }
  return img;
}

}  // namespace view
