// The colour dialog's swatches: a grid of them with a selection, and a single sample.
#include <algorithm>

#include "vcl/access/description.h"
#include "vcl/dialogs.h"
#include "vcl/look.h"

namespace vcl {

namespace {
// Draws the colour dialog's swatches and handles input to the grid. Clicks and keys both end in
// SetSelected, which repaints and runs OnChange. CellRect holds the geometry that Paint draws and
// IndexAt tests, so the two agree, but SetColors works out the total size by itself and has to
// follow any change in spacing. Colours are kept as TColor and converted to RGB only for painting
// and for the hexadecimal text given to accessibility.
std::string HexOf(TColor c) {
  const gfx::Color rgb = ColorToRGB(c);
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
  return buf;
}
}  // namespace

TColorGrid::TColorGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
  SetColor(clBtnFace);
  SetTabStop(true);
}

void TColorGrid::SetColors(std::vector<TColor> colors, int columns) {
  FColors = std::move(colors);
  // At least one column, as the row sum here and CellRect divide by it.
  FColumns = std::max(1, columns);
  // A selection past the end of a shorter list is dropped here without OnChange.
  if (FSelected >= static_cast<int>(FColors.size())) FSelected = -1;
  const int n = static_cast<int>(FColors.size());
  const int rows = (n + FColumns - 1) / FColumns;
  // The last cell has no gap after it, and 4 is the two-pixel frame on both sides: 16 colours in 8
  // columns make 8 * 26 - 5 + 4 = 207 by 2 * 26 - 5 + 4 = 51. With no colours the height would be
  // -1, hence the max.
  SetBounds(Left(), Top(), FColumns * (kCell + kGap) - kGap + 4, std::max(0, rows * (kCell + kGap) - kGap + 4));
  Invalidate();
}

void TColorGrid::SetColorAt(int i, TColor c) {
  if (i < 0 || i >= static_cast<int>(FColors.size())) return;
  FColors[static_cast<std::size_t>(i)] = c;
  Invalidate();
}

void TColorGrid::SetSelected(int i) {
  // An index out of range is ignored rather than clamped, and selecting the same swatch again
  // doesn't run OnChange; -1 clears the selection.
  if (i < -1 || i >= static_cast<int>(FColors.size()) || i == FSelected) return;
  FSelected = i;
  Invalidate();
  OnChange(this);
}

// Two pixels all round for the selection frame, then the cells.
gfx::Rect TColorGrid::CellRect(int i) const {
  const int col = i % FColumns, row = i / FColumns;
  return gfx::Rect::fromXYWH(2 + col * (kCell + kGap), 2 + row * (kCell + kGap), kCell, kCell);
}

int TColorGrid::IndexAt(int x, int y) const {
  for (int i = 0; i < static_cast<int>(FColors.size()); ++i) {
    const gfx::Rect r = CellRect(i);
    // The frame area counts as part of the swatch. In the first row, x from 0 to 24 hits swatch 0
    // and 26 starts swatch 1, so only pixel 25 lies between them.
    if (x >= r.left - 2 && x < r.right + 2 && y >= r.top - 2 && y < r.bottom + 2) return i;
  }
  return -1;
}

// Each swatch in a sunken edge; the selected one framed in black two pixels out, and the
// dotted focus rectangle inside that frame while the grid has the focus.
void TColorGrid::Paint() {
  gfx::Painter& p = *Canvas()->Painter();
  p.fillRect(gfx::Rect{0, 0, Width(), Height()}, ColorToRGB(Color()));
  for (int i = 0; i < static_cast<int>(FColors.size()); ++i) {
    const gfx::Rect r = CellRect(i);
    look::SunkenEdge(p, r);
    p.fillRect(gfx::Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, ColorToRGB(FColors[static_cast<std::size_t>(i)]));
  }
  if (FSelected >= 0) {
    const gfx::Rect r = CellRect(FSelected);
    p.frameRect(gfx::Rect{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2}, ColorToRGB(clBlack));
    if (Focused()) look::FocusRect(p, gfx::Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, ColorToRGB(clBtnFace) ^ 0xFFFFFFu);
  }
}

void TColorGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const int i = IndexAt(X, Y);
  if (i < 0) return;
  // Selecting comes first, so that OnDblClick finds the new selection in place.
  SetSelected(i);
  if (Shift & ssDouble) OnDblClick(this);
}

void TColorGrid::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  const int n = static_cast<int>(FColors.size());
  if (n == 0 || (Shift & (ssCtrl | ssAlt))) {
    TCustomControl::KeyDown(Key, Shift);
    return;
  }
  // With nothing selected the keys start from swatch 0: Space selects it, and Right goes to swatch
  // 1.
  int at = FSelected < 0 ? 0 : FSelected;
  switch (Key) {
    case VK_LEFT: at = at % FColumns ? at - 1 : at; break;
    case VK_RIGHT: at = (at % FColumns != FColumns - 1 && at + 1 < n) ? at + 1 : at; break;
    case VK_UP: at = at >= FColumns ? at - FColumns : at; break;
    // Moves stop at the edges instead of wrapping: with 16 swatches in 8 columns, Down goes from 3
    // to 11 and then stays there.
    case VK_DOWN: at = at + FColumns < n ? at + FColumns : at; break;
    case VK_HOME: at = 0; break;
    case VK_END: at = n - 1; break;
    case VK_SPACE: break;
    default: TCustomControl::KeyDown(Key, Shift); return;
  }
  SetSelected(at);
  // Marks the key as handled, even when the selection was already at the edge and did not move.
  Key = 0;
}

void TColorGrid::DescribeAccessible(access::Description& d) const {
  TCustomControl::DescribeAccessible(d);
  d.role = access::Role::Table;
  for (int i = 0; i < static_cast<int>(FColors.size()) && i < 15; ++i) {
    // Parts have slots 1 to 15: the grid tells its first 15 swatches as parts and the
    // selected one in its value text, which is what a reader speaks.
    access::Description cell;
    cell.subject = this;
    cell.part = i + 1;
    cell.role = access::Role::TableCell;
    cell.name = HexOf(FColors[static_cast<std::size_t>(i)]);
    cell.states.Set(access::State::Selectable);
    cell.states.Set(access::State::Selected, i == FSelected);
    d.parts.push_back(std::move(cell));
  }
  // Given for the whole grid, so a selected swatch beyond the first 15 is still told.
  d.description = FSelected >= 0 ? "selected " + HexOf(SelectedColor()) : "none selected";
}

void TColorSwatch::SetSwatch(TColor c) {
  if (c == FSwatch) return;
  FSwatch = c;
  Invalidate();
}

void TColorSwatch::Paint() {
  gfx::Painter& p = *Canvas()->Painter();
  const gfx::Rect r{0, 0, Width(), Height()};
  look::SunkenEdge(p, r);
  // The fill stays two pixels in, so that it doesn't paint over the sunken edge.
  p.fillRect(gfx::Rect{2, 2, Width() - 2, Height() - 2}, ColorToRGB(FSwatch));
}

void TColorSwatch::DescribeAccessible(access::Description& d) const {
  TGraphicControl::DescribeAccessible(d);
  d.role = access::Role::Image;
  d.name = "Sample";
  d.description = HexOf(FSwatch);
}

}  // namespace vcl
