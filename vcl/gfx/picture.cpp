// Picture files recognised by their content, whatever their names say: the kind, the size as
// shown, the orientation, and the decoding of any kind the toolkit reads.
#include "vcl/gfx/picture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace gfx {

namespace {

using Bytes = std::span<const std::uint8_t>;

// The length is passed in because several signatures hold NUL bytes, which a string comparison
// would stop at. Data shorter than at + n is a plain mismatch, so callers may probe a file of any
// length, even an empty one.
bool startsWith(Bytes f, const char* magic, std::size_t n, std::size_t at = 0) {
  return f.size() >= at + n && std::memcmp(f.data() + at, magic, n) == 0;
}

// None of these four readers checks bounds: the caller must first make sure that at + 1, or at + 3
// for the 32-bit ones, lies inside s.
unsigned be16(Bytes s, std::size_t at) { return (unsigned{s[at]} << 8) | s[at + 1]; }
unsigned le16(Bytes s, std::size_t at) { return s[at] | (unsigned{s[at + 1]} << 8); }
std::uint32_t be32(Bytes s, std::size_t at) { return (std::uint32_t{be16(s, at)} << 16) | be16(s, at + 2); }
std::uint32_t le32(Bytes s, std::size_t at) { return le16(s, at) | (std::uint32_t{le16(s, at + 2)} << 16); }

// The orientation tag of an APP1 segment's EXIF data (starting "Exif\0\0"), 1 when it has none.
int exifOrientation(Bytes app1) {
  if (!startsWith(app1, "Exif\0\0", 6)) return 1;
  // Offsets in TIFF data count from its byte order mark, so cutting off the six bytes before it
  // lets them serve directly as indexes.
  const Bytes tiff = app1.subspan(6);
  if (tiff.size() < 8) return 1;
  const bool le = startsWith(tiff, "II*\0", 4);
  if (!le && !startsWith(tiff, "MM\0*", 4)) return 1;
  const auto u16 = [&](std::size_t at) { return le ? le16(tiff, at) : be16(tiff, at); };
  const auto u32 = [&](std::size_t at) { return le ? le32(tiff, at) : be32(tiff, at); };
  const std::uint32_t ifd = u32(4);
  // Comparing ifd with the size first keeps the subtraction from wrapping; the two bytes needed
  // are the entry count.
  if (ifd > tiff.size() || tiff.size() - ifd < 2) return 1;
  const unsigned count = u16(ifd);
  for (unsigned i = 0; i < count; ++i) {
    // Entries are 12 bytes each and follow the 2-byte count: with ifd = 8, entry 0 starts at 10
    // and entry 1 at 22.
    const std::size_t e = ifd + 2 + std::size_t{i} * 12;
    // The count is only the file's claim, so the walk also stops at the end of the data.
    if (e + 12 > tiff.size()) break;
    if (u16(e) == 0x0112 && u16(e + 2) == 3) {  // Orientation, SHORT: the value in the entry
      // A SHORT sits in the first two bytes of the 4-byte value field in either byte order, so a
      // 16-bit read at e + 8 fits both.
      const unsigned o = u16(e + 8);
      return o >= 1 && o <= 8 ? static_cast<int>(o) : 1;
    }
  }
  return 1;
}

// Walks a JPEG's markers up to its first frame header: the frame's stored size (0 x 0 when
// the bytes end first) and the EXIF orientation seen on the way.
struct JpegHead {
  int width = 0, height = 0, orientation = 1;
  bool found = false;
};
// Starts behind the two-byte start marker without checking it. Running out of bytes is no error:
// found stays false, and any orientation met so far is kept.
JpegHead walkJpeg(Bytes s) {
  JpegHead h;
  std::size_t i = 2;
  while (i + 4 <= s.size()) {
    if (s[i] != 0xFF) throw CodecError("JPEG: damaged header (no marker where one belongs)");
    const unsigned marker = s[i + 1];
    // Advances by one byte only, since the second 0xFF may itself begin the real marker.
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone, with no length field to read or skip.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker's, hence the minimum of 2 and the
    // step of 2 + len: a segment at 2 with length 16 ends at 20.
    const unsigned len = be16(s, i + 2);
    if (len < 2) throw CodecError("JPEG: damaged header (a segment shorter than its length field)");
    // C4, C8 and CC lie in the frame range but are not frame headers (C4 holds Huffman tables), so
    // no size can be read from them.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Nine bytes cover marker, length, sample precision, height and width, in that order.
      if (i + 9 > s.size()) return h;
      h.height = static_cast<int>(be16(s, i + 5));
      h.width = static_cast<int>(be16(s, i + 7));
      h.found = true;
      return h;
    }
    // APP1 segments can also carry other metadata, which yields 1, so the search goes on until one
    // gives another value. A segment cut off by the end of s is not read.
    if (marker == 0xE1 && h.orientation == 1 && i + 2 + len <= s.size())
      h.orientation = exifOrientation(s.subspan(i + 4, len - 2));
    if (marker == 0xDA || marker == 0xD9) throw CodecError("JPEG: damaged header (no frame before the data)");
    i += 2 + len;
  }
  return h;
}

