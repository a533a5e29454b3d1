// TCustomGrid: cells in rows and columns, fixed ones at the top and the left, scrolled so the
// current cell shows. Every walk over rows or columns stops at the window's edge.
#include <algorithm>

#include "vcl/grids.h"
#include "vcl/look.h"

namespace vcl {

namespace {
// Lays the grid out from three things: the size of each row and column, the first scrolled one in
// each direction, and the current cell. A change to sizes or positions works out the bars first,
// because the room for cells depends on them, then the scroll position, then the editor, and
// repaints last. Keys and clicks end in MoveTo, which asks for leave, stores the cell and scrolls
// it into view. Drawing, hit testing and cell rectangles add up the same steps, a size plus a line
// width, over the fixed cells and then from the first scrolled one.
constexpr int kMaxWalk = 16384;  // rows or columns looked at in one walk: more never fit a window
constexpr int kSizeGrip = 2;     // how near a line a press starts sizing
// An option's enumerator is its bit number, not a mask: goColSizing is 7, so this tests 0x80.
bool Has(TGridOptions o, TGridOption k) { return (o >> k) & 1; }
}  // namespace

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque);
  SetColor(clWindow);
  SetParentColor(false);
  SetBounds(0, 0, 320, 120);
  SetTabStop(true);
  // The loop runs over the addresses of the two fields, so one body fills both and the address
  // tells which bar is vertical. Both start hidden and report to BarScrolled, which gets the
  // sender to tell them apart.
  for (TScrollBar** bar : {&FHBar, &FVBar}) {
    *bar = new TScrollBar(this);
    (*bar)->SetKind(bar == &FVBar ? sbVertical : sbHorizontal);
    (*bar)->SetTabStop(false);
    (*bar)->SetVisible(false);
    (*bar)->SetParent(this);
    (*bar)->OnScroll = [this](TObject* s, TScrollCode code, int& pos) { BarScrolled(s, code, pos); };
  }
}

// The bars have the grid as owner and are still alive when this body ends, so their handlers,
// which call back into the grid, are cut first. The editor may never have been made, hence the
// test.
TCustomGrid::~TCustomGrid() {
  FHBar->OnScroll = nullptr;
  FVBar->OnScroll = nullptr;
  if (FEditor) FEditor->OnChange = nullptr;
}

// The single border takes 2 pixels on each side: 320 by 120 leaves 316 by 116. A control smaller
// than its border gets an empty area, not a negative one.
gfx::Rect TCustomGrid::ClientArea() const {
  const int b = FBorderStyle == bsSingle ? 2 : 0;
  return gfx::Rect::fromXYWH(b, b, std::max(Width() - 2 * b, 0), std::max(Height() - 2 * b, 0));
}

void TCustomGrid::PaintNonClient(gfx::Painter& p) {
  if (FBorderStyle == bsSingle) look::SunkenEdge(p, gfx::Rect::fromXYWH(0, 0, Width(), Height()));
}

void TCustomGrid::SetBorderStyle(TBorderStyle v) {
  FBorderStyle = v;
  UpdateBars();
  PlaceEditor();
  Invalidate();
}

void TCustomGrid::ClampPositions() {
  // While loading, the fixed count may reach the column count, so the lower bound is held to the
  // last column; std::clamp needs its bounds in order. One fixed column of one gives 0 for both
  // bounds.
  FCol = std::clamp(FCol, std::min(FFixedCols, FColCount - 1), std::max(FColCount - 1, 0));
  FRow = std::clamp(FRow, std::min(FFixedRows, FRowCount - 1), std::max(FRowCount - 1, 0));
  // The first scrolled column never lies among the fixed ones, even when no column is left to
  // scroll.
  FLeftCol = std::clamp(FLeftCol, FFixedCols, std::max(FColCount - 1, FFixedCols));
  FTopRow = std::clamp(FTopRow, FFixedRows, std::max(FRowCount - 1, FFixedRows));
  if (!Loading()) {
    // The order matters: the bars decide how much room KeepInView has, and the scroll position
    // decides where the editor goes.
    UpdateBars();
    KeepInView();
    PlaceEditor();
  }
  Invalidate();
}

