// The common controls in form descriptions: text -> binary -> text byte for byte, nothing
// written for a fresh control's defaults, pages read into their page control, and bad input.
#include <gtest/gtest.h>

#include <string>

#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

// Runs the common controls through the form reader and writer. RegisterHolder comes first in each
// test, because the form class and its four handlers have to be known by name before text is read.
// kForm is then read into one form, written as text and as binary, and the binary is read into a
// second form, which has to give the same text again. The other tests write controls built in
// code, to see that defaults stay out, and feed in input that is too large or refers to the wrong
// thing. Bytes only views the string, so the string must outlive the read.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The handlers are empty because only their names and signatures count: kForm binds events to them
// by name, as in OnChange = PagesChange. A handler renamed here has to be renamed in kForm and in
// RegisterHolder too.
class THolder : public TForm {
  VCL_CLASS(THolder)
 public:
  explicit THolder(TComponent* o) : TForm(o) {}
  void PagesChange(TObject*) {}
  void PagesChanging(TObject*, bool&) {}
  void DrawPanel(TStatusBar*, TStatusPanel*, const TRect&) {}
  void UpDownClick(TObject*, TUDBtnType) {}
};

// Each test calls this for itself, so that it can run alone. When all of them run in one process
// the same classes are registered again, which has to stay harmless.
void RegisterHolder() {
  RegisterVclClasses();
  RegisterClass<THolder, TForm>()
      .Method(VCL_MEMBER(THolder, PagesChange))
      .Method(VCL_MEMBER(THolder, PagesChanging))
      .Method(VCL_MEMBER(THolder, DrawPanel))
      .Method(VCL_MEMBER(THolder, UpDownClick));
}

// Every class of the unit with properties away from their defaults.
const char* const kForm = R"(object Holder: THolder
  Left = 0
  Top = 0
  Width = 408
  Height = 327
  Caption = 'Holder'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object Tools: TToolBar
    Left = 0
    Top = 0
    Width = 400
    Height = 29
    ButtonWidth = 40
    Caption = 'Tools'
    EdgeBorders = [ebTop, ebBottom]
    Flat = True
    ShowCaptions = True
    TabOrder = 8
    object Open: TToolButton
      Left = 0
      Top = 2
      Caption = 'Open'
    end
    object Gap: TToolButton
      Left = 40
      Top = 2
      Width = 8
      Caption = 'Gap'
      Style = tbsSeparator
    end
    object Bold: TToolButton
      Left = 48
      Top = 2
      Caption = 'Bold'
      Down = True
      Grouped = True
      ImageIndex = 3
      Style = tbsCheck
    end
  end
  object Pages: TPageControl
    Left = 8
    Top = 30
    Width = 300
    Height = 200
    ActivePage = Second
    MultiLine = True
    TabHeight = 22
    TabOrder = 0
    TabPosition = tpBottom
    TabWidth = 70
    OnChange = PagesChange
    OnChanging = PagesChanging
    object First: TTabSheet
      Caption = 'First'
      object Inner: TPanel
        Left = 8
        Top = 8
        Width = 40
        Height = 20
        TabOrder = 0
      end
    end
    object Second: TTabSheet
      Caption = 'Second'
      ImageIndex = 1
      TabVisible = False
    end
  end
  object Tabs: TTabControl
    Left = 8
    Top = 210
    Width = 200
    Height = 40
    Style = tsButtons
    TabOrder = 1
    Tabs.Strings = (
      'One'
      'Two')
    TabIndex = 1
  end
  object Status: TStatusBar
    Left = 0
    Top = 281
    Width = 400
    Height = 19
    AutoHint = True
    Panels = <
      item
        Text = 'Ready'
        Width = 120
      end
      item
        Alignment = taCenter
        Bevel = pbRaised
        Style = psOwnerDraw
        Width = 50
      end>
    SizeGrip = False
    OnDrawPanel = DrawPanel
  end
  object Progress: TProgressBar
    Left = 310
    Top = 8
    Width = 80
    Height = 16
    Max = 50
    Min = -5
    Position = 20
    Smooth = True
    Step = 5
    TabOrder = 2
  end
  object Track: TTrackBar
    Left = 310
    Top = 30
    Width = 45
    Height = 150
    Max = 20
    Orientation = trVertical
    PageSize = 5
    Position = 3
    SelEnd = 8
    SelStart = 2
    TickMarks = tmBoth
    TickStyle = tsManual
    TabOrder = 4
  end
  object Panel1: TPanel
    Left = 220
    Top = 215
    Width = 50
    Height = 22
    Caption = '3'
    TabOrder = 5
  end
  object Spin: TUpDown
    Left = 270
    Top = 215
    Width = 16
    Height = 22
    Associate = Panel1
    Min = 1
    Max = 9
    Increment = 2
    Position = 3
    TabOrder = 6
    Wrap = True
    OnClick = UpDownClick
  end
  object Number: TSpinEdit
    Left = 8
    Top = 255
    Width = 80
    Height = 22
    Increment = 5
    MaxValue = 100
    MinValue = 10
    TabOrder = 7
    Value = 15
  end