void checkSize(PictureSize s) {
  if (s.width <= 0 || s.height <= 0) throw CodecError("the picture has no pixels");
  if (s.width > kMaxSide || s.height > kMaxSide)
    throw CodecError("picture too large (" + std::to_string(s.width) + "x" + std::to_string(s.height) +
                     ", the limit is " + std::to_string(kMaxSide) + ")");
}

const char* kindName(PictureKind k) {
  switch (k) {
    case PictureKind::Bmp: return "BMP";
    case PictureKind::Png: return "PNG";
    case PictureKind::Jpeg: return "JPEG";
    case PictureKind::Gif: return "GIF";
    case PictureKind::Tiff: return "TIFF";
    case PictureKind::WebP: return "WebP";
    case PictureKind::Ico: return "an icon (ICO)";
    case PictureKind::Cur: return "a cursor (CUR)";
    case PictureKind::Pdf: return "PDF";
    case PictureKind::Heif: return "AVIF/HEIF";
    case PictureKind::Svg: return "SVG/XML text";
    case PictureKind::Os2: return "an OS/2 bitmap array or icon";
    case PictureKind::Unknown: break;
  }
  return nullptr;
}

}  // namespace

PictureKind sniffPicture(Bytes f) {
  if (startsWith(f, "BM", 2)) return PictureKind::Bmp;
  if (startsWith(f, "\x89PNG\r\n\x1A\n", 8)) return PictureKind::Png;
  if (startsWith(f, "\xFF\xD8\xFF", 3)) return PictureKind::Jpeg;
  if (startsWith(f, "GIF87a", 6) || startsWith(f, "GIF89a", 6)) return PictureKind::Gif;
  if (startsWith(f, "II*\0", 4) || startsWith(f, "MM\0*", 4)) return PictureKind::Tiff;
  // Bytes 4 to 7 hold the RIFF size, which varies, so they are stepped over.
  if (startsWith(f, "RIFF", 4) && startsWith(f, "WEBP", 4, 8)) return PictureKind::WebP;
  if (startsWith(f, "\0\0\1\0", 4)) return PictureKind::Ico;
  if (startsWith(f, "\0\0\2\0", 4)) return PictureKind::Cur;
  if (startsWith(f, "%PDF-", 5)) return PictureKind::Pdf;
  if (startsWith(f, "ftypavif", 8, 4) || startsWith(f, "ftypheic", 8, 4)) return PictureKind::Heif;
  if (startsWith(f, "<svg", 4) || startsWith(f, "<?xml", 5)) return PictureKind::Svg;
  if (startsWith(f, "BA", 2) || startsWith(f, "CI", 2) || startsWith(f, "IC", 2) || startsWith(f, "PT", 2))
    return PictureKind::Os2;
  return PictureKind::Unknown;
}

bool pictureExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string ext(name.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "bmp";
}

