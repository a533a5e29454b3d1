#pragma once
// Picture files told apart in one place: the kind a file's first bytes show, the size a
// picture is shown at (read from its header, a JPEG's orientation applied), and the file
// extensions the toolkit reads. Decoding lives in codecs.h.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "vcl/gfx/codecs.h"

namespace gfx {

// What a file's first bytes show. Bmp, Png and Jpeg are read by the toolkit; the others are
// told so that an error can name them.
enum class PictureKind { Unknown, Bmp, Png, Jpeg, Gif, Tiff, WebP, Ico, Cur, Pdf, Heif, Svg, Os2 };

PictureKind sniffPicture(std::span<const std::uint8_t> head);
inline PictureKind sniffPicture(std::string_view head) {
  return sniffPicture(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(head.data()), head.size()));
}
// Whether the toolkit decodes pictures of this kind.
constexpr bool decodable(PictureKind k) { return k == PictureKind::Bmp || k == PictureKind::Png || k == PictureKind::Jpeg; }
// "PNG, JPEG or BMP": the kinds the toolkit reads, for messages.
constexpr const char* kDecodableKinds = "PNG, JPEG or BMP";
// Whether a file name's extension (".png", ".JPG", ...) is one of a kind the toolkit reads.
bool pictureExtension(std::string_view fileName);

// A picture's size as shown: a JPEG's EXIF orientation of a quarter turn swaps its sides.
struct PictureSize {
  int width = 0, height = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};
// The size of a BMP, PNG or JPEG picture from its first bytes. False when head ends before
// the JPEG frame header (large metadata can come first): more bytes are needed. Throws
// CodecError for a header that cannot be used, no pixels, or sides past kMaxSide.
bool pictureSize(std::span<const std::uint8_t> head, PictureSize& size);
inline bool pictureSize(std::string_view head, PictureSize& size) {
  return pictureSize(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(head.data()), head.size()), size);
}

// A picture to be shown at minWidth x minHeight or less: a JPEG decoded at the smallest of
// its scales (1/8, 1/4, 1/2, 1) that keeps at least that many pixels, the other kinds at their
// own size. Throws CodecError as decodePicture does.
Bitmap decodePicture(std::span<const std::uint8_t> file, int minWidth, int minHeight);

// The EXIF orientation of a JPEG (1 to 8, 1 when it has none) from its first bytes.
int jpegOrientation(std::span<const std::uint8_t> head);
// img turned and mirrored from EXIF orientation o to upright.
Image orientImage(Image img, int o);

}  // namespace gfx
