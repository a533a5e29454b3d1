#pragma once
// A picture drawn stretched into a rectangle, resampled at the device's resolution: each axis
// on its own, by area averaging where it shrinks (every device pixel the mean of the source
// pixels under it, weighted by how much of each it covers) and by nearest pixel where it
// grows. Pictures with alpha are averaged premultiplied and blended over what lies beneath.
#include "vcl/gfx/framebuffer.h"
#include "vcl/gfx/geometry.h"

namespace gfx {

class Painter;

// img stretched to fill dest (logical coordinates, as for Painter::drawImage), clipped to the
// painter's clip. The work is bounded by the visible device pixels and the source pixels
// under them, whatever the sizes.
void drawImageStretched(Painter& painter, const Image& img, const Rect& dest);

}  // namespace gfx