void TCustomGrid::SetColCount(int v) {
  if (v < 1) v = 1;
  // Not checked while loading, because properties come one at a time: a column count of 1 may be
  // read while the fixed count is still its default 1. Loaded settles the two afterwards.
  if (!Loading() && v <= FFixedCols) throw Exception("Fixed column count must be less than column count");
  FColCount = v;
  // Widths of the removed columns are forgotten, so columns added later start at the default
  // width.
  FColWidths.erase(FColWidths.lower_bound(v), FColWidths.end());
  ClampPositions();
}

void TCustomGrid::SetRowCount(int v) {
  if (v < 1) v = 1;
  if (!Loading() && v <= FFixedRows) throw Exception("Fixed row count must be less than row count");
  FRowCount = v;
  FRowHeights.erase(FRowHeights.lower_bound(v), FRowHeights.end());
  ClampPositions();
}

void TCustomGrid::SetFixedCols(int v) {
  // This holds while loading too, so a fixed count of 6 needs the column count raised from its
  // default 5 beforehand.
  if (v < 0 || v >= FColCount) throw Exception("Fixed column count must be less than column count");
  FFixedCols = v;
  ClampPositions();
}

void TCustomGrid::SetFixedRows(int v) {
  if (v < 0 || v >= FRowCount) throw Exception("Fixed row count must be less than row count");
  FFixedRows = v;
  ClampPositions();
}

void TCustomGrid::SetDefaultColWidth(int v) {
  // Only columns without an entry in FColWidths follow the new default; the others keep their own
  // width.
  FDefaultColWidth = std::clamp(v, 0, 32767);
  ClampPositions();
}

void TCustomGrid::SetDefaultRowHeight(int v) {
  FDefaultRowHeight = std::clamp(v, 0, 32767);
  ClampPositions();
}

void TCustomGrid::SetGridLineWidth(int v) {
  FGridLineWidth = std::clamp(v, 0, 255);
  UpdateBars();
  PlaceEditor();
  Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions v) {
  FOptions = v;
  // An open editor may not outlive goEditing.
  if (!Has(v, goEditing) && FEditorMode) HideEditor();
  Invalidate();
}

// Does not check the index: one outside the grid gives the default width, where SetColWidths
// throws.
int TCustomGrid::ColWidths(int i) const {
  auto it = FColWidths.find(i);
  return it == FColWidths.end() ? FDefaultColWidth : it->second;
}

void TCustomGrid::SetColWidths(int i, int w) {
  if (i < 0 || i >= FColCount) throw EListError("Grid index out of range");
  w = std::clamp(w, 0, 32767);
  // The map holds exceptions only, so setting the default width removes the entry. ColWidthsStored
  // relies on this when it takes an empty map to mean there is nothing to store.
  if (w == FDefaultColWidth) FColWidths.erase(i);
  else FColWidths[i] = w;
  // Runs before UpdateBars so that widths set by an override are counted in the bars. An override
  // that calls SetColWidths comes back through here and must stop by itself.
  if (!Loading()) SizesChanged();
  UpdateBars();
  PlaceEditor();
  Invalidate();
}

int TCustomGrid::RowHeights(int i) const {
  auto it = FRowHeights.find(i);
  return it == FRowHeights.end() ? FDefaultRowHeight : it->second;
}

void TCustomGrid::SetRowHeights(int i, int h) {
  if (i < 0 || i >= FRowCount) throw EListError("Grid index out of range");
  h = std::clamp(h, 0, 32767);
  if (h == FDefaultRowHeight) FRowHeights.erase(i);
  else FRowHeights[i] = h;
  UpdateBars();
  PlaceEditor();
  Invalidate();
}