end
)";

}  // namespace

// The comparison is of whole strings, so the order of properties, the indentation and the final
// newline in kForm all count. A new stored property that differs from its default in one of these
// controls has to be added to kForm at the place where the writer puts it.
TEST(ComCtrlsStream, TextBinaryTextByteForByte) {
  RegisterHolder();
  THolder a(nullptr), b(nullptr);
  ReadComponentFromBytes(&a, Bytes(kForm));
  EXPECT_EQ(WriteComponentText(&a), kForm);
  // The second form is filled from the binary alone, so anything lost on that leg shows up in its
  // text. The same read function takes both forms of input.
  ReadComponentFromBytes(&b, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&b), kForm);

  // From here on the second form is asked, to show that the values reached the live controls and
  // were not merely carried along as text.
  auto* pages = dynamic_cast<TPageControl*>(b.FindComponent("Pages"));
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->ActivePage()->Name(), "Second");
  // Second has TabVisible = False and is still the visible page: hiding the tab does not hide the
  // active page.
  EXPECT_TRUE(pages->ActivePage()->Visible());
  EXPECT_FALSE(pages->Pages(0)->Visible());
  // The sheets in kForm carry no bounds, so even the hidden page must have got its rectangle from
  // the page control.
  EXPECT_EQ(pages->Pages(0)->BoundsRect(), pages->DisplayRect());
  auto* status = dynamic_cast<TStatusBar*>(b.FindComponent("Status"));
  ASSERT_TRUE(status);
  EXPECT_EQ(status->Panels()->Count(), 2);
  EXPECT_EQ(status->Panels()->Items(1)->Style(), psOwnerDraw);
  EXPECT_TRUE(status->OnDrawPanel.Assigned());
  EXPECT_EQ(dynamic_cast<TProgressBar*>(b.FindComponent("Progress"))->Position(), 20);
  auto* tools = dynamic_cast<TToolBar*>(b.FindComponent("Tools"));
  ASSERT_TRUE(tools);
  ASSERT_EQ(tools->ButtonCount(), 3);
  EXPECT_EQ(tools->Buttons(2)->Name(), "Bold");
  EXPECT_TRUE(tools->Buttons(2)->Down());
  // Panel1's Caption = '3' and Spin's Position = 3 in kForm belong together, through Associate =
  // Panel1. Changing one without the other would break the text comparison.
  EXPECT_EQ(static_cast<TPanel*>(b.FindComponent("Panel1"))->Caption(), "3") << "the up-down writes its position";
}

