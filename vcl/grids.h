#pragma once
// The grids unit: one file a class under vcl/grids/.
//   TCustomGrid  rows and columns of cells, fixed ones at the top and left, scrolled and selected
//   TDrawGrid    a grid whose cells the program draws (OnDrawCell)
//   TStringGrid  a grid of strings
//   TInplaceEdit the edit a grid types a cell's text into (inplaceedit.cpp)
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vcl/controls.h"
#include "vcl/stdctrls.h"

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
using TGetEditEvent = TEvent<TObject*, int, int, std::string&>;
using TSetEditEvent = TEvent<TObject*, int, int, const std::string&>;

class TCustomGrid;

// The edit over the current cell while the grid is in editor mode: a borderless TEdit that
// hands the keys that leave the cell (Enter, Escape, Up, Down, Page Up, Page Down, Tab with
// goTabs, Left and Right at the ends of its text) back to its grid.
class TInplaceEdit : public TEdit {
  VCL_CLASS(TInplaceEdit)
 public:
  explicit TInplaceEdit(TCustomGrid* grid);
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void FocusChanged() override;

 private:
  TCustomGrid* FGrid;
};

// Any number of rows and columns (up to what an int counts) at the cost of the cells shown:
// sizes other than the default are kept only for the rows and columns that have them.
// Arrows, Home, End, Page Up and Page Down move the current cell (Ctrl+Home and Ctrl+End to
// the first and last one), a click selects one; the current cell stays in view; with
// goColSizing and goRowSizing the lines between fixed cells are dragged to size them.
// Scroll bars (as ScrollBars allows) show while the cells do not fit; their thumbs count
// rows and columns; with goThumbTracking the cells follow a dragged thumb, else they move
// when it is let go. With goEditing, F2, Enter or a typed character opens an edit over the
// current cell (with goAlwaysShowEditor it is open whenever the grid has the focus);
// Escape puts the text back, Enter closes it, leaving the cell or a click elsewhere keeps it.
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
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle v);
  // The bars, children of the grid it owns; hidden while not needed.
  TScrollBar* HorzScrollBar() const { return FHBar; }
  TScrollBar* VertScrollBar() const { return FVBar; }
  // Editing the current cell in place (needs goEditing).
  bool EditorMode() const { return FEditorMode; }
  void SetEditorMode(bool v);
  TInplaceEdit* InplaceEditor() const { return FEditor; }

  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TNotifyEvent OnTopLeftChanged;
  TGetEditEvent OnGetEditText;
  TSetEditEvent OnSetEditText;

  gfx::Rect ClientArea() const override;
  void PaintNonClient(gfx::Painter& p) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool MouseWheel(TShiftState Shift, int Notches, TPoint At, bool Horizontal) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override;
  void Loaded() override;
  void CheckCaches(std::vector<std::string>& out) const override;
  void DescribeAccessible(access::Description& d) const override;
  ~TCustomGrid() override;

 protected:
  // The text the editor starts with (OnGetEditText may change it), and where a typed one goes.
  virtual std::string GetEditText(int ACol, int ARow);
  virtual void SetEditText(int ACol, int ARow, const std::string& Value);
  // The grid or its editor has the focus.
  bool GridFocused() const;
  // What a subclass allows beyond goEditing and OnSelectCell: editing a cell, making it current.
  virtual bool CanEditCell(int /*ACol*/, int /*ARow*/) const { return true; }
  virtual bool CanSelectCell(int /*ACol*/, int /*ARow*/) const { return true; }
  // The sizes changed (a column sized, the window resized); the default does nothing.
  virtual void SizesChanged() {}
  // Draws one cell inside rect (its lines already drawn); the default fills it.
  virtual void DrawCell(TCanvas& c, int ACol, int ARow, const TRect& rect, TGridDrawState state);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool v) { FDefaultDrawing = v; Invalidate(); }
  void Paint() override;
  void Resize() override;

 private:
  friend class TInplaceEdit;
  // What the bars show for the grid's state, worked out afresh; UpdateBars makes them so and
  // CheckCaches compares them with it.
  struct BarState {
    bool vert = false, horz = false;
    int vpos = 0, vmax = 0, vpage = 0, hpos = 0, hmax = 0, hpage = 0;
    friend bool operator==(const BarState&, const BarState&) = default;
  };
  BarState ComputeBars() const;
  BarState ShownBars() const;
  void UpdateBars();
  void BarScrolled(TObject* Sender, TScrollCode Code, int& Pos);
  int GridWidth() const;   // the client area less the bars that show
  int GridHeight() const;
  // The last first-scrolled column (row) that still fills the window to the end, for a window
  // of avail pixels past the fixed ones.
  int MaxLeftCol(long long avail) const;
  int MaxTopRow(long long avail) const;
  // The editor: shown over the current cell, moved with it, its text handed on as it changes.
  void ShowEditor(const std::string* initial);
  void HideEditor();
  void PlaceEditor();
  void EditorChanged(TObject*);
  bool EditorKey(std::uint16_t& Key, TShiftState Shift);
  bool CanEdit() const;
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
  TScrollStyle FScrollBars = ssBoth;
  bool FDefaultDrawing = true;
  TScrollBar* FHBar = nullptr;
  TScrollBar* FVBar = nullptr;
  TInplaceEdit* FEditor = nullptr;
  bool FEditorMode = false, FUpdatingBars = false, FEditorSyncing = false;
  bool FThumbHeld = false;  // a thumb dragged without goThumbTracking: the bar is ahead of the cells
  bool FClickArmed = false;  // a click on the current cell now opens the editor
  std::string FEditorOriginal;  // the cell's text when the editor opened, for Escape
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
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  void DrawCell(TCanvas& c, int ACol, int ARow, const TRect& rect, TGridDrawState state) override;

 private:
  std::map<std::pair<int, int>, std::string> FCells;
};

}  // namespace vcl