bool TCustomGrid::ColWidthsStored() const { return !FColWidths.empty() && FColCount <= kMaxStoredSizes; }
bool TCustomGrid::RowHeightsStored() const { return !FRowHeights.empty() && FRowCount <= kMaxStoredSizes; }

std::vector<std::int64_t> TCustomGrid::StoredColWidths() const {
  std::vector<std::int64_t> v;
  // The list has no indices, a value's place is its column, so default widths are written too:
  // five columns with column 2 set to 100 give 64, 64, 100, 64, 64.
  for (int i = 0; i < std::min(FColCount, kMaxStoredSizes); ++i) v.push_back(ColWidths(i));
  return v;
}

std::vector<std::int64_t> TCustomGrid::StoredRowHeights() const {
  std::vector<std::int64_t> v;
  for (int i = 0; i < std::min(FRowCount, kMaxStoredSizes); ++i) v.push_back(RowHeights(i));
  return v;
}

// A list of sizes for more columns than the grid has is refused: it names cells that do not exist.
void TCustomGrid::ReadColWidths(const std::vector<std::int64_t>& v) {
  // Checked before the first width is set, so a refused list changes nothing. The column count
  // must be in place by now; a shorter list leaves the remaining columns as they are.
  if (v.size() > static_cast<std::size_t>(FColCount)) throw Exception("more column widths than columns");
  // Values are clamped as 64-bit numbers before the cast, so 5000000000 becomes 32767 and does not
  // wrap.
  for (std::size_t i = 0; i < v.size(); ++i)
    SetColWidths(static_cast<int>(i), static_cast<int>(std::clamp<std::int64_t>(v[i], 0, 32767)));
}

void TCustomGrid::ReadRowHeights(const std::vector<std::int64_t>& v) {
  if (v.size() > static_cast<std::size_t>(FRowCount)) throw Exception("more row heights than rows");
  for (std::size_t i = 0; i < v.size(); ++i)
    SetRowHeights(static_cast<int>(i), static_cast<int>(std::clamp<std::int64_t>(v[i], 0, 32767)));
}

// The width of the fixed columns with their lines, 65 for one default column. The walk stops once
// the sum passes the window, so the result says that they overflow but not by how much.
int TCustomGrid::FixedWidth() const {
  long long w = 0;
  for (int c = 0; c < FFixedCols && c < kMaxWalk && w <= GridWidth(); ++c) w += ColWidths(c) + FGridLineWidth;
  return static_cast<int>(std::min<long long>(w, 1 << 20));
}

int TCustomGrid::FixedHeight() const {
  long long h = 0;
  for (int r = 0; r < FFixedRows && r < kMaxWalk && h <= GridHeight(); ++r) h += RowHeights(r) + FGridLineWidth;
  return static_cast<int>(std::min<long long>(h, 1 << 20));
}

// Counts columns until the room past the fixed ones is used up, the cut-off one included. With 251
// pixels and steps of 65, used runs 65, 130, 195, 260 and the answer is 4. No room gives 0, and
// the walk limit ends a run of zero-width columns without lines.
int TCustomGrid::FitCols(int from, int* usedWidth) const {
  const long long avail = static_cast<long long>(GridWidth()) - FixedWidth();
  long long used = 0;
  int n = 0;
  for (int c = from; c < FColCount && used < avail && n < kMaxWalk; ++c, ++n) used += ColWidths(c) + FGridLineWidth;
  if (usedWidth) *usedWidth = static_cast<int>(std::min<long long>(used, 1 << 20));
  return n;
}

int TCustomGrid::FitRows(int from, int* usedHeight) const {
  const long long avail = static_cast<long long>(GridHeight()) - FixedHeight();
  long long used = 0;
  int n = 0;
  for (int r = from; r < FRowCount && used < avail && n < kMaxWalk; ++r, ++n) used += RowHeights(r) + FGridLineWidth;
  if (usedHeight) *usedHeight = static_cast<int>(std::min<long long>(used, 1 << 20));
  return n;
}