// size is written only when the result is true; on false or an exception it keeps its old value.
bool pictureSize(Bytes head, PictureSize& size) {
  PictureSize s;
  switch (sniffPicture(head)) {
    case PictureKind::Png:
      if (head.size() < 24 || !startsWith(head, "IHDR", 4, 12)) throw CodecError("damaged PNG header");
      // Capping keeps a side above INT32_MAX from turning negative, so checkSize reports it as too
      // large rather than as having no pixels.
      s = PictureSize{static_cast<int>(std::min<std::uint32_t>(be32(head, 16), INT32_MAX)),
                      static_cast<int>(std::min<std::uint32_t>(be32(head, 20), INT32_MAX))};
      break;
    case PictureKind::Bmp: {
      if (head.size() < 26) throw CodecError("damaged BMP header");
      // A header size of 12 marks the old core header, whose sides are 16 bits wide.
      if (le32(head, 14) == 12) {
        s = PictureSize{static_cast<int>(le16(head, 18)), static_cast<int>(le16(head, 20))};
      } else {
        // A negative height means rows stored top to bottom: -600 is shown as 600. INT32_MIN has
        // no positive counterpart, so it becomes 0, which checkSize refuses.
        const auto h = static_cast<std::int32_t>(le32(head, 22));
        s = PictureSize{static_cast<int>(std::min<std::uint32_t>(le32(head, 18), INT32_MAX)),
                        h == INT32_MIN ? 0 : (h < 0 ? -h : h)};
      }
      break;
    }
    case PictureKind::Jpeg: {
      const JpegHead j = walkJpeg(head);
      if (!j.found) return false;
      // Orientations 5 to 8 include a quarter turn: 4000x3000 stored with orientation 6 is shown
      // as 3000x4000.
      s = j.orientation >= 5 ? PictureSize{j.height, j.width} : PictureSize{j.width, j.height};
      break;
    }
    default:
      throw CodecError("not a picture this program reads");
  }
  checkSize(s);
  size = s;
  return true;
}

int jpegOrientation(Bytes head) {
  try {
    return walkJpeg(head).orientation;
  } catch (const CodecError&) {
    return 1;  // the decoder says what is wrong with the file
  }
}

Image orientImage(Image img, int o) {
  if (o <= 1 || o > 8 || img.width <= 0 || img.height <= 0) return img;
  const int w = img.width, h = img.height;
  const auto at = [&](int u, int v) { return img.pixels[static_cast<std::size_t>(v) * w + u]; };
  if (o <= 4) {  // mirrored or half turned: the same size, done in place
    auto& p = img.pixels;
    const auto row = [&](int y) { return p.begin() + static_cast<std::ptrdiff_t>(y) * w; };
    if (o == 2 || o == 3)
      for (int y = 0; y < h; ++y) std::reverse(row(y), row(y) + w);
    // Orientation 3 passes through both steps, which together make a half turn. Stopping at h / 2
    // leaves the middle row of an odd height in place and avoids swapping pairs back.
    if (o == 3 || o == 4)
      for (int y = 0; y < h / 2; ++y) std::swap_ranges(row(y), row(y) + w, row(h - 1 - y));
    return img;
  }
  Image out;
  out.width = h;
  out.height = w;
  out.alpha = img.alpha;
  out.pixels.resize(img.pixels.size());
  for (int y = 0; y < out.height; ++y) {
    Color* dst = out.pixels.data() + static_cast<std::size_t>(y) * out.width;
    for (int x = 0; x < out.width; ++x) {
      // x and y are positions in the result, at takes the stored column and row. For 6, a quarter
      // turn clockwise, the result's top-left pixel is at(0, h - 1), the stored bottom-left one.
      switch (o) {
        case 5: dst[x] = at(y, x); break;
        case 6: dst[x] = at(y, h - 1 - x); break;
        case 7: dst[x] = at(w - 1 - y, h - 1 - x); break;
        default: dst[x] = at(w - 1 - y, x); break;
      }
    }
  }
  return out;
}

std::string pictureKind(Bytes f) {
  if (f.empty()) return "an empty file";
  if (const char* name = kindName(sniffPicture(f))) return name;
  std::string hex;
  for (std::size_t i = 0; i < f.size() && i < 8; ++i) {
    char b[4];
    // Four chars hold the separating space, two digits and the terminating NUL.
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", f[i]);
    hex += b;
  }
  return "unknown data (first bytes " + hex + ")";
}

Bitmap decodePicture(Bytes file, int minWidth, int minHeight) {
  if (sniffPicture(file) != PictureKind::Jpeg) return decodePicture(file, false);
  Bitmap bmp;
  bmp.image = decodeJpeg(file, minWidth, minHeight);
  return bmp;
}

Bitmap decodePicture(Bytes file, bool keepIndices) {
  switch (sniffPicture(file)) {
    case PictureKind::Bmp:
      return decodeBmp(file, keepIndices);
    case PictureKind::Png:
    case PictureKind::Jpeg: {
      Bitmap bmp;
      bmp.image = sniffPicture(file) == PictureKind::Png ? decodePng(file) : decodeJpeg(file);
      // The depth follows from whether the decoded image has alpha, not from the depth stored in
      // the file.
      bmp.bitsPerPixel = bmp.image.alpha ? 32 : 24;
      return bmp;
    }
    default:
      throw CodecError(std::string("not a picture this program reads (BMP, PNG or JPEG): the data is ") + pictureKind(file));
  }
}

}  // namespace gfx
