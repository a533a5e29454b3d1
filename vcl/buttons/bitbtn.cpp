// Bit buttons of a standard kind: the caption, result and default or cancel role a kind gives,
// Kind falling back to bkCustom when those are changed, and the kind's glyph.
#include <iterator>

#include "vcl/buttons.h"
#include "vcl/forms.h"
#include "vcl/look.h"

namespace vcl {

namespace {

struct KindInfo {
  const char* caption;
  int result;
};
constexpr KindInfo kKinds[] = {
    {"", mrNone},         {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},      {"&No", mrNo},         {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry},  {"&Ignore", mrIgnore}, {"&All", mrAll},
};

bool KindIsDefault(TBitBtnKind k) { return k == bkOK || k == bkYes; }
bool KindIsCancel(TBitBtnKind k) { return k == bkCancel || k == bkNo; }

// The glyphs, 16 x 16, as strokes: (colour, pen width, points of a polyline, -1 ends it).
struct Stroke {
  TColor color;
  int width;
  int pts[8];  // x0, y0, x1, y1, ... up to four points; unused ones are -1
};
constexpr TColor kGreen = 0x008000, kRed = 0x0000C0, kBlue = 0x800000, kDark = 0x404040;
constexpr Stroke kCheck[] = {{kGreen, 2, {3, 8, 6, 11, 12, 4, -1, -1}}};
constexpr Stroke kCross[] = {{kRed, 2, {4, 4, 12, 12, -1, -1, -1, -1}}, {kRed, 2, {12, 4, 4, 12, -1, -1, -1, -1}}};
constexpr Stroke kNo[] = {{kRed, 2, {3, 3, 13, 3, 13, 13, 3, 13}}, {kRed, 2, {3, 13, 3, 3, 13, 13, -1, -1}}};
constexpr Stroke kHelp[] = {{kBlue, 2, {5, 5, 8, 2, 11, 5, 8, 9}}, {kBlue, 2, {8, 12, 8, 14, -1, -1, -1, -1}}};
constexpr Stroke kClose[] = {{kDark, 1, {4, 14, 4, 2, 12, 2, 12, 14}}, {kDark, 2, {9, 8, 10, 8, -1, -1, -1, -1}}};
constexpr Stroke kRetry[] = {{kGreen, 2, {12, 5, 8, 3, 4, 7, 8, 13}}, {kGreen, 2, {9, 3, 13, 3, 13, 7, -1, -1}}};
constexpr Stroke kIgnore[] = {{kBlue, 2, {2, 8, 13, 8, -1, -1, -1, -1}}, {kBlue, 2, {10, 5, 13, 8, 10, 11, -1, -1}}};
constexpr Stroke kAll[] = {{kGreen, 2, {1, 8, 4, 11, 9, 4, -1, -1}}, {kGreen, 2, {6, 8, 9, 11, 15, 4, -1, -1}}};

template <std::size_t N> std::pair<const Stroke*, std::size_t> S(const Stroke (&s)[N]) { return {s, N}; }
std::pair<const Stroke*, std::size_t> Glyph(TBitBtnKind k) {
  switch (k) {
    case bkOK:
    case bkYes: return S(kCheck);
    case bkCancel:
    case bkAbort: return S(kCross);
    case bkNo: return S(kNo);
    case bkHelp: return S(kHelp);
    case bkClose: return S(kClose);
    case bkRetry: return S(kRetry);
    case bkIgnore: return S(kIgnore);
    case bkAll: return S(kAll);
    default: return {nullptr, 0};
  }
}

constexpr int kGlyph = 16, kSpacing = 4;

}  // namespace

std::string TBitBtn::KindCaption(TBitBtnKind k) { return k < std::size(kKinds) ? kKinds[k].caption : ""; }
int TBitBtn::KindModalResult(TBitBtnKind k) { return k < std::size(kKinds) ? kKinds[k].result : mrNone; }

TBitBtnKind TBitBtn::Kind() const {
  if (FKind == bkCustom) return bkCustom;
  if (Default() != KindIsDefault(FKind) || Cancel() != KindIsCancel(FKind) || ModalResult() != KindModalResult(FKind))
    return bkCustom;
  return FKind;
}

void TBitBtn::SetKind(TBitBtnKind v) {
  if (v > bkAll) v = bkCustom;
  if (v == FKind) return;
  if (v != bkCustom) {
    SetDefault(KindIsDefault(v));
    SetCancel(KindIsCancel(v));
    // A caption read from a description is kept; a button made by code takes the kind's.
    if (!Loading() || Caption().empty()) SetCaption(KindCaption(v));
    SetModalResult(KindModalResult(v));
  }
  FKind = v;
  Invalidate();
}

void TBitBtn::Click() {
  if (Kind() == bkClose) {
    // The form closes; the click goes no further.
    if (TCustomForm* f = ParentForm()) {
      f->Close();
      return;
    }
  }
  TButton::Click();
}

void TBitBtn::Paint() {
  const auto [strokes, count] = Glyph(Kind() == bkCustom ? FKind : Kind());
  if (!strokes) {
    TButton::Paint();
    return;
  }
  // The face and the focus as a push button has them, then the glyph and the caption side by
  // side, centred together.
  const std::string caption = Caption();
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  const bool focused = Focused();
  gfx::Rect r = gfx::Rect::fromXYWH(0, 0, Width(), Height());
  if (focused && !r.empty()) {
    p.frameRect(r, ColorToRGB(cl3DDkShadow));
    r = r.inflated(-1);
  }
  look::ButtonFace(p, r, Pressed(), Color());
  const TAccelText t = ParseAccel(caption);
  const int tw = t.text.empty() ? 0 : c.TextWidth(t.text);
  const int total = kGlyph + (tw > 0 ? kSpacing + tw : 0);
  const int shift = Pressed() ? 1 : 0;
  const int gx = (Width() - total) / 2 + shift, gy = (Height() - kGlyph) / 2 + shift;
  for (std::size_t i = 0; i < count; ++i) {
    const Stroke& s = strokes[i];
    c.Pen()->SetColor(Enabled() ? s.color : clGrayText);
    // A wide stroke is the line again one pixel lower.
    for (int dy = 0; dy < s.width; ++dy) {
      c.MoveTo(gx + s.pts[0], gy + s.pts[1] + dy);
      for (int k = 2; k + 1 < 8 && s.pts[k] >= 0; k += 2) c.LineTo(gx + s.pts[k], gy + s.pts[k + 1] + dy);
    }
  }
  if (tw > 0) {
    c.Brush()->SetStyle(bsClear);
    const int y = (Height() - c.TextHeight(t.text)) / 2 + shift;
    DrawAccelText(c, TRect{2, 2, Width() - 2, Height() - 2}, gx + kGlyph + kSpacing, y, t, Enabled());
  }
  if (focused) look::FocusRect(p, gfx::Rect::fromXYWH(0, 0, Width(), Height()).inflated(-4), ColorToRGB(Color()) ^ 0xFFFFFFu);
}

}  // namespace vcl
