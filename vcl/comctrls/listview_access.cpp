// How the header control and the list view describe themselves to screen readers: a header
// with its sections; a list (icon and list styles) or a table (report) whose parts are the
// column headers and the items on screen.
#include <algorithm>

#include "vcl/access.h"
#include "vcl/access/description.h"
#include "vcl/comctrls.h"

namespace vcl {

using access::Role;
using access::State;

namespace {
constexpr int kMaxParts = 15;   // the slots a control has for its parts
constexpr int kHeaderParts = 5; // of them, the report's column headers take at most these

access::Description Section(const TControl& owner, int slot, const std::string& id, const std::string& name,
                            const gfx::Rect& r, std::function<void()> click) {
  access::Description s;
  s.part = slot;
  s.id = id;
  s.role = Role::ColumnHeader;
  s.name = name;
  s.states.Set(State::Enabled, owner.Enabled());
  s.states.Set(State::Sensitive, owner.Enabled());
  s.states.Set(State::Visible);
  s.states.Set(State::Showing);
  s.bounds = access::ToScreen(owner, r);
  if (click) s.actions.push_back({"click", "Clicks the column header", std::move(click)});
  return s;
}
}  // namespace

void THeaderControl::DescribeAccessible(access::Description& d) const {
  d.role = Role::Header;
  d.name.clear();
  d.states.Set(State::Horizontal);
  auto* self = const_cast<THeaderControl*>(this);
  for (int i = 0; i < std::min(FSections->Count(), kMaxParts); ++i) {
    THeaderSection* s = FSections->Items(i);
    std::function<void()> click;
    if (s->AllowClick()) click = [self, i] {
      if (i < self->Sections()->Count()) self->OnSectionClick(self, self->Sections()->Items(i));
    };
    d.parts.push_back(Section(*this, i + 1, Name() + ".Sections[" + std::to_string(i) + "]", s->Text(),
                              SectionRect(i).ToGfx(), std::move(click)));
  }
}

void TListView::DescribeAccessible(access::Description& d) const {
  TWinControl::DescribeAccessible(d);
  const bool report = FViewStyle == vsReport;
  d.role = report ? Role::Table : Role::List;
  if (!d.labelledBy) d.name.clear();
  d.states.Set(State::ReadOnly, FReadOnly);
  d.states.Set(FViewStyle == vsList ? State::Horizontal : State::Vertical);
  const gfx::Rect ca = ClientArea();
  auto* self = const_cast<TListView*>(this);
  int headers = 0;
  if (report && CurrentLayout().headerH > 0)
    for (int i = 0; i < std::min(FColumns->Count(), kHeaderParts); ++i, ++headers) {
      const int l = ColumnLeft(i) - FScrollX;
      const gfx::Rect r{l, 0, l + ColumnShownWidth(i), CurrentLayout().headerH};
      std::function<void()> click;
      if (FColumnClick) click = [self, i] {
        if (i < self->Columns()->Count()) self->OnColumnClick(self, self->Columns()->Items(i));
      };
      d.parts.push_back(Section(*this, i + 1, Name() + ".Columns[" + std::to_string(i) + "]",
                                FColumns->Items(i)->Caption(), r.translated(ca.left, ca.top), std::move(click)));
    }
  // The items on screen, each in slot 1 + headers + its index modulo what is left, so that an
  // item keeps its slot while it stays on screen. A report's item reads its cells in order.
  const int slots = kMaxParts - headers;
  const Range range = VisibleRange();
  const int last = std::min(range.last, range.first + slots - 1);
  for (int i = range.first; i <= last; ++i) {
    TListItem* item = FItems->Item(i);
    access::Description e;
    e.part = 1 + headers + i % slots;
    e.id = Name() + ".Items[" + std::to_string(i) + "]";
    e.role = report ? Role::TableCell : Role::ListItem;
    e.name = item->Caption();
    if (report) {
      std::string cells = item->Caption();
      for (int j = 0; j < item->SubItems()->Count() && j + 1 < FColumns->Count(); ++j) cells += ", " + item->SubItems()->Get(j);
      e.text = access::Text{cells, -1, 0, 0, {}, {}, {}};
    }
    e.states.Set(State::Enabled, Enabled());
    e.states.Set(State::Sensitive, Enabled());
    e.states.Set(State::Visible);
    e.states.Set(State::Showing);
    e.states.Set(State::Selectable);
    e.states.Set(State::Selected, IsSelected(i));
    e.states.Set(State::Focused, i == FFocus && Focused());
    if (FCheckboxes) {
      e.states.Set(State::Checkable);
      e.states.Set(State::Checked, item->Checked());
    }
    const TRect r = ItemRect(i);
    e.bounds = access::ToScreen(*this, r.ToGfx().intersected(ItemArea().ToGfx()).translated(ca.left, ca.top));
    e.actions.push_back({"select", "Selects the item", [self, i] {
                           if (i < self->Items()->Count()) self->MoveFocus(i, 0);
                         }});
    if (FCheckboxes) e.actions.push_back({"toggle", "Checks or unchecks the item", [self, i] { self->ToggleCheck(i); }});
    d.parts.push_back(std::move(e));
  }
}

}  // namespace vcl
