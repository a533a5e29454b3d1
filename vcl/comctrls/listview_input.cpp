// TListView: the mouse (items, check boxes, the report's header) and the keyboard.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/controls/pointer.h"
#include "vcl/imglist.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {
constexpr int kTypingPause = 1000;  // typed letters after a pause start a new search
constexpr int kCheck = 13;
}  // namespace

// ---- Header -----------------------------------------------------------------------------------

void TListView::HeaderPressed(int X, TShiftState) {
  const HeaderHit hit = HitHeader(ColumnRights(), X + FScrollX);
  if (hit.section < 0) return;
  if (hit.edge) {
    FHeaderDrag = HeaderDrag{hit.section, true, false, X - ColumnShownWidth(hit.section)};
    return;
  }
  if (!FColumnClick) return;
  FHeaderDrag = HeaderDrag{hit.section, false, true, X};
  Invalidate();
}

// ---- Mouse ------------------------------------------------------------------------------------

void TListView::ClickAt(int X, int Y, TShiftState Shift) {
  const int i = IndexAt(X, Y);
  if (i < 0) {
    if (!(Shift & (ssShift | ssCtrl))) ClearSel(-1);
    return;
  }
  // The check box: left of the caption in every style but icons.
  if (FCheckboxes && FViewStyle != vsIcon) {
    const TRect cell = ItemRect(i);
    if (X >= cell.Left + 2 && X < cell.Left + 2 + kCheck) {
      ToggleCheck(i);
      return;
    }
  }
  if (FMultiSelect && (Shift & ssCtrl) && !(Shift & ssShift)) {
    InvalidateIndex(FFocus);
    FFocus = FAnchor = i;
    SetSel(i, !IsSelected(i), true);
    return;
  }
  MoveFocus(i, Shift);
}

void TListView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (FEditor && FEditor->Visible()) EndEdit(true);
  LoopTimers().Stop(FSlowEdit);
  FSlowEdit = 0;
  const Layout& l = CurrentLayout();
  if (Y < l.headerH) {
    HeaderPressed(X, Shift);
    return;
  }
  // The second press of a double click (the message loop tells it; OnDblClick has run)
  // neither edits nor selects again.
  FPressOnSelected = false;
  if (Shift & ssDouble) return;
  const int i = IndexAt(X, Y);
  // A press on the item that already was the only one selected and focused may begin an edit.
  FPressOnSelected = i >= 0 && i == FFocus && IsSelected(i) && Focused() && !(Shift & (ssShift | ssCtrl));
  ClickAt(X, Y, Shift);
}

void TListView::DblClick() {
  if (FormToClient(Pointer().LastPressAt()).Y < CurrentLayout().headerH) return;
  TCustomControl::DblClick();
}

void TListView::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const Layout& l = CurrentLayout();
  if (FHeaderDrag.Active() && FHeaderDrag.section < FColumns->Count()) {
    TListColumn* c = FColumns->Items(FHeaderDrag.section);
    if (FHeaderDrag.resizing) {
      if (c->AutoSize()) c->SetAutoSize(false);
      c->SetWidth(c->Clamp(X - FHeaderDrag.grabX));
      return;
    }
    const HeaderHit hit = HitHeader(ColumnRights(), X + FScrollX);
    const bool inside = hit.section == FHeaderDrag.section && Y >= 0 && Y < l.headerH;
    if (inside != FHeaderDrag.inside) {
      FHeaderDrag.inside = inside;
      Invalidate();
    }
    return;
  }
  const bool edge = Y < l.headerH && HitHeader(ColumnRights(), X + FScrollX).edge;
  SetCursor(edge ? crHSplit : crDefault);
}

void TListView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (FHeaderDrag.Active()) {
    const HeaderDrag d = FHeaderDrag;
    FHeaderDrag.Reset();
    Invalidate();
    if (!d.resizing && d.inside && d.section < FColumns->Count()) OnColumnClick(this, FColumns->Items(d.section));
    return;
  }
  if (FPressOnSelected && !FReadOnly && IndexAt(X, Y) == FFocus) StartSlowEdit(FFocus);
  FPressOnSelected = false;
}

void TListView::StartSlowEdit(int index) {
  // Waits out a double click first: a second press stops the timer.
  FSlowEdit = LoopTimers().Start(TPointerState::kDoubleClickMs, [this, index] {
    LoopTimers().Stop(FSlowEdit);
    FSlowEdit = 0;
    if (index == FFocus) EditItem(index);
  });
}

// ---- Keyboard ---------------------------------------------------------------------------------

// Where a key moves the focus from `from`; -1 when it does not move it.
int TListView::StepIndex(int from, std::uint16_t key) const {
  const int n = Count();
  if (n == 0) return -1;
  const Layout& l = CurrentLayout();
  if (from < 0) return key == VK_END ? n - 1 : 0;
  long long to = from;
  // A page: the lines on screen (less one in the row styles, so that one stays in view).
  const long long line = l.perLine, page = static_cast<long long>(std::max(l.pageLines - (l.columns ? 0 : 1), 1)) * line;
  switch (key) {
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_PRIOR: to = from - page; break;
    case VK_NEXT: to = from + page; break;
    case VK_UP: to = l.columns || FViewStyle == vsReport ? from - 1 : from - line; break;
    case VK_DOWN: to = l.columns || FViewStyle == vsReport ? from + 1 : from + line; break;
    case VK_LEFT:
      if (FViewStyle == vsReport) return -1;
      to = l.columns ? from - line : from - 1;
      break;
    case VK_RIGHT:
      if (FViewStyle == vsReport) return -1;
      to = l.columns ? from + line : from + 1;
      break;
    default: return -1;
  }
  return static_cast<int>(std::clamp<long long>(to, 0, n - 1));
}

