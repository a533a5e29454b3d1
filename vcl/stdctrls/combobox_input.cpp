// Combo boxes from the mouse and the keyboard: the drop-down list, the keys, the edit part.
#include <algorithm>

#include "vcl/access.h"
#include "vcl/gfx/font.h"
#include "vcl/stdctrls.h"
#include "vcl/stdctrls/combo_dropdown.h"
#include "vcl/timers.h"

namespace vcl {

namespace {
constexpr std::int64_t kTypingPause = 1000;  // ms after which typing starts a new search
}  // namespace

bool TCustomComboBox::DroppedDown() const { return FDropDown && FDropDown->IsOpen(); }

TCustomListBox* TCustomComboBox::ListBox() const {
  if (FSimpleList) return FSimpleList;
  return FDropDown ? FDropDown->List() : nullptr;
}

// Opens the list below the box, DropDownCount items high at most, the chosen item
// highlighted and in view.
void TCustomComboBox::SetDroppedDown(bool v) {
  if (FStyle == csSimple || v == DroppedDown()) return;
  if (!v) {
    FDropDown->CloseUp();
    return;
  }
  if (!ParentForm() || !ParentForm()->Shown()) return;
  OnDropDown(this);
  if (!FDropDown) FDropDown = new TComboDropDown(this, &FItems);
  TComboListBox* list = FDropDown->List();
  list->SetFont(&EffectiveFont());
  const bool owner = FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable;
  list->SetStyle(FStyle == csOwnerDrawVariable ? lbOwnerDrawVariable : owner ? lbOwnerDrawFixed : lbStandard);
  list->SetItemHeight(FItemHeight);
  const int rows = std::clamp(FItems.Count(), 1, FDropDownCount);
  long long h = 0;
  if (FStyle == csOwnerDrawVariable) {
    for (int i = 0; i < rows && i < FItems.Count(); ++i) {
      int ih = FItemHeight;
      if (OnMeasureItem) OnMeasureItem(this, i, ih);
      h += std::clamp(ih, 1, 255);
    }
    h = std::max<long long>(h, FItemHeight);
  } else {
    h = static_cast<long long>(rows) * list->ItemRowHeight();
  }
  FDropDown->DropDown(this, Width(), static_cast<int>(h) + 2);
  list->SetItemIndex(FItemIndex);
  if (FItemIndex >= 0) list->SetTopIndex(FItemIndex);
  FButtonDown = true;
  Invalidate();
}

void TCustomComboBox::ChooseFromList(int Index) {
  SetDroppedDown(false);
  Choose(Index);
  if (HasEditPart()) FEdit.SelectAll();
}

void TCustomComboBox::ListClosed() {
  FButtonDown = false;
  Invalidate();
  OnCloseUp(this);
}

// ---- The mouse ------------------------------------------------------------------------------

// A press on the button (anywhere without an edit part) opens the list, or closes it; a press
// in the edit part places the caret.
void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  const TRect b = ButtonRect();
  const bool onButton = X >= b.Left && X < b.Right && Y >= b.Top && Y < b.Bottom;
  if (FStyle != csSimple && (onButton || !HasEditPart())) {
    FPressOpened = !DroppedDown();
    if (FPressOpened) {
      SetDroppedDown(true);
    } else {
      SetDroppedDown(false);
    }
    return;
  }
  if (HasEditPart()) {
    FSelecting = true;
    const TRect er = EditRect();
    TCanvas canvas;
    canvas.Font()->Assign(&EffectiveFont());
    FEdit.CaretToX(canvas, X - er.Left - 1 - EditRoom(), (Shift & ssShift) != 0);
    Invalidate();
  }
}

void TCustomComboBox::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FSelecting) return;
  TCanvas canvas;
  canvas.Font()->Assign(&EffectiveFont());
  FEdit.CaretToX(canvas, X - EditRect().Left - 1 - EditRoom(), true);
  Invalidate();
}

void TCustomComboBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    FSelecting = false;
    FPressOpened = false;
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// The wheel chooses the next or previous item while the box has the focus and is closed.
bool TCustomComboBox::MouseWheel(TShiftState, int notches, TPoint, bool horizontal) {
  if (horizontal || DroppedDown() || !Focused() || FItems.Count() == 0) return false;
  Choose(std::clamp(FItemIndex + (notches > 0 ? 1 : -1), 0, FItems.Count() - 1));
  return true;
}

// ---- Keys -----------------------------------------------------------------------------------

