// TMenuPopup, and TPopupMenu::Popup that opens one: the menu's window is a popup of the forms
// unit, beside the drop-down list and the hint.
#include "vcl/forms/menupopup.h"

#include "vcl/forms/menubar.h"

#include <algorithm>

#include "vcl/access.h"
#include "vcl/gfx/font.h"
#include "vcl/imglist.h"
#include "vcl/stdctrls.h"

namespace vcl {

TMenuPopup::TMenuPopup(TComponent* AOwner, TMenuItem* items) : TCustomPopup(AOwner), FItems(items) {
  SetFrame(pfRaised);
  SetColor(clMenu);
}

TMenuPopup::~TMenuPopup() {
  StopHover();
  // The deeper levels go first, the deepest first, without recursion.
  std::vector<TMenuPopup*> chain;
  for (TMenuPopup* s = FSub; s; s = s->FSub) chain.push_back(s);
  for (TMenuPopup* s : chain) s->FSub = nullptr;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->FParentMenu = nullptr;
    delete *it;
  }
  if (FParentMenu) FParentMenu->FSub = nullptr;
}

// The items are laid out from the top, a separator shorter than a text item; the width fits
// the widest caption and shortcut.
int TMenuPopup::Measure() {
  FVisible.clear();
  FTops.clear();
  int top = 2, textWidth = 0, shortcutWidth = 0;
  // Bold is the widest a caption draws.
  TFont bold;
  bold.Assign(&EffectiveFont());
  bold.SetStyle(static_cast<TFontStyles>(bold.Style() | fsBold));
  auto font = bold.Handle();
  for (int i = 0; i < FItems->Count(); ++i) {
    TMenuItem* item = FItems->Items(i);
    if (!item->Visible()) continue;
    FVisible.push_back(item);
    FTops.push_back(top);
    top += item->IsLine() ? kSeparatorHeight : kItemHeight;
    if (item->IsLine()) continue;
    textWidth = std::max(textWidth, static_cast<int>(font->textWidth(ParseAccel(item->Caption()).text)));
    if (item->ShortCut())
      shortcutWidth = std::max(shortcutWidth, static_cast<int>(font->textWidth(ShortCutToText(item->ShortCut()))));
  }
  FTops.push_back(top);
  FHot = -1;
  return std::max(2 + kCheckWidth + textWidth + (shortcutWidth ? 24 + shortcutWidth : 0) + 16 + 2, 40);
}

void TMenuPopup::OpenAt(TCustomForm* form, int x, int y) {
  const int width = Measure();
  PopupAtScreen(form, TRect{x, y, x + width, y + FTops.back() + 2});
}

void TMenuPopup::OpenBelow(TCustomForm* form, const TRect& anchor) {
  const long long w = Measure(), h = FTops.back() + 2;
  long long x = anchor.Left, y = anchor.Bottom;
  const TRect work = ScreenWorkArea(form);
  if (work.Width() > 0 && work.Height() > 0) {
    if (y + h > work.Bottom && anchor.Top - work.Top > work.Bottom - y) y = anchor.Top - h;
    if (x + w > work.Right) x = std::max<long long>(work.Left, work.Right - w);
  }
  PopupAtScreen(form, TRect{gfx::clampToInt(x), gfx::clampToInt(y), gfx::clampToInt(x + w), gfx::clampToInt(y + h)});
}

void TMenuPopup::Refresh() {
  if (!IsOpen()) return;
  TMenuItem* hot = FHot >= 0 ? FVisible[static_cast<std::size_t>(FHot)] : nullptr;
  const int width = Measure();
  for (std::size_t i = 0; i < FVisible.size(); ++i)
    if (FVisible[i] == hot) FHot = static_cast<int>(i);
  SetBounds(Left(), Top(), width, FTops.back() + 2);
  if (Window()) Window()->setPosition(Left() * Scale(), Top() * Scale());
  Invalidate();
}

TMenuBar* TMenuPopup::Bar() const {
  const TMenuPopup* p = this;
  while (p->FParentMenu) p = p->FParentMenu;
  return p->FBar;
}

void TMenuPopup::SelectEdge(int edge) {
  const int n = static_cast<int>(FVisible.size());
  for (int k = 0; k < n; ++k) {
    const int i = edge < 0 ? n - 1 - k : k;
    if (!FVisible[static_cast<std::size_t>(i)]->IsLine()) {
      SetHot(i);
      return;
    }
  }
}