void TListView::ToggleCheck(int i) {
  if (i < 0 || i >= Count()) return;
  TListItem* item = FItems->Item(i);
  item->SetChecked(!item->Checked());
  if (Virtual()) {
    InvalidateIndex(i);
    OnChange(this, item, ctState);
  }
}

void TListView::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0 || (Shift & ssAlt)) return;
  if (Key == 'A' && (Shift & ssCtrl)) {
    SelectAll();
    Key = 0;
    return;
  }
  if (Key == VK_F2 && !(Shift & (ssCtrl | ssShift))) {
    EditItem(FFocus);
    Key = 0;
    return;
  }
  if (Key == VK_SPACE) {
    if (FCheckboxes && FFocus >= 0 && !(Shift & ssCtrl)) ToggleCheck(FFocus);
    else if (FFocus >= 0 && FMultiSelect && (Shift & ssCtrl)) SetSel(FFocus, !IsSelected(FFocus), true);
    else if (FFocus >= 0) SetSel(FFocus, true, true);
    Key = 0;
    return;
  }
  if (FViewStyle == vsReport && (Key == VK_LEFT || Key == VK_RIGHT)) {
    ScrollTo(FScrollLine, FScrollX + (Key == VK_LEFT ? -8 : 8));
    Key = 0;
    return;
  }
  const int to = StepIndex(FFocus, Key);
  if (to < 0) return;
  MoveFocus(to, Shift);
  Key = 0;
}

void TListView::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  if (Key < U' ' || Key == 0x7F) return;
  FindTyped(Key);
  Key = 0;
}

// Typing finds the next item whose caption starts with what was typed since the last pause;
// a virtual list asks OnDataFind.
void TListView::FindTyped(char32_t ch) {
  const std::int64_t now = LoopTimers().Now();
  if (now - FTypedAt > kTypingPause) FTyped.clear();
  FTypedAt = now;
  std::string typed = FTyped;
  base::appendUtf8(typed, ch);
  const int n = Count();
  if (n == 0) return;
  // A new search starts after the focus; one that grows starts at it.
  const int start = FTyped.empty() ? (FFocus + 1) % n : std::max(FFocus, 0);
  FTyped = typed;
  int found = -1;
  if (Virtual()) {
    OnDataFind(this, typed, start, found);
  } else {
    auto starts = [&](const std::string& s) {
      if (s.size() < typed.size()) return false;
      for (std::size_t k = 0; k < typed.size(); ++k) {
        auto lo = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lo(static_cast<unsigned char>(s[k])) != lo(static_cast<unsigned char>(typed[k]))) return false;
      }
      return true;
    };
    for (int k = 0; k < n && found < 0; ++k) {
      const int i = (start + k) % n;
      if (starts(FItems->FItems[static_cast<std::size_t>(i)]->FCaption)) found = i;
    }
  }
  if (found >= 0 && found < n) MoveFocus(found, 0);
}

// ---- Editing in place -------------------------------------------------------------------------

void TListView::EditItem(int index) {
  if (FReadOnly || index < 0 || index >= Count() || !HandleAllocated()) return;
  EndEdit(true);
  TListItem* item = FItems->Item(index);
  bool allow = true;
  OnEditing(this, item, allow);
  if (!allow) return;
  MakeIndexVisible(index);
  const TRect cell = ItemRect(index);
  const TCustomImageList* small = ImagesFor(false);
  int x = cell.Left;
  int w = static_cast<int>(cell.Width());
  if (FViewStyle != vsIcon) {
    const auto* state = dynamic_cast<const TCustomImageList*>(StateImages());
    x += 2 + (FCheckboxes ? kCheck + 4 : 0) + (small ? small->Width() + 2 : 0) +
         (state && item->StateIndex() >= 0 ? state->Width() + 2 : 0);
    w = (FViewStyle == vsReport ? ColumnShownWidth(0) - FScrollX + cell.Left : cell.Right) - x;
  }
  const int lineH = RowHeight();
  const TCustomImageList* large = ImagesFor(true);
  const int y = FViewStyle == vsIcon ? cell.Top + (large ? large->Height() : 32) + 4 : cell.Top;
  if (!FEditor) {
    FEditor = new TEdit(this);
    FEditor->SetParent(this);
    FEditor->SetBorderStyle(bsSingle);
    FEditor->OnKeyDown = MakeEvent(this, &TListView::EditorKey);
    FEditor->OnExit = MakeEvent(this, &TListView::EditorExit);
  }
  FEditor->SetBounds(x, y - 1, std::max(w, 40), lineH + 4);
  FEditor->SetText(item->Caption());
  FEditIndex = index;
  FEditor->SetVisible(true);
  FEditor->SetFocus();
  FEditor->SetSelStart(0);
  FEditor->SetSelLength(static_cast<std::int64_t>(item->Caption().size()));
}

void TListView::EndEdit(bool commit) {
  if (FEditIndex < 0 || !FEditor) return;
  const int index = FEditIndex;
  FEditIndex = -1;  // before the focus moves: the editor's exit must not end it again
  std::string text = FEditor->Text();
  const bool hadFocus = FEditor->Focused();
  FEditor->SetVisible(false);
  if (hadFocus && CanFocus()) SetFocus();
  if (!commit || index >= Count()) return;
  TListItem* item = FItems->Item(index);
  OnEdited(this, item, text);
  if (!Virtual()) item->SetCaption(text);
}

void TListView::EditorKey(TObject*, std::uint16_t& Key, TShiftState) {
  if (Key == VK_RETURN || Key == VK_ESCAPE) {
    const bool commit = Key == VK_RETURN;
    Key = 0;
    EndEdit(commit);
  }
}

void TListView::EditorExit(TObject*) { EndEdit(true); }

}  // namespace vcl
