// The image list's stored Bitmap: "Li" then count, width and height as 32-bit numbers, then
// each image's pixels as B, G, R, A bytes, rows top first; or "Lz", the same three numbers,
// the deflated size and a reserved 32-bit word, then the pixels deflated (zlib). Every figure
// is checked against the stream's length and the limits before anything is allocated.
#include <cstring>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/inflate.h"
#include "vcl/imglist.h"

namespace vcl {

namespace {

// Turns the image list into a byte stream and back, with little-endian 32-bit numbers. Reading
// checks the header, finds or inflates the pixel bytes, builds the images in a local vector and
// replaces the members last, so a refused stream leaves the list as it was. Writing hands back the
// stream last read while the images are unchanged, and otherwise encodes them uncompressed.
std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
         static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
[[noreturn]] void Refuse(const std::string& why) { throw EInvalidImageList("image list stream: " + why); }

}  // namespace

void TCustomImageList::SetBitmapData(std::span<const std::uint8_t> data) {
  if (data.size() > kMaxImageListBytes) Refuse("larger than " + std::to_string(kMaxImageListBytes) + " bytes");
  // Two letters and three 32-bit numbers make 14 bytes. U32 does no range check of its own, so
  // this must precede the reads.
  if (data.size() < 14) Refuse("too short for its header");
  const bool packed = data[0] == 'L' && data[1] == 'z';
  if (!packed && !(data[0] == 'L' && data[1] == 'i')) Refuse("unknown kind of stream");
  const std::uint32_t count = U32(data, 2), w = U32(data, 6), h = U32(data, 10);
  if (w < 1 || h < 1 || w > kMaxImageListSide || h > kMaxImageListSide)
    Refuse("image size " + std::to_string(w) + " x " + std::to_string(h) + " out of range");
  const std::size_t imageBytes = std::size_t{w} * h * 4;
  // Dividing avoids a product that could overflow, and imageBytes is not 0 because w and h are at
  // least 1. For 16 x 16 images of 1024 bytes the limit is 67108864 / 1024 = 65536 images.
  if (count > kMaxImageListBytes / imageBytes) Refuse(std::to_string(count) + " images is more than the limit allows");
  const std::size_t pixelBytes = imageBytes * count;
  std::vector<std::uint8_t> inflated;
  std::span<const std::uint8_t> pixels;
  if (packed) {
    if (data.size() < 22) Refuse("too short for its header");
    const std::uint32_t packedSize = U32(data, 14);
    if (packedSize != data.size() - 22) Refuse("states " + std::to_string(packedSize) + " compressed bytes, holds " +
                                               std::to_string(data.size() - 22));
    try {
      inflated = gfx::inflateExact(data.subspan(22), pixelBytes);
    } catch (const gfx::CodecError& e) {
      // A codec error becomes an EInvalidImageList, like the other refusals.
      Refuse(e.what());
    }
    pixels = inflated;
  } else {
    if (data.size() - 14 != pixelBytes)
      Refuse("states " + std::to_string(count) + " images of " + std::to_string(w) + " x " + std::to_string(h) +
             " (" + std::to_string(pixelBytes) + " bytes), holds " + std::to_string(data.size() - 14));
    pixels = data.subspan(14);
  }
  std::vector<std::vector<std::uint32_t>> images(count);
  for (std::size_t i = 0; i < count; ++i) {
    images[i].resize(std::size_t{w} * h);
    const std::uint8_t* p = pixels.data() + i * imageBytes;
    // Bytes 10 20 30 FF (hex) become 0xFF302010.
    for (std::size_t k = 0; k < std::size_t{w} * h; ++k, p += 4)
      images[i][k] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
                     static_cast<std::uint32_t>(p[1]) << 8 | p[0];
  }
  // The members are set directly: SetWidth and SetHeight would clear the list and could call
  // OnChange halfway through.
  FWidth = static_cast<int>(w);
  FHeight = static_cast<int>(h);
  FImages = std::move(images);
  Changed();
  // This must follow Changed, which empties FStored; the other way round the stream would be lost.
  FStored.assign(data.begin(), data.end());
}

std::vector<std::uint8_t> TCustomImageList::BitmapData() const {
  if (!FStored.empty()) return FStored;
  // An empty list gives just the 14-byte header, which SetBitmapData accepts; one 16 x 16 image
  // gives 14 + 1024 = 1038 bytes.
  std::vector<std::uint8_t> out{'L', 'i'};
  PutU32(out, static_cast<std::uint32_t>(FImages.size()));
  PutU32(out, static_cast<std::uint32_t>(FWidth));
  PutU32(out, static_cast<std::uint32_t>(FHeight));
  for (const auto& img : FImages)
    for (std::uint32_t p : img) {
      out.push_back(static_cast<std::uint8_t>(p));
      out.push_back(static_cast<std::uint8_t>(p >> 8));
      out.push_back(static_cast<std::uint8_t>(p >> 16));
      out.push_back(static_cast<std::uint8_t>(p >> 24));
    }
  return out;
}

}  // namespace vcl
