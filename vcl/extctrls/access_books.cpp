// How notebooks, their pages and control bars describe themselves to screen readers.
#include "vcl/access/description.h"
#include "vcl/extctrls.h"

namespace vcl {

using access::Role;

// A notebook is a panel named after its active page; a page is a panel of its caption.
void TNotebook::DescribeAccessible(access::Description& d) const {
  d.role = Role::Panel;
  d.name = ActivePage();
}

void TPage::DescribeAccessible(access::Description& d) const {
  d.role = Role::Panel;
  d.name = Caption();
}

// A control bar groups its bands; the bands are the controls in them.
void TControlBar::DescribeAccessible(access::Description& d) const {
  d.role = Role::Grouping;
  d.name.clear();
}

}  // namespace vcl
