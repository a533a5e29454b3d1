#pragma once
// The image list unit: TCustomImageList and TImageList, a row of same-sized images with
// their masks that menus, tool bars and actions index by ImageIndex. Behind this header:
// vcl/imglist/.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "vcl/classes.h"
#include "vcl/graphics.h"

namespace vcl {

// The largest stream an image list takes, and the largest image side: a stream that claims
// more is refused before anything is allocated.
inline constexpr std::size_t kMaxImageListBytes = 64u << 20;
inline constexpr int kMaxImageListSide = 1024;

class EInvalidImageList : public Exception {
 public:
  using Exception::Exception;
};

class TCustomImageList : public TComponent {
  VCL_CLASS(TCustomImageList)
 public:
  explicit TCustomImageList(TComponent* AOwner);

  int Width() const { return FWidth; }
  void SetWidth(int v);
  int Height() const { return FHeight; }
  void SetHeight(int v);
  int Count() const { return static_cast<int>(FImages.size()); }

  // One image: Width x Height pixels, rows top first, each 0xAARRGGBB (alpha 0 is masked out).
  const std::vector<std::uint32_t>& Image(int Index) const { return FImages.at(static_cast<std::size_t>(Index)); }
  int Add(std::vector<std::uint32_t> pixels);  // Width x Height of them; returns the index
  void Clear();

  // Draws image Index with its mask at (x, y); disabled, greyed. An index out of range draws nothing.
  void Draw(TCanvas& canvas, int x, int y, int Index, bool Enabled = true) const;

  // The stored Bitmap: the images as one stream ("Li": count, width, height, then B, G, R, A
  // bytes image after image; "Lz": the same pixels deflated). Reading throws
  // EInvalidImageList on a stream that lies about its count or size, and changes nothing.
  std::vector<std::uint8_t> BitmapData() const;
  void SetBitmapData(std::span<const std::uint8_t> data);
  bool HasImages() const { return !FImages.empty(); }

  int Left() const { return FLeft; }
  void SetLeft(int v) { FLeft = v; }
  int Top() const { return FTop; }
  void SetTop(int v) { FTop = v; }

  TNotifyEvent OnChange;

 private:
  void Changed();
  int FWidth = 16;
  int FHeight = 16;
  int FLeft = 0;
  int FTop = 0;
  std::vector<std::vector<std::uint32_t>> FImages;
  // The stream the images were read from, written back unchanged until they change (a
  // deflated stream would otherwise come back with other bytes).
  std::vector<std::uint8_t> FStored;
};

class TImageList : public TCustomImageList {
  VCL_CLASS(TImageList)
 public:
  using TCustomImageList::TCustomImageList;
};

}  // namespace vcl
