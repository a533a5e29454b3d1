// Accelerators in captions: parsing the '&' marks, matching a typed character, and drawing
// the marked character underlined.
#include <memory>

#include "vcl/gfx/font.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {

// Turns a caption with '&' marks into plain text plus the position and length of the first marked
// character, and the rest works from that result. Key matching compares the typed character with
// the marked one; drawing puts out the plain text first and then a line under the marked part.
// Positions and lengths count UTF-8 bytes, so pixel offsets come from measuring substrings cut at
// them.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 6) return 2;
  if ((lead >> 4) == 14) return 3;
  if ((lead >> 3) == 30) return 4;
  return 1;
}

char32_t Upper(char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

TAccelText ParseAccel(std::string_view caption) {
  TAccelText t;
  t.text.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      t.text += caption[i];
      continue;
    }
    if (i + 1 >= caption.size()) break;  // a trailing '&' marks nothing
    if (caption[i + 1] == '&') {
      t.text += '&';
      ++i;
      continue;
    }
    // The first mark counts; a later one is dropped like the first.
    const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(caption[i + 1])), caption.size() - i - 1);
    if (t.accel == std::string::npos) {
      // The marked character is not appended yet, so the current size is where it will land: "Save
      // &As" gives text "Save As", accel 5, accelLength 1.
      t.accel = t.text.size();
      t.accelLength = n;
    }
  }
  return t;
}

bool IsAccel(char32_t ch, std::string_view caption) {
  const TAccelText t = ParseAccel(caption);
  // Only a mark one byte long can match, and Upper folds just a to z. A caption without a mark,
  // the empty one included, matches nothing.
  if (t.accel == std::string::npos || t.accelLength != 1) return false;
  return Upper(static_cast<unsigned char>(t.text[t.accel])) == Upper(ch);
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
  // The line goes straight to the painter, so it needs its own clip, which lasts as long as save
  // does.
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
  // A width of 75 and text of 30 give 22, or 23 when down. Text wider than the button gets a
  // negative x and is cut at both ends by inside.
  const int x = gfx::clampToInt((static_cast<long long>(width) - tw) / 2 + shift);
  const int y = gfx::clampToInt((static_cast<long long>(height) - th) / 2 + shift);
  const TRect inside{inset, inset, WrapSub(width, inset), WrapSub(height, inset)};
  DrawAccelText(canvas, inside, x, y, t, enabled);
}

}  // namespace vcl
