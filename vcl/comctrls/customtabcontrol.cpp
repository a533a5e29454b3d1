// The tab strip of tab and page controls: layout in rows, the classic tab look, the mouse
// and the keys that change the tab.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/look.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {

constexpr int kStripInset = 2;    // from the control's edge to the first row, and to the first tab
constexpr int kTabPadding = 6;    // each side of a caption
constexpr int kPageInset = 4;     // from the page frame's outer edge to the pages
constexpr int kMaxTabs = 4096;    // tabs laid out; those beyond are not shown

bool Vertical(TTabPosition p) { return p == tpLeft || p == tpRight; }

}  // namespace

TComponent* TComponentRef::Get(const TComponent* holder) const {
  if (FName.empty() || !holder) return nullptr;
  for (const TComponent* o = holder->Owner(); o; o = o->Owner()) {
    if (SameText(o->Name(), FName)) return const_cast<TComponent*>(o);
    if (TComponent* c = o->FindComponent(FName)) return c;
  }
  return nullptr;
}

TCustomTabControl::TCustomTabControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque);
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

void TCustomTabControl::SetTabPosition(TTabPosition v) {
  FTabPosition = v;
  TabsChanged();
}

void TCustomTabControl::SetMultiLine(bool v) {
  FMultiLine = v;
  TabsChanged();
}

void TCustomTabControl::SetTabWidth(int v) {
  FTabWidth = std::clamp(v, 0, 32767);
  TabsChanged();
}

void TCustomTabControl::SetTabHeight(int v) {
  FTabHeight = std::clamp(v, 0, 32767);
  TabsChanged();
}

void TCustomTabControl::SetStyle(TTabStyle v) {
  FStyle = v;
  TabsChanged();
}

void TCustomTabControl::TabsChanged() {
  FLayoutValid = false;
  Invalidate();
  if (!Destroying()) TabsLaidOut();
}

void TCustomTabControl::Resize() {
  TabsChanged();
  TCustomControl::Resize();
}

void TCustomTabControl::FontChanged() {
  TabsChanged();
  TCustomControl::FontChanged();
}

int TCustomTabControl::TabExtent(int i) const {
  if (FTabWidth > 0) return FTabWidth;
  const auto font = EffectiveFont().Handle();
  const int text = font->textWidth(ParseAccel(TabCaption(i)).text);
  return std::min(text, 32767) + 2 * kTabPadding;
}

