// The form descriptions of check boxes, radio buttons, group boxes, radio groups, static
// text, scroll bars, bevels, splitters and paint boxes: every entry through text, binary and
// text again byte for byte, what loading gives, and no defaults from fresh controls.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Every new class with each of its own entries away from its default (an event each, where it
// has one, bound to the form's handler).
const char* const kChoicesForm = R"(object ChoicesForm: TChoicesForm
  Left = 10
  Top = 20
  Width = 408
  Height = 327
  Caption = 'Choices'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  DesignSize = (
    400
    300)
  TextHeight = 13
  object CheckBox1: TCheckBox
    Left = 8
    Top = 8
    Width = 120
    Height = 17
    Alignment = taLeftJustify
    AllowGrayed = True
    Anchors = [akLeft, akTop, akRight]
    Caption = '&Grey'
    Color = clWindow
    State = cbGrayed
    TabOrder = 0
    TabStop = False
    WordWrap = True
    OnClick = SomethingChanged
  end
  object GroupBox1: TGroupBox
    Left = 8
    Top = 32
    Width = 200
    Height = 100
    Caption = 'Group'
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Padding.Left = 4
    ParentFont = False
    TabOrder = 1
    DesignSize = (
      200
      100)
    object RadioButton1: TRadioButton
      Left = 8
      Top = 20
      Width = 113
      Height = 17
      Caption = 'One'
      Checked = True
      TabOrder = 0
      TabStop = True
    end
    object RadioButton2: TRadioButton
      Left = 8
      Top = 40
      Width = 113
      Height = 17
      Caption = 'Two'
      TabOrder = 1
      OnClick = SomethingChanged
    end
  end
  object RadioGroup1: TRadioGroup
    Left = 216
    Top = 8
    Width = 170
    Height = 105
    Caption = 'Pick'
    Columns = 2
    ItemIndex = 2
    Items.Strings = (
      'a'
      'b'
      'c')
    TabOrder = 2
    OnClick = SomethingChanged
  end
  object StaticText1: TStaticText
    Left = 8
    Top = 140
    Width = 80
    Height = 20
    Alignment = taCenter
    AutoSize = False
    BorderStyle = sbsSingle
    Caption = 'Static'
    FocusControl = CheckBox1
    ShowAccelChar = False
    TabOrder = 3
    Transparent = True
  end
  object ScrollBar1: TScrollBar
    Left = 8
    Top = 170
    Width = 17
    Height = 100
    Kind = sbVertical
    LargeChange = 10
    Max = 200
    Min = -5
    PageSize = 20
    Position = 150
    SmallChange = 2
    TabOrder = 4
    OnChange = SomethingChanged
    OnScroll = Scrolled
  end
  object Bevel1: TBevel
    Left = 100
    Top = 170
    Width = 50
    Height = 50
    Constraints.MinWidth = 10
    Shape = bsTopLine
    Style = bsRaised
  end
  object Splitter1: TSplitter
    AlignWithMargins = True
    Left = 3
    Top = 296
    Width = 394
    Height = 4
    Cursor = crVSplit
    HelpContext = 7
    Margins.Top = 0
    Margins.Bottom = 0
    Align = alBottom
    AutoSnap = False
    Beveled = True
    MinSize = 10
    ResizeStyle = rsUpdate
    OnCanResize = CanResize
    OnMoved = SomethingChanged
  end
  object PaintBox1: TPaintBox
    Left = 160
    Top = 170
    Width = 40
    Height = 40
    Color = clRed
    ParentColor = False
    OnPaint = SomethingChanged
  end
end
)";

class TChoicesForm : public TForm {
  VCL_CLASS(TChoicesForm)
 public:
  explicit TChoicesForm(TComponent* AOwner) : TForm(AOwner) {}
  // Serves as OnClick, OnChange, OnMoved and OnPaint alike, since all of them pass just the
  // sender. The count shows whether any of these events has fired.
  void SomethingChanged(TObject*) { ++changes; }
  // The parameters have to match the event that names this method in the description; the body can
  // stay empty because just the binding is checked.
  void Scrolled(TObject*, TScrollCode, int&) {}
  void CanResize(TObject*, int&, bool&) {}
  int changes = 0;
};

