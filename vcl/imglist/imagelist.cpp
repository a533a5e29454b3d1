// TCustomImageList: the images, their drawing with masks, greyed when disabled.
#include <algorithm>

#include "vcl/imglist.h"

namespace vcl {

// Keeps same-sized images as 0xAARRGGBB pixels and draws them with alpha used as a yes-or-no mask.
// Changes to the images go through Changed, which discards the stored stream before calling
// OnChange, so that a later BitmapData encodes the current pixels. An image must match the size in
// force when it is added, and a new width or height empties the list.
TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

void TCustomImageList::SetWidth(int v) {
  if (v == FWidth) return;
  if (v < 1 || v > kMaxImageListSide) throw EInvalidImageList("invalid image list width " + std::to_string(v));
  FWidth = v;
  Clear();  // a new size drops the images, which no longer fit
}

void TCustomImageList::SetHeight(int v) {
  if (v == FHeight) return;
  if (v < 1 || v > kMaxImageListSide) throw EInvalidImageList("invalid image list height " + std::to_string(v));
  FHeight = v;
  Clear();
}

int TCustomImageList::Add(std::vector<std::uint32_t> pixels) {
  if (pixels.size() != static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight))
    throw EInvalidImageList("an image of " + std::to_string(pixels.size()) + " pixels does not fit a " +
                            std::to_string(FWidth) + " x " + std::to_string(FHeight) + " image list");
  FImages.push_back(std::move(pixels));
  Changed();
  return Count() - 1;
}

void TCustomImageList::Clear() {
  // Reading a stream with a count of 0 leaves no images but a stored stream, which must still be
  // dropped.
  if (FImages.empty() && FStored.empty()) return;
  FImages.clear();
  Changed();
}

void TCustomImageList::Changed() {
  FStored.clear();
  if (OnChange) OnChange(this);
}

namespace {
// The classic disabled look: the image's shape embossed, highlight one pixel down and right,
// shadow on top.
bool Opaque(const std::vector<std::uint32_t>& px, int w, int h, int x, int y) {
  // The range test comes first, so px is not indexed outside the image; alpha 128 and up counts as
  // opaque.
  return x >= 0 && y >= 0 && x < w && y < h && (px[static_cast<std::size_t>(y * w + x)] >> 24) >= 128;
}
bool Dark(std::uint32_t p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  // The weights add up to 100, so grey 191 gives 19100 and is dark, while grey 192 gives 19200 and
  // is not.
  return r * 30 + g * 59 + b * 11 < 192 * 100;
}
}  // namespace

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int Index, bool Enabled) const {
  if (Index < 0 || Index >= Count()) return;
  const std::vector<std::uint32_t>& px = FImages[static_cast<std::size_t>(Index)];
  const int w = FWidth, h = FHeight;
  if (Enabled) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const std::uint32_t p = px[static_cast<std::size_t>(j * w + i)];
        if ((p >> 24) < 128) continue;  // masked out
        canvas.SetPixel(x + i, y + j,
                        RGBToColor(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                   static_cast<std::uint8_t>(p)));
      }
    return;
  }
  auto darkAt = [&](int i, int j) { return Opaque(px, w, h, i, j) && Dark(px[static_cast<std::size_t>(j * w + i)]); };
  // The loops run one past the image, since a dark pixel in the last column and row puts its
  // highlight at (w, h). Pixels that are dark themselves are left to the shadow pass.
  for (int j = 0; j <= h; ++j)
    for (int i = 0; i <= w; ++i)
      if (darkAt(i - 1, j - 1) && !darkAt(i, j)) canvas.SetPixel(x + i, y + j, clBtnHighlight);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (darkAt(i, j)) canvas.SetPixel(x + i, y + j, clBtnShadow);
}

}  // namespace vcl
