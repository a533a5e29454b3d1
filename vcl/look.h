#pragma once
// The recurring pieces of the classic look, drawn straight on a painter in logical
// coordinates: push-button faces, sunken edges, arrow glyphs and dithered troughs.
#include <algorithm>

#include "vcl/graphics.h"

namespace vcl::look {

// Two one-pixel rings and the face of a push button filling r. Raised: outer ring highlight
// over dark shadow, inner ring light over shadow. Pressed: the rings turned inside out.
inline void ButtonFace(gfx::Painter& p, gfx::Rect r, bool pressed, TColor face = clBtnFace) {
  if (r.empty()) return;
  if (!pressed) {
    p.bevelRing(r, ColorToRGB(clBtnHighlight), ColorToRGB(cl3DDkShadow));
    r = r.inflated(-1);
    if (!r.empty()) p.bevelRing(r, ColorToRGB(cl3DLight), ColorToRGB(clBtnShadow));
  } else {
    p.bevelRing(r, ColorToRGB(cl3DDkShadow), ColorToRGB(clBtnHighlight));
    r = r.inflated(-1);
    if (!r.empty()) p.bevelRing(r, ColorToRGB(clBtnShadow), ColorToRGB(cl3DLight));
  }
  r = r.inflated(-1);
  if (!r.empty()) p.fillRect(r, ColorToRGB(face));
}

// A held scroll-bar arrow: flat, framed by one shadow line.
inline void FlatPressedFace(gfx::Painter& p, const gfx::Rect& r) {
  if (r.empty()) return;
  p.frameRect(r, ColorToRGB(clBtnShadow));
  gfx::Rect in = r.inflated(-1);
  if (!in.empty()) p.fillRect(in, ColorToRGB(clBtnFace));
}

// The two-pixel sunken edge of a bordered window, on r's outermost pixels.
inline void SunkenEdge(gfx::Painter& p, const gfx::Rect& r) {
  if (r.empty()) return;
  p.bevelRing(r, ColorToRGB(clBtnShadow), ColorToRGB(clBtnHighlight));
  gfx::Rect in = r.inflated(-1);
  if (!in.empty()) p.bevelRing(in, ColorToRGB(cl3DDkShadow), ColorToRGB(cl3DLight));
}

// A dotted focus rectangle: the outline of r, every other pixel (those whose x + y is even,
// in logical coordinates), in colour c.
inline void FocusRect(gfx::Painter& p, const gfx::Rect& r, gfx::Color c) {
  if (r.empty()) return;
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0) p.setPixel(x, y, c);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
}

enum class Direction { Up, Down, Left, Right };

// A solid triangle pointing in direction d, centred in r: four rows (7, 5, 3, 1 pixels) in a
// 16-pixel button, fewer in a smaller one.
inline void Arrow(gfx::Painter& p, const gfx::Rect& r, Direction d, gfx::Color c) {
  if (r.empty()) return;
  const long long w = r.width(), h = r.height();
  const int n = static_cast<int>(std::clamp<long long>((std::min(w, h) - 4) / 3, 1, 4));
  if (d == Direction::Up || d == Direction::Down) {
    const int cx = gfx::clampToInt(r.left + (w - 1) / 2);
    const int top = gfx::clampToInt(r.top + (h - n) / 2);
    for (int i = 0; i < n; ++i) {
      const int half = d == Direction::Up ? i : n - 1 - i;
      p.drawHLine(cx - half, cx + half, top + i, c);
    }
  } else {
    const int cy = gfx::clampToInt(r.top + (h - 1) / 2);
    const int left = gfx::clampToInt(r.left + (w - n) / 2);
    for (int i = 0; i < n; ++i) {
      const int half = d == Direction::Left ? i : n - 1 - i;
      p.drawVLine(left + i, cy - half, cy + half, c);
    }
  }
}

// A checkerboard of two colours: `even` where x + y is even (logical coordinates), so the
// pattern does not depend on which part of it is repainted.
inline void Dither(gfx::Painter& p, const gfx::Rect& r, gfx::Color even, gfx::Color odd) { p.dither(r, even, odd); }

}  // namespace vcl::look
