// TProgressBar: a trough that fills in blocks (or smoothly) from Min to Max.
#include <algorithm>

#include "vcl/comctrls.h"

namespace vcl {

TProgressBar::TProgressBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csOpaque);
  SetColor(clBtnFace);
  SetParentColor(false);
  SetBounds(0, 0, 150, 16);
}

int TProgressBar::Clamped(int v) const { return std::clamp(v, std::min(FMin, FMax), std::max(FMin, FMax)); }

void TProgressBar::SetMin(int v) {
  FMin = v;
  if (!Loading()) FPosition = Clamped(FPosition);
  Invalidate();
}

void TProgressBar::SetMax(int v) {
  FMax = v;
  if (!Loading()) FPosition = Clamped(FPosition);
  Invalidate();
}

void TProgressBar::SetPosition(int v) {
  // While loading, Min and Max may come after Position: it is held to them once all are read.
  FPosition = Loading() ? v : Clamped(v);
  Invalidate();
}

void TProgressBar::Loaded() {
  TCustomControl::Loaded();
  FPosition = Clamped(FPosition);
}

void TProgressBar::SetSmooth(bool v) {
  FSmooth = v;
  Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation v) {
  FOrientation = v;
  Invalidate();
}

int TProgressBar::FilledExtent() const {
  const long long inside = std::max((FOrientation == pbHorizontal ? Width() : Height()) - 4, 0);
  const long long range = static_cast<long long>(FMax) - FMin;
  if (range <= 0) return 0;
  const long long done = static_cast<long long>(Clamped(FPosition)) - FMin;
  return static_cast<int>(inside * done / range);
}

// A one-pixel sunken frame, a pixel of face inside it, then the blocks: each two thirds of the
// inside's thickness long, two pixels apart, the last one cut at the filled extent.
void TProgressBar::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  const int w = Width(), h = Height();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(ClientRect());
  TRect r{0, 0, w, h};
  c.Frame3D(r, clBtnShadow, clBtnHighlight, 1);
  const int filled = FilledExtent();
  const gfx::Color bar = ColorToRGB(clHighlight);
  const bool horz = FOrientation == pbHorizontal;
  const int thick = std::max(horz ? h - 4 : w - 4, 0);
  if (filled <= 0 || thick <= 0) return;
  if (FSmooth) {
    p.fillRect(horz ? gfx::Rect{2, 2, 2 + filled, h - 2} : gfx::Rect{2, h - 2 - filled, w - 2, h - 2}, bar);
    return;
  }
  const int block = std::max(thick * 2 / 3, 1);
  // No window is wider than 8192 pixels: blocks past that are never seen.
  const int shown = std::min(filled, 16384);
  for (int at = 0; at < shown; at += block + 2) {
    const int end = std::min(at + block, filled);
    p.fillRect(horz ? gfx::Rect{2 + at, 2, 2 + end, h - 2} : gfx::Rect{2, h - 2 - end, w - 2, h - 2 - at}, bar);
  }
}

}  // namespace vcl
