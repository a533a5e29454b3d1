#pragma once
// The grids unit: one file a class under vcl/grids/.
//   TCustomGrid  rows and columns of cells, fixed ones at the top and left, scrolled and selected
//   TDrawGrid    a grid whose cells the program draws (OnDrawCell)
//   TStringGrid  a grid of strings
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vcl/controls.h"

namespace vcl {

enum TGridOption : std::uint8_t {
  goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected, goRowSizing,
  goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect, goAlwaysShowEditor, goThumbTracking
};
using TGridOptions = std::uint32_t;  // bit k: TGridOption k
constexpr TGridOptions kDefaultGridOptions = (1u << goFixedVertLine) | (1u << goFixedHorzLine) | (1u << goVertLine) |
                                             (1u << goHorzLine) | (1u << goRangeSelect);
enum TGridDrawStateFlag : std::uint8_t { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = std::uint8_t;
using TDrawCellEvent = TEvent<TObject*, int, int, const TRect&, TGridDrawState>;
using TSelectCellEvent = TEvent<TObject*, int, int, bool&>;

// Any number of rows and columns (up to what an int counts) at the cost of the cells shown:
// sizes other than the default are kept only for the rows and columns that have them.
// Arrows, Home, End, Page Up and Page Down move the current cell (Ctrl+Home and Ctrl+End to
// the first and last one), a click selects one; the current cell stays in view; with
// goColSizing and goRowSizing the lines between fixed cells are dragged to size them.
class TCustomGrid : public TCustomControl {
  VCL_CLASS(TCustomGrid)
 public:
  explicit TCustomGrid(TComponent* AOwner);
  int ColCount() const { return FColCount; }
  void SetColCount(int v);
  int RowCount() const { return FRowCount; }
  void SetRowCount(int v);
  int FixedCols() const { return FFixedCols; }
  void SetFixedCols(int v);
  int FixedRows() const { return FFixedRows; }
  void SetFixedRows(int v);
  int DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int v);
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int v);
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int v);
  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions v);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v);
  int ColWidths(int i) const;
  void SetColWidths(int i, int w);
  int RowHeights(int i) const;
  void SetRowHeights(int i, int h);
  // The stored forms of the sizes: every column's (row's), when one differs from the default
  // and there are at most kMaxStoredSizes of them.
  static constexpr int kMaxStoredSizes = 1 << 16;
  std::vector<std::int64_t> StoredColWidths() const;
  void ReadColWidths(const std::vector<std::int64_t>& v);
  std::vector<std::int64_t> StoredRowHeights() const;
  void ReadRowHeights(const std::vector<std::int64_t>& v);
  bool ColWidthsStored() const;
  bool RowHeightsStored() const;

  int Col() const { return FCol; }
  void SetCol(int v) { MoveTo(v, FRow); }
  int Row() const { return FRow; }
  void SetRow(int v) { MoveTo(FCol, v); }
  int LeftCol() const { return FLeftCol; }
  void SetLeftCol(int v);
  int TopRow() const { return FTopRow; }
  void SetTopRow(int v);
  // A cell's rectangle in client coordinates (empty when it is not in view), and the cell at a point.
  TRect CellRect(int ACol, int ARow) const;
  bool MouseToCell(int X, int Y, int& ACol, int& ARow) const;
  int VisibleColCount() const;
  int VisibleRowCount() const;

  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TNotifyEvent OnTopLeftChanged;

  gfx::Rect ClientArea() const override;
  void PaintNonClient(gfx::Painter& p) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool MouseWheel(TShiftState Shift, int Notches, TPoint At, bool Horizontal) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override { Invalidate(); }
  void Loaded() override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  // Draws one cell inside rect (its lines already drawn); the default fills it.
  virtual void DrawCell(TCanvas& c, int ACol, int ARow, const TRect& rect, TGridDrawState state);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool v) { FDefaultDrawing = v; Invalidate(); }
  void Paint() override;
  void Resize() override;

 private:
  bool SelectCell(int ACol, int ARow);
  void MoveTo(int ACol, int ARow);  // the current cell, by the user or by code
  void KeepInView();
  void ClampPositions();
  // The columns (rows) that fit from a first scrolled one: how many, counting the one cut off.
  int FitCols(int from, int* usedWidth) const;
  int FitRows(int from, int* usedHeight) const;
  int FixedWidth() const;
  int FixedHeight() const;
  std::map<int, int> FColWidths, FRowHeights;
  int FColCount = 5, FRowCount = 5, FFixedCols = 1, FFixedRows = 1;
  int FDefaultColWidth = 64, FDefaultRowHeight = 24, FGridLineWidth = 1;
  int FCol = 1, FRow = 1, FLeftCol = 1, FTopRow = 1;
  int FSizingCol = -1, FSizingRow = -1, FSizingFrom = 0, FSizingStart = 0;
  TGridOptions FOptions = kDefaultGridOptions;
  TBorderStyle FBorderStyle = bsSingle;
  bool FDefaultDrawing = true;
};

class TDrawGrid : public TCustomGrid {
  VCL_CLASS(TDrawGrid)
 public:
  explicit TDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}
  using TCustomGrid::DefaultDrawing;
  using TCustomGrid::SetDefaultDrawing;
};

// Cells hold strings; only the cells given one take memory.
class TStringGrid : public TDrawGrid {
  VCL_CLASS(TStringGrid)
 public:
  explicit TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}
  const std::string& Cells(int ACol, int ARow) const;
  void SetCells(int ACol, int ARow, const std::string& v);

 protected:
  void DrawCell(TCanvas& c, int ACol, int ARow, const TRect& rect, TGridDrawState state) override;

 private:
  std::map<std::pair<int, int>, std::string> FCells;
};

}  // namespace vcl
