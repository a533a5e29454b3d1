// Tree views: scroll bars as the rows need them, horizontal scrolling of wide rows, node
// images; and a short soak over a tree and a grid with the oracles after every step.
#include <gtest/gtest.h>

#include <random>

#include "headless.h"
#include "pixels.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/grids.h"
#include "vcl/imglist.h"

using namespace vcl;
using namespace controls_test;

namespace {

struct TreeScroll : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TTreeView* tree = nullptr;
  void Build(int roots, int scale = 1) {
    form.SetScale(scale);
    session.setEventScale(scale);
    form.SetClientSize(200, 150);
    tree = new TTreeView(&form);
    tree->SetName("Tree");
    tree->SetBounds(10, 10, 180, 130);
    tree->SetParent(&form);
    TTreeNode* last = nullptr;
    for (int i = 0; i < roots; ++i) {
      last = tree->Items()->Add(nullptr, "Node " + std::to_string(i));
      tree->Items()->AddChild(last, "Child of " + std::to_string(i));
    }
    form.Show();
    session.pump();
  }
  // A 16 x 16 image list: image 0 red, image 1 blue, image 2 green.
  TImageList* Images() {
    auto* il = new TImageList(&form);
    il->SetName("Imgs" + std::to_string(form.ComponentCount()));
    for (std::uint32_t c : {0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u}) il->Add(std::vector<std::uint32_t>(256, c));
    return il;
  }
};

}  // namespace

// A bar shows once the rows pass the window; keys, the wheel and the bar's arrows keep it
// and the rows together; a row wider than the window brings the horizontal bar.
TEST_F(TreeScroll, BarsAsNeededAndWideRows) {
  Build(3);
  EXPECT_FALSE(tree->VertScrollBar()->Visible());
  EXPECT_FALSE(tree->HorzScrollBar()->Visible());
  for (int i = 3; i < 40; ++i) tree->Items()->Add(nullptr, "Node " + std::to_string(i));
  session.pump();
  ASSERT_TRUE(tree->VertScrollBar()->Visible());
  tree->SetFocus();
  session.key(&form, VK_END);
  EXPECT_EQ(tree->VertScrollBar()->Position(), tree->TopRow());
  EXPECT_EQ(tree->TopRow(), 40 - tree->VertScrollBar()->PageSize());
  EXPECT_EQ(testing_support::DamageCheck(&form, "tree-bars-end"), "");
  session.click(&form, 10 + 2 + 176 - 16 - 8 + 8, 10 + 2 + 8);  // the up arrow
  EXPECT_EQ(tree->TopRow(), 40 - tree->VertScrollBar()->PageSize() - 1);
  session.wheel(&form, 60, 60, -30);
  EXPECT_EQ(tree->TopRow(), 0);
  EXPECT_EQ(tree->VertScrollBar()->Position(), 0);
  tree->Items()->Root(0)->SetText(std::string(60, 'W'));
  session.pump();
  ASSERT_TRUE(tree->HorzScrollBar()->Visible());
  testing_support::SavePng(&form, "tree-bars");
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 12 + 168, 12 + 118)), Hex(kFace)) << "the corner";
  const int textX = 12 + 19 + 2 + 2;  // where the first row's text starts
  EXPECT_GT(CountDark(&form, gfx::Rect{textX, 12, textX + 12, 12 + tree->RowHeight()}), 3);
  // The horizontal bar's right arrow scrolls the rows left.
  session.click(&form, 12 + 160 - 8, 12 + 126 - 8);
  EXPECT_GT(tree->ScrollX(), 0);
  EXPECT_EQ(tree->HorzScrollBar()->Position(), tree->ScrollX());
  session.wheel(&form, 60, 60, 1000, true);
  EXPECT_EQ(tree->ScrollX(), tree->HorzScrollBar()->Position());
  EXPECT_EQ(static_cast<long long>(tree->ScrollX()), tree->HorzScrollBar()->PositionLimit());
  EXPECT_EQ(testing_support::DamageCheck(&form, "tree-scrolled"), "");
  // Collapsing to rows that fit drops both bars and scrolls back.
  tree->Items()->Root(0)->SetText("A");
  while (tree->Items()->RootCount() > 3) tree->Items()->Delete(tree->Items()->Root(3));
  session.pump();
  EXPECT_FALSE(tree->VertScrollBar()->Visible());
  EXPECT_FALSE(tree->HorzScrollBar()->Visible());
  EXPECT_EQ(tree->ScrollX(), 0);
  EXPECT_EQ(testing_support::DamageCheck(&form, "tree-no-bars"), "");
}

// The state image comes first, then the node's image (SelectedIndex while selected), then
// its text; a row is as tall as its images.
TEST_F(TreeScroll, NodesDrawTheirImages) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    TForm f(nullptr);
    f.SetScale(scale);
    session.setEventScale(scale);
    f.SetClientSize(200, 100);
    auto* t = new TTreeView(&f);
    t->SetBounds(10, 10, 180, 80);
    t->SetParent(&f);
    auto* il = new TImageList(&f);
    il->SetName("Imgs");
    for (std::uint32_t c : {0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u}) il->Add(std::vector<std::uint32_t>(256, c));
    auto* st = new TImageList(&f);
    st->SetName("States");
    st->Add(std::vector<std::uint32_t>(256, 0xFF00FF00u));
    t->SetImages(il);
    TTreeNode* a = t->Items()->Add(nullptr, "Alpha");
    a->SetImageIndex(0);
    a->SetSelectedIndex(1);
    TTreeNode* b = t->Items()->Add(nullptr, "Beta");
    b->SetImageIndex(0);
    b->SetStateIndex(0);
    t->SetStateImages(st);
    EXPECT_GE(t->RowHeight(), 17);
    f.Show();
    t->SetSelected(a);
    session.pump();
    testing_support::SavePng(&f, scale == 1 ? "tree-images" : "tree-images-scale2");
    const int rh = t->RowHeight(), x0 = 12 + 19;
    auto at = [&](int x, int y) { return Hex(testing_support::Pixel(&f, scale * x, scale * y)); };
    EXPECT_EQ(at(x0 + 8, 12 + rh / 2), Hex(0x0000FF)) << "the selected node's SelectedIndex";
    EXPECT_EQ(at(x0 + 8, 12 + rh + rh / 2), Hex(0x00FF00)) << "a state image first";
    EXPECT_EQ(at(x0 + 16 + 8, 12 + rh + rh / 2), Hex(0xFF0000)) << "then the node's image";
    EXPECT_EQ(testing_support::DamageCheck(&f, "tree-images"), "");
  }
}

