// Tree views: rows, lines and buttons; keys and mouse; the nodes' stored form and bad node data.
#include <gtest/gtest.h>

#include "headless.h"
#include "pixels.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using namespace controls_test;

namespace {

// Drives a tree view on a headless form with simulated keys, clicks and wheel turns, then checks
// selection, visible rows, logged events and pixels. Each windowed test calls Build first, since
// the tree and node pointers are null until then; the handlers it installs write to one shared
// log. The later tests need no window: small helpers assemble node data byte by byte, which is
// read, written back, damaged on purpose and finally sent through a whole form's description.
struct TreeView : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TTreeView* tree = nullptr;
  TTreeNode *a = nullptr, *a1 = nullptr, *a2 = nullptr, *b = nullptr, *b1 = nullptr;
  std::vector<std::string> log;
  void Build(int scale = 1) {
    form.SetScale(scale);
    session.setEventScale(scale);
    form.SetClientSize(200, 150);
    tree = new TTreeView(&form);
    tree->SetBounds(10, 10, 180, 130);
    tree->SetParent(&form);
    TTreeNodes* n = tree->Items();
    a = n->Add(nullptr, "Alpha");
    a1 = n->AddChild(a, "Apple");
    a2 = n->AddChild(a, "Avocado");
    // Adding relative to Alpha makes Beta its sibling, not its child, so the tree starts with two
    // visible roots.
    b = n->Add(a, "Beta");
    b1 = n->AddChild(b, "Banana");
    // The handlers are set after the nodes are added, so adding them cannot put entries in the
    // log.
    tree->OnChange = [this](TObject*, TTreeNode* x) { log.push_back("change " + x->Text()); };
    tree->OnExpanding = [this](TObject*, TTreeNode* x, bool& allow) {
      log.push_back("expanding " + x->Text());
      // Only Beta can be refused, and the flag is read at each call, so a test can switch it on
      // midway.
      allow = x != b || !refuseB;
    };
    form.Show();
    session.pump();
  }
  bool refuseB = false;
  // The middle of a visible row in form coordinates: the tree's top of 10, its edge of 2, then
  // whole rows and half a row. It holds only while the tree is not scrolled.
  int RowY(int row) { return 10 + 2 + row * tree->RowHeight() + tree->RowHeight() / 2; }
};

}  // namespace

TEST_F(TreeView, KeysWalkExpandAndCollapse) {
  Build();
  ASSERT_TRUE(tree->Focused());
  EXPECT_EQ(tree->VisibleNodes().size(), 2u);
  // Each step starts from the state the one before left, so the order matters. Right first expands
  // Alpha (2 rows become 4), then enters its first child; Left goes from the child to its parent,
  // then collapses it.
  struct Step {
    std::uint16_t key;
    const char* selected;
    std::size_t visible;
  } steps[] = {{VK_DOWN, "Alpha", 2},  {VK_RIGHT, "Alpha", 4},  {VK_RIGHT, "Apple", 4}, {VK_DOWN, "Avocado", 4},
               {VK_LEFT, "Alpha", 4},  {VK_LEFT, "Alpha", 2},   {VK_END, "Beta", 2},    {VK_MULTIPLY, "Beta", 3},
               {VK_SUBTRACT, "Beta", 2}, {VK_ADD, "Beta", 3},   {VK_HOME, "Alpha", 3},  {VK_UP, "Alpha", 3}};
  for (const Step& s : steps) {
    session.key(&form, s.key);
    ASSERT_TRUE(tree->Selected()) << s.key;
    EXPECT_EQ(tree->Selected()->Text(), s.selected) << "key " << s.key;
    EXPECT_EQ(tree->VisibleNodes().size(), s.visible) << "key " << s.key;
  }
  session.text(&form, U'b');
  EXPECT_EQ(tree->Selected(), b) << "typing finds the next node starting with the letter";
  // The search goes on after the selected node, so the same letter now reaches Beta's child
  // Banana.
  session.text(&form, U'b');
  EXPECT_EQ(tree->Selected(), b1);
  EXPECT_EQ(testing_support::DamageCheck(&form, "treeview-keys"), "");
}

