#pragma once
// PNG pictures as form descriptions hold them. Both classes keep the file's bytes as read,
// so a picture is written back byte for byte, and decode them once through the toolkit's
// PNG reader (with its limits on size and memory) for drawing. They differ only in how a
// picture's stored data frames the file after the class name:
//   TPngImage                the classic toolkit's class: the file follows the name at once
//   TPortableNetworkGraphic  the sibling toolkit's: a 4-byte little-endian length, then the file
#include <cstdint>
#include <span>
#include <vector>

#include "vcl/graphics.h"

namespace vcl {

class TPngGraphic : public TGraphic {
  VCL_CLASS(TPngGraphic)
 public:
  int Width() const override { return FImage.Width(); }
  int Height() const override { return FImage.Height(); }
  bool Empty() const override { return FImage.Empty(); }
  void Draw(TCanvas& canvas, int x, int y) const override { FImage.Draw(canvas, x, y); }
  void StretchDraw(TCanvas& canvas, const TRect& r) const override { FImage.StretchDraw(canvas, r); }
  // Takes a PNG file; anything else, or a PNG the reader refuses, throws gfx::CodecError.
  void LoadFromBytes(std::span<const std::uint8_t> data) override;
  std::vector<std::uint8_t> SaveToBytes() const override { return FFile; }  // the file as read
  void Assign(const TPersistent* Source) override;
  // The decoded pixels, shared with copies.
  const TBitmap& Image() const { return FImage; }
  // Whether stored data gives the file's length before it.
  virtual bool StoresLength() const = 0;

 private:
  std::vector<std::uint8_t> FFile;
  TBitmap FImage;
};

class TPngImage : public TPngGraphic {
  VCL_CLASS(TPngImage)
 public:
  bool StoresLength() const override { return false; }
  TGraphic* Clone() const override;
};

class TPortableNetworkGraphic : public TPngGraphic {
  VCL_CLASS(TPortableNetworkGraphic)
 public:
  bool StoresLength() const override { return true; }
  TGraphic* Clone() const override;
};

}  // namespace vcl
