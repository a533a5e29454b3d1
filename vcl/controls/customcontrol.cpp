// The two controls with a canvas and a Paint to override: TGraphicControl (drawn on its
// parent) and TCustomControl (windowed).
#include "vcl/controls.h"

#include "vcl/base/scoped.h"
#include "vcl/gfx/painter.h"
#include "vcl/gfx/text/layout.h"

namespace vcl {

namespace {

// Text drawn during a control's Paint reads in the control's direction.
class TextDirection {
 public:
  TextDirection(TCanvas& canvas, const TControl& c) : p_(canvas.Painter()) {
    if (!p_) return;
    old_ = p_->textDirection();
    p_->setTextDirection(c.UseRightToLeftReading() ? gfx::text::Direction::RightToLeft
                                                   : gfx::text::Direction::LeftToRight);
  }
  ~TextDirection() {
    if (p_) p_->setTextDirection(old_);
  }
  TextDirection(const TextDirection&) = delete;
  TextDirection& operator=(const TextDirection&) = delete;

 private:
  gfx::Painter* p_;
  gfx::text::Direction old_{};
};

}  // namespace

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

void TGraphicControl::PaintGraphic(TCanvas& canvas) {
  base::ScopedChange current(FCanvas, &canvas);
  canvas.Font()->Assign(&EffectiveFont());
  const TextDirection direction(canvas, *this);
  Paint();
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TCustomControl::PaintHandler(TCanvas& canvas) {
  base::ScopedChange current(FCanvas, &canvas);
  canvas.Font()->Assign(&EffectiveFont());
  const TextDirection direction(canvas, *this);
  Paint();
}

}  // namespace vcl
