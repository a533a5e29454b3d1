// A list box with a check box per item.
#include "vcl/access.h"
#include "vcl/base/keys.h"
#include "vcl/checklst.h"
#include "vcl/look.h"

namespace vcl {

namespace {
// The byte each item keeps: its state in the low two bits, then the disabled and header marks.
constexpr std::uint8_t kStateMask = 3, kDisabled = 4, kHeader = 8;
constexpr int kBox = 13;  // the box's side
}  // namespace

TCustomCheckListBox::TCustomCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

TListBoxStrings& TCustomCheckListBox::List() const {
  return *static_cast<TListBoxStrings*>(const_cast<TStrings*>(Items()));
}

TCheckBoxState TCustomCheckListBox::State(int Index) const {
  if (!Valid(Index)) throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
  return static_cast<TCheckBoxState>(std::min<int>(List().Extra(Index) & kStateMask, cbGrayed));
}

void TCustomCheckListBox::SetState(int Index, TCheckBoxState v) {
  if (!Valid(Index)) throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
  if (v > cbGrayed) return;
  List().SetExtra(Index, static_cast<std::uint8_t>((List().Extra(Index) & ~kStateMask) | v));
  Invalidate();
}

bool TCustomCheckListBox::ItemEnabled(int Index) const {
  if (!Valid(Index)) throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
  return !(List().Extra(Index) & kDisabled);
}

void TCustomCheckListBox::SetItemEnabled(int Index, bool v) {
  if (!Valid(Index)) throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
  const std::uint8_t e = List().Extra(Index);
  List().SetExtra(Index, static_cast<std::uint8_t>(v ? e & ~kDisabled : e | kDisabled));
  Invalidate();
}

bool TCustomCheckListBox::Header(int Index) const {
  if (!Valid(Index)) throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
  return List().Extra(Index) & kHeader;
}

void TCustomCheckListBox::SetHeader(int Index, bool v) {
  if (!Valid(Index)) throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
  const std::uint8_t e = List().Extra(Index);
  List().SetExtra(Index, static_cast<std::uint8_t>(v ? e | kHeader : e & ~kHeader));
  Invalidate();
}

void TCustomCheckListBox::SetFlat(bool v) {
  FFlat = v;
  Invalidate();
}

void TCustomCheckListBox::SetHeaderColor(TColor v) {
  FHeaderColor = v;
  Invalidate();
}

void TCustomCheckListBox::SetHeaderBackgroundColor(TColor v) {
  FHeaderBackgroundColor = v;
  Invalidate();
}

void TCustomCheckListBox::ToggleItem(int Index) {
  if (!Valid(Index) || !Enabled() || !ItemEnabled(Index) || Header(Index)) return;
  switch (State(Index)) {
    case cbUnchecked: SetState(Index, FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(Index, cbUnchecked); break;
    case cbGrayed: SetState(Index, cbChecked); break;
  }
  OnClickCheck(this);
}

TRect TCustomCheckListBox::BoxRect(const TRect& r) {
  const int top = r.Top + (static_cast<int>(r.Height()) - kBox) / 2;
  return TRect{r.Left + 2, top, r.Left + 2 + kBox, top + kBox};
}

// A press on an item's box toggles it, after the press has moved the selection there.
void TCustomCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomListBox::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  const int i = ItemAtPos(TPoint{X, Y});
  if (i < 0) return;
  const TRect r = ItemRect(i);
  if (X >= r.Left && X < BoxRect(r).Right + 2) ToggleItem(i);
}

void TCustomCheckListBox::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  if (Key == VK_SPACE && !(Shift & (ssAlt | ssCtrl))) {
    TWinControl::KeyDown(Key, Shift);  // OnKeyDown first, which may take the key
    if (Key == 0) return;
    ToggleItem(ItemIndex());
    Key = 0;
    return;
  }
  TCustomListBox::KeyDown(Key, Shift);
}

// The space that toggled is not typed to find an item.
void TCustomCheckListBox::KeyPress(char32_t& Key) {
  if (Key == U' ') {
    Key = 0;
    return;
  }
  TCustomListBox::KeyPress(Key);
}

// The box (flat: one shadow-coloured line; else the sunken edge) with its tick or grey fill,
// then the text after it; a header fills its row in the header colours, without a box.
void TCustomCheckListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  TCanvas& c = *Canvas();
  if (Header(Index)) {
    c.Brush()->SetColor(FHeaderBackgroundColor);
    c.FillRect(Rect);
    c.Brush()->SetStyle(bsClear);
    c.Font()->SetColor(FHeaderColor);
    c.TextRect(Rect, Rect.Left + 2, Rect.Top, Items()->Get(Index));
    return;
  }
  const TRect box = BoxRect(Rect);
  const TRect text{box.Right + 4, Rect.Top, Rect.Right, Rect.Bottom};
  // Only the text takes the selection's colours; the box keeps the window colour around it.
  const TColor selBack = c.Brush()->Color();
  c.Brush()->SetColor(Color());
  c.FillRect(TRect{Rect.Left, Rect.Top, text.Left, Rect.Bottom});
  c.Brush()->SetColor(selBack);
  if ((this->Style() == lbOwnerDrawFixed || this->Style() == lbOwnerDrawVariable) && OnDrawItem) {
    OnDrawItem(this, Index, text, State);
  } else {
    c.FillRect(text);
    c.Brush()->SetStyle(bsClear);
    if (!ItemEnabled(Index)) c.Font()->SetColor(clGrayText);
    c.TextRect(text, text.Left + 1, text.Top, Items()->Get(Index));
  }
  gfx::Painter& p = *c.Painter();
  const gfx::Rect r = box.ToGfx();
  const bool enabled = Enabled() && ItemEnabled(Index);
  const TCheckBoxState st = this->State(Index);
  if (FFlat) {
    p.frameRect(r, ColorToRGB(clBtnShadow));
  } else {
    look::SunkenEdge(p, r);
  }
  const int in = FFlat ? 1 : 2;
  p.fillRect(r.inflated(-in), ColorToRGB(st == cbGrayed || !enabled ? clBtnFace : clWindow));
  if (st == cbUnchecked) return;
  const gfx::Color ink = ColorToRGB(st == cbGrayed || !enabled ? clBtnShadow : clWindowText);
  // Column i of the tick (x = 3 + i) covers rows top[i] .. top[i] + 2.
  static constexpr int kTop[7] = {5, 6, 7, 6, 5, 4, 3};
  for (int i = 0; i < 7; ++i) p.drawVLine(r.left + 3 + i, r.top + kTop[i], r.top + kTop[i] + 2, ink);
}

// The list's items become check boxes: checkable, their state, and a toggle action.
void TCustomCheckListBox::DescribeAccessible(access::Description& d) const {
  TCustomListBox::DescribeAccessible(d);
  for (access::Description& item : d.parts) {
    const int i = TopIndex() + ((item.part - 1 - TopIndex() % 15) + 15) % 15;
    if (!Valid(i) || Header(i)) continue;
    item.role = access::Role::CheckBox;
    item.states.Set(access::State::Checkable);
    item.states.Set(access::State::Checked, State(i) == cbChecked);
    item.states.Set(access::State::Indeterminate, State(i) == cbGrayed);
    item.states.Set(access::State::Enabled, Enabled() && ItemEnabled(i));
    item.states.Set(access::State::Sensitive, Enabled() && ItemEnabled(i));
    auto* self = const_cast<TCustomCheckListBox*>(this);
    item.actions.push_back({"toggle", "Toggles the item's check box", [self, i] { self->ToggleItem(i); }});
  }
}

}  // namespace vcl
