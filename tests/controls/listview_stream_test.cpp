// List views and header controls in form descriptions: text -> binary -> text byte for byte,
// the layout of the stored items, and item data or columns that lie or overflow.
#include <gtest/gtest.h>

#include <string>

#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

// Returns a view, not a copy, so the string must outlive the read. A temporary such as
// Bytes(FormText(...)) works as an argument because it lives until the whole call expression ends.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The form class the descriptions name. Its handlers do nothing; they exist so that lines such as
// OnSectionResize = HeaderResize have a method to bind to and a name to be written back with.
class TLVHolder : public TForm {
  VCL_CLASS(TLVHolder)
 public:
  explicit TLVHolder(TComponent* o) : TForm(o) {}
  void ListColumnClick(TObject*, TListColumn*) {}
  void ListData(TObject*, TListItem*) {}
  void ListSelect(TObject*, TListItem*, bool) {}
  void HeaderResize(THeaderControl*, THeaderSection*) {}
};

// Both tests that read whole form descriptions call this first, so either can run alone. The
// method names registered here must match the handler names in FormText.
void Register() {
  RegisterVclClasses();
  RegisterClass<TLVHolder, TForm>()
      .Method(VCL_MEMBER(TLVHolder, ListColumnClick))
      .Method(VCL_MEMBER(TLVHolder, ListData))
      .Method(VCL_MEMBER(TLVHolder, ListSelect))
      .Method(VCL_MEMBER(TLVHolder, HeaderResize));
}

// Four bytes, lowest first: 10 gives 0A 00 00 00. Going through the unsigned type makes -1 come
// out as FF FF FF FF.
std::vector<std::uint8_t> Int(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}
std::vector<std::uint8_t> Cat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// One stored item's fixed part, then its strings as given.
std::vector<std::uint8_t> Item(int image, int subs, std::vector<std::uint8_t> strings) {
  // Five 32-bit numbers make the fixed part 20 bytes. With Str("x") behind it, an item takes 22.
  return Cat({Int(image), Int(-1), Int(-1), Int(subs), Int(0), strings});
}
// One length byte, then the characters, with no terminator: "one" gives 03 6F 6E 65. The length
// has a single byte, so s must not exceed 255 characters.
std::vector<std::uint8_t> Str(const std::string& s) {
  std::vector<std::uint8_t> out(s.size() + 1);
  out[0] = static_cast<std::uint8_t>(s.size());
  std::copy(s.begin(), s.end(), out.begin() + 1);
  return out;
}
// The leading size counts itself and the item count, hence the 8: a body of 22 bytes is stored as
// size 30. A nonzero sizeDelta makes the size disagree with the bytes that follow, so 100 would
// claim 130 here.
std::vector<std::uint8_t> Stored(std::int32_t count, std::vector<std::uint8_t> body, int sizeDelta = 0) {
  return Cat({Int(static_cast<std::int32_t>(8 + body.size()) + sizeDelta), Int(count), body});
}

}  // namespace

TEST(ListViewStream, ItemsAreStoredInTheClassicLayout) {
  TListView v(nullptr);
  TListItem* a = v.Items()->Add();
  a->SetCaption("Alpha");
  a->SetImageIndex(3);
  a->SubItems()->Add("one");
  a->SubItems()->Add("two");
  // Only the second sub-item gets an image, so the first one's slot has to be written as -1 to
  // keep the 7 in its place.
  a->SetSubItemImages(1, 7);
  v.Items()->Add()->SetCaption("B");
  // Items first, the sub-items' images after the last item.
  const auto expected = Stored(2, Cat({Item(3, 2, Cat({Str("Alpha"), Str("one"), Str("two")})),
                                       Item(-1, 0, Str("B")), Int(-1), Int(7)}));
  EXPECT_EQ(v.Items()->WriteData(), expected);
  // The UTF-16 form: a count of units, then the units.
  TListView w(nullptr);
  // Five UTF-8 bytes but three UTF-16 units, so the expected count byte is 3, followed by six
  // bytes with the low one of each unit first.
  w.Items()->Add()->SetCaption("\xC3\xA9t\xC3\xA9");  // "été"
  const auto wide = Stored(1, Item(-1, 0, {3, 0xE9, 0, 't', 0, 0xE9, 0}));
  EXPECT_EQ(w.Items()->WriteItemData(), wide);
  w.Items()->ReadItemData(wide);
  EXPECT_EQ(w.Items()->Item(0)->Caption(), "\xC3\xA9t\xC3\xA9");
  // Data read back writes the same bytes, with or without the images an older writer left out.
  v.Items()->ReadData(expected);
  EXPECT_EQ(v.Items()->Item(0)->SubItemImages(1), 7);
  EXPECT_EQ(v.Items()->WriteData(), expected);
  // A sub-item without the trailing image number. Writing it back must give the same bytes, so the
  // block of images appears only when some sub-item has one.
  const auto noImages = Stored(1, Item(0, 1, Cat({Str("x"), Str("y")})));
  v.Items()->ReadData(noImages);
  EXPECT_EQ(v.Items()->WriteData(), noImages);
}