TCustomTabControl::Layout TCustomTabControl::ComputeLayout() const {
  Layout l;
  const int n = std::min(TabCount(), kMaxTabs);
  l.rects.assign(static_cast<std::size_t>(n), TRect{});
  const int lineHeight = EffectiveFont().Handle()->lineHeight();
  l.rowHeight = FTabHeight > 0 ? FTabHeight : lineHeight + 4;
  const int w = Width(), h = Height();
  if (n == 0) return l;
  const int sel = SelectedTab();
  if (Vertical(FTabPosition)) {
    // One column of tabs, as wide as the widest, each a row high.
    int thick = 0;
    for (int i = 0; i < n; ++i) thick = std::max(thick, TabExtent(i));
    long long y = kStripInset;
    for (int i = 0; i < n; ++i, y += l.rowHeight) {
      if (y + l.rowHeight > static_cast<long long>(h) - kStripInset) break;
      const int top = static_cast<int>(y);
      l.rects[i] = FTabPosition == tpLeft ? TRect{kStripInset, top, kStripInset + thick, top + l.rowHeight}
                                          : TRect{w - kStripInset - thick, top, w - kStripInset, top + l.rowHeight};
    }
    l.rowHeight = thick;  // the column's thickness
    return l;
  }
  // Tabs left to right; rows break where the next tab would pass the right edge.
  const long long limit = static_cast<long long>(w) - kStripInset;
  std::vector<int> rowOf(static_cast<std::size_t>(n), 0);
  std::vector<long long> xOf(static_cast<std::size_t>(n), 0);
  int first = 0;
  if (!FMultiLine && sel > 0) {
    // One row: it starts far enough along for the selected tab to show whole.
    const long long avail = limit - kStripInset;
    long long span = TabExtent(sel);
    first = sel;
    while (first > 0 && span + TabExtent(first - 1) <= avail) span += TabExtent(--first);
  }
  long long x = kStripInset;
  int row = 0;
  for (int i = first; i < n; ++i) {
    const int e = TabExtent(i);
    if (FMultiLine && x > kStripInset && x + e > limit) {
      ++row;
      x = kStripInset;
    }
    rowOf[i] = row;
    xOf[i] = x;
    x += e;
  }
  l.rows = row + 1;
  // The selected tab's row lies next to the page area; the others keep their turn.
  const int selRow = sel >= first ? rowOf[sel] : 0;
  for (int i = first; i < n; ++i) {
    const int e = TabExtent(i);
    if (!FMultiLine && xOf[i] + e > limit && i != first) break;
    const int fromPage = (selRow - rowOf[i] + l.rows) % l.rows;  // 0: the row at the page
    int top = 0;
    if (FTabPosition == tpTop)
      top = kStripInset + (l.rows - 1 - fromPage) * l.rowHeight;
    else
      top = h - kStripInset - l.rows * l.rowHeight + fromPage * l.rowHeight;
    const int left = static_cast<int>(std::min<long long>(xOf[i], INT32_MAX));
    l.rects[i] = TRect{left, top, static_cast<int>(std::min<long long>(xOf[i] + e, INT32_MAX)), top + l.rowHeight};
  }
  return l;
}

const TCustomTabControl::Layout& TCustomTabControl::Tabs() const {
  if (!FLayoutValid) {
    FLayout = ComputeLayout();
    FLayoutValid = true;
  }
  return FLayout;
}

void TCustomTabControl::CheckCaches(std::vector<std::string>& out) const {
  TCustomControl::CheckCaches(out);
  if (FLayoutValid && !(FLayout == ComputeLayout()))
    out.push_back(Name() + " (" + std::string(ClassName()) + "): the tabs' kept layout differs from a new one");
}

int TCustomTabControl::RowCount() const { return Tabs().rows; }

TRect TCustomTabControl::TabRect(int i) const {
  const Layout& l = Tabs();
  if (i < 0 || i >= static_cast<int>(l.rects.size())) return {};
  return l.rects[static_cast<std::size_t>(i)];
}

// The page area: the client area less the strip (the rows of tabs and the strip's inset).
static TRect PageArea(const TCustomTabControl& t, int rows, int rowHeight, bool anyTabs) {
  const int w = t.Width(), h = t.Height();
  const int strip = anyTabs ? std::min<long long>(kStripInset + static_cast<long long>(rows) * rowHeight, 32767) : 0;
  switch (t.TabPosition()) {
    case tpTop: return {0, strip, w, h};
    case tpBottom: return {0, 0, w, h - strip};
    case tpLeft: return {strip, 0, w, h};
    case tpRight: return {0, 0, w - strip, h};
  }
  return {0, 0, w, h};
}

TRect TCustomTabControl::DisplayRect() const {
  const Layout& l = Tabs();
  TRect r = PageArea(*this, l.rows, l.rowHeight, !l.rects.empty());
  r = {r.Left + kPageInset, r.Top + kPageInset, r.Right - kPageInset, r.Bottom - kPageInset};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

int TCustomTabControl::IndexOfTabAt(int X, int Y) const {
  const Layout& l = Tabs();
  auto inside = [&](const TRect& r) { return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom; };
  // The selected tab stands out over its neighbours: it is found first.
  const int sel = SelectedTab();
  if (sel >= 0 && sel < static_cast<int>(l.rects.size())) {
    TRect r = l.rects[static_cast<std::size_t>(sel)];
    if (r.Right > r.Left) {
      r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
      if (inside(r)) return sel;
    }
  }
  for (std::size_t i = 0; i < l.rects.size(); ++i)
    if (l.rects[i].Right > l.rects[i].Left && inside(l.rects[i])) return static_cast<int>(i);
  return -1;
}

bool TCustomTabControl::CanChange() {
  bool allow = true;
  OnChanging(this, allow);
  return allow;
}

void TCustomTabControl::Change() { OnChange(this); }

bool TCustomTabControl::ChangeTabTo(int i) {
  if (i < 0 || i >= TabCount() || i == SelectedTab()) return false;
  if (!CanChange()) return false;
  SelectTab(i);
  Change();
  return true;
}

void TCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const int i = IndexOfTabAt(X, Y);
  if (i >= 0) ChangeTabTo(i);
}

