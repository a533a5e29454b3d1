// The menu bar's input: presses, moves and releases on it, the keys that enter it and move
// along it, and its sub-menus opening, switching and closing.
#include <algorithm>

#include "vcl/forms.h"
#include "vcl/forms/menubar.h"
#include "vcl/forms/menupopup.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {
// The modifiers that FilterKey looks at. Other bits in an event's shift state are masked off, so
// the test for F10 with shift == 0 ignores them.
constexpr TShiftState kKeyShift = ssShift | ssAlt | ssCtrl;
bool IsAccelKey(std::uint16_t k) { return (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9'); }
}  // namespace

void TMenuBar::SetHot(TMenuItem* item) {
  if (item == FHot) return;
  FHot = item;
  InvalidateBar();
}

// Runs the item's OnClick before reading its Count, so a handler can build the sub-menu on demand.
// Asking again for the item that is already open only moves the selection and does not run OnClick
// a second time.
void TMenuBar::Open(int i, int select) {
  if (i < 0 || i >= static_cast<int>(Entries().size())) return;
  TMenuItem* item = Entries()[static_cast<std::size_t>(i)].item;
  if (FOpen == item && FPopup && FPopup->IsOpen()) {
    if (select) FPopup->SelectEdge(select);
    return;
  }
  CloseSubMenu();
  SetHot(item);
  if (!item->Enabled()) return;  // hot, and nothing opens
  if (item->OnClick) item->OnClick(item);  // its handler may fill the sub-menu
  // The handler may have detached the menu or removed the item. IndexOf only compares pointers, so
  // the item is not touched again until it is found in the present layout; keep Count last.
  if (!FMenu || IndexOf(item) < 0 || item->Count() == 0) return;
  if (!FPopup) {
    FPopup = new TMenuPopup(FMenu, item);
    FPopup->SetBar(this);
    FPopup->OnCloseUp = [this](TObject*) { PopupClosed(); };
  }
  FPopup->SetItems(item);
  FOpen = item;
  // The index is looked up afresh because the handler may have changed the bar: an item inserted
  // in front of entry 1 makes it entry 2, and i would give the wrong rectangle.
  const gfx::Rect r = Entries()[static_cast<std::size_t>(IndexOf(item))].rect;
  const TPoint tl = FForm->FormToScreen(TPoint{r.left, r.top});
  // 0LL makes the sums 64-bit, so a corner near the int limit is clamped instead of overflowing.
  FPopup->OpenBelow(FForm, TRect{tl.X, tl.Y, gfx::clampToInt(0LL + tl.X + r.width()), gfx::clampToInt(0LL + tl.Y + r.height())});
  if (!FPopup->IsOpen()) FOpen = nullptr;
  else if (select) FPopup->SelectEdge(select);
  InvalidateBar();
}

void TMenuBar::CloseSubMenu() {
  if (FPopup && FPopup->IsOpen()) {
    // Makes PopupClosed return at once. Otherwise it would call Leave and clear the FKeyboard,
    // FTracking and FAccel that Step or Mouse set just before calling Open.
    FSwitching = true;
    FPopup->CloseUp(pcrProgram);
    FSwitching = false;
  }
  if (FOpen) {
    FOpen = nullptr;
    InvalidateBar();
  }
}

// Escape backs out of the sub-menu onto the bar; any other close leaves the bar.
void TMenuBar::PopupClosed() {
  if (FSwitching) return;
  FOpen = nullptr;
  if (FPopup && FPopup->CloseReason() == pcrEscape) {
    FKeyboard = true;
    FTracking = false;
    FAccel = true;
    InvalidateBar();
    return;
  }
  Leave();
}

// Puts the bar back at rest, and does no harm when it is there already. FPopup itself is kept,
// closed, for the next Open.
void TMenuBar::Leave() {
  CloseSubMenu();
  InvalidateBar();
  FHot = FPressed = nullptr;
  FKeyboard = FTracking = FAccel = FAltAlone = false;
}

void TMenuBar::EnterKeyboard() {
  Leave();
  // Without visible items the bar stays inactive, so the keys that follow still reach the form.
  if (Entries().empty()) return;
  FKeyboard = true;
  FAccel = true;
  SetHot(Entries().front().item);
}

void TMenuBar::ChooseLeaf(TMenuItem* item) {
  // The bar is at rest before Click runs the item's handler, and nothing of the bar is used after
  // it. A disabled leaf just leaves the bar.
  Leave();
  if (item->Enabled()) item->Click();
}

void TMenuBar::Step(int direction) {
  const int n = static_cast<int>(Entries().size());
  if (n == 0) return;
  const int i = std::max(Hot(), 0);
  FKeyboard = true;
  FTracking = false;
  FAccel = true;
  // Adding n keeps the remainder from going negative: with 4 items, a step of -1 from 0 gives (-1
  // + 4) % 4 = 3, the last one.
  Open(((i + direction) % n + n) % n, 1);
}

bool TMenuBar::Mouse(const backend::Event& e) {
  if (!FMenu) return false;
  using backend::EventType;
  const TPoint p{e.x, e.y};
  const bool onBar = p.Y >= 0 && p.Y < Height() && p.X >= 0 && p.X < BarWidth();
  // While a control holds the mouse capture, a drag that crosses the bar stays with that control.
  const bool captured = Application && Application->CaptureControl();
  switch (e.type) {
    case EventType::MouseDown: {
      FAltAlone = false;
      if (captured) return false;
      if (!onBar) {
        // The press closes the bar but is still reported as unused, so the form handles it too.
        if (Active()) Leave();
        return false;
      }
      if (e.button != backend::Button::Left) return true;
      const int i = EntryAt(p);
      TMenuItem* item = i >= 0 ? Entries()[static_cast<std::size_t>(i)].item : nullptr;
      if (!item || item == FOpen) {
        Leave();
        return true;
      }
      if (item->Count() > 0) {
        FKeyboard = false;
        FTracking = true;
        Open(i, 0);
        return true;
      }
      // A leaf is pressed until the release, which chooses it when it comes over it.
      Leave();
      // Set after Leave, which clears FPressed.
      FPressed = item;
      FPressedOver = true;
      InvalidateBar();
      return true;
    }
    case EventType::MouseMove: {
      if (FPressed) {
        const bool over = EntryAt(p) == IndexOf(FPressed);
        if (over != FPressedOver) {
          FPressedOver = over;
          InvalidateBar();
        }
        return true;
      }
      if (!onBar || captured) {
        // Plain hovering ends when the pointer goes off the bar; an item chosen by the keyboard or
        // by tracking stays hot.
        if (FHot && !Active()) SetHot(nullptr);
        return false;
      }
      const int i = EntryAt(p);
      TMenuItem* item = i >= 0 ? Entries()[static_cast<std::size_t>(i)].item : nullptr;
      // Over a leaf the open sub-menu stays as it is, and the leaf becomes hot only when none is
      // open.
      if (FTracking && item && item != FOpen && item->Count() > 0) {
        Open(i, 0);
      } else if (!FKeyboard && !FOpen) {
        SetHot(item);
      }
      return true;
    }
    case EventType::MouseUp: {
      if (FPressed) {
        TMenuItem* item = FPressed;
        const bool over = EntryAt(p) == IndexOf(item);
        // Cleared before ChooseLeaf, whose handler may come back into the bar. A release off the
        // item chooses nothing.
        FPressed = nullptr;
        if (over) ChooseLeaf(item);
        else InvalidateBar();
        return true;
      }
      return onBar && !captured;
    }
    default:
      return onBar;
  }
}

bool TMenuBar::FilterKey(const backend::Event& e) {
  if (!FMenu) return false;
  using backend::EventType;
  const auto shift = static_cast<TShiftState>(e.shift & kKeyShift);
  if (e.type == EventType::KeyDown) {
    if (e.key == VK_MENU) {
      // Only arms the release: any other key or a mouse press clears the flag, so letting go of
      // Alt after Alt+F does not enter the bar.
      FAltAlone = true;
      return Active();
    }
    FAltAlone = false;
    if (e.key == VK_F10 && shift == 0) {
      if (Active()) Leave();
      else EnterKeyboard();
      return true;
    }
    if (!Active()) return false;
    if (FPopup && FPopup->IsOpen()) return true;  // what the open menus left
    const int n = static_cast<int>(Entries().size());
    const int i = Hot();
    switch (e.key) {
      case VK_LEFT:
      case VK_RIGHT:
        if (n > 0) {
          FKeyboard = true;
          FTracking = false;
          FAccel = true;
          // Only the hot item moves here, wrapping as in Step; no sub-menu opens.
          SetHot(Entries()[static_cast<std::size_t>(((std::max(i, 0) + (e.key == VK_RIGHT ? 1 : -1)) % n + n) % n)].item);
        }
        return true;
      case VK_DOWN:
      case VK_UP:
      case VK_RETURN:
        if (i >= 0) {
          TMenuItem* item = Entries()[static_cast<std::size_t>(i)].item;
          FKeyboard = true;
          FAccel = true;
          // Up opens with the last item selected, Down and Enter with the first. On a leaf only
          // Enter acts.
          if (item->Count() > 0) Open(i, e.key == VK_UP ? -1 : 1);
          else if (e.key == VK_RETURN) ChooseLeaf(item);
        }
        return true;
      case VK_ESCAPE:
        Leave();
        return true;
      default:
        // In the active bar a letter needs no Alt. One that matches no item is swallowed as well.
        if (IsAccelKey(e.key) && !(shift & ssCtrl)) AltAccelerator(e.key);
        return true;
    }
  }
  if (e.type == EventType::KeyUp) {
    if (e.key == VK_MENU && FAltAlone) {
      FAltAlone = false;
      if (Active()) Leave();
      else EnterKeyboard();
      return true;
    }
    return Active();
  }
  if (e.type == EventType::Text || e.type == EventType::TextEditing) return Active();
  return false;
}

// The first match in bar order wins. A disabled item still counts as found: one with a sub-menu
// just becomes hot, a leaf leaves the bar.
bool TMenuBar::AltAccelerator(std::uint16_t key) {
  if (!FMenu || !IsAccelKey(key)) return false;
  const auto& entries = Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    TMenuItem* item = entries[i].item;
    if (!IsAccel(static_cast<char32_t>(key), item->Caption())) continue;
    FKeyboard = true;
    FTracking = false;
    FAccel = true;
    if (item->Count() > 0) Open(static_cast<int>(i), 1);
    else ChooseLeaf(item);
    // The loop must end here: Open and ChooseLeaf can run handlers that lay the bar out again, and
    // entries refers to that layout.
    return true;
  }
  return false;
}

