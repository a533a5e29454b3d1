/*
 * Shows one of three things in the page area: a finished page, a white blank, or a stretched
 * preview of an earlier picture. The setters choose the state and size the control in logical
 * pixels; Paint tries preview, then blank, then page. Pictures are shared, not copied, apart from
 * the averaged FLogical, which each setter clears.
 */
#include "view/page_image.h"

#include <algorithm>

#include "vcl/gfx/painter.h"
#include "vcl/graphics.h"
#include "vcl/streaming/registry.h"
#include "view/scale.h"

using namespace vcl;

TPageImage::TPageImage(TComponent* AOwner) : TGraphicControl(AOwner) {}

void RegisterPageImage() {
  static const bool done = (RegisterClass<TPageImage, TControl>(), true);
  (void)done;
}

void TPageImage::SetPreview(std::shared_ptr<const gfx::Bitmap> from, int width, int height, int density) {
  // Comes first because it clears FPreview. It also leaves FBlank set, so a preview without pixels
  // is painted as a white page.
  SetBlank(width, height, density);
  FPreview = std::move(from);
}

void TPageImage::SetBlank(int width, int height, int density) {
  FPage.reset();
  FPreview.reset();
  FBlank = true;
  FDensity = std::clamp(density, 1, 4);
  FLogical = gfx::Image();
  // Rounds up so that no device pixel is cut off: 1001 pixels at density 2 give (1001 + 1) / 2 =
  // 501 logical ones.
  SetBounds(Left(), Top(), (std::max(1, width) + FDensity - 1) / FDensity, (std::max(1, height) + FDensity - 1) / FDensity);
  Invalidate();
}

void TPageImage::SetPage(std::shared_ptr<const gfx::Bitmap> bitmap, int density) {
  FPage = std::move(bitmap);
  FPreview.reset();
  FBlank = false;
  FDensity = std::clamp(density, 1, 4);
  FLogical = gfx::Image();
  // With a null bitmap the control keeps its bounds and paints nothing.
  if (FPage) {
    const gfx::Image& img = FPage->image;
    SetBounds(Left(), Top(), (img.width + FDensity - 1) / FDensity, (img.height + FDensity - 1) / FDensity);
  }
  Invalidate();
}

void TPageImage::Paint() {
  gfx::Painter* p = Canvas()->Painter();
  if (p && FPreview && !FPreview->image.pixels.empty()) return PaintPreview(p);
  if (p && FBlank) return p->fillRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), gfx::rgb(0xFF, 0xFF, 0xFF));
  if (!FPage || !p) return;
  const gfx::Image& img = FPage->image;
  const int s = p->scale();
  if (FDensity == 1) return p->drawImage(img, 0, 0);
  if (FDensity != s) {
    // Made for another scale: averaged down to logical pixels once, until a new one comes.
    if (FLogical.width == 0) FLogical = view::AreaAverage(img, std::max(1, Width()), std::max(1, Height()));
    return p->drawImage(FLogical, 0, 0);
  }
  // Device pixels straight from the picture, inside the clip (logical surface rectangles).
  gfx::Framebuffer& fb = p->target();
  const gfx::Point o = p->origin();
  const gfx::Rect mine = gfx::Rect::fromXYWH(o.x, o.y, Width(), Height());
  for (const gfx::Rect& c : p->clip().rects()) {
    const gfx::Rect k = c.intersected(mine);
    if (k.left >= k.right || k.top >= k.bottom) continue;
    // The control may be wider than its picture because of the rounding: 501 logical pixels at
    // scale 2 are 1002 device pixels, but the picture has 1001. Without this limit the copy would
    // read past the row's end.
    const int x0 = k.left * s, x1 = std::min(k.right * s, o.x * s + img.width);
    const int y0 = k.top * s, y1 = std::min(k.bottom * s, o.y * s + img.height);
    for (int y = y0; y < y1 && x0 < x1; ++y) {
      const gfx::Color* src = img.pixels.data() + static_cast<std::size_t>(y - o.y * s) * img.width + (x0 - o.x * s);
      std::copy_n(src, x1 - x0, fb.row(y) + x0);
    }
  }
}

// The preview's nearest pixel for each device pixel inside the clip.
void TPageImage::PaintPreview(gfx::Painter* p) {
  const gfx::Image& img = FPreview->image;
  const int s = p->scale();
  gfx::Framebuffer& fb = p->target();
  const gfx::Point o = p->origin();
  const gfx::Rect mine = gfx::Rect::fromXYWH(o.x, o.y, Width(), Height());
  const long long dw = static_cast<long long>(Width()) * s, dh = static_cast<long long>(Height()) * s;
  for (const gfx::Rect& c : p->clip().rects()) {
    const gfx::Rect k = c.intersected(mine);
    // Also keeps the divisions below from dividing by zero: a part that is not empty means Width()
    // and Height() are above 0.
    if (k.left >= k.right || k.top >= k.bottom) continue;
    for (int y = k.top * s; y < k.bottom * s; ++y) {
      // Scales the row's offset from the control's top: with a 100-row picture over 300 device
      // rows, row 299 takes 299 * 100 / 300 = 99, the last one.
      const long long sy = (y - static_cast<long long>(o.y) * s) * img.height / dh;
      const gfx::Color* src = img.pixels.data() + static_cast<std::size_t>(std::clamp<long long>(sy, 0, img.height - 1)) * img.width;
      gfx::Color* dst = fb.row(y);
      for (int x = k.left * s; x < k.right * s; ++x) {
        const long long sx = (x - static_cast<long long>(o.x) * s) * img.width / dw;
        dst[x] = src[std::clamp<long long>(sx, 0, img.width - 1)];
      }
    }
  }
}
