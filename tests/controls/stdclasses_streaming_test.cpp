// The form descriptions of labeled and buttoned edits, colour boxes, check list boxes, link labels
// and extended combo boxes: every entry through
// text, binary and text again byte for byte, what loading gives, no defaults from fresh ones.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "vcl/checklst.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/imglist.h"
#include "vcl/menus.h"
#include "vcl/streaming/dialect.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

// A view without a copy, so the string must outlive it. The temporary string made when kForm is
// passed lives until the end of the full expression, which covers the read.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Compared byte for byte with what the writer produces, so the order of entries, the indentation
// and the last newline all count. Some entries name components that come later, such as ImageList1
// and PopupMenu1, so those references can be settled only after the later objects exist.
const char* const kForm = R"(object StdForm: TStdForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  Caption = 'Std'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object LabeledEdit1: TLabeledEdit
    Left = 80
    Top = 8
    Width = 121
    Height = 22
    EditLabel.Width = 33
    EditLabel.Height = 14
    EditLabel.Caption = '&Name'
    EditLabel.Color = clRed
    EditLabel.ParentColor = False
    EditLabel.OnClick = Clicked
    LabelPosition = lpLeft
    LabelSpacing = 6
    TabOrder = 0
    Text = 'abc'
    OnChange = Clicked
  end
  object ButtonedEdit1: TButtonedEdit
    Left = 0
    Top = 0
    Width = 392
    Height = 22
    Align = alTop
    Images = ImageList1
    LeftButton.DisabledImageIndex = 3
    LeftButton.Enabled = False
    LeftButton.Hint = 'Search'
    LeftButton.HotImageIndex = 1
    LeftButton.ImageIndex = 0
    LeftButton.PressedImageIndex = 2
    LeftButton.Visible = True
    RightButton.DropDownMenu = PopupMenu1
    RightButton.ImageIndex = 1
    RightButton.Visible = True
    TabOrder = 1
    TextHint = 'Filter'
    OnLeftButtonClick = Clicked
    OnRightButtonClick = Clicked
  end
  object ColorBox1: TColorBox
    Left = 8
    Top = 72
    Width = 145
    Height = 22
    DefaultColorColor = clWindow
    NoneColorColor = clNone
    Selected = clNone
    Style = [cbStandardColors, cbIncludeNone, cbPrettyNames]
    DropDownCount = 12
    ItemHeight = 18
    TabOrder = 2
    OnChange = Clicked
    OnGetColors = GetColors
  end
  object CheckListBox1: TCheckListBox
    Left = 200
    Top = 72
    Width = 120
    Height = 80
    AllowGrayed = True
    Flat = False
    HeaderColor = clRed
    HeaderBackgroundColor = clYellow
    ItemHeight = 13
    Items.Strings = (
      'One'
      'Two')
    Sorted = True
    Style = lbOwnerDrawFixed
    TabOrder = 3
    OnClickCheck = Clicked
  end
  object LinkLabel1: TLinkLabel
    Left = 8
    Top = 160
    Width = 150
    Height = 30
    Alignment = taCenter
    AutoSize = False
    Caption = 'See <a href="https://example.org">the site</a>'
    TabOrder = 4
    UseVisualStyle = True
    OnLinkClick = LinkClicked
  end
  object ComboBoxEx1: TComboBoxEx
    Left = 200
    Top = 160
    Width = 145
    Height = 22
    ItemsEx = <
      item
        Caption = 'Excel'
        ImageIndex = 0
        SelectedImageIndex = 1
      end
      item
        Caption = 'Text'
        Indent = 2
        OverlayImageIndex = 3
      end>
    Style = csExDropDownList
    StyleEx = [csExNoEditImage]
    ItemIndex = 1
    TabOrder = 5
    Text = 'Text'
    OnSelect = Clicked
    Images = ImageList1
    DropDownCount = 12
  end
  object ImageList1: TImageList
    Left = 300
    Top = 8
  end
  object PopupMenu1: TPopupMenu
    Left = 300
    Top = 40
  end
