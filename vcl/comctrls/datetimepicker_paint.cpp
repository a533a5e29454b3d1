// TDateTimePicker's painting and its accessible description.
#include <algorithm>

#include "vcl/access.h"
#include "vcl/access/description.h"
#include "vcl/comctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/look.h"

namespace vcl {

namespace {
// Counts UTF-8 sequences rather than bytes, so that offsets in the accessible text are in
// characters. Stepping by at least 1 lets the loop end even if a sequence length comes back as 0.
int Characters(const std::string& s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size(); i += std::max<std::size_t>(1, base::utf8SequenceLength(s, i))) ++n;
  return n;
}
// An up or down triangle centred in a half-height arrow button: rows of 5, 3, 1 pixels (fewer
// when the button is lower).
void SmallArrow(gfx::Painter& p, const gfx::Rect& r, bool up, gfx::Color c) {
  // The sizes are capped at 64 while still long long, so narrowing them to int cannot overflow.
  const int h = static_cast<int>(std::min<long long>(r.height(), 64)), w = static_cast<int>(std::min<long long>(r.width(), 64));
  // A height of 8 gives 3 rows, 6 gives 2, and 4 or less gives 1.
  const int n = std::clamp(h / 2 - 1, 1, 3);
  const int cx = r.left + (w - 1) / 2, top = r.top + (h - n) / 2;
  for (int i = 0; i < n; ++i) {
    // With three rows, an up arrow's half widths run 0, 1, 2 from the top and a down arrow's 2, 1,
    // 0.
    const int half = up ? i : n - 1 - i;
    p.drawHLine(cx - half, cx + half, top + i, c);
  }
}

}  // namespace

// The edge goes round the whole control, in its own coordinates rather than those of the client
// area.
void TDateTimePicker::PaintNonClient(gfx::Painter& p) { look::SunkenEdge(p, gfx::Rect::fromXYWH(0, 0, Width(), Height())); }

// The check box, the fields (the selected one highlighted while focused; greyed without a
// value), then the drop-down button or the two arrows.
void TDateTimePicker::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(Enabled() ? Color() : clBtnFace);
  c.FillRect(TRect{0, 0, ClientWidth(), ClientHeight()});
  PaintCheckbox(p);
  const bool dim = !Enabled() || (FShowCheckbox && !FChecked);
  c.Font()->Assign(&EffectiveFont());
  // With a clear brush the text leaves the highlight filled beneath it visible.
  c.Brush()->SetStyle(bsClear);
  {
  // The clip to the text area lasts for this block only; the buttons painted after it lie outside
  // that area.
  gfx::Painter::Saver keep(p);
  p.intersectClip(TextRect().ToGfx());
  const std::vector<TRect> rects = FieldRects();
  for (int i = 0; i < static_cast<int>(FTokens.size()); ++i) {
    const TRect& r = rects[static_cast<std::size_t>(i)];
    // The highlight is hidden while the calendar is open, although the field stays selected and
    // shows again once it closes.
    const bool selected = i == FField && Focused() && !DroppedDown() && !dim;
    if (selected) p.fillRect(r.ToGfx(), ColorToRGB(clHighlight));
    c.Font()->SetColor(dim ? clGrayText : selected ? clHighlightText : clWindowText);
    c.TextOut(r.Left, r.Top, TokenText(i));
  }
  }
  PaintButtons(p);
}

void TDateTimePicker::PaintCheckbox(gfx::Painter& p) {
  if (!FShowCheckbox) return;
  const gfx::Rect r = CheckboxRect().ToGfx();
  look::SunkenEdge(p, r);
  p.fillRect(r.inflated(-2), ColorToRGB(Enabled() ? clWindow : clBtnFace));
  if (!FChecked) return;
  const gfx::Color ink = ColorToRGB(Enabled() ? clWindowText : clBtnShadow);
  // The tick is seven short vertical strokes, one per column from left + 3. Their tops go down
  // from 5 to 7 and then up to 3, which makes the short and the long arm.
  static constexpr int kTop[7] = {5, 6, 7, 6, 5, 4, 3};
  for (int i = 0; i < 7; ++i) p.drawVLine(r.left + 3 + i, r.top + kTop[i], r.top + kTop[i] + 2, ink);
}

