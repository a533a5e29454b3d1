// Grids: scroll bars by mouse, keys and wheel (thumb tracking or not), the in-place editor
// (opening, committing, Escape, following the cell), and the value list editor.
#include <gtest/gtest.h>

#include "headless.h"
#include "pixels.h"
#include "vcl/forms.h"
#include "vcl/grids.h"
#include "vcl/streaming/dialect.h"
#include "vcl/streaming/loader.h"
#include "vcl/valedit.h"

using namespace vcl;
using namespace controls_test;

namespace {

constexpr int kOx = 12, kOy = 12;  // the grid's client area in the form

struct GridEdit : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TStringGrid* grid = nullptr;
  std::vector<std::string> log;
  void Build(int cols, int rows, TGridOptions extra = 0, int scale = 1) {
    form.SetScale(scale);
    session.setEventScale(scale);
    form.SetClientSize(340, 160);
    grid = new TStringGrid(&form);
    grid->SetName("Grid");
    grid->SetBounds(10, 10, 320, 124);
    grid->SetParent(&form);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    grid->SetOptions(grid->Options() | extra);
    grid->SetCells(1, 1, "Alpha");
    grid->SetCells(2, 1, "Beta");
    grid->OnSetEditText = [this](TObject*, int c, int r, const std::string& v) {
      log.push_back(std::to_string(c) + "," + std::to_string(r) + "=" + v);
    };
    auto* other = new TEdit(&form);
    other->SetBounds(10, 136, 100, 20);
    other->SetParent(&form);
    form.Show();
    session.pump();
  }
  std::string Check(const std::string& name) { return testing_support::DamageCheck(&form, name); }
};

}  // namespace

// The bars show only while the cells go past the window, in the corner a face; the vertical
// one's arrows, track, the wheel and the keys all keep thumb and rows together.
TEST_F(GridEdit, BarsFollowTheCellsByMouseKeysAndWheel) {
  Build(4, 4);
  EXPECT_FALSE(grid->VertScrollBar()->Visible());
  EXPECT_FALSE(grid->HorzScrollBar()->Visible());
  grid->SetRowCount(100);
  session.pump();
  EXPECT_TRUE(grid->VertScrollBar()->Visible());
  EXPECT_FALSE(grid->HorzScrollBar()->Visible()) << "four columns fit beside the bar";
  grid->SetColCount(30);
  session.pump();
  ASSERT_TRUE(grid->HorzScrollBar()->Visible());
  testing_support::SavePng(&form, "grid-bars");
  EXPECT_EQ(Hex(testing_support::Pixel(&form, kOx + 310, kOy + 110)), Hex(kFace)) << "the corner";
  EXPECT_EQ(Check("grid-bars"), "");
  // The vertical bar's down arrow, then its track below the thumb: a row, then a page.
  const int barX = kOx + 316 - 8;
  session.click(&form, barX, kOy + 120 - 16 - 8);
  EXPECT_EQ(grid->TopRow(), 2);
  EXPECT_EQ(grid->VertScrollBar()->Position(), 1);
  session.click(&form, barX, kOy + 80);
  EXPECT_GT(grid->TopRow(), 3);
  EXPECT_EQ(Check("grid-bars-page"), "");
  session.wheel(&form, kOx + 100, kOy + 50, 3);
  EXPECT_EQ(grid->VertScrollBar()->Position(), grid->TopRow() - 1);
  session.key(&form, VK_END, ssCtrl);
  EXPECT_EQ(grid->Row(), 99);
  EXPECT_EQ(grid->VertScrollBar()->Position(), static_cast<int>(grid->VertScrollBar()->PositionLimit()));
  EXPECT_EQ(grid->HorzScrollBar()->Position(), static_cast<int>(grid->HorzScrollBar()->PositionLimit()));
  EXPECT_EQ(Check("grid-bars-end"), "");
  // A grid made taller than its rows drops the bar and scrolls back.
  grid->SetHeight(3000);
  session.pump();
  EXPECT_FALSE(grid->VertScrollBar()->Visible());
  EXPECT_EQ(grid->TopRow(), 1);
  EXPECT_EQ(Check("grid-bars-tall"), "");
}

