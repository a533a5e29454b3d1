#pragma once
// A picture made smaller to fit a box, by averaging the pixels each target pixel covers,
// centred on the background.
#include "vcl/gfx/framebuffer.h"

namespace formview {

gfx::Image FitThumbnail(const gfx::Framebuffer& picture, int boxWidth, int boxHeight,
                             gfx::Color background);

}  // namespace formview
