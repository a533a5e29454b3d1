// Radio buttons: one checked among the radio buttons that share a parent.
#include <vector>

#include "vcl/access/description.h"
#include "vcl/look.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {

// The radio buttons beside b (b among them) in tab order.
std::vector<TRadioButton*> Siblings(const TRadioButton& b) {
  std::vector<TRadioButton*> out;
  if (!b.Parent()) return out;
  for (TWinControl* w : b.Parent()->TabList())
    if (auto* r = dynamic_cast<TRadioButton*>(w)) out.push_back(r);
  return out;
}

// The classic 12-pixel circle: an outer ring shadow over highlight, an inner ring dark shadow
// over light, split along the diagonal from bottom-left to top-right, around a window-coloured
// disc; '1' and '2' mark the outer and inner rings.
constexpr const char* kCircle[12] = {
    "    1111    ", "  11222211  ", " 1220000221 ", " 1200000021 ", "120000000021", "120000000021",
    "120000000021", "120000000021", " 1200000021 ", " 1220000221 ", "  11222211  ", "    1111    ",
};
constexpr const char* kDot[4] = {" XX ", "XXXX", "XXXX", " XX "};

}  // namespace

TRadioButton::TRadioButton(TComponent* AOwner) : TCheckControl(AOwner) {
  SetBounds(0, 0, 113, 17);
  SetTabStop(false);
}

void TRadioButton::SetChecked(bool v) {
  if (v == FChecked) return;
  FChecked = v;
  SetTabStop(v);
  Invalidate();
  if (!v) return;
  for (TRadioButton* r : Siblings(*this))
    if (r != this) r->SetChecked(false);
  if (!Loading()) TControl::Click();
}

void TRadioButton::Click() { SetChecked(true); }

void TRadioButton::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCheckControl::KeyDown(Key, Shift);
  const bool next = Key == VK_DOWN || Key == VK_RIGHT;
  if (!(next || Key == VK_UP || Key == VK_LEFT) || (Shift & (ssAlt | ssCtrl | ssShift))) return;
  const std::vector<TRadioButton*> group = Siblings(*this);
  const int n = static_cast<int>(group.size());
  int at = 0;
  while (at < n && group[static_cast<std::size_t>(at)] != this) ++at;
  for (int step = 1; step < n; ++step) {
    TRadioButton* r = group[static_cast<std::size_t>(((at + (next ? step : -step)) % n + n) % n)];
    if (!r->CanFocus()) continue;
    r->SetFocus();
    r->SetChecked(true);
    break;
  }
  Key = 0;
}

void TRadioButton::PaintMark(gfx::Painter& p, const gfx::Rect& r) {
  const gfx::Color shadow = ColorToRGB(clBtnShadow), hilite = ColorToRGB(clBtnHighlight);
  const gfx::Color dark = ColorToRGB(cl3DDkShadow), light = ColorToRGB(cl3DLight);
  const gfx::Color disc = ColorToRGB(Pressed() || !Enabled() ? clBtnFace : clWindow);
  const int ox = r.left, oy = r.top;  // the circle fills the top-left 12 pixels of the box
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool upper = x + y < 11;
      switch (kCircle[y][x]) {
        case '1': p.setPixel(ox + x, oy + y, upper ? shadow : hilite); break;
        case '2': p.setPixel(ox + x, oy + y, upper ? dark : light); break;
        case '0': p.setPixel(ox + x, oy + y, disc); break;
        default: break;
      }
    }
  if (!FChecked) return;
  const gfx::Color ink = ColorToRGB(Enabled() ? clWindowText : clBtnShadow);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (kDot[y][x] == 'X') p.setPixel(ox + 4 + x, oy + 4 + y, ink);
}

// Its click (from TButtonControl) checks it and unchecks the ones beside it.
void TRadioButton::DescribeAccessible(access::Description& d) const {
  TButtonControl::DescribeAccessible(d);
  d.role = access::Role::RadioButton;
  d.states.Set(access::State::Checkable);
  d.states.Set(access::State::Checked, FChecked);
}

}  // namespace vcl