void TCustomTabControl::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Shift & (ssAlt | ssCtrl | ssShift)) return;
  const int n = TabCount();
  if (n == 0) return;
  const int sel = SelectedTab();
  int to = -1;
  switch (Key) {
    case VK_LEFT: case VK_UP: to = sel < 0 ? 0 : std::max(sel - 1, 0); break;
    case VK_RIGHT: case VK_DOWN: to = sel < 0 ? 0 : std::min(sel + 1, n - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    default: return;
  }
  ChangeTabTo(to);
  Key = 0;  // the arrows stay with the tabs, even at the first or the last one
}

bool TCustomTabControl::DialogKeyFromFocus(std::uint16_t Key, TShiftState Shift) {
  if (Key != VK_TAB || !(Shift & ssCtrl) || (Shift & ssAlt)) return false;
  const int n = TabCount();
  if (n == 0) return true;
  const int sel = SelectedTab();
  const bool forward = !(Shift & ssShift);
  const int to = sel < 0 ? (forward ? 0 : n - 1) : (forward ? (sel + 1) % n : (sel + n - 1) % n);
  ChangeTabTo(to);
  return true;
}

// ---- Painting ---------------------------------------------------------------------------------

void TCustomTabControl::PaintPageFrame(TCanvas& c) {
  const Layout& l = Tabs();
  TRect page = PageArea(*this, l.rows, l.rowHeight, !l.rects.empty());
  if (FStyle != tsTabs) return;
  c.Frame3D(page, clBtnHighlight, cl3DDkShadow, 1);
  c.Frame3D(page, cl3DLight, clBtnShadow, 1);
}

