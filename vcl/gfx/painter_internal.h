#pragma once
// A hook for checks, not part of the painter's interface: when set, it is called with the
// cell of every line of text drawn (surface coordinates: the advance width by the line
// height), so that a check can tell text pixels from the rest. Not installed.
#include "vcl/gfx/geometry.h"

namespace gfx::detail {

using TextObserver = void (*)(const Rect& cell, void* data);
void setTextObserver(TextObserver f, void* data);

}  // namespace gfx::detail
