// The colour dialog's spectrum: the hue and saturation plane, the luminosity bar, and the
// conversions between red, green and blue and hue, saturation and luminosity.
#include <algorithm>
#include <cmath>

#include "vcl/access/description.h"
#include "vcl/dialogs.h"
#include "vcl/look.h"

namespace vcl {

namespace {
// Lets a colour be picked by mouse or keys from a plane of hue and saturation and a bar of
// luminosity, and converts between packed colours and those three values. FHsl holds the choice:
// presses, drags and keys go through Change, which stores it with SetHsl, has the control
// repainted and reports it. Paint turns FHsl into positions and Track turns positions back into
// values on the same scales, so the two must change together. Hue is a circle of 240 steps, while
// saturation and luminosity stop at 0 and 240.
constexpr int kHueMax = 239, kMax = 240;
}  // namespace

// The largest channel picks the sector of the hue circle. Blue (0, 0, 255) has l = 0.5, s = 1 and
// h = 4/6, which gives 160, 240, 120. A grey has no spread between its channels, so its hue and
// saturation stay 0.
THsl RgbToHsl(TColor c) {
  const gfx::Color rgb = ColorToRGB(c);
  const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  const double l = (hi + lo) / 2;
  double h = 0, s = 0;
  if (hi > lo) {
    const double d = hi - lo;
    s = l > 0.5 ? d / (2 - hi - lo) : d / (hi + lo);
    if (hi == r) h = (g - b) / d + (g < b ? 6 : 0);
    else if (hi == g) h = (b - r) / d + 2;
    else h = (r - g) / d + 4;
    h /= 6;
  }
  THsl out;
  // The remainder brings a hue that rounds up to 240 back to 0: red 255, green 0, blue 1 comes to
  // about 239.8, rounds to 240 and ends as 0.
  out.hue = static_cast<int>(std::lround(h * (kHueMax + 1))) % (kHueMax + 1);
  out.sat = static_cast<int>(std::lround(s * kMax));
  out.lum = static_cast<int>(std::lround(l * kMax));
  return out;
}

TColor HslToRgb(const THsl& v) {
  // Hue is divided by 240, not by its maximum 239, so the last step stays just short of a full
  // turn and does not repeat hue 0.
  const double h = std::clamp(v.hue, 0, kHueMax) / double(kHueMax + 1), s = std::clamp(v.sat, 0, kMax) / double(kMax),
               l = std::clamp(v.lum, 0, kMax) / double(kMax);
  auto channel = [](double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  double r = l, g = l, b = l;
  if (s > 0) {
    // q is the highest channel value and p the lowest. Hue 0, saturation 240, luminosity 120 gives
    // q = 1 and p = 0, hence pure red; the thirds added and taken away below place red and blue
    // either side of green on the circle.
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
    r = channel(p, q, h + 1.0 / 3);
    g = channel(p, q, h);
    b = channel(p, q, h - 1.0 / 3);
  }
  auto byte = [](double x) { return static_cast<unsigned>(std::lround(std::clamp(x, 0.0, 1.0) * 255)); };
  // TColor keeps red in the low byte, the reverse of the order RgbToHsl reads after ColorToRGB.
  return static_cast<TColor>(byte(r) | (byte(g) << 8) | (byte(b) << 16));
}

TColorSpectrum::TColorSpectrum(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csOpaque);
  SetColor(clBtnFace);
  SetTabStop(true);
  // Each 4 is two pixels of sunken edge on both sides; Paint and Track rely on that 2 as their
  // offset.
  SetBounds(0, 0, kPlaneWidth + 4 + kGap + kBarWidth + 4 + kArrow + 2, kPlaneHeight + 4);
}

void TColorSpectrum::SetHsl(const THsl& v) {
  const THsl c{std::clamp(v.hue, 0, kHueMax), std::clamp(v.sat, 0, kMax), std::clamp(v.lum, 0, kMax)};
  if (c == FHsl) return;
  FHsl = c;
  Invalidate();
}

// The comparison comes after SetHsl has clamped, so a step past an end, such as saturation 241
// when it is already 240, reports nothing. FChanging is true while OnChange runs.
void TColorSpectrum::Change(const THsl& v) {
  const THsl before = FHsl;
  SetHsl(v);
  if (FHsl == before) return;
  FChanging = true;
  OnChange(this);
  FChanging = false;
}

namespace {
// The plane, the same for every spectrum, made once.
const gfx::Image& PlaneImage() {
  static const gfx::Image image = [] {
    gfx::Image img;
    img.width = TColorSpectrum::kPlaneWidth;
    img.height = TColorSpectrum::kPlaneHeight;
    img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
    // Luminosity is fixed at 120 here, so the picture does not depend on FHsl. Dividing by height
    // - 1 makes the top row exactly 240 and the bottom row exactly 0.
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        img.pixels[static_cast<std::size_t>(y) * img.width + x] =
            0xFF000000u | ColorToRGB(HslToRgb({x * (kHueMax + 1) / img.width, kMax - y * kMax / (img.height - 1), 120}));
    return img;
  }();
  return image;
}
}  // namespace

// The plane and the bar, each in a sunken edge, the bar a row at a time; a cross marks the hue and saturation chosen and
// an arrow beside the bar the luminosity.
void TColorSpectrum::Paint() {
  gfx::Painter& p = *Canvas()->Painter();
  p.fillRect(gfx::Rect{0, 0, Width(), Height()}, ColorToRGB(clBtnFace));
  const gfx::Rect plane = PlaneRect(), bar = BarRect();
  look::SunkenEdge(p, plane);
  look::SunkenEdge(p, bar);
  p.drawImage(PlaneImage(), plane.left + 2, plane.top + 2);
  for (int y = 0; y < kPlaneHeight; ++y) {
    const int lum = kMax - y * kMax / (kPlaneHeight - 1);
    // Each row takes the chosen hue and saturation, so the whole bar changes colour when the point
    // in the plane moves.
    p.fillRect(gfx::Rect::fromXYWH(bar.left + 2, bar.top + 2 + y, kBarWidth, 1), ColorToRGB(HslToRgb({FHsl.hue, FHsl.sat, lum})));
  }
  // The cross: black arms around the point, a gap at its middle.
  const int cx = plane.left + 2 + FHsl.hue * kPlaneWidth / (kHueMax + 1);
  const int cy = plane.top + 2 + (kMax - FHsl.sat) * (kPlaneHeight - 1) / kMax;
  // The arms are tested pixel by pixel against the plane without its edge, so a cross near a
  // border is cut off there.
  const gfx::Rect inside{plane.left + 2, plane.top + 2, plane.right - 2, plane.bottom - 2};
  for (int d = 3; d <= 8; ++d)
    for (auto [x, y] : {std::pair{cx - d, cy}, {cx + d, cy}, {cx, cy - d}, {cx, cy + d}})
      if (inside.contains(gfx::Point{x, y})) p.fillRect(gfx::Rect::fromXYWH(x, y, 1, 1), 0xFF000000u);
  // The arrow: a small triangle pointing left at the luminosity's row.
  const int ay = bar.top + 2 + (kMax - FHsl.lum) * (kPlaneHeight - 1) / kMax;
  // Column i reaches i rows above and below ay, so the tip is next to the bar.
  for (int i = 0; i < kArrow / 2 + 1; ++i)
    p.drawVLine(bar.right + 1 + i, ay - i, ay + i, 0xFF000000u);
  if (Focused()) look::FocusRect(p, plane.inflated(-1), ColorToRGB(clBtnFace) ^ 0xFFFFFFu);
}

// Positions are clamped, so a drag that leaves the plane or bar holds the nearest edge value. With
// nothing held it does nothing.
void TColorSpectrum::Track(int x, int y) {
  const int py = std::clamp(y - 2, 0, kPlaneHeight - 1);
  if (FHeld == Held::Plane) {
    const int px = std::clamp(x - 2, 0, kPlaneWidth - 1);
    Change({px * (kHueMax + 1) / kPlaneWidth, kMax - py * kMax / (kPlaneHeight - 1), FHsl.lum});
  } else if (FHeld == Held::Bar) {
    Change({FHsl.hue, FHsl.sat, kMax - py * kMax / (kPlaneHeight - 1)});
  }
}

void TColorSpectrum::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const gfx::Point at{X, Y};
  const gfx::Rect bar = BarRect();
  // The bar's area runs on to the control's right side, so a press on the arrow also takes hold of
  // the bar. What was pressed stays held until the left button is released, wherever the pointer
  // goes.
  FHeld = PlaneRect().contains(at) ? Held::Plane
          : (X >= bar.left && X < Width() && Y >= bar.top && Y < bar.bottom) ? Held::Bar
                                                                               : Held::None;
  Track(X, Y);
}