// The sub-menu stands beside its item, its first item level with it: right of this level, or
// left of it where the work area ends on the right; moved up where it would pass the bottom.
void TMenuPopup::OpenSubMenu(int index, int select) {
  StopHover();
  if (index < 0 || index >= static_cast<int>(FVisible.size())) return;
  TMenuItem* item = FVisible[static_cast<std::size_t>(index)];
  if (item->Count() == 0 || !item->Enabled()) return;
  if (FSub && FSub->IsOpen() && FSub->FItems == item) {
    if (select) FSub->SelectEdge(select);
    return;
  }
  if (FSub) FSub->CloseUp(pcrProgram);
  if (item->OnClick) item->OnClick(item);  // its handler may fill the sub-menu
  if (!IsOpen() || item->Count() == 0) return;
  if (!FSub) {
    FSub = new TMenuPopup(Owner(), item);
    FSub->FParentMenu = this;
  }
  FSub->FItems = item;
  SetHot(index);
  const long long w = FSub->Measure(), h = FSub->FTops.back() + 2;
  long long x = static_cast<long long>(Left()) + Width() - 3, y = static_cast<long long>(Top()) + ItemTop(index) - 2;
  const TRect work = ScreenWorkArea(this);
  if (work.Width() > 0 && work.Height() > 0) {
    if (x + w > work.Right) x = std::max<long long>(work.Left, static_cast<long long>(Left()) - w + 3);
    if (y + h > work.Bottom) y = std::max<long long>(work.Top, work.Bottom - h);
  }
  FSub->PopupAtScreen(this, TRect{gfx::clampToInt(x), gfx::clampToInt(y), gfx::clampToInt(x + w), gfx::clampToInt(y + h)});
  if (select) FSub->SelectEdge(select);
}

void TMenuPopup::StopHover() {
  LoopTimers().Stop(FHover);
  FHover = 0;
}

// The pointer rested: the hot item's sub-menu opens, or the open one of another item closes.
void TMenuPopup::HoverDue() {
  StopHover();
  if (!IsOpen()) return;
  TMenuItem* hot = FHot >= 0 ? FVisible[static_cast<std::size_t>(FHot)] : nullptr;
  if (hot && hot->Count() > 0) {
    OpenSubMenu(FHot, 0);
  } else if (hot && FSub && FSub->IsOpen()) {
    FSub->CloseUp(pcrProgram);
  }
}

int TMenuPopup::ItemTop(int index) const { return FTops[static_cast<std::size_t>(index)]; }

int TMenuPopup::ItemAt(int y) const {
  auto it = std::upper_bound(FTops.begin(), FTops.end(), y);
  const int i = static_cast<int>(it - FTops.begin()) - 1;
  return i >= 0 && i < static_cast<int>(FVisible.size()) ? i : -1;
}

void TMenuPopup::SetHot(int index) {
  if (index == FHot) return;
  auto repaint = [&](int i) {
    if (i >= 0) InvalidateRect(gfx::Rect{0, ItemTop(i), ClientWidth(), ItemTop(i + 1)});
  };
  repaint(FHot);
  FHot = index;
  repaint(FHot);
}

void TMenuPopup::Choose(int index) {
  if (index < 0) return;
  TMenuItem* item = FVisible[static_cast<std::size_t>(index)];
  if (item->IsLine() || !item->Enabled()) return;
  if (item->Count() > 0) return OpenSubMenu(index, 0);
  // Every popup closes before the item runs: its handler may open a dialog or free the menu.
  for (TCustomPopup* p = this; p;) {
    auto* parent = dynamic_cast<TCustomPopup*>(p->PopupOwner());
    if (!parent) {
      p->CloseUp();
      break;
    }
    p = parent;
  }
  item->Click();
}

