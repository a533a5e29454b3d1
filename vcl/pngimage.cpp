// PNG pictures kept as their files, drawn from their decoded pixels.
#include "vcl/pngimage.h"

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/picture.h"

namespace vcl {

void TPngGraphic::LoadFromBytes(std::span<const std::uint8_t> data) {
  if (gfx::sniffPicture(data) != gfx::PictureKind::Png) throw gfx::CodecError("not a PNG file but " + gfx::pictureKind(data));
  TBitmap image;
  image.LoadFromBytes(data);  // the PNG reader's limits apply
  FImage.Assign(&image);
  FFile.assign(data.begin(), data.end());
  OnChange(this);
}

void TPngGraphic::Assign(const TPersistent* Source) {
  if (auto* p = dynamic_cast<const TPngGraphic*>(Source)) {
    FFile = p->FFile;
    FImage.Assign(&p->FImage);
    OnChange(this);
    return;
  }
  TGraphic::Assign(Source);
}

TGraphic* TPngImage::Clone() const {
  auto* g = new TPngImage();
  g->Assign(this);
  return g;
}

TGraphic* TPortableNetworkGraphic::Clone() const {
  auto* g = new TPortableNetworkGraphic();
  g->Assign(this);
  return g;
}

}  // namespace vcl
