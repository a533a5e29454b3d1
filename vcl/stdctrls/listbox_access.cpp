// The accessible description of a list box: a list whose parts are the items on screen.
#include "vcl/access.h"
#include "vcl/stdctrls.h"

namespace vcl {

// The items that show are the list's parts, each in the slot 1 + its index modulo 15 (items
// on screen at once that are more than 15 are left out), so that an item keeps its slot while
// it stays on screen. The focused item's text is the list's value text.
void TCustomListBox::DescribeAccessible(access::Description& d) const {
  TWinControl::DescribeAccessible(d);
  d.role = access::Role::List;
  if (!d.labelledBy) d.name.clear();
  d.states.Set(access::State::Vertical);
  const gfx::Rect ca = ClientArea();
  const int last = std::min(Count(), FTopIndex + std::min(VisibleRows() + 1, 15));
  for (int i = FTopIndex; i < last; ++i) {
    const TRect r = ItemRect(i);
    if (r.Width() <= 0) continue;
    access::Description item;
    item.part = 1 + i % 15;
    item.id = Name() + ".Items[" + std::to_string(i) + "]";
    item.role = access::Role::ListItem;
    item.name = FShown->Get(i);
    item.states.Set(access::State::Enabled, Enabled());
    item.states.Set(access::State::Sensitive, Enabled());
    item.states.Set(access::State::Visible);
    item.states.Set(access::State::Showing);
    item.states.Set(access::State::Selectable);
    item.states.Set(access::State::Selected, Selected(i));
    item.states.Set(access::State::Focused, i == FItemIndex && Focused());
    item.bounds = access::ToScreen(*this, r.ToGfx().translated(ca.left, ca.top));
    auto* self = const_cast<TCustomListBox*>(this);
    item.actions = {{"select", "Selects the item", [self, i] {
                       if (i < self->Count()) self->SetItemIndex(i);
                     }}};
    d.parts.push_back(std::move(item));
  }
}

}  // namespace vcl