void TColorSpectrum::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FHeld != Held::None) Track(X, Y);
}

void TColorSpectrum::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft) FHeld = Held::None;
}

void TColorSpectrum::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  THsl v = FHsl;
  const int step = (Shift & ssShift) ? 10 : 1;
  switch (Key) {
    // Adding a full circle before subtracting keeps the value from going negative: from 0, one
    // step left gives 239.
    case VK_LEFT: v.hue = (v.hue + kHueMax + 1 - step % (kHueMax + 1)) % (kHueMax + 1); break;
    case VK_RIGHT: v.hue = (v.hue + step) % (kHueMax + 1); break;
    case VK_UP: v.sat += step; break;
    case VK_DOWN: v.sat -= step; break;
    case VK_PRIOR: v.lum = (Shift & ssCtrl) ? kMax : v.lum + step; break;
    case VK_NEXT: v.lum = (Shift & ssCtrl) ? 0 : v.lum - step; break;
    default: TCustomControl::KeyDown(Key, Shift); return;
  }
  // Saturation and luminosity may be out of range here; SetHsl clamps them. The key counts as used
  // even if nothing changed.
  Change(v);
  Key = 0;
}

void TColorSpectrum::DescribeAccessible(access::Description& d) const {
  TCustomControl::DescribeAccessible(d);
  d.role = access::Role::Slider;
  d.name = "Spectrum";
  d.description = "hue " + std::to_string(FHsl.hue) + ", saturation " + std::to_string(FHsl.sat) + ", luminosity " +
                  std::to_string(FHsl.lum);
}

}  // namespace vcl
