// TStatusBar: panels along the bottom of a form, and the size grip.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/forms.h"

namespace vcl {

namespace {
// Draws a status bar as either one simple text or a row of panels, with a size grip in the lower
// right corner. Setters store a value and ask for a repaint, and updates of the panel collection
// reach Invalidate through OnUpdate. Paint does the rest: PanelRect gives a panel its place,
// PaintPanel draws the bevel, PaintText the text, and GripShown decides on the grip and the room
// kept for it.
constexpr int kPanelGap = 2;   // between two panels
constexpr int kTopInset = 2;   // above the panels
constexpr int kTextInset = 3;  // between a panel's bevel and its text
constexpr int kGripSize = 12;
}  // namespace

TStatusBar::TStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), FPanels(std::make_unique<TCollectionOf<TStatusPanel>>(this)) {
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque);
  SetColor(clBtnFace);
  SetParentColor(false);
  SetParentFont(false);
  SetBounds(0, 0, 185, 19);
  SetAlign(alBottom);
  FPanels->OnUpdate = [this](TCollectionItem*) { Invalidate(); };
}

// The handler captures this, so it is cleared before FPanels is destroyed; an update raised during
// that teardown can no longer reach Invalidate.
TStatusBar::~TStatusBar() { FPanels->OnUpdate = nullptr; }

void TStatusBar::SetSimplePanel(bool v) {
  FSimplePanel = v;
  Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& v) {
  FSimpleText = v;
  // While the panels show, the text is only kept; SetSimplePanel repaints when the mode changes.
  if (FSimplePanel) Invalidate();
}

void TStatusBar::SetSizeGrip(bool v) {
  FSizeGrip = v;
  Invalidate();
}

void TStatusBar::ShowHintText(const std::string& hint) {
  if (!FAutoHint) return;
  // Without panels there is no Items(0) to take the hint, so it goes to the simple text.
  if (FSimplePanel || FPanels->Count() == 0)
    SetSimpleText(hint);
  else
    FPanels->Items(0)->SetText(hint);
}

// The grip shows on a bar along the bottom of a form that the user can resize.
bool TStatusBar::GripShown() const {
  if (!FSizeGrip || Align() != alBottom) return false;
  // A bar with no parent, or with one that is not a form, gets null from the cast and so no grip.
  const auto* form = dynamic_cast<const TCustomForm*>(Parent());
  return form && (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin);
}

TRect TStatusBar::PanelRect(int i) const {
  const int n = FPanels->Count();
  if (i < 0 || i >= n) return {};
  // Summed in long long, so that very wide panels do not overflow an int before the limits below
  // apply.
  long long left = 0;
  for (int k = 0; k < i; ++k) left += std::max(FPanels->Items(k)->Width(), 0);
  // The last panel takes all the space left. With a client width of 185 and three panels of 50,
  // the panels run from 0 to 48, 50 to 98 and 100 to 185.
  long long right = i == n - 1 ? ClientWidth() : left + std::max(FPanels->Items(i)->Width(), 0) - kPanelGap;
  // Left is limited first, as std::clamp needs a lower bound no greater than the upper one.
  left = std::min<long long>(left, ClientWidth());
  right = std::clamp<long long>(right, left, ClientWidth());
  return TRect{static_cast<int>(left), kTopInset, static_cast<int>(right), ClientHeight()};
}

void TStatusBar::PaintPanel(TCanvas& c, const TRect& r, const std::string& text, TAlignment a, TStatusPanelBevel b) {
  if (r.Right <= r.Left) return;
  TRect in = r;
  if (b == pbLowered) c.Frame3D(in, clBtnShadow, clBtnHighlight, 1);
  else if (b == pbRaised) c.Frame3D(in, clBtnHighlight, clBtnShadow, 1);
  // The text is placed from r and not from the framed copy, so a bevel does not shift it.
  PaintText(c, r, text, a, b);
}

void TStatusBar::PaintText(TCanvas& c, const TRect& r, const std::string& text, TAlignment a, TStatusPanelBevel) {
  if (text.empty() || r.Right <= r.Left) return;
  const TRect in{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  const int tw = c.TextWidth(text), th = c.TextHeight("W");
  // For r from 0 to 48 and a text 20 wide, x is 3 at the left, 14 centred and 25 at the right.
  int x = in.Left + kTextInset - 1;
  if (a == taCenter) x = in.Left + (in.Right - in.Left - tw) / 2;
  else if (a == taRightJustify) x = in.Right - kTextInset + 1 - tw;
  const int y = in.Top + (in.Bottom - in.Top - th) / 2;
  c.Brush()->SetStyle(bsClear);
  c.TextRect(in, x, y, text);
}

void TStatusBar::Paint() {
  TCanvas& c = *Canvas();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(ClientRect());
  const int w = ClientWidth(), h = ClientHeight();
  if (FSimplePanel) {
    PaintPanel(c, TRect{0, kTopInset, w, h}, FSimpleText, taLeftJustify, pbNone);
  } else {
    // Panels beyond the right edge have no width left: they stop the walk.
    for (int i = 0; i < FPanels->Count(); ++i) {
      const TRect r = PanelRect(i);
      if (r.Left >= w) break;
      TStatusPanel* p = FPanels->Items(i);
      if (p->Style() == psOwnerDraw && OnDrawPanel) {
        PaintPanel(c, r, std::string(), p->Alignment(), p->Bevel());
        // PaintText for an earlier panel leaves the brush clear, so the handler is given a solid
        // one again.
        c.Brush()->SetColor(Color());
        c.Brush()->SetStyle(bsSolid);
        const TRect in{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        OnDrawPanel(this, p, in);
        c.Brush()->SetColor(Color());
        c.Brush()->SetStyle(bsSolid);
      } else {
        // The last panel's text keeps clear of the grip.
        TRect textArea = r;
        if (i == FPanels->Count() - 1 && GripShown()) textArea.Right = std::max(r.Left, r.Right - kGripSize);
        PaintPanel(c, r, std::string(), p->Alignment(), p->Bevel());
        if (p->Style() == psText) PaintText(c, textArea, p->Text(), p->Alignment(), p->Bevel());
      }
    }
  }
  // Drawn after the panels, so that the last panel's bevel cannot cover it.
  if (GripShown()) {
    // Three diagonal ridges, each a highlight line over two shadow lines.
    gfx::Painter& p = *c.Painter();
    const gfx::Color hi = ColorToRGB(clBtnHighlight), sh = ColorToRGB(clBtnShadow), face = ColorToRGB(Color());
    for (int d = 0; d < kGripSize; ++d) {
      const int k = d % 4;
      const gfx::Color col = k == 0 ? face : (k == 1 ? hi : sh);
      const int x0 = w - 1 - d, y0 = h - 1;
      for (int s = 0; s <= d; ++s) p.setPixel(x0 + s, y0 - s, col);
    }
  }
}

}  // namespace vcl
