// List boxes from the mouse and the keyboard: click, drag, wheel, arrows, pages, typing to find.
#include <algorithm>

#include "vcl/stdctrls.h"
#include "vcl/timers.h"

namespace vcl {

namespace {
constexpr std::int64_t kTypingPause = 1000;  // ms after which typing starts a new search
}  // namespace

// A user's move: without MultiSelect the item becomes the one selected; with it, Shift
// selects from the anchor (ExtendedSelect), Ctrl moves the focus alone, a plain move selects
// only the item (ExtendedSelect) or only moves the focus (MultiSelect alone, where Space and
// clicks toggle).
void TCustomListBox::MoveTo(int Index, TShiftState Shift, bool fromMouse) {
  if (Count() == 0) return;
  Index = std::clamp(Index, 0, Count() - 1);
  if (!FMultiSelect) {
    MakeVisible(Index);
    Select(Index);
    return;
  }
  InvalidateItem(FItemIndex);
  FItemIndex = Index;
  if (FExtendedSelect && (Shift & ssShift) && FAnchor >= 0) {
    SelectRange(FAnchor, Index, (Shift & ssCtrl) != 0);
  } else if (FExtendedSelect && (Shift & ssCtrl)) {
    if (fromMouse) SetSelected(Index, !FShown->Selected(Index));
    FAnchor = Index;
  } else if (FExtendedSelect) {
    SelectRange(Index, Index, false);
    FAnchor = Index;
  } else {
    if (fromMouse) SetSelected(Index, !FShown->Selected(Index));
    FAnchor = Index;
  }
  InvalidateItem(Index);
  MakeVisible(Index);
  OnClick(this);
}

void TCustomListBox::SelectRange(int a, int b, bool keepOthers) {
  if (a > b) std::swap(a, b);
  if (!keepOthers) {
    for (int i = 0; i < Count(); ++i) {
      const bool want = i >= a && i <= b;
      if (FShown->Selected(i) != want) {
        FShown->SetSelected(i, want);
        InvalidateItem(i);
      }
    }
    return;
  }
  for (int i = a; i <= b; ++i) SetSelected(i, true);
}

void TCustomListBox::Select(int Index) {
  if (Index == FItemIndex) return;
  SetItemIndex(Index);
  OnClick(this);
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  const int i = ItemAtPos(TPoint{X, Y});
  if (i < 0) return;
  FDragging = true;
  MoveTo(i, Shift, true);
}

// Dragging with the button held moves the selection (a range with ExtendedSelect), scrolling
// when the pointer is above or below the items.
void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FDragging || Count() == 0) return;
  const gfx::Rect area = ItemArea();
  int i;
  if (Y < 0)
    i = FTopIndex - 1;
  else if (Y >= area.bottom)
    i = ItemAtPos(TPoint{std::clamp(X, 0, std::max(0, area.right - 1)), area.bottom - 1}, false) + 1;
  else
    i = ItemAtPos(TPoint{std::clamp(X, 0, std::max(0, area.right - 1)), Y}, false);
  i = std::clamp(i, 0, Count() - 1);
  if (i == FItemIndex) return;
  if (FMultiSelect && !FExtendedSelect) return;  // toggling lists do not drag
  MoveTo(i, FMultiSelect ? static_cast<TShiftState>(Shift | ssShift) : Shift, false);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) FDragging = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// Three items a notch, as the classic list scrolls.
bool TCustomListBox::MouseWheel(TShiftState, int notches, TPoint, bool horizontal) {
  if (horizontal || Count() == 0) return false;
  const int step = FColumns > 0 ? RowsPerColumn() : 3;
  SetTopIndex(static_cast<int>(std::clamp<long long>(FTopIndex + static_cast<long long>(notches) * step, 0,
                                                     MaxTopIndex())));
  return true;
}

void TCustomListBox::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0 || Count() == 0 || (Shift & ssAlt)) return;
  const int cur = std::max(FItemIndex, 0), page = std::max(1, RowsPerColumn() - 1);
  const int rows = RowsPerColumn();
  int to;
  switch (Key) {
    case VK_UP: to = FItemIndex < 0 ? 0 : cur - 1; break;
    case VK_DOWN: to = FItemIndex < 0 ? 0 : cur + 1; break;
    case VK_LEFT: to = FColumns > 0 ? cur - rows : cur - 1; break;
    case VK_RIGHT: to = FColumns > 0 ? cur + rows : cur + 1; break;
    case VK_PRIOR: to = cur - page; break;
    case VK_NEXT: to = cur + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count() - 1; break;
    case VK_SPACE:
      if (FMultiSelect && !(Shift & ssShift)) {
        if (FItemIndex >= 0) SetSelected(FItemIndex, !FShown->Selected(FItemIndex));
        FAnchor = FItemIndex;
        OnClick(this);
        Key = 0;
      }
      return;
    default: return;
  }
  MoveTo(to, Shift, false);
  Key = 0;
}

// Typing finds the next item that starts with what was typed since the last pause.
void TCustomListBox::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  if (Key < 0x20 || Key == 0x7F || Count() == 0) return;
  const std::int64_t now = LoopTimers().Now();
  if (now - FTypedAt > kTypingPause) FTyped.clear();
  FTypedAt = now;
  std::string typed = FTyped;
  base::appendUtf8(typed, Key);
  if (typed.size() > 256) return;
  // A new search starts after the focused item, a longer one at it.
  const int from = FTyped.empty() ? FItemIndex + 1 : std::max(FItemIndex, 0);
  FTyped = std::move(typed);
  const int found = FShown->FindPrefix(FTyped, from >= Count() ? 0 : from);
  if (found >= 0) MoveTo(found, 0, false);
  Key = 0;
}

}  // namespace vcl