void TDateTimePicker::PaintButtons(gfx::Painter& p) {
  const gfx::Color ink = ColorToRGB(Enabled() ? clBtnText : clBtnShadow);
  auto button = [&](const TRect& r, look::Direction d, bool down) {
    const gfx::Rect g = r.ToGfx();
    if (down)
      look::FlatPressedFace(p, g);
    else
      look::ButtonFace(p, g, false);
    // A pressed button's arrow moves one pixel right and down with its face.
    const gfx::Rect a = down ? g.translated(1, 1) : g;
    // Arrow pairs use the small triangle for both directions; only the drop-down button gets the
    // look's own arrow.
    const bool small = d != look::Direction::Down || ShowsUpDown();
    auto arrow = [&](const gfx::Rect& at, gfx::Color c) {
      if (small)
        SmallArrow(p, at, d == look::Direction::Up, c);
      else
        look::Arrow(p, at, d, c);
    };
    // The light copy must come first: the ink then covers all but its lower right rim, which gives
    // the engraved look of a disabled arrow.
    if (!Enabled()) arrow(a.translated(1, 1), ColorToRGB(clBtnHighlight));
    arrow(a, ink);
  };
  if (ShowsUpDown()) {
    button(UpRect(), look::Direction::Up, FHeld == 1);
    button(DownRect(), look::Direction::Down, FHeld == -1);
  } else {
    button(ButtonRect(), look::Direction::Down, DroppedDown());
  }
}

// A combo-like text: the value as shown, the selected field as the selection; its number
// the date and time; expandable when it drops a calendar down, checkable with a check box.
void TDateTimePicker::DescribeAccessible(access::Description& d) const {
  // The inherited description is filled in first, and what differs for a picker is then
  // overwritten.
  TWinControl::DescribeAccessible(d);
  using access::State;
  d.role = access::Role::Text;
  if (!d.labelledBy) d.name.clear();
  d.states.Set(State::SingleLine);
  d.states.Set(State::Editable, Enabled() && (!FShowCheckbox || FChecked));
  d.states.Set(State::Expandable, !ShowsUpDown());
  d.states.Set(State::Expanded, DroppedDown());
  d.states.Set(State::Checkable, FShowCheckbox);
  d.states.Set(State::Checked, FShowCheckbox && FChecked);
  // Describing is const, but the setter and the actions below change the picker later. They hold a
  // plain pointer to it, so they must not be called after it is destroyed.
  auto* self = const_cast<TDateTimePicker*>(this);
  d.text = access::Text{};
  d.text->text = Text();
  int start = 0;
  // Adds up the lengths of the tokens before the selected one. For 3/14/2024 with the day
  // selected, "3" and "/" give a start of 2, and "14" an end of 4.
  for (int i = 0; i < FField && i < static_cast<int>(FTokens.size()); ++i)
    start += Characters(TokenText(i));
  if (FField >= 0) {
    d.text->selStart = start;
    d.text->selEnd = start + Characters(TokenText(FField));
  }
  // A limit of 0 means none is set, so the ends of the valid range stand in. A new value is
  // ignored unless it is a valid date, and then takes the same path as a change by the user.
  d.value = access::Value{FMinDate != 0 ? FMinDate : kMinDateTime, FMaxDate != 0 ? FMaxDate : kMaxDateTime,
                          DateTime(), 1, [self](double v) { if (IsValidDateTime(v)) self->ChangeByUser(v); }, 0};
  if (!ShowsUpDown())
    d.actions.push_back({"press", "Opens or closes the calendar", [self] { self->SetDroppedDown(!self->DroppedDown()); }});
  if (FShowCheckbox)
    d.actions.push_back({"toggle", "Gives or takes away the value", [self] {
                           // OnChange is called here, just as Space and a click on the box call it
                           // after flipping the value.
                           self->SetChecked(!self->Checked());
                           self->OnChange(self);
                         }});
}

}  // namespace vcl
