#pragma once
// The picture of a loaded form as it looks at run time: the window's frame and caption (not
// for a frame's own file), the client area painted from the control tree, and, when the form holds components that are no
// controls, a band below it that lists them as the classic designer shows them.
//
// The controls are painted from scratch into a picture of their own, without a window: each
// windowed control's frame, background and Paint, then its graphic children, then its
// windowed children in z-order, each clipped to its parent's client area.
#include "form/loadform.h"
#include "vcl/gfx/framebuffer.h"

namespace formview {

constexpr int kMaxPictureSide = 2048;  // logical pixels (8192 device pixels at scale 4); larger forms are cut off
constexpr int kBandItemWidth = 150;
constexpr int kBandItemHeight = 28;

// Logical size of the picture: the form's outer size (each side at most kMaxPictureSide)
// and the band.
struct PictureSize {
  int width = 0, height = 0, formHeight = 0;
};
PictureSize MeasureForm(const LoadedForm& f);

// Device pixels: the logical size times scale (1 to 4).
gfx::Framebuffer RenderForm(const LoadedForm& f, int scale);

}  // namespace formview