TEST_F(TreeView, MouseSelectsAndTogglesAndOnExpandingRefuses) {
  Build();
  session.click(&form, 10 + 2 + 40, RowY(1));
  EXPECT_EQ(tree->Selected(), b);
  // With an indent of 19, for example, this gives 12 + 19 - 9 - 1 = 21.
  const int buttonX = 10 + 2 + tree->Indent() - tree->Indent() / 2 - 1;  // the line through the buttons
  session.click(&form, buttonX, RowY(0));
  EXPECT_TRUE(a->Expanded());
  // Alpha's two children now fill rows 1 and 2, which moves Beta to row 3. NodeAt counts from
  // inside the tree's edge, hence the 12 taken off.
  EXPECT_EQ(tree->NodeAt(5, RowY(3) - 12), b);
  refuseB = true;
  session.click(&form, buttonX, RowY(3));
  EXPECT_FALSE(b->Expanded());
  // Clicking a button leaves the selection alone, so no change to Alpha is logged. The refused
  // expansion still appears because the handler logs before it answers.
  EXPECT_EQ(log, (std::vector<std::string>{"change Beta", "expanding Alpha", "expanding Beta"}));
  testing_support::SavePng(&form, "treeview");
  // A selected node's text on the highlight; a plus button on the collapsed node with children.
  EXPECT_GT(CountColor(&form, gfx::Rect{12, RowY(3) - 6, 120, RowY(3) + 6}, 0x000080), 20);
  EXPECT_EQ(Hex(testing_support::Pixel(&form, buttonX, RowY(3) - 2)), Hex(kBlack)) << "the plus's upright";
  EXPECT_EQ(Hex(testing_support::Pixel(&form, buttonX, RowY(0) - 2)), Hex(kWhite)) << "a minus has none";
  EXPECT_EQ(testing_support::DamageCheck(&form, "treeview-mouse"), "");
}

TEST_F(TreeView, LookAtScaleTwoAndManyNodes) {
  Build(2);
  a->Expand(true);
  session.pump();
  testing_support::SavePng(&form, "treeview-scale2");
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * 10, 2 * 10)), Hex(kShadow)) << "sunken edge";
  // A hundred thousand nodes: only the rows in the window are drawn; the wheel scrolls.
  TTreeNode* big = tree->Items()->Add(nullptr, "Big");
  for (int i = 0; i < 100000; ++i) tree->Items()->AddChild(big, "n" + std::to_string(i));
  big->SetExpanded(true);
  // The 5 are Alpha, its two children, Beta and Big; Banana is left out because Beta is still
  // collapsed.
  EXPECT_EQ(tree->VisibleNodes().size(), 5u + 100000);
  session.wheel(&form, 2 * 50, 2 * 50, 1000);
  // 1000 wheel steps at three rows each.
  EXPECT_EQ(tree->TopRow(), 3000);
  session.key(&form, VK_END);
  EXPECT_EQ(tree->Selected()->Text(), "n99999");
  // The division drops a partly shown row, so this holds when the last node sits in the last whole
  // row.
  EXPECT_EQ(tree->TopRow() + (130 - 4) / tree->RowHeight(), static_cast<int>(tree->VisibleNodes().size()));
  EXPECT_EQ(testing_support::DamageCheck(&form, "treeview-many"), "");
}