end
)";

// Supplies the handlers that the description names, each with the parameters of its event. Only
// Clicked leaves a trace, a count that shows whether loading fired an event.
class TStdForm : public TForm {
  VCL_CLASS(TStdForm)
 public:
  explicit TStdForm(TComponent* AOwner) : TForm(AOwner) {}
  void Clicked(TObject*) { ++clicks; }
  void GetColors(TCustomColorBox*, std::vector<std::pair<std::string, TColor>>&) {}
  void LinkClicked(TObject*, const std::string&, TSysLinkType) {}
  int clicks = 0;
};

// Handlers are stored in the description as names, so each one that kForm uses is registered here
// beside the class. This has to run before kForm is read; a new handler name in kForm needs its
// own Method call.
void RegisterStdForm() {
  RegisterClass<TStdForm, TForm>().Method(VCL_MEMBER(TStdForm, Clicked)).Method(VCL_MEMBER(TStdForm, GetColors))
      .Method(VCL_MEMBER(TStdForm, LinkClicked));
}

}  // namespace

// Form a is read from text and b from the binary form of a. The values are then checked on b, so
// they have passed through both formats.
TEST(StdClassesDescriptions, TextBinaryTextByteForByteAndLoadedValues) {
  RegisterStdForm();
  TStdForm a(nullptr);
  ReadComponentFromBytes(&a, Bytes(kForm));
  // The description sets Text, Selected and ItemIndex on controls whose change or select events
  // are tied to Clicked, so an event fired during loading would show up in this count.
  EXPECT_EQ(a.clicks, 0) << "no handler runs while the description is read";
  const std::string text = WriteComponentText(&a);
  EXPECT_EQ(text, kForm);
  TStdForm b(nullptr);
  ReadComponentFromBytes(&b, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&b), text);

  auto* le = dynamic_cast<TLabeledEdit*>(b.FindComponent("LabeledEdit1"));
  ASSERT_NE(le, nullptr);
  // The description stores no place for the label. It follows from the edit's Left of 80 and
  // LabelSpacing of 6: with the stored width of 33 it stands at 41.
  EXPECT_EQ(le->EditLabel()->Left(), 80 - 6 - le->EditLabel()->Width()) << "placed once loaded";
  EXPECT_EQ(le->EditLabel()->Parent(), &b);
  auto* be = dynamic_cast<TButtonedEdit*>(b.FindComponent("ButtonedEdit1"));
  ASSERT_NE(be, nullptr);
  // Compared by pointer with the components found in b, so a reference that was left unset or led
  // to the menu of form a would fail.
  EXPECT_EQ(be->RightButton()->DropDownMenu(), b.FindComponent("PopupMenu1"));
  EXPECT_EQ(be->Images(), b.FindComponent("ImageList1"));
  auto* cb = dynamic_cast<TColorBox*>(b.FindComponent("ColorBox1"));
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->Selected(), clNone);
  // Selected = clNone comes before Style, whose cbIncludeNone brings in the None item. The
  // selection therefore has to be matched to an item again once the style is known, or ItemIndex
  // would not lead to "None".
  EXPECT_EQ(cb->ColorNames(cb->ItemIndex()), "None") << "selected before its style is read";
  auto* cl = dynamic_cast<TCheckListBox*>(b.FindComponent("CheckListBox1"));
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->Count(), 2);
  EXPECT_TRUE(cl->AllowGrayed());
  auto* ll = dynamic_cast<TLinkLabel*>(b.FindComponent("LinkLabel1"));
  ASSERT_NE(ll, nullptr);
  EXPECT_EQ(ll->LinkCount(), 1);
  EXPECT_EQ(ll->Width(), 150) << "AutoSize off keeps the stored size";
  auto* cx = dynamic_cast<TComboBoxEx*>(b.FindComponent("ComboBoxEx1"));
  ASSERT_NE(cx, nullptr);
  // The description has no Items entry of its own; the two strings come from the captions in
  // ItemsEx. ItemIndex = 1 then picks the second, whose caption is the stored Text.
  EXPECT_EQ(cx->Items()->Count(), 2) << "the items follow ItemsEx";
  EXPECT_EQ(cx->Text(), "Text");
  EXPECT_EQ(cx->Images(), b.FindComponent("ImageList1"));
}

