// The image list unit's classes in the registry, in the order descriptions write them.
// Reserved entries keep the places of what the toolkit does not use (colours, drawing style).
#include "vcl/imglist.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

namespace {
bool HasImages(const TCustomImageList& l) { return l.HasImages(); }
}  // namespace

void RegisterImgListUnit() {
  RegisterClass<TCustomImageList, TComponent>();
  RegisterClass<TImageList, TCustomImageList>()
      .Reserved("AllocBy")
      .Reserved("BkColor")
      .Reserved("BlendColor")
      .Reserved("ColorDepth")
      .Reserved("DrawingStyle")
      .Integer("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight, 16)
      .Reserved("ImageType")
      .Reserved("Masked")
      .Reserved("Scaled")
      .Reserved("ShareImages")
      .Integer("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth, 16)
      .Event("OnChange", &TCustomImageList::OnChange)
      .Integer("Left", &TCustomImageList::Left, &TCustomImageList::SetLeft, 0)
      .Integer("Top", &TCustomImageList::Top, &TCustomImageList::SetTop, 0)
      .Binary("Bitmap", &TCustomImageList::BitmapData, &TCustomImageList::SetBitmapData)
      .StoredIf(HasImages)
      .Reserved("BitmapAdv");
}

}  // namespace vcl