// A dragged thumb moves the rows as it goes with goThumbTracking, else when it is let go;
// ScrollBars keeps a bar away however many rows there are.
TEST_F(GridEdit, ThumbTrackingAndScrollBarsOption) {
  Build(4, 1000);
  for (bool tracking : {false, true}) {
    SCOPED_TRACE(tracking ? "tracking" : "on release");
    if (tracking) grid->SetOptions(grid->Options() | (1u << goThumbTracking));
    grid->SetTopRow(1);
    session.pump();
    const int barX = kOx + 316 - 8;
    const TScrollBar::Parts parts = grid->VertScrollBar()->GetParts();
    const int thumbY = kOy + parts.thumb.top + 2;
    session.press(&form, barX, thumbY);
    session.move(&form, barX, thumbY + 40);
    EXPECT_EQ(grid->TopRow() > 1, tracking);
    EXPECT_EQ(Check("grid-thumb"), "");
    session.release(&form, barX, thumbY + 40);
    EXPECT_GT(grid->TopRow(), 100);
    EXPECT_EQ(grid->VertScrollBar()->Position(), grid->TopRow() - 1);
    EXPECT_EQ(Check("grid-thumb-released"), "");
  }
  grid->SetScrollBars(ssHorizontal);
  EXPECT_FALSE(grid->VertScrollBar()->Visible());
  EXPECT_EQ(Check("grid-no-bars"), "");
}

// Typing, F2 and Enter open the editor; Escape puts the text back; Enter and the keys that
// leave the cell keep it; a click on another cell or another control keeps it too.
TEST_F(GridEdit, EditorOpensCommitsAndRestores) {
  Build(5, 5, 1u << goEditing);
  session.text(&form, U'x');
  ASSERT_TRUE(grid->EditorMode());
  TInplaceEdit* ed = grid->InplaceEditor();
  EXPECT_TRUE(ed->Focused());
  EXPECT_EQ(ed->Text(), "x");
  EXPECT_EQ(grid->Cells(1, 1), "x");
  session.text(&form, U'y');
  EXPECT_EQ(grid->Cells(1, 1), "xy");
  testing_support::SavePng(&form, "grid-editor");
  EXPECT_EQ(Check("grid-editor"), "");
  session.key(&form, VK_ESCAPE);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(1, 1), "Alpha") << "Escape puts the text back";
  EXPECT_TRUE(grid->Focused());
  // F2 opens it with the text selected; typing replaces it; Down keeps it and moves.
  session.key(&form, VK_F2);
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(ed->SelLength(), 5);
  session.text(&form, U'Q');
  session.key(&form, VK_DOWN);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(1, 1), "Q");
  EXPECT_EQ(grid->Row(), 2);
  // Enter opens and closes; Right at the end of the text leaves the cell.
  session.key(&form, VK_RETURN);
  ASSERT_TRUE(grid->EditorMode());
  session.text(&form, U'z');
  session.key(&form, VK_RETURN);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(1, 2), "z");
  session.key(&form, VK_F2);
  session.key(&form, VK_END);
  session.key(&form, VK_RIGHT);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_FALSE(grid->EditorMode());
  // A click on another cell, and a click on another control, keep what was typed.
  session.text(&form, U'm');
  const TRect other = grid->CellRect(3, 3);
  session.click(&form, kOx + other.Left + 5, kOy + other.Top + 5);
  EXPECT_EQ(grid->Cells(2, 2), "m");
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Col(), 3);
  session.click(&form, kOx + other.Left + 5, kOy + other.Top + 5);
  EXPECT_TRUE(grid->EditorMode()) << "a second click on the current cell";
  session.text(&form, U'n');
  session.click(&form, 20, 146);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(3, 3), "n");
  EXPECT_EQ(log.back(), "3,3=n");
  EXPECT_EQ(Check("grid-editor-closed"), "");
  // Without goEditing nothing opens.
  grid->SetFocus();
  grid->SetOptions(grid->Options() & ~(1u << goEditing));
  session.text(&form, U'k');
  session.key(&form, VK_F2);
  EXPECT_FALSE(grid->EditorMode());
}

