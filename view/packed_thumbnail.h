#pragma once
// Thumbnails kept compressed: a document of thousands of pages holds a few kilobytes a page
// instead of 4 bytes a pixel. A thumbnail is unpacked when it is painted; the last ones
// painted stay unpacked, so that scrolling the strip unpacks only what comes into view.
#include <cstdint>
#include <memory>
#include <vector>

#include "vcl/gfx/framebuffer.h"
#include "vcl/graphics.h"

namespace view {

// An opaque picture's red, green and blue bytes, deflated.
struct PackedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;
};

std::shared_ptr<const PackedImage> Pack(const gfx::Image& img);
// The picture again, pixel for pixel (opaque).
gfx::Image Unpack(const PackedImage& packed);

}  // namespace view

// A packed thumbnail as a picture a TImage shows; copies share the packed bytes.
class TPackedThumbnail : public vcl::TGraphic {
  VCL_CLASS(TPackedThumbnail)
 public:
  explicit TPackedThumbnail(std::shared_ptr<const view::PackedImage> packed) : FPacked(std::move(packed)) {}
  int Width() const override { return FPacked ? FPacked->width : 0; }
  int Height() const override { return FPacked ? FPacked->height : 0; }
  bool Empty() const override { return !FPacked || FPacked->width == 0 || FPacked->height == 0; }
  void Draw(vcl::TCanvas& canvas, int x, int y) const override;
  void LoadFromBytes(std::span<const std::uint8_t> data) override;
  std::vector<std::uint8_t> SaveToBytes() const override;  // BMP, as a bitmap saves
  vcl::TGraphic* Clone() const override { return new TPackedThumbnail(FPacked); }
  const std::shared_ptr<const view::PackedImage>& Packed() const { return FPacked; }
  // The unpacked pictures kept for painting.
  static constexpr std::size_t kKeptUnpacked = 64;

 private:
  std::shared_ptr<const view::PackedImage> FPacked;
};
