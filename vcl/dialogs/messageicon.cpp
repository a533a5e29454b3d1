// The icons of the message kinds, drawn here in 32 x 32 logical pixels: a red disc with a
// white cross (error), a yellow triangle with an exclamation mark (warning), a white disc
// with a blue "i" (information) or a blue question mark (confirmation).
#include <cmath>

#include "vcl/access.h"
#include "vcl/dialogs.h"
#include "vcl/gfx/painter.h"

namespace vcl {

namespace {

constexpr int kSize = 32;
constexpr gfx::Color kBlack = gfx::rgb(0, 0, 0);
constexpr gfx::Color kWhite = gfx::rgb(255, 255, 255);
constexpr gfx::Color kRed = gfx::rgb(255, 0, 0);
constexpr gfx::Color kDarkRed = gfx::rgb(128, 0, 0);
constexpr gfx::Color kYellow = gfx::rgb(255, 255, 0);
constexpr gfx::Color kBlue = gfx::rgb(0, 0, 255);
constexpr gfx::Color kGray = gfx::rgb(128, 128, 128);

// Half the width of a disc of radius r centred between pixels 15 and 16, on row y.
int DiscHalf(int y, double r) {
  const double dy = y + 0.5 - 16.0;
  const double h = r * r - dy * dy;
  return h <= 0 ? -1 : static_cast<int>(std::lround(std::sqrt(h)));
}

// A disc in fill with a one-pixel ring in edge; a shadow one pixel down and right first.
void Disc(gfx::Painter& p, double r, gfx::Color fill, gfx::Color edge, bool shadow) {
  if (shadow)
    for (int y = 0; y < kSize; ++y)
      if (int h = DiscHalf(y - 2, r); h > 0) p.drawHLine(18 - h, 18 + h - 1, y, kGray);
  for (int y = 0; y < kSize; ++y) {
    const int h = DiscHalf(y, r);
    if (h <= 0) continue;
    p.drawHLine(16 - h, 16 + h - 1, y, edge);
    const int in = DiscHalf(y, r - 1.0);
    if (in > 0) p.drawHLine(16 - in, 16 + in - 1, y, fill);
  }
}

void ErrorIcon(gfx::Painter& p) {
  Disc(p, 14.0, kRed, kDarkRed, true);
  for (int d = -1; d <= 1; ++d) {
    p.drawLine({10 + d, 10}, {21 + d, 21}, kWhite);
    p.drawLine({21 + d, 10}, {10 + d, 21}, kWhite);
  }
}

void WarningIcon(gfx::Painter& p) {
  // Apex at the top middle, the base on row 29; each row twice as wide as it is far down.
  constexpr int top = 2, bottom = 29;
  for (int y = top; y <= bottom; ++y) {
    const int h = (y - top) / 2 + 1;
    p.drawHLine(16 - h + 2, 16 + h - 1 + 2, y + 2 > 31 ? 31 : y + 2, kGray);  // shadow
  }
  for (int y = top; y <= bottom; ++y) {
    const int h = (y - top) / 2 + 1;
    p.drawHLine(16 - h, 16 + h - 1, y, kBlack);
    if (y > top + 1 && y < bottom && h > 1) p.drawHLine(16 - h + 1, 16 + h - 2, y, kYellow);
  }
  p.fillRect(gfx::Rect{15, 10, 17, 22}, kBlack);  // the mark's stroke
  p.fillRect(gfx::Rect{15, 24, 17, 26}, kBlack);  // and its dot
}

void InformationIcon(gfx::Painter& p) {
  Disc(p, 14.0, kWhite, kBlack, true);
  p.fillRect(gfx::Rect{14, 7, 18, 11}, kBlue);    // the dot
  p.fillRect(gfx::Rect{14, 13, 18, 24}, kBlue);   // the stem
  p.fillRect(gfx::Rect{12, 13, 14, 15}, kBlue);   // its serif on the left
  p.fillRect(gfx::Rect{12, 23, 20, 25}, kBlue);   // and its foot
}

void ConfirmationIcon(gfx::Painter& p) {
  Disc(p, 14.0, kWhite, kBlack, true);
  // A question mark of strokes two pixels thick: the hook, the stem, the dot.
  p.fillRect(gfx::Rect{12, 7, 20, 9}, kBlue);
  p.fillRect(gfx::Rect{10, 9, 13, 13}, kBlue);
  p.fillRect(gfx::Rect{19, 9, 22, 15}, kBlue);
  p.fillRect(gfx::Rect{17, 15, 20, 17}, kBlue);
  p.fillRect(gfx::Rect{15, 17, 18, 21}, kBlue);
  p.fillRect(gfx::Rect{15, 23, 18, 26}, kBlue);
}

}  // namespace

TMessageIcon::TMessageIcon(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, kSize, kSize); }

void TMessageIcon::SetKind(TMsgDlgType v) {
  if (v == FKind) return;
  FKind = v;
  Invalidate();
}

void TMessageIcon::Paint() {
  gfx::Painter& p = *Canvas()->Painter();
  switch (FKind) {
    case mtError: ErrorIcon(p); break;
    case mtWarning: WarningIcon(p); break;
    case mtInformation: InformationIcon(p); break;
    case mtConfirmation: ConfirmationIcon(p); break;
    case mtCustom: break;
  }
}

void TMessageIcon::DescribeAccessible(access::Description& d) const {
  d.role = access::Role::Image;
  static const char* const kNames[] = {"Warning", "Error", "Information", "Confirm", ""};
  d.name = kNames[FKind <= mtCustom ? FKind : mtCustom];
}

}  // namespace vcl