// Each entry breaks one rule of the layout and must be refused with a message that says which. The
// same list is used throughout, so a read also has to cope with what the previous refusal left.
TEST(ListViewStream, ItemDataThatLiesIsRefusedBeforeAllocating) {
  TListView v(nullptr);
  v.Items()->Add()->SetCaption("kept until a good read");
  struct Bad {
    const char* what;
    std::vector<std::uint8_t> data;
    // A fragment the error text must contain, so a refusal for some other reason does not pass.
    const char* message;
  } bad[] = {
      {"ten million items in 29 bytes", Stored(10'000'000, Item(0, 0, Str("x"))), "more than the data holds"},
      {"a negative count", Stored(-1, {}), "negative"},
      {"a size that lies", Stored(1, Item(0, 0, Str("x")), 100), "the data says it holds"},
      {"sub-items that are not there", Stored(1, Item(0, 1000, Str("x"))), "sub-items"},
      {"a negative sub-item count", Stored(1, Item(0, -5, Str("x"))), "sub-items"},
      {"a caption past the end", Stored(1, Item(0, 0, {200, 'a'})), "past the end"},
      {"bytes after the last item", Stored(1, Cat({Item(0, 0, Str("x")), {1, 2, 3}})), "after the last item"},
      {"cut in the header", {1, 2, 3}, "ends in the middle"},
  };
  for (const Bad& b : bad) {
    try {
      v.Items()->ReadData(b.data);
      // Not fatal, unlike FAIL, so the remaining entries still run.
      ADD_FAILURE() << b.what << ": read";
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << b.what << ": " << e.what();
    }
    // A refused read leaves no items at all: neither those held before nor any read ahead of the
    // fault.
    EXPECT_EQ(v.Items()->Count(), 0) << b.what;
  }
}

namespace {
// Every stored property of both classes away from its default; the items' data is made by
// the test from the classic layout.
std::string FormText(const std::string& itemsProperty, const std::vector<std::uint8_t>& data) {
  // Thirty-two bytes to a line, each line starting with a break and six spaces, the first
  // included. The tests compare whole texts, so this must be exactly how the writer wraps binary
  // data.
  std::string hex;
  const char* digits = "0123456789ABCDEF";
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i % 32 == 0) hex += "\n      ";
    // High half first: 0x1E becomes "1E".
    hex += digits[data[i] >> 4];
    hex += digits[data[i] & 15];
  }
  // The order and indentation of the properties are part of what is tested. A property added here
  // must stand where the writer puts it, or the byte-for-byte comparison fails.
  return R"(object Holder: TLVHolder
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  Caption = 'Holder'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object Header: THeaderControl
    Left = 0
    Top = 0
    Width = 392
    Height = 17
    Align = alNone
    DragReorder = True
    HotTrack = True
    Sections = <
      item
        Alignment = taCenter
        AllowClick = False
        ImageIndex = 2
        MaxWidth = 300
        MinWidth = 20
        Text = 'Name'
        Width = 120
      end
      item
        Style = hsOwnerDraw
        Text = 'Size'
        Width = 50
      end>
    OnSectionResize = HeaderResize
  end
  object List: TListView
    Left = 8
    Top = 24
    Width = 300
    Height = 200
    Checkboxes = True
    Columns = <
      item
        Caption = 'Name'
        Width = 120
      end
      item
        Alignment = taRightJustify
        AutoSize = True
        Caption = 'Size'
        MinWidth = 40
      end>
    ColumnClick = False
    GridLines = True
    HideSelection = False
    IconOptions.Arrangement = iaLeft
    IconOptions.AutoArrange = True
    )" + itemsProperty + " = {" + hex + R"(}
    MultiSelect = True
    ReadOnly = True
    RowSelect = True
    ShowColumnHeaders = False
    SortType = stText
    TabOrder = 0
    ViewStyle = vsReport
    OnColumnClick = ListColumnClick
    OnSelectItem = ListSelect
  end
  object Virtual: TListView
    Left = 8
    Top = 230
    Width = 100
    Height = 50
    OwnerData = True
    TabOrder = 1
    ViewStyle = vsList
    OnData = ListData
  end
end
)";
}
}  // namespace

