// How a grid describes itself to screen readers: a table whose current cell is its text.
#include "vcl/access/description.h"
#include "vcl/grids.h"

namespace vcl {

void TCustomGrid::DescribeAccessible(access::Description& d) const {
  d.role = access::Role::Table;
  d.states.Set(access::State::Editable, (FOptions >> goEditing) & 1);
  if (const auto* s = dynamic_cast<const TStringGrid*>(this))
    d.text = access::Text{s->Cells(FCol, FRow), -1, 0, 0, {}, {}, {}};
}

}  // namespace vcl