void TMenuPopup::MouseMove(TShiftState, int X, int Y) {
  const bool inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y < ClientHeight();
  if (!inside) {
    // Over the bar the chain came from, the pointer may pick another of its menus. Away from
    // this level, a hot item with its sub-menu open stays hot.
    if (TMenuBar* bar = Bar(); bar && bar->PopupMove(ClientToScreen(TPoint{X, Y}))) return;
    if (FSub && FSub->IsOpen()) return;
  }
  const int i = inside ? ItemAt(Y) : -1;
  const int hot = i >= 0 && FVisible[static_cast<std::size_t>(i)]->IsLine() ? -1 : i;
  if (hot != FHot) {
    SetHot(hot);
    StopHover();
  }
  // Resting on an item opens its sub-menu, or closes another one open, after the delay.
  if (hot < 0 || FHover) return;
  TMenuItem* item = FVisible[static_cast<std::size_t>(hot)];
  const bool subOpen = FSub && FSub->IsOpen();
  const bool shown = subOpen && FSub->FItems == item;
  if ((item->Count() > 0 && !shown) || (subOpen && !shown))
    FHover = LoopTimers().Start(kSubMenuDelay, [this] { HoverDue(); });
}

void TMenuPopup::PressOutside(TPoint p) {
  if (TMenuBar* bar = Bar(); bar && bar->PopupPress(ClientToScreen(p))) return;
  TCustomPopup::PressOutside(p);
}

void TMenuPopup::MouseUp(TMouseButton, TShiftState, int X, int Y) {
  if (X < 0 || X >= ClientWidth()) return;
  Choose(ItemAt(Y));
}

// Up and Down move among the items that can be chosen, wrapping; Enter chooses; Escape
// closes (the default).
bool TMenuPopup::PopupKeyDown(std::uint16_t Key, TShiftState Shift) {
  const int n = static_cast<int>(FVisible.size());
  if ((Key == VK_DOWN || Key == VK_UP) && n > 0) {
    const int step = Key == VK_DOWN ? 1 : -1;
    int i = FHot;
    for (int k = 0; k < n; ++k) {
      i = ((i < 0 && step < 0 ? n : i) + step + n) % n;
      if (!FVisible[static_cast<std::size_t>(i)]->IsLine()) break;
    }
    SetHot(i);
    return true;
  }
  if (Key == VK_RETURN) {
    Choose(FHot);
    return true;
  }
  const bool sub = FHot >= 0 && FVisible[static_cast<std::size_t>(FHot)]->Count() > 0 &&
                   FVisible[static_cast<std::size_t>(FHot)]->Enabled();
  if (Key == VK_RIGHT && Shift == 0) {
    if (sub) OpenSubMenu(FHot, 1);
    else if (TMenuBar* bar = Bar()) bar->Step(1);
    return true;
  }
  if (Key == VK_LEFT && Shift == 0) {
    if (FParentMenu) CloseUp(pcrEscape);
    else if (TMenuBar* bar = Bar()) bar->Step(-1);
    return true;
  }
  return TCustomPopup::PopupKeyDown(Key, Shift);
}

// A typed accelerator chooses its item (opens its sub-menu with the first item hot).
bool TMenuPopup::PopupKeyPress(char32_t Key) {
  for (int i = 0; i < static_cast<int>(FVisible.size()); ++i)
    if (!FVisible[static_cast<std::size_t>(i)]->IsLine() && IsAccel(Key, FVisible[static_cast<std::size_t>(i)]->Caption())) {
      if (FVisible[static_cast<std::size_t>(i)]->Count() > 0) OpenSubMenu(i, 1);
      else Choose(i);
      return true;
    }
  return false;
}

