// The two controls with a canvas and a Paint to override: TGraphicControl (drawn on its
// parent) and TCustomControl (windowed).
#include "vcl/controls.h"

#include "vcl/base/scoped.h"

namespace vcl {

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

void TGraphicControl::PaintGraphic(TCanvas& canvas) {
  base::ScopedChange current(FCanvas, &canvas);
  canvas.Font()->Assign(&EffectiveFont());
  Paint();
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TCustomControl::PaintHandler(TCanvas& canvas) {
  base::ScopedChange current(FCanvas, &canvas);
  canvas.Font()->Assign(&EffectiveFont());
  Paint();
}

}  // namespace vcl