int TCustomGrid::VisibleColCount() const { return FitCols(FLeftCol, nullptr); }
int TCustomGrid::VisibleRowCount() const { return FitRows(FTopRow, nullptr); }

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
  if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) return {};
  // Works out where a cell starts along one axis, for columns and rows alike. A fixed cell is
  // summed from 0, a scrolled one from the end of the fixed ones. With one fixed column and column
  // 2 first, column 3 starts at 65 + 65 = 130.
  auto along = [](int index, int fixed, int first, int fixedExtent, int limit, auto size, int line,
                  long long& from) -> bool {
    long long at = 0;
    if (index < fixed) {
      for (int k = 0; k < index; ++k) at += size(k) + line;
    } else {
      if (index < first) return false;
      at = fixedExtent;
      for (int k = first; k < index; ++k) {
        at += size(k) + line;
        // Ends the walk at the window's edge, so asking for a far column costs no more than the
        // columns shown.
        if (at > limit) return false;
      }
    }
    from = at;
    return at <= limit;
  };
  long long x = 0, y = 0;
  if (!along(ACol, FFixedCols, FLeftCol, FixedWidth(), GridWidth(), [this](int k) { return ColWidths(k); },
             FGridLineWidth, x) ||
      !along(ARow, FFixedRows, FTopRow, FixedHeight(), GridHeight(), [this](int k) { return RowHeights(k); },
             FGridLineWidth, y))
    return {};
  // The rectangle leaves out the line after the cell and is not cut at the window's edge.
  return TRect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + ColWidths(ACol)),
               static_cast<int>(y + RowHeights(ARow))};
}

// The line after a cell counts as part of it: with default sizes X = 64 is still column 0 and 65
// the first scrolled one. Use the results only on true, since ACol may already be set when the row
// is not found.
bool TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
  auto find = [](int p, int fixed, int first, int count, auto size, int line, int& out) {
    if (p < 0) return false;
    long long at = 0;
    for (int k = 0; k < fixed && k < kMaxWalk; ++k) {
      at += size(k) + line;
      if (p < at) return out = k, true;
    }
    for (int k = first, n = 0; k < count && n < kMaxWalk; ++k, ++n) {
      at += size(k) + line;
      if (p < at) return out = k, true;
    }
    return false;
  };
  return find(X, FFixedCols, FLeftCol, FColCount, [this](int k) { return ColWidths(k); }, FGridLineWidth, ACol) &&
         find(Y, FFixedRows, FTopRow, FRowCount, [this](int k) { return RowHeights(k); }, FGridLineWidth, ARow);
}

// Scrolled no further than where the last column (row) reaches the window's edge.
void TCustomGrid::SetLeftCol(int v) {
  // The outer max keeps the bounds in order when MaxLeftCol gives less than the fixed count.
  v = std::clamp(v, FFixedCols, std::max(MaxLeftCol(static_cast<long long>(GridWidth()) - FixedWidth()), FFixedCols));
  // KeepInView calls this on every move of the current cell; without the early return
  // OnTopLeftChanged would fire when nothing scrolled.
  if (v == FLeftCol) return;
  FLeftCol = v;
  UpdateBars();
  PlaceEditor();
  Invalidate();
  OnTopLeftChanged(this);
}

void TCustomGrid::SetTopRow(int v) {
  v = std::clamp(v, FFixedRows, std::max(MaxTopRow(static_cast<long long>(GridHeight()) - FixedHeight()), FFixedRows));
  if (v == FTopRow) return;
  FTopRow = v;
  UpdateBars();
  PlaceEditor();
  Invalidate();
  // Fired last, so a handler finds the new position, bars and editor already in step.
  OnTopLeftChanged(this);
}

