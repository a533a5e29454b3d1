// The two controls with a canvas and a Paint to override: TGraphicControl (drawn on its
// parent) and TCustomControl (windowed).
#include "vcl/controls.h"

#include <algorithm>


namespace vcl {

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

void TGraphicControl::PaintGraphic(TCanvas& canvas) {
  FCanvas = &canvas;
  canvas.Font()->Assign(&EffectiveFont());
  try {
    Paint();
  } catch (...) {
    FCanvas = nullptr;
    throw;
  }
  FCanvas = nullptr;
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TCustomControl::PaintHandler(TCanvas& canvas) {
  FCanvas = &canvas;
  canvas.Font()->Assign(&EffectiveFont());
  try {
    Paint();
  } catch (...) {
    FCanvas = nullptr;
    throw;
  }
  FCanvas = nullptr;
}

}  // namespace vcl