// Unless ReadOnly, F2 or a slow second click on the selected node's text edits it: Enter keeps
// the text (through OnEdited), Escape drops it, OnEditing can refuse; a quick second click is a
// double click and edits nothing.
TEST_F(TreeScroll, LabelsEditInPlace) {
  Build(3);
  std::vector<std::string> log;
  bool refuse = false;
  tree->OnEditing = [&](TObject*, TTreeNode* n, bool& allow) {
    log.push_back("editing " + n->Text());
    allow = !refuse;
  };
  tree->OnEdited = [&](TObject*, TTreeNode*, std::string& s) { s += "!"; };
  tree->SetFocus();
  tree->SetSelected(tree->Items()->Root(0));
  session.key(&form, VK_F2);
  ASSERT_TRUE(tree->IsEditing());
  EXPECT_TRUE(tree->LabelEditor()->Focused());
  EXPECT_EQ(tree->LabelEditor()->SelLength(), 6);
  session.text(&form, U'Q');
  testing_support::SavePng(&form, "tree-label-edit");
  EXPECT_EQ(testing_support::DamageCheck(&form, "tree-label-edit"), "");
  session.key(&form, VK_RETURN);
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(tree->Items()->Root(0)->Text(), "Q!");
  EXPECT_TRUE(tree->Focused());
  session.key(&form, VK_F2);
  session.text(&form, U'Z');
  session.key(&form, VK_ESCAPE);
  EXPECT_EQ(tree->Items()->Root(0)->Text(), "Q!");
  // A second click on the selected node's text, slow, then quick (a double click).
  const int y = 12 + tree->RowHeight() / 2, x = 12 + 19 + 2 + 4;
  session.click(&form, x, y);
  session.advance(600);
  EXPECT_TRUE(tree->IsEditing()) << "a slow second click";
  session.click(&form, 12 + 100, 12 + 2 * tree->RowHeight() + 2);  // elsewhere: keeps, selects there
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(tree->Items()->Root(0)->Text(), "Q!!");
  session.click(&form, x, 12 + 2 * tree->RowHeight() + 2);
  session.click(&form, x, 12 + 2 * tree->RowHeight() + 2);
  session.advance(600);
  EXPECT_FALSE(tree->IsEditing()) << "a double click";
  refuse = true;
  session.key(&form, VK_F2);
  EXPECT_FALSE(tree->IsEditing());
  tree->SetReadOnly(true);
  refuse = false;
  session.key(&form, VK_F2);
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(log.size(), 4u);
}

// Random scrolling, keys, expanding, editing and column sizing over a tree and a grid, the
// paint and cache oracles after every step.
TEST_F(TreeScroll, SoakOverTreeAndGrid) {
  Build(60);
  auto* grid = new TStringGrid(&form);
  grid->SetName("Grid");
  form.SetClientSize(420, 160);
  grid->SetBounds(200, 10, 210, 130);
  grid->SetParent(&form);
  grid->SetColCount(40);
  grid->SetRowCount(300);
  grid->SetOptions(grid->Options() | (1u << goEditing) | (1u << goColSizing) | (1u << goTabs));
  session.pump();
  std::mt19937 rng(28);
  const std::uint16_t keys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_NEXT, VK_PRIOR, VK_HOME, VK_END,
                                VK_F2, VK_RETURN, VK_ESCAPE, VK_TAB, VK_ADD, VK_SUBTRACT, VK_MULTIPLY};
  for (int step = 0; step < 150; ++step) {
    const bool onGrid = rng() % 2;
    const int x0 = onGrid ? 202 : 12, w = onGrid ? 206 : 176;
    switch (rng() % 6) {
      case 0: session.click(&form, x0 + static_cast<int>(rng() % w), 12 + static_cast<int>(rng() % 126)); break;
      case 1: session.wheel(&form, x0 + 20, 40, static_cast<int>(rng() % 9) - 4, rng() % 3 == 0); break;
      case 2: session.key(&form, keys[rng() % std::size(keys)], rng() % 4 == 0 ? ssCtrl : 0); break;
      case 3: session.text(&form, U'a' + static_cast<char32_t>(rng() % 26)); break;
      case 4: {
        // A drag along the fixed row: sizing a column when it starts on a line.
        const int x = 202 + static_cast<int>(rng() % 200);
        session.press(&form, x, 14);
        session.move(&form, x + static_cast<int>(rng() % 60) - 30, 14);
        session.release(&form, x + static_cast<int>(rng() % 60) - 30, 14);
        break;
      }
      default: {
        TControl* c = onGrid ? static_cast<TControl*>(grid) : tree;
        c->SetBounds(c->Left(), c->Top(), 60 + static_cast<int>(rng() % 150), 40 + static_cast<int>(rng() % 100));
        break;
      }
    }
    session.pump();
    const std::string d = testing_support::DamageCheck(&form, "soak-tree-grid");
    ASSERT_EQ(d, "") << "step " << step;
  }
}