// A description written from fresh controls holds their bounds, their place in the tab order
// and (a label's size has no default) the label's size.
TEST(StdClassesDescriptions, FreshControlsStoreNoDefaults) {
  TForm f(nullptr);
  const std::vector<TControl*> made = {new TLabeledEdit(&f), new TButtonedEdit(&f), new TColorBox(&f),
                                       new TCheckListBox(&f), new TLinkLabel(&f),
                                       new TComboBoxEx(&f)};
  // The constructor argument makes the form only the owner. The parent is set separately, and a
  // place in the tab order belongs to a control within its parent.
  for (TControl* c : made) c->SetParent(&f);
  const dfm::Object desc = WriteComponent(&f);
  // Six controls give six children; a label or button written as an object of its own would raise
  // the count.
  ASSERT_EQ(desc.children.size(), made.size()) << "the label and the buttons are no components of the form";
  for (const dfm::Object& o : desc.children) {
    std::vector<std::string> names;
    for (const dfm::Property& p : o.properties) names.push_back(p.name);
    std::vector<std::string> want = {"Left", "Top", "Width", "Height"};
    if (o.className == "TLabeledEdit") want.insert(want.end(), {"EditLabel.Width", "EditLabel.Height"});
    want.push_back("TabOrder");
    // The whole list is compared in order, so a property written with its default value fails as
    // an extra name. For the labeled edit the two label sizes must stand between Height and
    // TabOrder.
    EXPECT_EQ(names, want) << o.className;
  }
}

// A labeled edit as the sibling toolkit writes it: its own layout entries, under EditLabel
// too, are dropped; the label's place is read but not kept, as it follows the edit.
TEST(StdClassesDescriptions, ASiblingToolkitLabeledEditLoads) {
  // Parsed into an object tree rather than loaded directly, because the foreign entries are taken
  // out of the tree before any control sees them.
  dfm::Object desc = dfm::readText(R"(object Form1: TForm
  object Edit1: TLabeledEdit
    AnchorSideLeft.Control = Form1
    Left = 60
    Height = 23
    Top = 30
    Width = 100
    BorderSpacing.Bottom = 4
    EditLabel.AnchorSideTop.Control = Edit1
    EditLabel.AnchorSideTop.Side = asrCenter
    EditLabel.Left = 1
    EditLabel.Height = 15
    EditLabel.Top = 2
    EditLabel.Width = 40
    EditLabel.Caption = 'Path'
    EditLabel.ParentColor = False
    LabelPosition = lpLeft
    TabOrder = 0
  end
end
)");
  // The four are AnchorSideLeft.Control, BorderSpacing.Bottom and the two EditLabel.AnchorSideTop
  // entries. EditLabel.Left and EditLabel.Top are not among them and go on to the loader. The call
  // changes desc in place, so it must come before ReadComponent.
  EXPECT_EQ(dfm::DropSiblingDialect(desc), 4u);
  TForm f(nullptr);
  ReadComponent(&f, desc);
  auto* e = dynamic_cast<TLabeledEdit*>(f.FindComponent("Edit1"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->EditLabel()->Caption(), "Path");
  // No LabelSpacing is given, so the 3 is the default spacing. With the stored label width of 40
  // the result is 17, well away from the stored Left of 1.
  EXPECT_EQ(e->EditLabel()->Left(), 60 - 3 - e->EditLabel()->Width()) << "beside the edit, not at the stored place";
}
