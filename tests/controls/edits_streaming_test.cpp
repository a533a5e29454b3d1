// The form descriptions of the edit and the memo: every entry through text, binary and text
// again byte for byte, what loading gives, no defaults from fresh controls, and a memo whose
// description holds more lines than a memo may.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

// Tests that push a form holding an edit and a memo through the streaming code and compare what
// comes out with what went in. One literal description is read into a form, written as text and as
// binary, and the binary is read into a second form whose controls are then inspected. The other
// tests need no such literal: one writes controls that were just created, the other builds an
// oversized description in a loop and expects the read to throw. This helper views a string's
// bytes without copying, so the string must outlive the span.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Also the expected output, so property order, indentation, quoting and the final newline all have
// to match what the writer produces.
const char* const kEditsForm = R"(object EditsForm: TEditsForm
  Left = 10
  Top = 20
  Width = 408
  Height = 327
  Caption = 'Edits'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  DesignSize = (
    400
    300)
  TextHeight = 13
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 121
    Height = 25
    Anchors = [akLeft, akTop, akRight]
    AutoSelect = False
    AutoSize = False
    BiDiMode = bdRightToLeft
    BorderStyle = bsNone
    CharCase = ecUpperCase
    Color = clInfoBk
    Ctl3D = False
    Enabled = False
    HideSelection = False
    MaxLength = 2147483647
    ParentBiDiMode = False
    ParentCtl3D = False
    PasswordChar = '*'
    ReadOnly = True
    TabOrder = 0
    TabStop = False
    Text = 'EDIT è'
    TextHint = 'Type here'
    Visible = False
    OnChange = SomethingChanged
    OnDblClick = SomethingChanged
  end
  object Memo1: TMemo
    Left = 0
    Top = 200
    Width = 400
    Height = 100
    Align = alBottom
    Alignment = taCenter
    Lines.Strings = (
      'first'
      ''
      'third line')
    MaxLength = 100
    ReadOnly = True
    ScrollBars = ssBoth
    TabOrder = 1
    WantReturns = False
    WantTabs = True
    WordWrap = False
    OnChange = SomethingChanged
    OnKeyPress = KeyPressed
  end
end
)";

class TEditsForm : public TForm {
  VCL_CLASS(TEditsForm)
 public:
  explicit TEditsForm(TComponent* AOwner) : TForm(AOwner) {}
  void SomethingChanged(TObject*) { ++changes; }
  void KeyPressed(TObject*, char32_t&) {}
  // Counts calls of the handler that both controls name in OnChange, so a load that fires it shows
  // up as a nonzero value.
  int changes = 0;
};

// The description refers to handlers by name; registering them here ties those names to the
// members, so this runs before any read.
void RegisterEditsForm() {
  RegisterClass<TEditsForm, TForm>()
      .Method(VCL_MEMBER(TEditsForm, SomethingChanged))
      .Method(VCL_MEMBER(TEditsForm, KeyPressed));
}

}  // namespace

TEST(EditsDescriptions, TextBinaryTextByteForByteAndLoadedValues) {
  RegisterEditsForm();
  TEditsForm a(nullptr);
  // The literal becomes a temporary string that lives until this call returns, which is as long as
  // the span is needed.
  ReadComponentFromBytes(&a, Bytes(kEditsForm));
  EXPECT_EQ(a.changes, 0) << "no handler runs while the description is read";
  const std::string text = WriteComponentText(&a);
  EXPECT_EQ(text, kEditsForm);
  TEditsForm b(nullptr);
  ReadComponentFromBytes(&b, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&b), text);

  // These checks use the second form, so each value has passed through both text and binary.
  auto* e = dynamic_cast<TEdit*>(b.FindComponent("Edit1"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Text(), "EDIT \xC3\xA8") << "the upper case applies to ASCII letters";
  EXPECT_EQ(e->PasswordChar(), U'*');
  EXPECT_EQ(e->Height(), 25) << "no AutoSize";
  EXPECT_FALSE(e->Modified()) << "loaded text is not a change";
  auto* m = dynamic_cast<TMemo*>(b.FindComponent("Memo1"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Lines()->Count(), 3);
  EXPECT_EQ(m->Text(), "first\r\n\r\nthird line\r\n") << "each line read ends with its break";
}

TEST(EditsDescriptions, FreshControlsStoreNoDefaults) {
  TForm f(nullptr);
  (new TEdit(&f))->SetParent(&f);
  (new TMemo(&f))->SetParent(&f);
  const dfm::Object desc = WriteComponent(&f);
  ASSERT_EQ(desc.children.size(), 2u);
  for (const dfm::Object& o : desc.children) {
    std::vector<std::string> names;
    for (const dfm::Property& p : o.properties) names.push_back(p.name);
    // Compares the whole list in order, so an extra, missing or moved property fails for either
    // control.
    EXPECT_EQ(names, (std::vector<std::string>{"Left", "Top", "Width", "Height", "TabOrder"})) << o.className;
  }
}

// A description may hold far more lines than a memo takes: the read stops with an error that
// names the property, at the limit, not after building them all.
TEST(EditsDescriptions, AMemoOfTooManyLinesIsAClearError) {
  std::string d = "object F: TForm\n  object Memo1: TMemo\n    Lines.Strings = (\n";
  // The bound is inclusive: this adds kMaxLines + 1 empty lines, and 'last' makes kMaxLines + 2.
  for (std::size_t i = 0; i <= TCustomEdit::kMaxLines; ++i) d += "      ''\n";
  d += "      'last')\n  end\nend\n";
  TForm f(nullptr);
  try {
    ReadComponentFromBytes(&f, Bytes(d));
    // Reached only if the read did not throw; FAIL then returns from the test.
    FAIL() << "read";
  } catch (const std::exception& ex) {
    EXPECT_NE(std::string(ex.what()).find("Lines"), std::string::npos) << ex.what();
    EXPECT_NE(std::string(ex.what()).find("at most"), std::string::npos) << ex.what();
  }
}