// Closed: Alt+Down, Alt+Up and F4 open the list; Up, Down (and, without an edit part, Page
// Up/Down, Home and End) choose another item at once.
void TCustomComboBox::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0) return;
  if ((Key == VK_F4 && !(Shift & ssAlt)) || ((Key == VK_DOWN || Key == VK_UP) && (Shift & ssAlt))) {
    SetDroppedDown(true);
    Key = 0;
    return;
  }
  if (Shift & ssAlt) return;
  const int n = FItems.Count(), cur = FItemIndex;
  int to = -2;
  switch (Key) {
    case VK_UP: to = cur < 0 ? 0 : cur - 1; break;
    case VK_DOWN: to = cur + 1; break;
    case VK_PRIOR: if (!HasEditPart()) to = cur - (FDropDownCount - 1); break;
    case VK_NEXT: if (!HasEditPart()) to = cur + (FDropDownCount - 1); break;
    case VK_HOME: if (!HasEditPart()) to = 0; break;
    case VK_END: if (!HasEditPart()) to = n - 1; break;
    default: break;
  }
  if (to != -2) {
    if (n > 0) Choose(std::clamp(to, 0, n - 1));
    if (HasEditPart()) FEdit.SelectAll();
    Key = 0;
    return;
  }
  if (!HasEditPart()) return;
  bool changed = false;
  if (FEdit.KeyDown(Key, Shift, changed)) {
    Key = 0;
    Invalidate();
    if (changed) EditChanged();
  }
}

// Typed characters: into the edit part (in the box's CharCase); without one, finding the
// item that starts with what was typed since the last pause.
void TCustomComboBox::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  if (Key < 0x20 || Key == 0x7F) return;
  if (HasEditPart()) {
    char32_t ch = Key;
    if (FCharCase == ecUpperCase && ch >= 'a' && ch <= 'z') ch -= 32;
    if (FCharCase == ecLowerCase && ch >= 'A' && ch <= 'Z') ch += 32;
    const std::string before = FEdit.Text();
    FEdit.KeyPress(ch, FMaxLength);
    Key = 0;
    Invalidate();
    if (FEdit.Text() != before) EditChanged();
    return;
  }
  const std::int64_t now = LoopTimers().Now();
  if (now - FTypedAt > kTypingPause) FTyped.clear();
  FTypedAt = now;
  if (FTyped.size() < 256) base::appendUtf8(FTyped, Key);
  const int n = FItems.Count();
  const int from = FTyped.size() == 1 ? FItemIndex + 1 : std::max(FItemIndex, 0);
  const int found = FItems.FindPrefix(FTyped, from >= n ? 0 : from);
  if (found >= 0) {
    if (DroppedDown())
      FDropDown->List()->SetItemIndex(found);
    else
      Choose(found);
  }
  Key = 0;
}

// Open: the keys that move in the list move its highlight; Enter, F4 and Alt+Up/Down choose
// the highlighted item; Escape (the popup's own) closes choosing nothing.
bool TCustomComboBox::DroppedKey(std::uint16_t Key, TShiftState Shift) {
  TComboListBox* list = FDropDown->List();
  if (Key == VK_RETURN || Key == VK_F4 || ((Key == VK_UP || Key == VK_DOWN) && (Shift & ssAlt))) {
    const int i = list->ItemIndex();
    if (i >= 0)
      ChooseFromList(i);
    else
      SetDroppedDown(false);
    return true;
  }
  if (Key == VK_TAB) {
    SetDroppedDown(false);
    return false;  // the focus moves on as usual
  }
  switch (Key) {
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END: {
      if (HasEditPart() && (Key == VK_HOME || Key == VK_END)) return false;
      std::uint16_t k = Key;
      list->KeyDown(k, 0);
      return true;
    }
    default: return false;
  }
}

// ---- Accessibility --------------------------------------------------------------------------

// A combo box: its text (editable with an edit part), expandable, expanded while dropped down;
// the list shows as a part of it while open.
void TCustomComboBox::DescribeAccessible(access::Description& d) const {
  TWinControl::DescribeAccessible(d);
  d.role = access::Role::List;
  if (!d.labelledBy) d.name.clear();
  d.states.Set(access::State::Expandable, FStyle != csSimple);
  d.states.Set(access::State::Expanded, DroppedDown());
  d.states.Set(access::State::Editable, HasEditPart());
  d.states.Set(access::State::SingleLine);
  auto* self = const_cast<TCustomComboBox*>(this);
  d.text = access::Text{};
  d.text->text = FEdit.Text();
  d.text->selStart = FEdit.SelStart();
  d.text->selEnd = FEdit.SelStart() + FEdit.SelLength();
  if (HasEditPart()) d.text->setText = [self](const std::string& s) { self->SetText(s); };
  if (FStyle != csSimple)
    d.actions = {{"press", "Opens or closes the list", [self] { self->SetDroppedDown(!self->DroppedDown()); }}};
}

}  // namespace vcl