// Each item: the hot one on clHighlight; a tick (or its image) in the left column; the caption
// with its accelerator, bold for the default item; the shortcut at the right; a disabled item
// embossed; a separator an etched line across.
void TMenuPopup::PaintPopup(TCanvas& c) {
  const int w = ClientWidth();
  TCustomImageList* images = FItems->GetParentMenu() ? FItems->GetParentMenu()->Images() : nullptr;
  const TFontStyles plain = c.Font()->Style();
  for (int i = 0; i < static_cast<int>(FVisible.size()); ++i) {
    TMenuItem* item = FVisible[static_cast<std::size_t>(i)];
    const int top = ItemTop(i), bottom = ItemTop(i + 1);
    if (item->IsLine()) {
      const int mid = (top + bottom) / 2;
      c.Brush()->SetColor(clBtnShadow);
      c.FillRect(TRect{3, mid - 1, w - 3, mid});
      c.Brush()->SetColor(clBtnHighlight);
      c.FillRect(TRect{3, mid, w - 3, mid + 1});
      continue;
    }
    const bool hot = i == FHot;
    c.Brush()->SetColor(hot ? clHighlight : clMenu);
    c.FillRect(TRect{2, top, w - 2, bottom});
    const TColor ink = hot ? clHighlightText : clMenuText;
    if (images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count()) {
      images->Draw(c, 2 + (kCheckWidth - images->Width()) / 2, top + (kItemHeight - images->Height()) / 2,
                   item->ImageIndex(), item->Enabled());
    } else if (item->Checked()) {
      // A tick seven pixels wide, or a round dot for a radio item.
      c.Brush()->SetColor(item->Enabled() ? ink : clBtnShadow);
      const int x = 2 + kCheckWidth / 2 - 4, y = top + kItemHeight / 2 - 2;
      if (item->RadioItem()) {
        c.FillRect(TRect{x + 2, y - 1, x + 5, y + 4});
        c.FillRect(TRect{x + 1, y, x + 6, y + 3});
      } else {
        for (int k = 0; k < 7; ++k) {
          const int dy = k < 3 ? k : 4 - k;
          c.FillRect(TRect{x + k, y + dy, x + k + 1, y + dy + 3});
        }
      }
    }
    c.Font()->SetStyle(item->Default() ? static_cast<TFontStyles>(plain | fsBold) : plain);
    c.Font()->SetColor(ink);
    const TAccelText t = ParseAccel(item->Caption());
    const int ty = top + (kItemHeight - c.TextHeight("Ag")) / 2;
    const TRect clip{2, top, w - 2, bottom};
    const std::string sc = ShortCutToText(item->ShortCut());
    if (!item->Enabled() && !hot) {
      c.Font()->SetColor(clBtnHighlight);
      DrawAccelText(c, clip, 2 + kCheckWidth + 1, ty + 1, t, true);
      if (!sc.empty()) c.TextOut(w - 2 - 16 - c.TextWidth(sc) + 1, ty + 1, sc);
      c.Font()->SetColor(clBtnShadow);
    } else if (!item->Enabled()) {
      c.Font()->SetColor(clBtnShadow);
    }
    c.Brush()->SetStyle(bsClear);
    DrawAccelText(c, clip, 2 + kCheckWidth, ty, t, true);
    if (!sc.empty()) c.TextOut(w - 2 - 16 - c.TextWidth(sc), ty, sc);
    if (item->Count() > 0) {
      // The sub-menu arrow: a triangle four pixels wide pointing right, in the text's colour.
      c.Brush()->SetStyle(bsSolid);
      c.Brush()->SetColor(hot ? clHighlightText : item->Enabled() ? clMenuText : clBtnShadow);
      const int ax = w - 2 - 10, ay = top + kItemHeight / 2;
      for (int k = 0; k < 4; ++k) c.FillRect(TRect{ax + k, ay - 3 + k, ax + k + 1, ay + 4 - k});
    }
    c.Brush()->SetStyle(bsSolid);
    c.Font()->SetStyle(plain);
  }
}

void TMenuPopup::DescribeAccessible(access::Description& d) const {
  TCustomPopup::DescribeAccessible(d);
  d.role = access::Role::Menu;
  d.parts.clear();
  for (int i = 0; i < static_cast<int>(FVisible.size()); ++i) {
    access::Description item = DescribeMenuItem(FVisible[static_cast<std::size_t>(i)], i + 1);
    item.states.Set(access::State::Selected, i == FHot);
    item.states.Set(access::State::Expanded, i == FHot && FSub && FSub->IsOpen());
    item.bounds = access::ToScreen(*this, gfx::Rect{0, ItemTop(i), ClientWidth(), ItemTop(i + 1)});
    d.parts.push_back(std::move(item));
  }
}

// ---- TPopupMenu ---------------------------------------------------------------------------

void TPopupMenu::Popup(int X, int Y) {
  TCustomForm* form = nullptr;
  for (TComponent* o = FPopupComponent ? FPopupComponent : Owner(); o && !form; o = o->Owner())
    form = dynamic_cast<TCustomForm*>(o);
  if (auto* c = dynamic_cast<TControl*>(FPopupComponent)) form = c->ParentForm();
  if (!form) return;
  if (OnPopup) OnPopup(this);
  if (!FWindow) {
    FWindow = new TMenuPopup(this, Items());
    FWindow->OnCloseUp = [this](TObject*) {
      if (OnClose) OnClose(this);
    };
  }
  static_cast<TMenuPopup*>(FWindow)->OpenAt(form, X, Y);
}

bool TPopupMenu::IsOpen() const { return FWindow && FWindow->IsOpen(); }

}  // namespace vcl
