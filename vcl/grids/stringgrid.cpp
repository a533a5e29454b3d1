// TStringGrid: a grid of strings, kept only for the cells that have one.
#include "vcl/grids.h"

namespace vcl {

const std::string& TStringGrid::Cells(int ACol, int ARow) const {
  auto it = FCells.find({ACol, ARow});
  return it == FCells.end() ? TLazyString::Empty() : it->second;
}

void TStringGrid::SetCells(int ACol, int ARow, const std::string& v) {
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) throw EListError("Grid index out of range");
  if (v.empty())
    FCells.erase({ACol, ARow});
  else
    FCells[{ACol, ARow}] = v;
  Invalidate();
}

std::string TStringGrid::GetEditText(int ACol, int ARow) {
  std::string s = Cells(ACol, ARow);
  OnGetEditText(this, ACol, ARow, s);
  return s;
}

void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  SetCells(ACol, ARow, Value);
  TDrawGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::DrawCell(TCanvas& c, int ACol, int ARow, const TRect& rect, TGridDrawState state) {
  if (DefaultDrawing()) {
    const std::string& s = Cells(ACol, ARow);
    if (!s.empty()) {
      // As the grid filled it: the highlight, unless this is the focused cell drawn with a focus rectangle.
      const bool highlighted = (state & gdSelected) && (((Options() >> goRowSelect) & 1) ||
                                                        ((Options() >> goDrawFocusSelected) & 1) || !(state & gdFocused));
      c.Brush()->SetStyle(bsClear);
      c.Font()->SetColor(highlighted && !(state & gdFixed) ? clHighlightText : clWindowText);
      c.TextRect(rect, rect.Left + 2, rect.Top + 2, s);
    }
  }
  TDrawGrid::DrawCell(c, ACol, ARow, rect, state);
}

}  // namespace vcl
