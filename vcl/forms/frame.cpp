// TCustomFrame: a container of the button-face colour, 320 x 240 when made in code.
#include "vcl/forms.h"

namespace vcl {

TCustomFrame::TCustomFrame(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
  SetBounds(0, 0, 320, 240);
  SetColor(clBtnFace);
  SetParentColor(false);
}

}  // namespace vcl
