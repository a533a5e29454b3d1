// String lists and collections: their behaviour in code, and their stored forms in form
// descriptions (Items.Strings = ( ... ), Panels = < item ... end >) read and written through
// text, binary and text again byte for byte, with the errors and limits of bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/forms.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

class TTestPanel : public TCollectionItem {
  VCL_CLASS(TTestPanel)
 public:
  explicit TTestPanel(TCollection* c) : TCollectionItem(c) {}
  const std::string& Text() const { return FText; }
  void SetText(const std::string& v) {
    FText = v;
    Changed(false);
  }
  int Width() const { return FWidth; }
  void SetWidth(int v) {
    FWidth = v;
    Changed(true);
  }
  void Assign(const TPersistent* Source) override {
    const auto* p = dynamic_cast<const TTestPanel*>(Source);
    if (!p) return TPersistent::Assign(Source);
    FText = p->FText;
    FWidth = p->FWidth;
  }

 private:
  std::string FText;
  int FWidth = 50;
};

// A component with a list of strings and a collection, as list boxes and status bars have.
class TListHolder : public TComponent {
  VCL_CLASS(TListHolder)
 public:
  explicit TListHolder(TComponent* AOwner) : TComponent(AOwner), FPanels(this) {
    FItems.OnChange = [this](TObject*) { ++itemChanges; };
    FPanels.OnUpdate = [this](TCollectionItem*) {
      ++panelUpdates;
      // What the owner is told of is whole: every item is already of its own class.
      for (int i = 0; i < FPanels.Count(); ++i)
        if (!dynamic_cast<TTestPanel*>(static_cast<TCollection&>(FPanels).Items(i))) ++halfMadeItemsSeen;
    };
  }
  TStringList* Items() { return &FItems; }
  TCollectionOf<TTestPanel>* Panels() { return &FPanels; }
  int itemChanges = 0, panelUpdates = 0, halfMadeItemsSeen = 0;

 private:
  TStringList FItems;
  TCollectionOf<TTestPanel> FPanels;
};

void RegisterTestClasses() {
  RegisterClass<TTestPanel, TCollectionItem>()
      .String("Text", &TTestPanel::Text, &TTestPanel::SetText)
      .Integer("Width", &TTestPanel::Width, &TTestPanel::SetWidth, 50);
  RegisterClass<TListHolder, TComponent>()
      .Strings("Items", &TListHolder::Items)
      .Collection("Panels", &TListHolder::Panels);
}

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Loads text into a fresh form, writes it as binary, loads that into another, writes text.
std::string ThroughBinary(const std::string& text) {
  TForm a(nullptr), b(nullptr);
  ReadComponentFromBytes(&a, Bytes(text));
  const std::vector<std::uint8_t> bin = WriteComponentBinary(&a);
  ReadComponentFromBytes(&b, bin);
  return WriteComponentText(&b);
}

class Lists : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterVclClasses();
    RegisterTestClasses();
  }
};

TEST_F(Lists, StringListEditsSortsAndSplitsText) {
  TStringList l;
  int changes = 0;
  l.OnChange = [&](TObject*) { ++changes; };
  l.SetText("b\r\nA\n\nc\rd");
  EXPECT_EQ(l.ToVector(), (std::vector<std::string>{"b", "A", "", "c", "d"}));
  EXPECT_EQ(changes, 1);  // one update
  EXPECT_EQ(l.IndexOf("a"), 1);
  EXPECT_EQ(l.IndexOf("x"), -1);
  l.Move(0, 4);
  l.Exchange(0, 1);
  EXPECT_EQ(l.ToVector(), (std::vector<std::string>{"", "A", "c", "d", "b"}));
  l.Delete(0);
  l.SetSorted(true);
  EXPECT_EQ(l.ToVector(), (std::vector<std::string>{"A", "b", "c", "d"}));
  EXPECT_EQ(l.Add("B"), 1);  // ignored duplicate: the index of the one there
  EXPECT_EQ(l.Count(), 4);
  l.SetDuplicates(dupAccept);
  l.Add("a");
  EXPECT_EQ(l.ToVector(), (std::vector<std::string>{"a", "A", "b", "c", "d"}));
  EXPECT_THROW(l.Insert(0, "z"), EStringListError);
  EXPECT_THROW(l.Get(5), EStringListError);
  EXPECT_EQ(l.Text(), "a" + std::string(sLineBreak) + "A" + std::string(sLineBreak) + "b" +
                          std::string(sLineBreak) + "c" + std::string(sLineBreak) + "d" + std::string(sLineBreak));
  TStringList copy;
  copy.Assign(&l);
  EXPECT_TRUE(copy.Equals(l));
}

TEST_F(Lists, CollectionItemsJoinLeaveMoveAndReportChangesOncePerUpdate) {
  TListHolder h(nullptr);
  auto* panels = h.Panels();
  TTestPanel* a = panels->Add();
  TTestPanel* b = panels->Add();
  TTestPanel* c = panels->Insert(0);
  EXPECT_EQ(c->Index(), 0);
  EXPECT_EQ(a->Index(), 1);
  EXPECT_EQ(panels->FindItemID(b->ID()), b);
  b->SetIndex(0);
  EXPECT_EQ(panels->Items(0), b);
  h.panelUpdates = 0;
  panels->BeginUpdate();
  a->SetWidth(3);
  delete c;  // leaves its collection
  panels->EndUpdate();
  EXPECT_EQ(h.panelUpdates, 1);
  EXPECT_EQ(panels->Count(), 2);
  EXPECT_EQ(panels->Items(1), a);
  TListHolder other(nullptr);
  other.Panels()->Assign(panels);
  ASSERT_EQ(other.Panels()->Count(), 2);
  EXPECT_EQ(other.Panels()->Items(1)->Width(), 3);
  EXPECT_THROW(panels->Items(2), EListError);
  EXPECT_EQ(h.halfMadeItemsSeen, 0);
}

