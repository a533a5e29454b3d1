// The menu bar: following the menu, its layout in rows, the oracle of that layout, and its
// paint in the classic look.
#include "vcl/forms/menubar.h"

#include <algorithm>

#include "vcl/forms.h"
#include "vcl/forms/menupopup.h"
#include "vcl/gfx/font.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {

// The menu font: the system's, not the form's.
const TFont& MenuFont() {
  static const TFont font;
  return font;
}

}  // namespace

TMenuBar::TMenuBar(TCustomForm* form) : FForm(form) {}

TMenuBar::~TMenuBar() {
  if (FMenu) FMenu->Unlisten(this);
  delete FPopup;
}

void TMenuBar::Attach(TMainMenu* menu) {
  if (menu == FMenu) return;
  Leave();
  if (FMenu) FMenu->Unlisten(this);
  delete FPopup;
  FPopup = nullptr;
  FMenu = menu;
  if (FMenu) FMenu->Listen(this, [this](TMenuItem* item) { MenuChanged(item); });
  LayoutChanged();
}

// A change to a bar item or to the bar's list relays the bar out; an open menu measures its
// items again. The menu going takes everything that pointed into it.
void TMenuBar::MenuChanged(TMenuItem* item) {
  if (!item) {
    FMenu = nullptr;
    FPopup = nullptr;  // the menu frees it
    FHot = FOpen = FPressed = nullptr;
    FKeyboard = FTracking = FAccel = false;
    LayoutChanged();
    return;
  }
  TMenuItem* root = FMenu->Items();
  if (item == root || item->Parent() == root) LayoutChanged();
  // A bar item that left the menu is no longer hot, open or pressed.
  auto gone = [root](TMenuItem* i) { return i && (root->IndexOf(i) < 0 || !i->Visible()); };
  if (gone(FOpen)) {
    Leave();
  } else {
    if (gone(FHot)) FHot = nullptr;
    if (gone(FPressed)) FPressed = nullptr;
  }
  // The open levels show the items as they are now; a level whose item left its parent (it
  // may be on its way to being freed) closes with the levels after it.
  for (TMenuPopup* p = FPopup; p && p->IsOpen(); p = p->SubMenu()) {
    if (p->ParentMenu() && p->Items()->Parent() != p->ParentMenu()->Items()) {
      p->CloseUp(pcrProgram);
      break;
    }
    p->Refresh();
  }
}

void TMenuBar::LayoutChanged() {
  FDirty = true;
  InvalidateBar();
}

void TMenuBar::InvalidateBar() {
  if (!FForm) return;
  const TRect in = FForm->WindowFrameInsets();
  // The whole strip as last laid out: a relayout may move every item. A change of height
  // repaints the whole window (TCustomForm::SettleMenuBar).
  FForm->InvalidateRect(gfx::Rect::fromXYWH(in.Left, in.Top, BarWidth(), std::max(FLayout.height, kRowHeight)), false);
}

int TMenuBar::BarWidth() const {
  const TRect in = FForm->WindowFrameInsets();
  return static_cast<int>(std::max(0LL, static_cast<long long>(FForm->Width()) - in.Left - in.Right));
}

TMenuBar::Layout TMenuBar::Compute(int width) const {
  Layout l;
  if (!FMenu) return l;
  auto font = MenuFont().Handle();
  TMenuItem* root = FMenu->Items();
  int x = 0, row = 0;
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* item = root->Items(i);
    if (!item->Visible()) continue;
    const int w = static_cast<int>(font->textWidth(ParseAccel(item->Caption()).text)) + 2 * kItemPadding;
    if (x > 0 && static_cast<long long>(x) + w > width) {
      x = 0;
      ++row;
    }
    const int top = row * kRowHeight;
    l.entries.push_back(Entry{item, gfx::Rect{x, top, gfx::clampToInt(static_cast<long long>(x) + w), top + kRowHeight}});
    x = gfx::clampToInt(static_cast<long long>(x) + w);
  }
  l.height = (row + 1) * kRowHeight;
  return l;
}

