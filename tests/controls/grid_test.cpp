// Grids: cells and their lines, the current cell by keys and mouse, sizing by drag, scrolling
// so the current cell shows, the stored sizes, and grids of 2^31 cells at the cost of those shown.
#include <gtest/gtest.h>

#include "headless.h"
#include "pixels.h"
#include "vcl/forms.h"
#include "vcl/grids.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using namespace controls_test;

namespace {

// Fixture for the grid tests. The session is declared before the form, so it is built first and
// destroyed after it. The tests call Build themselves because the scale has to be chosen per test.
struct Grid : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TStringGrid* grid = nullptr;
  void Build(int scale = 1) {
    form.SetScale(scale);
    // Events are scaled along with the form, so tests give mouse positions in unscaled units at
    // either scale.
    session.setEventScale(scale);
    form.SetClientSize(340, 140);
    grid = new TStringGrid(&form);
    grid->SetBounds(10, 10, 320, 120);
    grid->SetParent(&form);
    // SetCells takes the column first: (0, 1) lies in the fixed column, (1, 0) in the fixed row.
    grid->SetCells(0, 1, "Row 1");
    grid->SetCells(1, 0, "Name");
    grid->SetCells(1, 1, "Alpha");
    form.Show();
    session.pump();
  }
};

}  // namespace

TEST_F(Grid, CellsLinesAndTheCurrentCell) {
  Build();
  testing_support::SavePng(&form, "stringgrid");
  EXPECT_EQ(grid->CellRect(0, 0), (TRect{0, 0, 64, 24}));
  // Cells are 64 x 24 with a line one pixel wide between them, so column 1 runs from 64 + 1 = 65
  // to 129 and row 1 from 25 to 49. The lines belong to no cell's rectangle.
  EXPECT_EQ(grid->CellRect(1, 1), (TRect{65, 25, 129, 49}));
  // The grid stands at (10, 10) and its sunken border takes two pixels.
  const int ox = 12, oy = 12;  // the client area in the form
  ExpectPixels(&form, ox, oy,
               {{0, 0, kWhite, "a fixed cell's raised edge"}, {63, 23, kShadow, "its shadow"},
                {64, 10, kBlack, "the line after a fixed column"}, {129, 30, kFace, "the line after a cell"},
                {100, 40, kWhite, "a cell"}, {-2, -2, kShadow, "the sunken border"}},
               "grid");
  EXPECT_GT(CountDark(&form, gfx::Rect{ox + 2, oy + 26, ox + 60, oy + 48}), 10) << "a fixed cell's text";
  ASSERT_TRUE(grid->Focused());
  EXPECT_EQ(Hex(testing_support::Pixel(&form, ox + 65, oy + 25)), Hex(0x000000)) << "the focus rectangle";
  // The steps run on from one another. With five columns and rows, index 0 being fixed, movement
  // stops at 1 and 4: Right at column 4 stays, and Home goes to 1.
  struct Step {
    std::uint16_t key;
    TShiftState shift;
    int col, row;
  } steps[] = {{VK_RIGHT, 0, 2, 1}, {VK_DOWN, 0, 2, 2}, {VK_END, 0, 4, 2}, {VK_RIGHT, 0, 4, 2}, {VK_HOME, 0, 1, 2},
               {VK_LEFT, 0, 1, 2}, {VK_END, ssCtrl, 4, 4}, {VK_HOME, ssCtrl, 1, 1}, {VK_UP, 0, 1, 1}};
  for (const Step& s : steps) {
    session.key(&form, s.key, s.shift);
    EXPECT_EQ(grid->Col(), s.col) << s.key;
    EXPECT_EQ(grid->Row(), s.row) << s.key;
  }
  bool refuse = false;
  // The handler captures refuse by reference, so setting it later changes the answer.
  grid->OnSelectCell = [&](TObject*, int, int, bool& allow) { allow = !refuse; };
  // Column 3 starts at 3 * 65 = 195 and row 2 at 2 * 25 = 50, so (200, 60) is in cell (3, 2).
  session.click(&form, ox + 200, oy + 60);
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(grid->Row(), 2);
  refuse = true;
  session.click(&form, ox + 100, oy + 30);
  EXPECT_EQ(grid->Col(), 3) << "OnSelectCell refused";
  session.click(&form, ox + 30, oy + 30);  // a fixed cell is never current
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(testing_support::DamageCheck(&form, "stringgrid"), "");
}