// The current cell shows whole: scrolled to when before the first shown, or far enough for it
// to end inside the window.
void TCustomGrid::KeepInView() {
  // Walks back from the current cell while earlier ones still fit whole. With 251 pixels, steps of
  // 65 and column 6 current, columns 5 and 4 fit (195) but 3 does not (260), so the grid must
  // start at 4 or later; a later start already in use stays. A cell larger than the room becomes
  // the first one itself.
  auto first = [](int cur, int fixed, int firstShown, long long avail, auto size, int line) {
    if (cur < fixed) return firstShown;
    if (cur < firstShown) return cur;
    long long used = size(cur) + line;
    int start = cur;
    for (int n = 0; start - 1 >= fixed && n < kMaxWalk && used + size(start - 1) + line <= avail; ++n)
      used += size(--start) + line;
    return std::max(firstShown, start);
  };
  SetLeftCol(first(FCol, FFixedCols, FLeftCol, static_cast<long long>(GridWidth()) - FixedWidth(),
                   [this](int k) { return ColWidths(k); }, FGridLineWidth));
  SetTopRow(first(FRow, FFixedRows, FTopRow, static_cast<long long>(GridHeight()) - FixedHeight(),
                  [this](int k) { return RowHeights(k); }, FGridLineWidth));
}

bool TCustomGrid::SelectCell(int ACol, int ARow) {
  // The subclass is asked first, so OnSelectCell is not raised for a cell the subclass rules out.
  if (!CanSelectCell(ACol, ARow)) return false;
  bool allow = true;
  OnSelectCell(this, ACol, ARow, allow);
  return allow;
}

void TCustomGrid::MoveTo(int ACol, int ARow) {
  // Fixed cells cannot become current, so callers may pass positions off the grid: in the default
  // 5 by 5 grid (0, 9) becomes (1, 4).
  ACol = std::clamp(ACol, std::min(FFixedCols, FColCount - 1), FColCount - 1);
  ARow = std::clamp(ARow, std::min(FFixedRows, FRowCount - 1), FRowCount - 1);
  // Compared after clamping, so a key pressed at the edge raises no OnSelectCell.
  if (ACol == FCol && ARow == FRow) return;
  if (!SelectCell(ACol, ARow)) return;
  FCol = ACol;
  FRow = ARow;
  KeepInView();
  // After a move in a focused grid, the next click on the new cell counts as the second one and
  // may open the editor.
  FClickArmed = GridFocused();
  // The editor goes to the new cell with goAlwaysShowEditor, else it closes.
  if (FEditorMode) {
    if (Has(FOptions, goAlwaysShowEditor)) ShowEditor(nullptr);
    else HideEditor();
  }
  Invalidate();
}

void TCustomGrid::Resize() {
  if (!Loading()) {
    // The first call lets a subclass fit its columns to the new size before the bars are worked
    // out.
    SizesChanged();
    UpdateBars();
    SizesChanged();  // a bar that came or went changed the width again
    KeepInView();
    PlaceEditor();
  }
  TCustomControl::Resize();
}

