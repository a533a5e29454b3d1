// TOutBox's accessible parts: the strip as a list of pages, the divider as a splitter.
#include <algorithm>
#include <string>

#include "outllook/outllook.h"
#include "vcl/access.h"

namespace {
using vcl::access::Role;
using vcl::access::State;
}  // namespace

void TOutBox::DescribeAccessibleInside(vcl::access::Description& d) const {
  const vcl::TControl* c = d.subject;
  auto* self = const_cast<TOutBox*>(this);
  if (c == FFrame) {
    d.ignored = true;  // the selection shows as the current item's state
  } else if (c == FStripBox) {
    d.role = Role::List;
    d.states.Set(FDisposizione == Orizzontale ? State::Horizontal : State::Vertical);
  } else if (c == FDivider) {
    d.role = Role::Splitter;
    const bool vertical = FDisposizione == Verticale;
    d.states.Set(vertical ? State::Vertical : State::Horizontal);
    const int extent = std::max(0, (vertical ? Width() : Height()) - 4);
    d.value = vcl::access::Value{0, static_cast<double>(extent), static_cast<double>(FDimensione_Sx), 10,
                                 [self](double v) { self->SetDimensione_Sx(static_cast<int>(v)); }};
  } else if (c && c->Parent() == FStripBox) {
    PPageNode p = FDescribed && FDescribed->Image == c ? FDescribed
                  : FDescribed && FDescribed->Next && FDescribed->Next->Image == c ? FDescribed->Next
                                                                                  : FFirstPage;
    for (; p; p = p->Next) {
      if (p->Image != c) continue;
      FDescribed = p;
      d.role = Role::ListItem;
      d.name = "Page " + std::to_string(p->Number);
      d.states.Set(State::Selectable);
      d.states.Set(State::Selected, p->Number == FCurrentPage);
      vcl::TImage* image = p->Image;
      // As a click on the thumbnail does: the page (and any page standing in its place) becomes
      // current and OnChangePage fires.
      d.actions.push_back({"select", "Makes the page current", [self, image] {
                             self->ThumbnailMouseDown(image, vcl::mbLeft, 0, 0, 0);
                           }});
      break;
    }
  }
}