TEST_F(Grid, ScrollsToTheCurrentCellAndSizesColumnsByDrag) {
  Build(2);
  grid->SetColCount(50);
  grid->SetRowCount(1000);
  session.key(&form, VK_END, ssCtrl);
  EXPECT_EQ(grid->Col(), 49);
  EXPECT_EQ(grid->Row(), 999);
  const TRect last = grid->CellRect(49, 999);
  // An all-zero rectangle would pass both bounds checks below, so it is ruled out first.
  EXPECT_FALSE(last == TRect{});
  EXPECT_LE(last.Right, grid->ClientWidth());
  EXPECT_LE(last.Bottom, grid->ClientHeight());
  session.key(&form, VK_HOME, ssCtrl);
  EXPECT_EQ(grid->TopRow(), 1);
  EXPECT_EQ(grid->LeftCol(), 1);
  grid->SetOptions(grid->Options() | (1u << goColSizing));
  // The line after column 1 in the fixed row, dragged 30 pixels right.
  session.press(&form, 12 + 128, 12 + 10);
  session.move(&form, 12 + 158, 12 + 10);
  session.release(&form, 12 + 158, 12 + 10);
  // The press at 128 is on the last pixel of column 1, beside its line, which needs LeftCol back
  // at 1. The width becomes 64 + 30 = 94.
  EXPECT_EQ(grid->ColWidths(1), 94);
  session.pump();
  testing_support::SavePng(&form, "stringgrid-scale2");
  // Pixel positions are in device pixels, hence the factor 2; the + 1 picks the second device row
  // of the same unscaled pixel.
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * (12 + 64), 2 * (12 + 10) + 1)), Hex(kBlack));
  EXPECT_EQ(testing_support::DamageCheck(&form, "stringgrid-scale2"), "");
}

TEST_F(Grid, HugeGridsCostWhatTheyShowAndSizesRoundTrip) {
  Build();
  grid->SetColCount(2147483647);
  grid->SetRowCount(2147483647);
  grid->SetCells(2147483646, 2147483646, "corner");
  session.key(&form, VK_END, ssCtrl);
  EXPECT_EQ(grid->Row(), 2147483646);
  // The sum before the subtraction is 2147483647, which still fits an int.
  EXPECT_EQ(grid->TopRow() + grid->VisibleRowCount() - 1, 2147483646);
  session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&form, "stringgrid-huge"), "");
  // Sizes are stored for grids of at most 65536 rows or columns; the others keep theirs unstored.
  RegisterVclClasses();
  // a is the source, b is read from its text and c from its binary form; both must write the same
  // text as a.
  TForm a(nullptr), b(nullptr), c(nullptr);
  auto* g = new TStringGrid(&a);
  g->SetName("G");
  g->SetParent(&a);
  g->SetColCount(3);
  g->SetColWidths(1, 100);
  g->SetFixedRows(0);
  const std::string text = WriteComponentText(&a);
  EXPECT_NE(text.find("    ColCount = 3\n"), std::string::npos) << text;
  // The whole list is written, default widths included, though one column differs.
  EXPECT_NE(text.find("    ColWidths = (\n      64\n      100\n      64)\n"), std::string::npos) << text;
  ReadComponentFromBytes(&b, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(WriteComponentText(&b), text);
  ReadComponentFromBytes(&c, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&c), text);
  // A description that gives sizes for columns the grid does not have is refused.
  TForm d(nullptr);
  // Three widths for two columns.
  const std::string bad = "object F: TForm\n  object G: TStringGrid\n    ColCount = 2\n    ColWidths = (\n      1\n"
                          "      2\n      3)\n  end\nend\n";
  EXPECT_THROW(ReadComponentFromBytes(&d, std::span(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size())),
               std::exception);
}