TEST_F(Lists, StringsAndCollectionsRoundTripThroughTextAndBinaryByteForByte) {
  const std::string text =
      "object Form1: TForm\n"
      "  object Holder1: TListHolder\n"
      "    Items.Strings = (\n"
      "      'one'\n"
      "      'it''s'\n"
      "      ''\n"
      "      'caf'#233)\n"
      "    Panels = <\n"
      "      item\n"
      "        Text = 'first'\n"
      "      end\n"
      "      item\n"
      "        Width = 120\n"
      "      end>\n"
      "  end\n"
      "  object Holder2: TListHolder\n"
      "  end\n"
      "end\n";
  const std::string once = ThroughBinary(text);
  EXPECT_EQ(ThroughBinary(once), once);
  TForm f(nullptr);
  ReadComponentFromBytes(&f, Bytes(once));
  auto* h = dynamic_cast<TListHolder*>(f.FindComponent("Holder1"));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->Items()->ToVector(), (std::vector<std::string>{"one", "it's", "", "caf\xC3\xA9"}));
  EXPECT_EQ(h->itemChanges, 1);
  ASSERT_EQ(h->Panels()->Count(), 2);
  EXPECT_EQ(h->Panels()->Items(0)->Text(), "first");
  EXPECT_EQ(h->Panels()->Items(0)->Width(), 50);
  EXPECT_EQ(h->Panels()->Items(1)->Width(), 120);
  EXPECT_EQ(h->panelUpdates, 1);
  // Nothing is written for the empty list and collection of a fresh holder.
  EXPECT_NE(once.find("object Holder2: TListHolder\n  end"), std::string::npos) << once;
  EXPECT_NE(once.find("    Items.Strings = (\n      'one'\n"), std::string::npos) << once;
  EXPECT_NE(once.find("        Width = 120\n      end>\n"), std::string::npos) << once;
}

TEST_F(Lists, WrongValuesAreReadErrorsNamingThePlace) {
  struct Case {
    const char* entry;
    const char* message;
  };
  const Case cases[] = {
      {"Items.Strings = 'a'", "Holder1.Items.Strings: expected Items.Strings, a list of strings, found a string"},
      {"Items.Strings = ( 'a' 12 )", "Holder1.Items.Strings: expected a string, found an integer"},
      {"Items.Lines = ( 'a' )", "Holder1.Items.Lines: unknown property"},
      {"Items = ( 'a' )", "Holder1.Items: expected Items.Strings, a list of strings, found a list"},
      {"Panels = ( 'a' )", "Holder1.Panels: expected a collection, found a list"},
      {"Panels = < item Width = 'x' end >", "Holder1.Panels[0].Width: expected an integer, found a string"},
      {"Panels = < item end item Colour = 1 end >", "Holder1.Panels[1].Colour: unknown property"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("object Form1: TForm\n object Holder1: TListHolder\n") + c.entry + "\n end\nend\n";
    TForm f(nullptr);
    try {
      ReadComponentFromBytes(&f, Bytes(text));
      ADD_FAILURE() << c.entry << ": loaded";
    } catch (const EReadError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.entry;
    }
  }
}

// A collection value of ten million empty items is two bytes an item in the binary form; the
// reader refuses it at its limit before it has spent more than the limit's worth.
TEST_F(Lists, HugeCollectionsAreRefusedAtTheLimit) {
  // The form (no name, no properties), then a holder H whose Panels collection never ends.
  std::vector<std::uint8_t> bin = {'T', 'P', 'F', '0', 5, 'T', 'F', 'o', 'r', 'm', 0, 0};
  const std::string head = "\x0BTListHolder\x01H\x06Panels\x0E";
  bin.insert(bin.end(), head.begin(), head.end());
  for (int i = 0; i < 10'000'000; ++i) {
    bin.push_back(1);  // an item: a list marker and the 0 that ends its properties
    bin.push_back(0);
  }
  bin.insert(bin.end(), {0, 0, 0, 0});  // ends of the collection, H's entries, H's and the form's children
  TForm f(nullptr);
  try {
    ReadComponentFromBytes(&f, bin);
    ADD_FAILURE() << "loaded";
  } catch (const dfm::ParseError& e) {
    EXPECT_NE(std::string(e.what()).find("a collection of more than 65536 items"), std::string::npos) << e.what();
  }
  // At the limit it loads, one item made per item read.
  std::string text = "object Form1: TForm\n object H: TListHolder\n  Panels = <";
  for (std::size_t i = 0; i < dfm::kMaxCollectionItems; ++i) text += "item end ";
  text += ">\n end\nend\n";
  ReadComponentFromBytes(&f, Bytes(text));
  EXPECT_EQ(dynamic_cast<TListHolder*>(f.FindComponent("H"))->Panels()->Count(),
            static_cast<int>(dfm::kMaxCollectionItems));
  TForm g(nullptr);
  text.insert(text.find('>'), "item end ");
  EXPECT_THROW(ReadComponentFromBytes(&g, Bytes(text)), dfm::ParseError);
}

}  // namespace
