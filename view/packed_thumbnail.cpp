/*
 * Turns thumbnails into deflated RGB bytes and back, and paints them through a small list of
 * unpacked pictures. Pack drops alpha and Unpack restores opaque pixels, three bytes each in row
 * order. Draw looks its picture up by the identity of the shared packed object, so copies of a
 * graphic share one unpacked picture.
 */
#include "view/packed_thumbnail.h"

#include <zlib.h>

#include <algorithm>
#include <list>
#include <stdexcept>
#include <utility>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/inflate.h"
#include "vcl/gfx/painter.h"

namespace view {

std::shared_ptr<const PackedImage> Pack(const gfx::Image& img) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(img.pixels.size() * 3);
  for (gfx::Color c : img.pixels) {
    rgb.push_back(gfx::redOf(c));
    rgb.push_back(gfx::greenOf(c));
    rgb.push_back(gfx::blueOf(c));
  }
  auto out = std::make_shared<PackedImage>();
  out->width = img.width;
  out->height = img.height;
  // The worst-case size; compress2 then replaces it with the real one, to which the buffer is cut.
  uLongf size = compressBound(static_cast<uLong>(rgb.size()));
  out->bytes.resize(size);
  if (compress2(out->bytes.data(), &size, rgb.data(), static_cast<uLong>(rgb.size()), 1) != Z_OK)
    throw std::runtime_error("cannot compress a thumbnail");
  out->bytes.resize(size);
  out->bytes.shrink_to_fit();
  return out;
}

gfx::Image Unpack(const PackedImage& packed) {
  const std::size_t n = static_cast<std::size_t>(packed.width) * static_cast<std::size_t>(packed.height);
  const std::vector<std::uint8_t> rgb = gfx::inflateExact(packed.bytes, n * 3);  // throws when damaged
  gfx::Image img;
  img.width = packed.width;
  img.height = packed.height;
  img.pixels.resize(n);
  for (std::size_t i = 0; i < n; ++i) img.pixels[i] = gfx::rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  return img;
}

}  // namespace view

namespace {

// The thumbnails painted last, unpacked, the most recent first (painting is on one thread).
const gfx::Image& Unpacked(const std::shared_ptr<const view::PackedImage>& packed) {
  // Weak pointers, so the list does not keep packed thumbnails alive. An expired entry locks to
  // null and cannot match a later thumbnail, even one at the same address.
  static std::list<std::pair<std::weak_ptr<const view::PackedImage>, gfx::Image>> kept;
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->first.lock() == packed) {
      // Moves the node without copying pixels.
      kept.splice(kept.begin(), kept, it);
      return kept.front().second;
    }
  }
  // Goes in front, so trimming takes the picture unused longest: a 65th drops the last of 64.
  kept.emplace_front(packed, view::Unpack(*packed));
  while (kept.size() > TPackedThumbnail::kKeptUnpacked) kept.pop_back();
  return kept.front().second;
}

}  // namespace

void TPackedThumbnail::Draw(vcl::TCanvas& canvas, int x, int y) const {
  if (FPacked && canvas.Painter()) canvas.Painter()->drawImage(Unpacked(FPacked), x, y);
}

void TPackedThumbnail::LoadFromBytes(std::span<const std::uint8_t> data) {
  // Assigned only after decoding and packing succeed; if either throws, the old picture stays.
  FPacked = view::Pack(gfx::decodePicture(data, false).image);
  OnChange(this);
}

std::vector<std::uint8_t> TPackedThumbnail::SaveToBytes() const {
  if (!FPacked) return {};
  gfx::Bitmap b;
  b.image = view::Unpack(*FPacked);
  return gfx::encodeBmp(b);
}
