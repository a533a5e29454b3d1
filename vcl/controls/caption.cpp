// Captions as the controls draw them: the accelerator underlined, a push button's face, and
// the disabled look.
#include "vcl/controls/caption.h"

#include "vcl/controls.h"
#include "vcl/gfx/font.h"

namespace vcl {

void DrawDisabledText(TCanvas& canvas, const TRect& clip, int x, int y, std::string_view text) {
  const TColor color = canvas.Font()->Color();
  const TBrushStyle style = canvas.Brush()->Style();
  canvas.Brush()->SetStyle(bsClear);
  canvas.Font()->SetColor(clBtnHighlight);
  canvas.TextRect(clip, WrapAdd(x, 1), WrapAdd(y, 1), text);
  canvas.Font()->SetColor(clBtnShadow);
  canvas.TextRect(clip, x, y, text);
  canvas.Font()->SetColor(color);
  canvas.Brush()->SetStyle(style);
}

void DrawAccelText(TCanvas& canvas, const TRect& clip, int x, int y, const TAccelText& t, bool enabled) {
  if (enabled)
    canvas.TextRect(clip, x, y, t.text);
  else
    DrawDisabledText(canvas, clip, x, y, t.text);
  if (t.accel == std::string::npos || !canvas.Painter()) return;
  const std::string_view text = t.text;
  const long long x0 = static_cast<long long>(x) + canvas.TextWidth(text.substr(0, t.accel));
  const long long w = canvas.TextWidth(text.substr(t.accel, t.accelLength));
  if (w <= 0) return;
  const long long ly = static_cast<long long>(y) + canvas.Font()->Handle()->ascent() + 1;
  gfx::Painter& p = *canvas.Painter();
  gfx::Painter::Saver save(p);
  p.intersectClip(clip.ToGfx());
  auto line = [&](long long dx, TColor c) {
    p.drawHLine(gfx::clampToInt(x0 + dx), gfx::clampToInt(x0 + dx + w - 1), gfx::clampToInt(ly + dx), ColorToRGB(c));
  };
  if (enabled) {
    line(0, canvas.Font()->Color());
  } else {
    line(1, clBtnHighlight);
    line(0, clBtnShadow);
  }
}

void DrawButtonCaption(TCanvas& canvas, int width, int height, const std::string& caption, bool down, int inset,
                       bool enabled) {
  if (caption.empty()) return;
  canvas.Brush()->SetStyle(bsClear);
  const TAccelText t = ParseAccel(caption);
  const long long tw = canvas.TextWidth(t.text), th = canvas.TextHeight(t.text);
  const int shift = down ? 1 : 0;
  const int x = gfx::clampToInt((static_cast<long long>(width) - tw) / 2 + shift);
  const int y = gfx::clampToInt((static_cast<long long>(height) - th) / 2 + shift);
  const TRect inside{inset, inset, WrapSub(width, inset), WrapSub(height, inset)};
  DrawAccelText(canvas, inside, x, y, t, enabled);
}

}  // namespace vcl