bool TMenuBar::PopupMove(TPoint screen) {
  const TPoint p = FForm->ScreenToForm(screen);
  if (p.Y < 0 || p.Y >= Height() || p.X < 0 || p.X >= BarWidth()) return false;
  const int i = EntryAt(p);
  if (i < 0) return true;
  TMenuItem* item = Entries()[static_cast<std::size_t>(i)].item;
  if (item == FOpen) return true;
  FTracking = true;
  FKeyboard = false;
  if (item->Count() > 0 && item->Enabled()) {
    Open(i, 0);
  } else {
    // A leaf or a disabled item closes the sub-menu, but FTracking stays set, so moving on to an
    // item with a sub-menu opens that one.
    CloseSubMenu();
    SetHot(item);
  }
  return true;
}

bool TMenuBar::PopupPress(TPoint screen) {
  const TPoint p = FForm->ScreenToForm(screen);
  if (p.Y < 0 || p.Y >= Height() || p.X < 0 || p.X >= BarWidth()) return false;
  const int i = EntryAt(p);
  TMenuItem* item = i >= 0 ? Entries()[static_cast<std::size_t>(i)].item : nullptr;
  // Anything else on the bar just leaves it, a leaf included: it is neither pressed nor chosen by
  // this press.
  if (item && item != FOpen && item->Count() > 0 && item->Enabled()) {
    FTracking = true;
    FKeyboard = false;
    Open(i, 0);
  } else {
    Leave();  // the open item again closes its menu
  }
  return true;
}

}  // namespace vcl