// The editor moves with its cell: scrolled with the grid, sized with its column, hidden while
// the cell is out of view; with goAlwaysShowEditor and goTabs it goes from cell to cell.
TEST_F(GridEdit, EditorFollowsScrollingSizingAndTabs) {
  Build(20, 50, (1u << goEditing) | (1u << goColSizing) | (1u << goAlwaysShowEditor) | (1u << goTabs), 2);
  grid->SetFocus();
  session.pump();
  testing_support::SavePng(&form, "grid-editor-scale2");
  ASSERT_TRUE(grid->EditorMode());
  TInplaceEdit* ed = grid->InplaceEditor();
  EXPECT_EQ(ed->Text(), "Alpha");
  EXPECT_EQ((TRect{ed->Left(), ed->Top(), ed->Left() + ed->Width(), ed->Top() + ed->Height()}), grid->CellRect(1, 1));
  // The line after column 1 in the fixed row, dragged 20 pixels right.
  session.press(&form, kOx + 128, kOy + 10);
  session.move(&form, kOx + 148, kOy + 10);
  session.release(&form, kOx + 148, kOy + 10);
  EXPECT_EQ(grid->ColWidths(1), 84);
  EXPECT_EQ(ed->Width(), 84);
  session.key(&form, VK_TAB);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_TRUE(grid->EditorMode());
  EXPECT_EQ(ed->Text(), "Beta");
  EXPECT_EQ(ed->Left(), grid->CellRect(2, 1).Left);
  session.wheel(&form, kOx + 100, kOy + 60, 3);
  EXPECT_FALSE(ed->Visible()) << "its row scrolled out of view";
  EXPECT_TRUE(grid->EditorMode());
  EXPECT_EQ(Check("grid-editor-scrolled"), "");
  session.wheel(&form, kOx + 100, kOy + 60, -3);
  EXPECT_TRUE(ed->Visible());
  EXPECT_EQ(ed->Top(), grid->CellRect(2, 1).Top);
  session.key(&form, VK_ESCAPE);
  EXPECT_TRUE(grid->EditorMode()) << "the editor stays open with goAlwaysShowEditor";
  EXPECT_EQ(Check("grid-editor-tabs"), "");
}

