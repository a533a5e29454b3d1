#pragma once
// The page area's picture: a page rendered at the window's device scale, drawn one device
// pixel to one device pixel, so that text stays sharp at scale 2 and above. A picture made for
// another scale than the window's is averaged down to logical pixels and drawn as squares
// until the viewer renders it anew.
#include <memory>

#include "vcl/controls.h"
#include "vcl/gfx/codecs.h"

class TPageImage : public vcl::TGraphicControl {
  VCL_CLASS(TPageImage)
 public:
  explicit TPageImage(vcl::TComponent* AOwner);
  // Shows bitmap, made with density device pixels to a logical pixel (1 to 4); the control
  // takes its logical size (rounded up).
  void SetPage(std::shared_ptr<const gfx::Bitmap> bitmap, int density);
  // Shows a white page of width x height device pixels (made with density device pixels a
  // logical pixel) while the page is rendered: no pixels are held for it.
  void SetBlank(int width, int height, int density);
  // Shows from, a picture made at another zoom, scaled to width x height device pixels (made
  // with density device pixels a logical pixel) by the nearest pixel while the page is
  // rendered at that size: a zoom step shows at once. Nothing is copied.
  void SetPreview(std::shared_ptr<const gfx::Bitmap> from, int width, int height, int density);
  const std::shared_ptr<const gfx::Bitmap>& Page() const { return FPage; }
  int Density() const { return FDensity; }

 protected:
  void Paint() override;
  void PaintPreview(gfx::Painter* p);

 private:
  std::shared_ptr<const gfx::Bitmap> FPage;
  int FDensity = 1;
  gfx::Image FLogical;
  bool FBlank = false;
  std::shared_ptr<const gfx::Bitmap> FPreview;  // shown scaled to the control's size  // a picture of another density, scaled to one pixel a logical pixel
};

// Puts TPageImage into the class registry, for form descriptions.
void RegisterPageImage();