// Ties the handler names in the description to methods of the class. It has to run before the
// first read, or OnClick = SomethingChanged could not be resolved.
void RegisterChoicesForm() {
  RegisterClass<TChoicesForm, TForm>()
      .Method(VCL_MEMBER(TChoicesForm, SomethingChanged))
      .Method(VCL_MEMBER(TChoicesForm, Scrolled))
      .Method(VCL_MEMBER(TChoicesForm, CanResize));
}

}  // namespace

TEST(ChoicesDescriptions, TextBinaryTextByteForByteAndLoadedValues) {
  RegisterChoicesForm();
  TChoicesForm a(nullptr);
  ReadComponentFromBytes(&a, Bytes(kChoicesForm));
  // Reading sets State, ItemIndex and Position on controls that also name SomethingChanged as
  // their handler. These assignments must not count as changes made by a user.
  EXPECT_EQ(a.changes, 0) << "no handler runs while the description is read";
  const std::string text = WriteComponentText(&a);
  TChoicesForm b(nullptr);
  ReadComponentFromBytes(&b, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&b), text);
  // What was read but is not kept (a reserved place) is all that the text lacks.
  std::string expected = kChoicesForm;
  // The leading two spaces and the line end belong to the entry, so erasing it leaves no blank
  // line. The text must occur in the description, because erase throws when find comes back with
  // npos.
  const std::string gone = "  Font.Charset = DEFAULT_CHARSET\n";
  expected.erase(expected.find(gone), gone.size());
  EXPECT_EQ(text, expected);

  // From here on the values are checked on the second form, so they have come through text and
  // binary both.
  auto* rg = dynamic_cast<TRadioGroup*>(b.FindComponent("RadioGroup1"));
  ASSERT_NE(rg, nullptr);
  // The index 2 is read while the group has no items, so it must be kept until a, b and c arrive,
  // neither dropped nor cut down to the empty list.
  EXPECT_EQ(rg->ItemIndex(), 2) << "stored before its items";
  // Has to stop the test on failure, since the next line asks for the third button.
  ASSERT_EQ(rg->ButtonCount(), 3);
  EXPECT_TRUE(rg->Buttons(2)->Checked());
  auto* bar = dynamic_cast<TScrollBar*>(b.FindComponent("ScrollBar1"));
  EXPECT_EQ(bar->Position(), 150);
  // The last position at which a whole page still fits: Max - PageSize + 1, here 200 - 20 + 1 =
  // 181. The stored position of 150 is below it and so stays unchanged.
  EXPECT_EQ(bar->PositionLimit(), 181);
  auto* r1 = dynamic_cast<TRadioButton*>(b.FindComponent("RadioButton1"));
  EXPECT_TRUE(r1->Checked());
  // The description refers to the check box by name. The result must be the check box of this same
  // form, not the one of the form it was written from.
  EXPECT_EQ(dynamic_cast<TStaticText*>(b.FindComponent("StaticText1"))->FocusControl(), b.FindComponent("CheckBox1"));
}

// A description written from fresh controls holds their bounds (and a windowed control's
// place in the tab order) and nothing else.
TEST(ChoicesDescriptions, FreshControlsStoreNoDefaults) {
  TForm f(nullptr);
  // The form owns them all from construction, but they are still without a parent, which the loop
  // below sets in the same order.
  const std::vector<TControl*> made = {new TCheckBox(&f), new TRadioButton(&f), new TGroupBox(&f),
                                       new TRadioGroup(&f), new TStaticText(&f), new TScrollBar(&f),
                                       new TBevel(&f),      new TSplitter(&f),   new TPaintBox(&f)};
  for (TControl* c : made) c->SetParent(&f);
  // Writes to a tree of objects instead of text, so the entry names can be read directly without
  // parsing.
  const dfm::Object desc = WriteComponent(&f);
  ASSERT_EQ(desc.children.size(), made.size());
  for (const dfm::Object& o : desc.children) {
    std::vector<std::string> names;
    for (const dfm::Property& p : o.properties) names.push_back(p.name);
    std::vector<std::string> want = {"Left", "Top", "Width", "Height"};
    // Bevel, splitter and paint box have no window and so no place in the tab order. The other six
    // must store TabOrder, after their bounds.
    if (o.className != "TBevel" && o.className != "TSplitter" && o.className != "TPaintBox") want.push_back("TabOrder");
    // Comparing whole lists checks the order too, and any default written by mistake appears by
    // name in the failure message.
    EXPECT_EQ(names, want) << o.className;
  }
}