void TCustomGrid::Loaded() {
  TCustomControl::Loaded();
  // Brings down a fixed count that SetColCount let through while loading, for example 1 of 1
  // column to 0. ClampPositions works from these counts, so it comes after.
  if (FFixedCols >= FColCount) FFixedCols = FColCount - 1;
  if (FFixedRows >= FRowCount) FFixedRows = FRowCount - 1;
  ClampPositions();
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  int c = 0, r = 0;
  if (!MouseToCell(X, Y, c, r)) return;
  // Near the line after a fixed cell: sizing that column or row.
  const TRect cell = CellRect(c, r);
  // The grip covers the cell's last two pixels and the line after it: for a 64 wide column 0 with
  // a 1-pixel line, X from 62 to 64. Tested before fixed cells are dismissed below, because only
  // they offer sizing.
  if (r < FFixedRows && Has(FOptions, goColSizing) && cell.Right - X <= kSizeGrip) {
    FSizingCol = c;
    FSizingFrom = X;
    FSizingStart = ColWidths(c);
    return;
  }
  if (c < FFixedCols && Has(FOptions, goRowSizing) && cell.Bottom - Y <= kSizeGrip) {
    FSizingRow = r;
    FSizingFrom = Y;
    FSizingStart = RowHeights(r);
    return;
  }
  if (c < FFixedCols || r < FFixedRows) return;
  // A second click on the current cell of a focused grid opens the editor.
  if (c == FCol && r == FRow && FClickArmed) {
    if (CanEdit()) ShowEditor(nullptr);
    return;
  }
  MoveTo(c, r);
  // Set only if the clicked cell really is current now, as OnSelectCell may have refused it. A
  // first click on the cell that was already current arms it too, so the next one edits.
  FClickArmed = c == FCol && r == FRow;
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  // The size is worked out from the press, not from the last move: a 64 wide column pressed at 63
  // and dragged to 83 becomes 84. Dragging too far left stops at 0.
  if (FSizingCol >= 0) SetColWidths(FSizingCol, std::max(WrapAdd(FSizingStart, WrapSub(X, FSizingFrom)), 0));
  if (FSizingRow >= 0) SetRowHeights(FSizingRow, std::max(WrapAdd(FSizingStart, WrapSub(Y, FSizingFrom)), 0));
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Only the left button starts a sizing, so only its release ends one; -1 means none is under
  // way.
  if (Button == mbLeft) FSizingCol = FSizingRow = -1;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// One notch is three rows or one column, positive towards the end: top row 10 and 2 notches ask
// for 16. The sum is 64-bit so it cannot overflow, and the setters hold it to the scroll range.
// The current cell stays where it is.
bool TCustomGrid::MouseWheel(TShiftState, int Notches, TPoint, bool Horizontal) {
  if (Horizontal)
    SetLeftCol(static_cast<int>(std::clamp<long long>(static_cast<long long>(FLeftCol) + Notches, 0, INT32_MAX)));
  else
    SetTopRow(static_cast<int>(std::clamp<long long>(static_cast<long long>(FTopRow) + 3LL * Notches, 0, INT32_MAX)));
  return true;
}

void TCustomGrid::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  // Comes first and takes Key by reference, so what it leaves there is what the switch sees; 0
  // matches no case.
  TCustomControl::KeyDown(Key, Shift);
  if (Shift & ssAlt) return;
  const bool ctrl = Shift & ssCtrl;
  // The visible count includes a cut-off row, so a page is one less, but at least one row so that
  // the key still moves in a tiny window.
  const long long page = std::max(VisibleRowCount() - 1, 1);
  // 64-bit, so a step past either end of the int range cannot overflow; MoveTo then brings the
  // target into the grid.
  long long c = FCol, r = FRow;
  switch (Key) {
    case VK_LEFT: --c; break;
    case VK_RIGHT: ++c; break;
    case VK_UP: --r; break;
    case VK_DOWN: ++r; break;
    case VK_PRIOR: r -= page; break;
    case VK_NEXT: r += page; break;
    case VK_HOME: c = FFixedCols; if (ctrl) r = FFixedRows; break;
    case VK_END: c = FColCount - 1; if (ctrl) r = FRowCount - 1; break;
    case VK_TAB:
      // Key is left as it is, so Tab can still serve others when the grid does not take it.
      if (!Has(FOptions, goTabs) || ctrl) return;
      c += (Shift & ssShift) ? -1 : 1;
      break;
    case VK_F2:
    case VK_RETURN:
      if (!CanEdit() || FEditorMode) return;
      ShowEditor(nullptr);
      Key = 0;
      return;
    default: return;
  }
  MoveTo(static_cast<int>(std::clamp<long long>(c, 0, INT32_MAX)), static_cast<int>(std::clamp<long long>(r, 0, INT32_MAX)));
  // The key is used up even when the cell did not move, at an edge or after a refusal.
  Key = 0;
}

void TCustomGrid::DrawCell(TCanvas& c, int ACol, int ARow, const TRect& rect, TGridDrawState state) {
  // Paint has already filled the background, so without a handler the cell just stays plain.
  if (OnDrawCell) {
    OnDrawCell(this, ACol, ARow, rect, state);
    return;
  }
  (void)c;
}

