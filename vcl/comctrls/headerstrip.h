#pragma once
// What the header control and a list view's report header share: the look of a header
// button, where a point falls among the sections, and the press or resize drag under way.
#include <span>
#include <string_view>

#include "vcl/graphics.h"

namespace vcl {

class TCustomImageList;

// A section's right edge takes presses this far to its left and right: there the pointer
// resizes the section instead of pressing it.
inline constexpr int kHeaderGripLeft = 5, kHeaderGripRight = 3;

struct HeaderHit {
  int section = -1;   // the section under the point, -1 none
  bool edge = false;  // on the sizing zone of that section's right edge
};

// Sections' right edges in order (from x 0, before any scrolling); x is in the same frame.
// The zone of a later section's edge wins over the section before it, and a zero-width
// section's edge is found before the next section is pressed.
HeaderHit HitHeader(std::span<const int> rights, int x);

// A drag on a header: pressing a section, or resizing one from its right edge.
struct HeaderDrag {
  int section = -1;
  bool resizing = false;
  bool inside = false;  // a press is still over its section
  int grabX = 0;        // the pointer's x at the press, less the width (resizing)
  bool Active() const { return section >= 0; }
  void Reset() { *this = HeaderDrag{}; }
};

// One classic header button filling r: raised (or pressed) edges, an image from images and
// the text aligned within and clipped to the button.
void PaintHeaderButton(TCanvas& c, const TRect& r, std::string_view text, TAlignment align, bool pressed,
                       const TCustomImageList* images, int imageIndex);

}  // namespace vcl
