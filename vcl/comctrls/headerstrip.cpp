// The shared pieces of headers: hit testing and the look of a header button.
#include "vcl/comctrls/headerstrip.h"

#include <algorithm>

#include "vcl/imglist.h"

namespace vcl {

// Finds the section or sizing edge at a point and draws a header button. HitHeader tries the edges
// from last to first, then the section bodies from the left, so an edge wins over the body it
// overlaps. Its answer stays -1 when neither pass matches. PaintHeaderButton shares no state with
// it and works from its arguments alone.
HeaderHit HitHeader(std::span<const int> rights, int x) {
  HeaderHit hit;
  // The last edge whose zone holds x: a section squeezed to nothing stays reachable.
  for (std::size_t i = rights.size(); i-- > 0;)
    if (x >= rights[i] - kHeaderGripLeft && x < rights[i] + kHeaderGripRight) {
      // With rights 50, 50, 120 and x 52, index 2 covers 115 to 122 and fails, then index 1 covers
      // 45 to 52 and is taken, ahead of index 0.
      hit.section = static_cast<int>(i);
      hit.edge = true;
      return hit;
    }
  int left = 0;
  for (std::size_t i = 0; i < rights.size(); ++i) {
    if (x >= left && x < rights[i]) {
      hit.section = static_cast<int>(i);
      return hit;
    }
    // The maximum keeps the left bound from moving back if a right edge lies before an earlier
    // one.
    left = std::max(left, rights[i]);
  }
  return hit;
}

void PaintHeaderButton(TCanvas& c, const TRect& r, std::string_view text, TAlignment align, bool pressed,
                       const TCustomImageList* images, int imageIndex) {
  gfx::Painter& p = *c.Painter();
  const gfx::Rect g = r.ToGfx();
  if (g.empty()) return;
  p.fillRect(g, ColorToRGB(clBtnFace));
  if (pressed) {
    p.frameRect(g, ColorToRGB(clBtnShadow));
  } else {
    p.bevelRing(g, ColorToRGB(clBtnHighlight), ColorToRGB(cl3DDkShadow));
    const gfx::Rect in = g.inflated(-1);
    if (!in.empty()) p.bevelRing(in, ColorToRGB(clBtnFace), ColorToRGB(clBtnShadow));
  }
  const int shift = pressed ? 1 : 0;
  // A pressed button moves its contents one pixel right and down, clip included.
  TRect inner{r.Left + 6 + shift, r.Top + 2 + shift, r.Right - 6 + shift, r.Bottom - 2 + shift};
  if (inner.Right <= inner.Left) return;
  gfx::Painter::Saver save(p);
  p.intersectClip(inner.ToGfx());
  int x = inner.Left;
  if (images && imageIndex >= 0 && imageIndex < images->Count()) {
    images->Draw(c, x, inner.Top + static_cast<int>((inner.Height() - images->Height()) / 2), imageIndex);
    x += images->Width() + 4;
  }
  const int tw = c.TextWidth(text);
  const int th = c.TextHeight("Ag");
  const int room = inner.Right - x;
  // Text wider than the room gets no offset, so it starts at the left and loses its end to the
  // clip.
  if (align == taRightJustify) x += std::max(0, room - tw);
  else if (align == taCenter) x += std::max(0, (room - tw) / 2);
  c.Brush()->SetStyle(bsClear);
  c.Font()->SetColor(clBtnText);
  c.TextOut(x, inner.Top + static_cast<int>((inner.Height() - th) / 2), text);
}

}  // namespace vcl