namespace {
// Builds one node record: a size, six 32-bit values, a length byte and the text. The size leaves
// out its own four bytes, so it is 6 * 4 + 1 = 25 plus the text; passing a size makes the record
// lie. Text must stay within 255 bytes or the length byte wraps.
std::vector<std::uint8_t> Node(int children, const std::string& text, int size = -1) {
  std::vector<std::uint8_t> out;
  auto put = [&](std::int32_t v) {
    // Lowest byte first; the cast to unsigned keeps the shifts well defined for -1.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  };
  put(size >= 0 ? size : static_cast<int>(25 + text.size()));
  for (int v : {1, 2, -1, -1, 0, children}) put(v);
  out.push_back(static_cast<std::uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
  return out;
}
std::vector<std::uint8_t> Count(std::int32_t n) {
  return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
          static_cast<std::uint8_t>(n >> 24)};
}
std::vector<std::uint8_t> Cat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
}  // namespace

TEST(TreeNodes, StoredFormRoundTripsAndBadDataIsRefused) {
  TTreeView tree(nullptr);
  TTreeNodes* n = tree.Items();
  // The leading count covers roots only. Leaf follows Root directly and belongs to it because
  // Root's record announces one child.
  const auto good = Cat({Count(2), Node(1, "Root"), Node(0, "Leaf"), Node(0, "Second")});
  n->ReadData(good);
  ASSERT_EQ(n->Count(), 3);
  EXPECT_EQ(n->Root(0)->Item(0)->Text(), "Leaf");
  EXPECT_EQ(n->Root(0)->SelectedIndex(), 2);
  EXPECT_EQ(n->WriteData(), good);
  // Sizes are checked against both the remaining bytes and the text: "abc" needs 28, so 200 runs
  // past the end, while 26 leaves room for one letter of three.
  struct Bad {
    const char* what;
    std::vector<std::uint8_t> data;
    const char* message;
  } bad[] = {
      {"a count the bytes cannot hold", Cat({Count(1000000), Node(0, "x")}), "more than the data holds"},
      {"a negative count", Cat({Count(-1)}), "negative"},
      {"children that are not there", Cat({Count(1), Node(5, "x")}), "more than the data holds"},
      {"a record size that lies", Cat({Count(1), Node(0, "abc", 200)}), "record of 200 bytes"},
      {"text longer than its record", Cat({Count(1), Node(0, "abc", 26)}), "does not fill"},
      {"bytes after the last node", Cat({Count(1), Node(0, "x"), Count(7)}), "after the last node"},
      {"cut short", [] {
         auto d = Cat({Count(1), Node(0, "x")});
         // The record still claims 26 bytes, but only 25 are left.
         d.pop_back();
         return d;
       }(), "record of 26 bytes"},
  };
  for (const Bad& b : bad) {
    try {
      n->ReadData(b.data);
      ADD_FAILURE() << b.what << ": read";
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << b.what << ": " << e.what();
    }
    // A refused read leaves the tree empty; in the first case that also means the three good nodes
    // read earlier are gone.
    EXPECT_EQ(n->Count(), 0) << b.what;
  }
  // A chain nested deeper than allowed.
  std::vector<std::uint8_t> deep = Count(1);
  for (int i = 0; i < 1000; ++i) {
    const auto node = Node(1, "d");
    deep.insert(deep.end(), node.begin(), node.end());
  }
  // The leaf completes the chain, so its counts and sizes all agree and only the depth is left to
  // refuse.
  const auto leaf = Node(0, "end");
  deep.insert(deep.end(), leaf.begin(), leaf.end());
  EXPECT_THROW(n->ReadData(deep), Exception);
  EXPECT_EQ(n->Count(), 0);
}

TEST(TreeNodes, ItemsDataThroughADescription) {
  RegisterVclClasses();
  TForm a(nullptr), b(nullptr), c(nullptr);
  auto* tree = new TTreeView(&a);
  tree->SetName("Tree");
  tree->SetParent(&a);
  TTreeNode* root = tree->Items()->Add(nullptr, "Root");
  tree->Items()->AddChild(root, std::string(300, 'x'));  // stored cut to 255 bytes
  const std::string text = WriteComponentText(&a);
  EXPECT_NE(text.find("    Items.Data = {\n"), std::string::npos) << text;
  ReadComponentFromBytes(&b, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  // The long text was already cut when the first form was written, so the copy holds 255 bytes and
  // writes the same description.
  EXPECT_EQ(WriteComponentText(&b), text);
  auto* read = static_cast<TTreeView*>(b.FindComponent("Tree"));
  EXPECT_EQ(read->Items()->Root(0)->Item(0)->Text(), std::string(255, 'x'));
  ReadComponentFromBytes(&c, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&c), text);
}
