// Radio groups: a group box holding one radio button per item.
#include <algorithm>

#include "vcl/extctrls.h"
#include "vcl/gfx/font.h"

namespace vcl {

namespace {
// Buttons a group makes at most: items past them have none (they could not show in any
// group on a screen), so a list of millions of items costs its strings, not millions of
// windows.
constexpr std::size_t kMaxButtons = 1024;
}  // namespace

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TCustomGroupBox(AOwner) {
  SetControlStyle(ControlStyle() & ~csAcceptsControls);
  FItems.OnChange = MakeEvent(this, &TCustomRadioGroup::ItemsChanged);
}

TCustomRadioGroup::~TCustomRadioGroup() {
  FItems.OnChange = nullptr;
  // The buttons are owned by the group: its destructor frees them after this one.
  for (TRadioButton* b : FButtons) b->OnClick = nullptr;
}

void TCustomRadioGroup::SetItemIndex(int v) {
  if (Loading()) {
    FItemIndex = v;  // the items may come later
    return;
  }
  v = std::clamp(v, -1, FItems.Count() - 1);
  if (v == FItemIndex) return;
  FItemIndex = v;
  FUpdating = true;
  if (v >= 0 && static_cast<std::size_t>(v) < FButtons.size())
    FButtons[static_cast<std::size_t>(v)]->SetChecked(true);
  else
    for (TRadioButton* b : FButtons) b->SetChecked(false);
  FUpdating = false;
  // With nothing checked, the first button is the group's tab stop.
  if (!FButtons.empty()) FButtons[0]->SetTabStop(v <= 0);
}

void TCustomRadioGroup::SetColumns(int v) {
  v = std::clamp(v, 1, 16);
  if (v == FColumns) return;
  FColumns = v;
  ArrangeButtons();
  Invalidate();
}

void TCustomRadioGroup::ItemsChanged(TObject*) {
  if (Loading()) return;
  if (FItemIndex >= FItems.Count()) FItemIndex = FItems.Count() - 1;
  UpdateButtons();
}

void TCustomRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  const int index = FItemIndex;
  FItemIndex = -1;
  UpdateButtons();
  SetItemIndex(index);
}

// One button per item, reused where there are some already.
void TCustomRadioGroup::UpdateButtons() {
  const std::size_t n = std::min(static_cast<std::size_t>(FItems.Count()), kMaxButtons);
  while (FButtons.size() > n) {
    delete FButtons.back();
    FButtons.pop_back();
  }
  while (FButtons.size() < n) {
    auto* b = new TRadioButton(this);
    b->OnClick = MakeEvent(this, &TCustomRadioGroup::ButtonClicked);
    b->SetParent(this);
    FButtons.push_back(b);
  }
  FUpdating = true;
  for (std::size_t i = 0; i < n; ++i) {
    FButtons[i]->SetCaption(FItems.Get(static_cast<int>(i)));
    FButtons[i]->SetWordWrap(FWordWrap);
    FButtons[i]->SetEnabled(Enabled());
    FButtons[i]->SetChecked(static_cast<int>(i) == FItemIndex);
  }
  FUpdating = false;
  if (!FButtons.empty() && FItemIndex < 0) FButtons[0]->SetTabStop(true);
  ArrangeButtons();
}

// Columns of equal width from x = 8; the rows share the height below the caption, the
// remainder split above and below.
void TCustomRadioGroup::ArrangeButtons() {
  if (FButtons.empty()) return;
  const int n = static_cast<int>(FButtons.size());
  const int perCol = (n + FColumns - 1) / FColumns;
  const int th = EffectiveFont().Handle()->lineHeight();
  const int w = std::max(0, (Width() - 10) / FColumns);
  const int room = std::max(0, Height() - th - 5);
  const int h = room / perCol;
  const int top = th + 1 + (room % perCol) / 2;
  DisableAlign();
  for (int i = 0; i < n; ++i)
    FButtons[static_cast<std::size_t>(i)]->SetBounds((i / perCol) * w + 8, (i % perCol) * h + top, w, h);
  EnableAlign();
}

void TCustomRadioGroup::ButtonClicked(TObject* sender) {
  if (FUpdating) return;
  for (std::size_t i = 0; i < FButtons.size(); ++i)
    if (FButtons[i] == sender && FButtons[i]->Checked()) {
      FItemIndex = static_cast<int>(i);
      if (!FButtons.empty()) FButtons[0]->SetTabStop(FItemIndex == 0);
      Click();
      return;
    }
}

void TCustomRadioGroup::SetEnabled(bool v) {
  TCustomGroupBox::SetEnabled(v);
  for (TRadioButton* b : FButtons) b->SetEnabled(v);
}

void TCustomRadioGroup::Resize() {
  TCustomGroupBox::Resize();
  ArrangeButtons();
}

void TCustomRadioGroup::FontChanged() {
  TCustomGroupBox::FontChanged();
  ArrangeButtons();
}

}  // namespace vcl
