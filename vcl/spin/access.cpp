// How a spin edit describes itself to screen readers.
#include <algorithm>

#include "vcl/access/description.h"
#include "vcl/spin.h"

namespace vcl {

// Reports the number, its range, its step and the text, and hands out callbacks that go through
// SetValue and SetText, so outside changes raise OnChange too. The callbacks hold a plain pointer
// to the control.
void TSpinEdit::DescribeAccessible(access::Description& d) const {
  d.role = access::Role::SpinButton;
  d.name.clear();
  auto* self = const_cast<TSpinEdit*>(this);
  const bool limited = FMinValue != FMaxValue;
  // Equal limits mean no limit, hence the full int range. Reversed limits are put in order: 10 and
  // 3 give 3 to 10.
  d.value = access::Value{limited ? static_cast<double>(std::min(FMinValue, FMaxValue)) : -2147483648.0,
                          limited ? static_cast<double>(std::max(FMinValue, FMaxValue)) : 2147483647.0,
                          static_cast<double>(Value()), static_cast<double>(FIncrement),
                          [self](double v) { self->SetValue(static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0))); }};
  d.states.Set(access::State::Editable, FEditorEnabled);
  d.states.Set(access::State::SingleLine);
  d.text = access::Text{FText, static_cast<int>(FText.size()), 0, 0, {}, {}, {}};
  if (FEditorEnabled) d.text->setText = [self](const std::string& s) { self->SetText(s); };
}

}  // namespace vcl