void TMenuBar::Settle() const {
  const int width = BarWidth();
  if (!FDirty && width == FLaidWidth) return;
  FLayout = Compute(width);
  FLaidWidth = width;
  FDirty = false;
}

int TMenuBar::Height() const {
  if (!FMenu) return 0;
  Settle();
  return FLayout.height;
}

const std::vector<TMenuBar::Entry>& TMenuBar::Entries() const {
  Settle();
  return FLayout.entries;
}

int TMenuBar::EntryAt(TPoint p) const {
  const auto& e = Entries();
  for (std::size_t i = 0; i < e.size(); ++i)
    if (e[i].rect.contains(gfx::Point{p.X, p.Y})) return static_cast<int>(i);
  return -1;
}

int TMenuBar::IndexOf(const TMenuItem* item) const {
  if (!item) return -1;
  const auto& e = Entries();
  for (std::size_t i = 0; i < e.size(); ++i)
    if (e[i].item == item) return static_cast<int>(i);
  return -1;
}

int TMenuBar::Hot() const { return IndexOf(FPressed ? FPressed : FOpen ? FOpen : FHot); }
int TMenuBar::OpenIndex() const { return IndexOf(FOpen); }

void TMenuBar::Check(std::vector<std::string>& out) const {
  if (!FMenu || FDirty || FLaidWidth != BarWidth()) return;  // settled at the next read
  const Layout fresh = Compute(FLaidWidth);
  if (fresh.height != FLayout.height)
    out.push_back(FForm->Name() + ": menu bar height " + std::to_string(FLayout.height) + ", recomputed " +
                  std::to_string(fresh.height));
  bool same = fresh.entries.size() == FLayout.entries.size();
  for (std::size_t i = 0; same && i < fresh.entries.size(); ++i)
    same = fresh.entries[i].item == FLayout.entries[i].item && fresh.entries[i].rect == FLayout.entries[i].rect;
  if (!same) out.push_back(FForm->Name() + ": menu bar items placed differently from a fresh layout");
}

// The strip in clMenu; each item's caption in the menu font, greyed when disabled; the hot item
// raised by one pixel, the pressed or open one sunken with its caption a pixel down and right.
void TMenuBar::Paint(gfx::Painter& p) const {
  const int width = BarWidth(), height = Height();
  p.fillRect(gfx::Rect{0, 0, width, height}, ColorToRGB(clMenu));
  TCanvas c(&p);
  c.Font()->Assign(&MenuFont());
  const int textHeight = c.TextHeight("Ag");
  const TMenuItem* down = FPressed ? (FPressedOver ? FPressed : nullptr) : FOpen;
  for (const Entry& e : Entries()) {
    const gfx::Rect& r = e.rect;
    const bool sunken = e.item == down;
    const bool raised = !sunken && e.item == FHot && !FPressed;
    if (sunken || raised) {
      const gfx::Color tl = ColorToRGB(sunken ? clBtnShadow : clBtnHighlight);
      const gfx::Color br = ColorToRGB(sunken ? clBtnHighlight : clBtnShadow);
      p.drawHLine(r.left, r.right - 1, r.top, tl);
      p.drawVLine(r.left, r.top, r.bottom - 1, tl);
      p.drawHLine(r.left, r.right - 1, r.bottom - 1, br);
      p.drawVLine(r.right - 1, r.top, r.bottom - 1, br);
    }
    TAccelText t = ParseAccel(e.item->Caption());
    if (!FAccel) t.accel = std::string::npos;
    const int shift = sunken ? 1 : 0;
    const int x = r.left + kItemPadding + shift, y = r.top + (kRowHeight - textHeight) / 2 + shift;
    const TRect clip{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    c.Font()->SetColor(clMenuText);
    c.Brush()->SetStyle(bsClear);
    DrawAccelText(c, clip, x, y, t, e.item->Enabled());
  }
}

}  // namespace vcl
