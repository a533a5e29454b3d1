// TMenuPopup, and TPopupMenu::Popup that opens one: the menu's window is a popup of the forms
// unit, beside the drop-down list and the hint.
#include "vcl/forms/menupopup.h"

#include <algorithm>

#include "vcl/gfx/font.h"
#include "vcl/imglist.h"
#include "vcl/stdctrls.h"

namespace vcl {

TMenuPopup::TMenuPopup(TComponent* AOwner, TMenuItem* items) : TCustomPopup(AOwner), FItems(items) {
  SetFrame(pfRaised);
  SetColor(clMenu);
}

// The items are laid out from the top, a separator shorter than a text item; the width fits
// the widest caption and shortcut.
void TMenuPopup::OpenAt(TCustomForm* form, int x, int y) {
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
  const int width = 2 + kCheckWidth + textWidth + (shortcutWidth ? 24 + shortcutWidth : 0) + 16 + 2;
  PopupAtScreen(form, TRect{x, y, x + std::max(width, 40), y + top + 2});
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
  if (item->IsLine() || !item->Enabled() || item->Count() > 0) return;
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
  const bool inside = X >= 0 && X < ClientWidth();
  const int i = inside ? ItemAt(Y) : -1;
  SetHot(i >= 0 && FVisible[static_cast<std::size_t>(i)]->IsLine() ? -1 : i);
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
  return TCustomPopup::PopupKeyDown(Key, Shift);
}

// A typed accelerator chooses its item.
bool TMenuPopup::PopupKeyPress(char32_t Key) {
  for (int i = 0; i < static_cast<int>(FVisible.size()); ++i)
    if (!FVisible[static_cast<std::size_t>(i)]->IsLine() && IsAccel(Key, FVisible[static_cast<std::size_t>(i)]->Caption())) {
      Choose(i);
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
    c.Brush()->SetStyle(bsSolid);
    c.Font()->SetStyle(plain);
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
