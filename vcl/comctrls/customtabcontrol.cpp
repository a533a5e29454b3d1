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
constexpr int kImageGap = 3;      // between a tab's image and its caption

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

TCustomTabControl::~TCustomTabControl() { Unwatch(&FImages); }

void TCustomTabControl::SetImages(TCustomImageList* v) {
  SetWatched(&FImages, v);
  TabsChanged();
}

bool TCustomTabControl::HasImage(int tab) const {
  if (!FImages) return false;
  const int k = TabImageIndex(tab);
  return k >= 0 && k < FImages->Count();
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
  const int image = HasImage(i) ? FImages->Width() + kImageGap : 0;
  return std::min(text, 32767) + image + 2 * kTabPadding;
}

TCustomTabControl::Layout TCustomTabControl::ComputeLayout() const {
  Layout l;
  const int n = std::min(TabCount(), kMaxTabs);
  l.rects.assign(static_cast<std::size_t>(n), TRect{});
  const int lineHeight = EffectiveFont().Handle()->lineHeight();
  l.rowHeight = FTabHeight > 0 ? FTabHeight : lineHeight + 4;
  if (FTabHeight <= 0 && FImages) l.rowHeight = std::max(l.rowHeight, FImages->Height() + 4);
  const int w = Width(), h = Height();
  if (n == 0) return l;
  const int sel = SelectedTab();
  // Tabs along the strip (left to right, or top to bottom at a side); rows (columns at a
  // side) break where the next tab would pass the strip's end.
  const bool vert = Vertical(FTabPosition);
  const long long limit = static_cast<long long>(vert ? h : w) - kStripInset;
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
  const int across = vert ? w : h;
  for (int i = first; i < n; ++i) {
    const int e = TabExtent(i);
    if (!FMultiLine && xOf[i] + e > limit && i != first) break;
    const int fromPage = (selRow - rowOf[i] + l.rows) % l.rows;  // 0: the row at the page
    int top = 0;
    if (FTabPosition == tpTop || FTabPosition == tpLeft)
      top = kStripInset + (l.rows - 1 - fromPage) * l.rowHeight;
    else
      top = across - kStripInset - l.rows * l.rowHeight + fromPage * l.rowHeight;
    const int a0 = static_cast<int>(std::min<long long>(xOf[i], INT32_MAX));
    const int a1 = static_cast<int>(std::min<long long>(xOf[i] + e, INT32_MAX));
    l.rects[i] = vert ? TRect{top, a0, top + l.rowHeight, a1} : TRect{a0, top, a1, top + l.rowHeight};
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
void TCustomTabControl::PaintTab(TCanvas& c, TRect r, int tab, bool selected) {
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
  PaintTabFace(c, text, tab, selected);
}

// The image and the caption, centred in the tab, the image first; at a side, turned a quarter
// (reading upwards on the left, downwards on the right), the image where the reading starts.
void TCustomTabControl::PaintTabFace(TCanvas& c, const TRect& text, int tab, bool selected) {
  gfx::Painter& p = *c.Painter();
  const TAccelText t = ParseAccel(TabCaption(tab));
  const int tw = c.TextWidth(t.text), th = c.TextHeight("W");
  const bool image = HasImage(tab);
  const int iw = image ? FImages->Width() : 0, ih = image ? FImages->Height() : 0;
  const int content = tw + (image ? iw + kImageGap : 0);
  const int lift = selected && FStyle == tsTabs && FTabPosition != tpBottom ? 1 : 0;
  const int push = selected && FStyle != tsTabs ? 1 : 0;
  const int rw = text.Right - text.Left, rh = text.Bottom - text.Top;
  const gfx::Color face = ColorToRGB(Color());
  gfx::Rect focus;
  if (Vertical(FTabPosition)) {
    const bool up = FTabPosition == tpLeft;
    const int x = text.Left + (rw - th) / 2 + push + (up ? -lift : lift);
    const int start = text.Top + (rh - content) / 2 + push;  // the top of the image and caption
    int ty = start;
    if (image) {
      const int iy = up ? start + tw + kImageGap : start;
      FImages->Draw(c, text.Left + (rw - iw) / 2 + push, iy, TabImageIndex(tab), Enabled());
      if (!up) ty += iw + kImageGap;
    }
    const auto font = c.Font()->Handle();
    const auto turn = up ? gfx::Painter::Turn::Up : gfx::Painter::Turn::Down;
    gfx::Painter::Saver save(p);
    p.intersectClip(text.ToGfx());
    if (Enabled()) {
      p.drawTextTurned(*font, x, ty, t.text, ColorToRGB(c.Font()->Color()), turn);
    } else {  // embossed, as disabled captions are
      p.drawTextTurned(*font, x + 1, ty + 1, t.text, ColorToRGB(clBtnHighlight), turn);
      p.drawTextTurned(*font, x, ty, t.text, ColorToRGB(clBtnShadow), turn);
    }
    focus = gfx::Rect{x, ty - 3, x + th, ty + tw + 3};
  } else {
    int x = text.Left + (rw - content) / 2 + push;
    const int y = text.Top + (rh - th) / 2 - lift + push;
    if (image) {
      FImages->Draw(c, x, text.Top + (rh - ih) / 2 - lift + push, TabImageIndex(tab), Enabled());
      x += iw + kImageGap;
    }
    c.Brush()->SetStyle(bsClear);
    DrawAccelText(c, text, x, y, t, Enabled());
    focus = gfx::Rect{x - 3, y, x + tw + 3, y + th};
  }
  if (selected && Focused()) look::FocusRect(p, focus.intersected(text.ToGfx().inflated(-1)), face ^ 0xFFFFFFu);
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
      PaintTab(c, l.rects[i], static_cast<int>(i), false);
  if (sel >= 0 && sel < static_cast<int>(l.rects.size()) && l.rects[sel].Right > l.rects[sel].Left)
    PaintTab(c, l.rects[sel], sel, true);
}

}  // namespace vcl
