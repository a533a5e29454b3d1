// Paint boxes: a surface for the program's own drawing.
#include "vcl/access/description.h"
#include "vcl/extctrls.h"

namespace vcl {

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() | csReplicatable);
  SetBounds(0, 0, 105, 105);
  // Its own colour, shown once ParentColor is off, is the button face its descriptions leave out.
  SetColor(clBtnFace);
  SetParentColor(true);
}

// The canvas holds the control's font and colour when the handler starts.
void TPaintBox::Paint() {
  TCanvas& c = *Canvas();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  OnPaint(this);
}

void TPaintBox::DescribeAccessible(access::Description& d) const { d.role = access::Role::Canvas; }

}  // namespace vcl