// Builds one of each control in code, writes the form and goes through each control's lines in the
// text. A property outside the short list means that its default and its fresh value disagree.
TEST(ComCtrlsStream, FreshControlsWriteNoDefaults) {
  RegisterHolder();
  THolder f(nullptr);
  f.SetName("Holder");
  // For controls that lie directly on the form. The sheet and the tool button are set up by hand
  // below, since they belong to the page control and the tool bar. The form owns all of them, so
  // nothing is deleted here.
  auto add = [&](TControl* c, const char* name) {
    c->SetName(name);
    c->SetParent(&f);
  };
  auto* pages = new TPageControl(&f);
  add(pages, "Pages");
  auto* sheet = new TTabSheet(&f);
  sheet->SetName("Sheet");
  sheet->SetPageControl(pages);
  add(new TTabControl(&f), "Tabs");
  add(new TStatusBar(&f), "Status");
  add(new TProgressBar(&f), "Progress");
  add(new TTrackBar(&f), "Track");
  add(new TUpDown(&f), "UpDown");
  add(new TSpinEdit(&f), "Number");
  auto* tools = new TToolBar(&f);
  add(tools, "Tools");
  auto* button = new TToolButton(&f);
  button->SetName("Button");
  button->SetParent(tools);
  const std::string text = WriteComponentText(&f);
  // Only bounds, tab orders and (for the page) nothing at all.
  for (const char* name : {"Pages", "Tabs", "Status", "Progress", "Track", "UpDown", "Number", "Button"}) {
    // The colon ends the name, so a longer name that begins the same way cannot match.
    const std::size_t at = text.find(std::string("object ") + name + ":");
    ASSERT_NE(at, std::string::npos) << name;
    std::size_t line = text.find('\n', at) + 1;
    // Looks at no more than ten lines and stops at a nested object or at the end line. Ten is
    // enough: the longest permitted list, that of Number, has eight names.
    for (int k = 0; k < 10 && line < text.size(); ++k) {
      const std::size_t next = text.find('\n', line);
      const std::string l = text.substr(line, next - line);
      if (l.find("object ") != std::string::npos || l.find("end") != std::string::npos) break;
      // Cuts the name out of the line: in "    Left = 0" the first non-blank is at 4 and " =" at
      // 8, so four characters are taken, "Left".
      const std::string prop = l.substr(l.find_first_not_of(' '), l.find(" =") - l.find_first_not_of(' '));
      EXPECT_TRUE(prop == "Left" || prop == "Top" || prop == "Width" || prop == "Height" || prop == "TabOrder" ||
                  (std::string(name) == "Number" && (prop == "MaxValue" || prop == "MinValue" || prop == "Value")))
          << name << " writes " << l;
      line = next + 1;
    }
  }
  // The two lines must follow each other directly, so the sheet writes no property at all, not
  // even bounds. The four spaces show that it is nested in Pages.
  EXPECT_NE(text.find("    object Sheet: TTabSheet\n    end\n"), std::string::npos) << text;
  // Tools is the eighth control put on the form, and tab orders count from 0, hence 7. Another
  // control added before it shifts this number.
  EXPECT_NE(text.find("    Caption = 'Tools'\n    TabOrder = 7\n"), std::string::npos) << "a bar's caption is its name";
}

// Only the oversized collection has to throw. The wrong page and the huge index are read without
// an error and must leave controls that can still be asked questions.
TEST(ComCtrlsStream, BadInputIsRefusedWithAClearError) {
  RegisterHolder();
  // A collection of more items than any description may hold.
  std::string many = "object Holder: THolder\n  object S: TStatusBar\n    Panels = <";
  for (int i = 0; i < 70000; ++i) many += "\n      item\n      end";
  many += ">\n  end\nend\n";
  THolder f(nullptr);
  try {
    ReadComponentFromBytes(&f, Bytes(many));
    FAIL() << "read";
  } catch (const std::exception& e) {
    // Looks for the words without the number, so the limit itself can change without touching this
    // test.
    EXPECT_NE(std::string(e.what()).find("a collection of more than"), std::string::npos) << e.what();
  }
  // A page control's active page that is no page of it, a tab index far out of range.
  THolder g(nullptr);
  // L stands after P in the text, so the name can only be resolved once L exists. It is a tab
  // sheet, but its parent is the form and not P, so P must end up with no active page.
  ReadComponentFromBytes(&g, Bytes("object Holder: THolder\n  object P: TPageControl\n    ActivePage = L\n  end\n"
                                   "  object L: TTabSheet\n  end\n"
                                   "  object T: TTabControl\n    TabIndex = 2147483647\n  end\nend\n"));
  EXPECT_EQ(static_cast<TPageControl*>(g.FindComponent("P"))->ActivePage(), nullptr);
  auto* t = static_cast<TTabControl*>(g.FindComponent("T"));
  // The index is kept as given, the largest 32-bit int, though the control has no tabs. Asking for
  // tab 0 must then give an empty rectangle and not reach into an empty list.
  EXPECT_EQ(t->TabIndex(), 2147483647);
  EXPECT_EQ(t->TabRect(0), TRect{});
}