TEST(ListViewStream, TextBinaryTextByteForByte) {
  Register();
  // The images follow the last item in item order, one for each sub-item: -1 belongs to a.txt and
  // 4 to b.txt. The captions are already in order because the form has SortType = stText;
  // otherwise loading would rearrange them and the text would differ.
  const auto data = Stored(2, Cat({Item(1, 1, Cat({Str("a.txt"), Str("12")})), Item(2, 1, Cat({Str("b.txt"), Str("7")})),
                                   Int(-1), Int(4)}));
  // Plain "ok" would fit the narrow form as well, yet it must be written back as Items.ItemData,
  // the property it was read from.
  const auto wide = Stored(1, Item(0, 0, {2, 'o', 0, 'k', 0}));
  for (const auto& [name, bytes] : {std::pair{"Items.Data", data}, std::pair{"Items.ItemData", wide}}) {
    const std::string text = FormText(name, bytes);
    TLVHolder a(nullptr), b(nullptr);
    ReadComponentFromBytes(&a, Bytes(text));
    EXPECT_EQ(WriteComponentText(&a), text) << name;
    // The second form sees only the first one's binary output, so something lost in either
    // direction shows up in its text.
    ReadComponentFromBytes(&b, WriteComponentBinary(&a));
    EXPECT_EQ(WriteComponentText(&b), text) << name;
  }
  TLVHolder f(nullptr);
  ReadComponentFromBytes(&f, Bytes(FormText("Items.Data", data)));
  auto* list = static_cast<TListView*>(f.FindComponent("List"));
  ASSERT_EQ(list->Items()->Count(), 2);
  EXPECT_EQ(list->Items()->Item(1)->SubItems()->Get(0), "7");
  EXPECT_EQ(list->Items()->Item(1)->SubItemImages(0), 4);
  // The second column's description has no Width, so the 50 is the width a column starts with.
  EXPECT_EQ(list->Columns()->Items(1)->Width(), 50) << "an AutoSize column keeps the width it was not given";
  // Items stored out of order come back sorted by a list that sorts.
  TLVHolder u(nullptr);
  ReadComponentFromBytes(&u, Bytes(FormText("Items.Data", Stored(2, Cat({Item(0, 0, Str("zz")), Item(0, 0, Str("aa"))})))));
  EXPECT_EQ(static_cast<TListView*>(u.FindComponent("List"))->Items()->Item(0)->Caption(), "aa");
  auto* header = static_cast<THeaderControl*>(f.FindComponent("Header"));
  EXPECT_EQ(header->Sections()->Items(0)->Width(), 120);
  EXPECT_TRUE(header->OnSectionResize.Assigned());
}

TEST(ListViewStream, FreshControlsWriteNoDefaultsAndColumnsAreBounded) {
  Register();
  TLVHolder f(nullptr);
  f.SetName("Holder");
  auto* list = new TListView(&f);
  list->SetName("List");
  list->SetParent(&f);
  auto* header = new THeaderControl(&f);
  header->SetName("Header");
  header->SetParent(&f);
  header->Sections()->Add();
  const std::string text = WriteComponentText(&f);
  // The searched text runs from the object line to its end, so one extra property written for a
  // fresh list view breaks the match.
  EXPECT_NE(text.find("  object List: TListView\n    Left = 0\n    Top = 0\n    Width = 250\n    Height = 150\n"
                      "    TabOrder = 0\n  end\n"),
            std::string::npos)
      << text;
  // Width is written even for an untouched section.
  EXPECT_NE(text.find("    Sections = <\n      item\n        Width = 50\n      end>\n"), std::string::npos) << text;
  // More columns than a list view lays out: kept, and laid out no further than the bound.
  std::string many = "object Holder: TLVHolder\n  object L: TListView\n    ViewStyle = vsReport\n    Columns = <";
  // Empty items, so each column keeps the starting width of 50.
  for (int i = 0; i < TListView::kMaxColumns + 500; ++i) many += "\n      item\n      end";
  many += ">\n  end\nend\n";
  TLVHolder g(nullptr);
  ReadComponentFromBytes(&g, Bytes(many));
  auto* l = static_cast<TListView*>(g.FindComponent("L"));
  EXPECT_EQ(l->Columns()->Count(), TListView::kMaxColumns + 500);
  // Columns beyond the bound add nothing to the layout: this one starts where the last column laid
  // out ends, at 50 times the bound, not 50 times its own index.
  EXPECT_EQ(l->ColumnLeft(TListView::kMaxColumns + 400), 50 * TListView::kMaxColumns);
  // Lying item data inside a description is a read error that names the property.
  TLVHolder h(nullptr);
  try {
    // Size 12, which matches the data, then 80 96 98 00, a count of 10,000,000, and four more
    // bytes. The size is true, so it is the count that has to be refused.
    ReadComponentFromBytes(&h, Bytes("object Holder: TLVHolder\n  object L: TListView\n    Items.Data = {\n"
                                     "      0C0000008096980000000000}\n  end\nend\n"));
    FAIL() << "read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Items.Data"), std::string::npos) << e.what();
  }
}