// Fixed cells are raised faces; the others take the window colour, the selected ones the
// highlight. Lines follow each cell on its right and bottom.
void TCustomGrid::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(ClientRect());
  const int cw = GridWidth(), ch = GridHeight(), line = FGridLineWidth;
  const bool focused = GridFocused();
  std::vector<int> cols, rows;
  for (int k = 0; k < FFixedCols && k < kMaxWalk; ++k) cols.push_back(k);
  // Joins the fixed columns and the scrolled ones into one list: one fixed, 5 first and three that
  // fit give 0, 5, 6, 7.
  for (int k = FLeftCol, n = FitCols(FLeftCol, nullptr); n > 0; ++k, --n) cols.push_back(k);
  for (int k = 0; k < FFixedRows && k < kMaxWalk; ++k) rows.push_back(k);
  for (int k = FTopRow, n = FitRows(FTopRow, nullptr); n > 0; ++k, --n) rows.push_back(k);
  const gfx::Color face = ColorToRGB(clBtnFace), hi = ColorToRGB(clBtnHighlight), sh = ColorToRGB(clBtnShadow);
  const gfx::Color fixedLine = ColorToRGB(clWindowFrame), cellLine = ColorToRGB(clBtnFace);
  long long y = 0;
  for (int r : rows) {
    // The fixed rows are listed without regard to the window, so the drawing has to stop here.
    if (y > ch) break;
    long long x = 0;
    const int h = RowHeights(r);
    for (int col : cols) {
      if (x > cw) break;
      const int w = ColWidths(col);
      const bool fixed = col < FFixedCols || r < FFixedRows;
      const TRect rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w), static_cast<int>(y + h)};
      TGridDrawState state = fixed ? gdFixed : 0;
      // With goRowSelect every scrolled cell of the current row is selected, but only the one in
      // the current column can be gdFocused.
      const bool current = !fixed && r == FRow && (col == FCol || Has(FOptions, goRowSelect));
      if (current) state |= gdSelected | (focused && col == FCol ? gdFocused : 0);
      if (fixed) {
        p.fillRect(rect.ToGfx(), face);
        if (w > 1 && h > 1) p.bevelRing(rect.ToGfx(), hi, sh);
      } else if (current && (Has(FOptions, goRowSelect) || Has(FOptions, goDrawFocusSelected) || !focused)) {
        // The focused current cell keeps the window colour unless goRowSelect or
        // goDrawFocusSelected is set; the focus rectangle alone marks it.
        p.fillRect(rect.ToGfx(), ColorToRGB(clHighlight));
      }
      DrawCell(c, col, r, rect, state);
      // Drawn after DrawCell, or the cell's own drawing would cover it.
      if ((state & gdFocused) && !Has(FOptions, goRowSelect))
        look::FocusRect(p, rect.ToGfx(), ColorToRGB(Color()) ^ 0xFFFFFFu);
      if (line > 0) {
        const bool vert = Has(FOptions, fixed ? goFixedVertLine : goVertLine);
        const bool horz = Has(FOptions, fixed ? goFixedHorzLine : goHorzLine);
        const gfx::Color lc = fixed ? fixedLine : cellLine;
        // Both lines run on over the corner where they meet, so it is filled even when only one of
        // the two is on.
        if (vert) p.fillRect(gfx::Rect{rect.Right, rect.Top, rect.Right + line, rect.Bottom + line}, lc);
        if (horz) p.fillRect(gfx::Rect{rect.Left, rect.Bottom, rect.Right + line, rect.Bottom + line}, lc);
      }
      // The line's room is kept even when its option is off, and shows the background.
      x += w + line;
    }
    // CellRect and MouseToCell take the same step; a change here alone would put clicks beside the
    // cells drawn.
    y += h + line;
  }
  // Cells stop at the bars; the corner between two bars is a face.
  if (FVBar->Visible() && FHBar->Visible())
    p.fillRect(gfx::Rect{cw, ch, ClientWidth(), ClientHeight()}, face);
}

}  // namespace vcl
