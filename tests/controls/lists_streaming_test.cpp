// The form descriptions of list boxes and combo boxes: every entry through text, binary and
// text again byte for byte, what loading gives, no defaults from fresh controls, and a
// description whose list holds more items than a list takes.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Each class with each of its own entries away from its default, an event each bound to the
// form's handlers.
const char* const kListsForm = R"(object ListsForm: TListsForm
  Left = 10
  Top = 20
  Width = 408
  Height = 327
  Caption = 'Lists'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object ListBox1: TListBox
    Left = 8
    Top = 8
    Width = 150
    Height = 120
    Style = lbOwnerDrawVariable
    BorderStyle = bsNone
    Color = clYellow
    Columns = 2
    ExtendedSelect = False
    IntegralHeight = True
    ItemHeight = 20
    Items.Strings = (
      'alpha'
      'beta'
      'gamma')
    MultiSelect = True
    ScrollWidth = 300
    Sorted = True
    TabOrder = 0
    TabWidth = 8
    OnClick = SomethingChanged
    OnDblClick = SomethingChanged
    OnDrawItem = DrawItem
    OnMeasureItem = MeasureItem
  end
  object ComboBox1: TComboBox
    Left = 8
    Top = 140
    Width = 150
    Height = 21
    Style = csDropDownList
    CharCase = ecUpperCase
    DropDownCount = 12
    ItemHeight = 18
    ItemIndex = 1
    MaxLength = 10
    Sorted = True
    TabOrder = 1
    Text = 'b'
    OnChange = SomethingChanged
    OnCloseUp = SomethingChanged
    OnDrawItem = DrawItem
    OnDropDown = SomethingChanged
    OnMeasureItem = MeasureItem
    OnSelect = SomethingChanged
    Items.Strings = (
      'a'
      'b'
      'c')
  end
  object ComboBox2: TComboBox
    Left = 8
    Top = 170
    Width = 150
    Height = 21
    TabOrder = 2
    Text = 'typed, not an item'
    Items.Strings = (
      'x'
      'y')
  end
end
)";

class TListsForm : public TForm {
  VCL_CLASS(TListsForm)
 public:
  explicit TListsForm(TComponent* AOwner) : TForm(AOwner) {}
  void SomethingChanged(TObject*) { ++changes; }
  void DrawItem(TWinControl*, int, TRect, TOwnerDrawState) {}
  void MeasureItem(TWinControl*, int, int&) {}
  int changes = 0;
};

void RegisterListsForm() {
  RegisterClass<TListsForm, TForm>()
      .Method(VCL_MEMBER(TListsForm, SomethingChanged))
      .Method(VCL_MEMBER(TListsForm, DrawItem))
      .Method(VCL_MEMBER(TListsForm, MeasureItem));
}

}  // namespace

TEST(ListsDescriptions, TextBinaryTextByteForByteAndLoadedValues) {
  RegisterListsForm();
  TListsForm a(nullptr);
  ReadComponentFromBytes(&a, Bytes(kListsForm));
  EXPECT_EQ(a.changes, 0) << "no handler runs while the description is read";
  const std::string text = WriteComponentText(&a);
  TListsForm b(nullptr);
  ReadComponentFromBytes(&b, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&b), text);
  EXPECT_EQ(text, kListsForm);

  auto* combo = dynamic_cast<TComboBox*>(b.FindComponent("ComboBox1"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->ItemIndex(), 1) << "stored before its items";
  EXPECT_EQ(combo->Text(), "b");
  auto* typed = dynamic_cast<TComboBox*>(b.FindComponent("ComboBox2"));
  EXPECT_EQ(typed->ItemIndex(), -1);
  EXPECT_EQ(typed->Text(), "typed, not an item");
  auto* list = dynamic_cast<TListBox*>(b.FindComponent("ListBox1"));
  EXPECT_EQ(list->Count(), 3);
  EXPECT_TRUE(list->OnMeasureItem.Assigned());
}

TEST(ListsDescriptions, FreshControlsStoreNoDefaults) {
  TForm f(nullptr);
  const std::vector<TControl*> made = {new TListBox(&f), new TComboBox(&f)};
  for (TControl* c : made) c->SetParent(&f);
  const dfm::Object desc = WriteComponent(&f);
  ASSERT_EQ(desc.children.size(), made.size());
  for (const dfm::Object& o : desc.children) {
    std::vector<std::string> names;
    for (const dfm::Property& p : o.properties) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Left", "Top", "Width", "Height", "TabOrder"})) << o.className;
  }
}

// Ten million strings in a list box's description: refused with an error that names the
// property, before they cost more than the limit's worth of items.
TEST(ListsDescriptions, TooManyItemsAreRefused) {
  // The binary form, written here byte by byte: two bytes an empty string.
  std::string b = "TPF0";
  auto name = [&](std::string_view n) {
    b.push_back(static_cast<char>(n.size()));
    b.append(n);
  };
  name("TForm");
  name("Big");
  b.push_back(0);  // the form's properties end
  name("TListBox");
  name("ListBox1");
  name("Items.Strings");
  b.push_back(1);  // a list
  for (int i = 0; i < 10'000'000; ++i) b.append("\x06\x00", 2);
  b.append(4, '\0');  // the list, the list box's properties, its children, the form's children end
  TForm f(nullptr);
  try {
    ReadComponentFromBytes(&f, Bytes(b));
    FAIL() << "ten million items loaded";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Items"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("at most"), std::string::npos) << e.what();
  }
}