// The value list editor loads as the classic toolkit writes it and writes it back byte for
// byte; values are edited in place, keys only with keyEdit; keyAdd and keyDelete add and remove lines.
TEST_F(GridEdit, ValueListEditorStoresAndEditsValues) {
  RegisterVclClasses();
  const std::string text =
      "object F: TForm\n  Left = 0\n  Top = 0\n  Width = 348\n  Height = 187\n  Caption = 'F'\n"
      "  Font.Color = clWindowText\n  Font.Height = -11\n  Font.Name = 'MS Sans Serif'\n  Font.Style = []\n"
      "  PixelsPerInch = 96\n  TextHeight = 13\n"
      "  object V: TValueListEditor\n    Left = 10\n    Top = 10\n    Width = 275\n    Height = 120\n"
      "    KeyOptions = [keyAdd, keyDelete]\n"
      "    Strings.Strings = (\n      'Roll=off'\n      'Colour=blue')\n    TabOrder = 0\n"
      "    TitleCaptions.Strings = (\n      'Role name'\n      'Assigned')\n    ColWidths = (\n      150\n      119)\n"
      "  end\nend\n";
  TForm f(nullptr);
  ReadComponentFromBytes(&f, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  auto* v = dynamic_cast<TValueListEditor*>(f.FindComponent("V"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(WriteComponentText(&f), text);
  TForm g(nullptr);
  ReadComponentFromBytes(&g, WriteComponentBinary(&f));
  EXPECT_EQ(WriteComponentText(&g), text);
  EXPECT_EQ(v->RowCount(), 3);
  EXPECT_EQ(v->ColWidths(1), 119) << "the value column fills the rest";
  EXPECT_EQ(v->Col(), 1);
  f.Show();
  session.pump();
  ASSERT_TRUE(v->EditorMode()) << "goAlwaysShowEditor is the default";
  EXPECT_EQ(v->InplaceEditor()->Text(), "off");
  testing_support::SavePng(&f, "valuelisteditor");
  ExpectPixels(&f, 12, 12, {{0, 19, kWhite, "the key cell's raised edge"}, {140, 25, kFace, "its face"},
                            {149, 36, kShadow, "its shadow"}}, "key column");
  session.text(&f, U'o');
  session.text(&f, U'n');
  session.key(&f, VK_DOWN);
  EXPECT_EQ(v->Strings()->Get(0), "Roll=on");
  EXPECT_EQ(v->Values("Colour"), "blue");
  session.key(&f, VK_LEFT, 0);
  session.key(&f, VK_HOME);
  session.key(&f, VK_LEFT);
  EXPECT_EQ(v->Col(), 1) << "the fixed key column is never current";
  session.key(&f, VK_INSERT);
  EXPECT_EQ(v->Strings()->Count(), 3);
  EXPECT_EQ(v->Row(), 3);
  session.key(&f, VK_DELETE, ssCtrl);
  EXPECT_EQ(v->Strings()->Count(), 2);
  f.SetWidth(f.Width() + 60);
  v->SetWidth(335);
  session.pump();
  EXPECT_EQ(v->ColWidths(1), 179);
  EXPECT_EQ(testing_support::DamageCheck(&f, "valuelisteditor"), "");
}

// ScrollBars reads and writes as written, in text and binary.
TEST(GridStore, ScrollBarsRoundTrip) {
  RegisterVclClasses();
  for (const char* bars : {"ssNone", "ssHorizontal", "ssVertical"}) {
    SCOPED_TRACE(bars);
    TForm a(nullptr), b(nullptr), c(nullptr);
    auto* g = new TStringGrid(&a);
    g->SetName("G");
    g->SetParent(&a);
    const std::string head = WriteComponentText(&a);
    const std::string text = head.substr(0, head.find("  object G")) + "  object G: TStringGrid\n    Left = 0\n"
                             "    Top = 0\n    Width = 320\n    Height = 120\n    ScrollBars = " + bars +
                             "\n    TabOrder = 0\n  end\nend\n";
    ReadComponentFromBytes(&b, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    EXPECT_EQ(WriteComponentText(&b), text);
    ReadComponentFromBytes(&c, WriteComponentBinary(&b));
    EXPECT_EQ(WriteComponentText(&c), text);
  }
}

// The sibling toolkit's own grid and tree entries, and its own grid options, go from its
// files; what the classic toolkit knows stays.
TEST(GridStore, SiblingGridAndTreeEntriesAreDropped) {
  auto tree = vcl::dfm::readText(
      "object F: TF\n  object G: TStringGrid\n    AutoFillColumns = True\n    ColCount = 3\n"
      "    Options = [goEditing, goSmoothScroll, goTabs, goCellHints]\n    TitleStyle = tsNative\n  end\n"
      "  object T: TTreeView\n    DefaultItemHeight = 18\n    Indent = 9\n  end\n"
      "  object L: TListBox\n    Flat = True\n  end\nend\n");
  std::map<std::string, int> counts;
  vcl::dfm::DropSiblingDialect(tree, &counts);
  EXPECT_EQ(vcl::dfm::writeText(tree),
            "object F: TF\n  object G: TStringGrid\n    ColCount = 3\n    Options = [goEditing, goTabs]\n  end\n"
            "  object T: TTreeView\n    Indent = 9\n  end\n  object L: TListBox\n    Flat = True\n  end\nend\n");
  EXPECT_EQ(counts["goSmoothScroll"], 1);
}

// The value list editor at scale 2: titles and keys raised, the value being edited over its cell.
TEST_F(GridEdit, ValueListEditorAtScaleTwo) {
  form.SetScale(2);
  session.setEventScale(2);
  form.SetClientSize(240, 100);
  auto* v = new TValueListEditor(&form);
  v->SetBounds(10, 10, 220, 80);
  v->SetParent(&form);
  v->Strings()->Add("Name=Ada");
  v->Strings()->Add("Born=1815");
  form.Show();
  session.pump();
  ASSERT_TRUE(v->EditorMode());
  testing_support::SavePng(&form, "valuelisteditor-scale2");
  const TRect key = v->CellRect(0, 2);
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * (12 + key.Left), 2 * (12 + key.Top))), Hex(kWhite));
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * (12 + key.Right) - 1, 2 * (12 + key.Bottom) - 1)), Hex(kShadow));
  EXPECT_EQ(v->ColWidths(1), 216 - 150 - 2);
  EXPECT_EQ(testing_support::DamageCheck(&form, "valuelisteditor-scale2"), "");
}