// One tab. The selected one is two pixels larger on its three outer sides and covers the page
// frame's line next to it, so that it joins the page.
void TCustomTabControl::PaintTab(TCanvas& c, TRect r, const std::string& caption, bool selected) {
  gfx::Painter& p = *c.Painter();
  const gfx::Color hi = ColorToRGB(clBtnHighlight), dk = ColorToRGB(cl3DDkShadow), sh = ColorToRGB(clBtnShadow);
  const gfx::Color face = ColorToRGB(Color());
  const TRect text = r;
  if (FStyle != tsTabs) {
    if (FStyle == tsButtons || selected) look::ButtonFace(p, r.ToGfx(), selected, Color());
  } else {
    switch (FTabPosition) {
      case tpTop:
        if (selected) r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 1};
        p.fillRect(gfx::Rect{r.Left + 1, r.Top + 1, r.Right - 2, r.Bottom}, face);
        p.drawVLine(r.Left, r.Top + 2, r.Bottom - 1, hi);
        p.setPixel(r.Left + 1, r.Top + 1, hi);
        p.drawHLine(r.Left + 2, r.Right - 3, r.Top, hi);
        p.setPixel(r.Right - 2, r.Top + 1, dk);
        p.drawVLine(r.Right - 1, r.Top + 2, r.Bottom - 1, dk);
        p.drawVLine(r.Right - 2, r.Top + 2, r.Bottom - 1, sh);
        break;
      case tpBottom:
        if (selected) r = {r.Left - 2, r.Top - 1, r.Right + 2, r.Bottom + 2};
        p.fillRect(gfx::Rect{r.Left + 1, r.Top, r.Right - 2, r.Bottom - 1}, face);
        p.drawVLine(r.Left, r.Top, r.Bottom - 3, hi);
        p.setPixel(r.Left + 1, r.Bottom - 2, dk);
        p.drawHLine(r.Left + 2, r.Right - 3, r.Bottom - 1, dk);
        p.drawHLine(r.Left + 2, r.Right - 3, r.Bottom - 2, sh);
        p.setPixel(r.Right - 2, r.Bottom - 2, dk);
        p.drawVLine(r.Right - 1, r.Top, r.Bottom - 3, dk);
        p.drawVLine(r.Right - 2, r.Top, r.Bottom - 3, sh);
        break;
      case tpLeft:
        if (selected) r = {r.Left - 2, r.Top - 2, r.Right + 1, r.Bottom + 2};
        p.fillRect(gfx::Rect{r.Left + 1, r.Top + 1, r.Right, r.Bottom - 2}, face);
        p.drawHLine(r.Left + 2, r.Right - 1, r.Top, hi);
        p.setPixel(r.Left + 1, r.Top + 1, hi);
        p.drawVLine(r.Left, r.Top + 2, r.Bottom - 3, hi);
        p.setPixel(r.Left + 1, r.Bottom - 2, dk);
        p.drawHLine(r.Left + 2, r.Right - 1, r.Bottom - 1, dk);
        p.drawHLine(r.Left + 2, r.Right - 1, r.Bottom - 2, sh);
        break;
      case tpRight:
        if (selected) r = {r.Left - 1, r.Top - 2, r.Right + 2, r.Bottom + 2};
        p.fillRect(gfx::Rect{r.Left, r.Top + 1, r.Right - 2, r.Bottom - 2}, face);
        p.drawHLine(r.Left, r.Right - 3, r.Top, hi);
        p.setPixel(r.Right - 2, r.Top + 1, dk);
        p.drawVLine(r.Right - 1, r.Top + 2, r.Bottom - 3, dk);
        p.drawVLine(r.Right - 2, r.Top + 2, r.Bottom - 3, sh);
        p.setPixel(r.Right - 2, r.Bottom - 2, dk);
        p.drawHLine(r.Left, r.Right - 3, r.Bottom - 1, dk);
        p.drawHLine(r.Left, r.Right - 3, r.Bottom - 2, sh);
        break;
    }
  }
  const TAccelText t = ParseAccel(caption);
  const int tw = c.TextWidth(t.text), th = c.TextHeight("W");
  const int lift = selected && FStyle == tsTabs && FTabPosition == tpTop ? 1 : 0;
  const int push = selected && FStyle != tsTabs ? 1 : 0;
  const int x = text.Left + (text.Right - text.Left - tw) / 2 + push;
  const int y = text.Top + (text.Bottom - text.Top - th) / 2 - lift + push;
  c.Brush()->SetStyle(bsClear);
  DrawAccelText(c, text, x, y, t, Enabled());
  if (selected && Focused()) {
    const gfx::Rect f = gfx::Rect{x - 3, y, x + tw + 3, y + th}.intersected(text.ToGfx().inflated(-1));
    look::FocusRect(p, f, face ^ 0xFFFFFFu);
  }
}

void TCustomTabControl::Paint() {
  TCanvas& c = *Canvas();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(ClientRect());
  PaintPageFrame(c);
  const Layout& l = Tabs();
  const int sel = SelectedTab();
  for (std::size_t i = 0; i < l.rects.size(); ++i)
    if (static_cast<int>(i) != sel && l.rects[i].Right > l.rects[i].Left)
      PaintTab(c, l.rects[i], TabCaption(static_cast<int>(i)), false);
  if (sel >= 0 && sel < static_cast<int>(l.rects.size()) && l.rects[sel].Right > l.rects[sel].Left)
    PaintTab(c, l.rects[sel], TabCaption(sel), true);
}

}  // namespace vcl
