#pragma once
// Captions as the controls draw them: with the accelerator underlined, on a push button's
// face, and in the classic disabled look.
#include <string>
#include <string_view>

#include "vcl/controls/accel.h"
#include "vcl/graphics.h"

namespace vcl {

// Draws t at (x, y) clipped to clip, its accelerator underlined one pixel below the baseline;
// greyed when not enabled.
void DrawAccelText(TCanvas& canvas, const TRect& clip, int x, int y, const TAccelText& t, bool enabled);
// The caption of a push button of width x height pixels, the one face speed buttons and push
// buttons share: centred in the whole button (one pixel right and down while down), clipped
// to the button less inset pixels on every side, its accelerator underlined.
void DrawButtonCaption(TCanvas& canvas, int width, int height, const std::string& caption, bool down, int inset,
                       bool enabled);
// Text in the classic disabled look: a highlight copy one pixel down and right under a
// shadow-coloured one. Used by the controls that grey their captions.
void DrawDisabledText(TCanvas& canvas, const TRect& clip, int x, int y, std::string_view text);

}  // namespace vcl
