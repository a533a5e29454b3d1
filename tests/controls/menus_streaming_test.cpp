// The form descriptions of menus, image lists and action lists: every entry through text,
// binary and text again byte for byte, items and actions written inside their menu or list,
// references by name, and the bad input each refuses with a clear error in bounded time.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "vcl/actnlist.h"
#include "vcl/forms.h"
#include "vcl/imglist.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/dfm.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

// The span is a view that owns nothing, so the string must outlive it. Passing kMenusForm straight
// in works because the temporary string made from it lives until the whole call that reads the
// bytes has ended.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// One image of 2 x 2: red, masked out, blue, black (B, G, R, A bytes).
const char* const kMenusForm = R"(object MenusForm: TMenusForm
  Left = 10
  Top = 20
  Width = 408
  Height = 327
  Caption = 'Menus'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  PixelsPerInch = 96
  ParentShowHint = False
  ShowHint = True
  TextHeight = 13
  object Button1: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Action = actSave
    PopupMenu = PopupMenu1
    TabOrder = 0
  end
  object CheckBox1: TCheckBox
    Left = 8
    Top = 40
    Width = 97
    Height = 17
    Action = actWrap
    TabOrder = 1
  end
  object ImageList1: TImageList
    Height = 2
    Width = 2
    Left = 40
    Top = 200
    Bitmap = {
      4C690100000002000000020000000000FFFFFFFFFF00FF0000FF000000FF}
  end
  object MainMenu1: TMainMenu
    Images = ImageList1
    Left = 8
    Top = 200
    object File1: TMenuItem
      Caption = '&File'
      object Save1: TMenuItem
        Action = actSave
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Recent1: TMenuItem
        Caption = '&Recent'
        object Deep1: TMenuItem
          Caption = 'Deep'
          Default = True
          Enabled = False
          Hint = 'A hint|A longer hint'
          Visible = False
          OnClick = ItemClick
        end
      end
    end
    object View1: TMenuItem
      Caption = '&View'
      object Small1: TMenuItem
        AutoCheck = True
        Caption = 'S&mall'
        GroupIndex = 1
        RadioItem = True
        OnClick = ItemClick
      end
      object Large1: TMenuItem
        AutoCheck = True
        Caption = '&Large'
        Checked = True
        GroupIndex = 1
        RadioItem = True
      end
    end
  end
  object PopupMenu1: TPopupMenu
    Alignment = paRight
    AutoPopup = False
    OnPopup = MenuPopup
    Left = 72
    Top = 200
    object Copy1: TMenuItem
      Caption = '&Copy'
      ShortCut = 16451
    end
  end
  object ActionList1: TActionList
    Images = ImageList1
    OnUpdate = ListUpdate
    Left = 104
    Top = 200
    object actSave: TAction
      Category = 'File'
      Caption = '&Save'
      Hint = 'Save|Saves the file'
      ImageIndex = 0
      ShortCut = 16467
      OnExecute = SaveExecute
    end
    object actWrap: TAction
      Category = 'View'
      AutoCheck = True
      Caption = '&Wrap'
      Checked = True
      Enabled = False
      GroupIndex = 2
      Visible = False
      OnUpdate = WrapUpdate
    end
  end
end
)";

// The class that kMenusForm names on its first line. It supplies a method for each event the
// description mentions, so loading can bind them by name.
class TMenusForm : public TForm {
  VCL_CLASS(TMenusForm)
 public:
  explicit TMenusForm(TComponent* AOwner) : TForm(AOwner) {}
  void ItemClick(TObject*) { ++clicks; }
  void MenuPopup(TObject*) {}
  void SaveExecute(TObject*) { ++saves; }
  void WrapUpdate(TObject*) {}
  // The action list's own OnUpdate has a different signature from the other events here: it takes
  // the action and a bool by reference, which this handler leaves as it was.
  void ListUpdate(TBasicAction*, bool&) {}
  // Counted per form, so a test that loads two forms can tell which one a handler was bound to.
  int clicks = 0;
  int saves = 0;
};

// Every handler name used in kMenusForm has to be listed here as well as declared in the class.
// The tests call this again and again in one process, LoadError once per case, so registering the
// class repeatedly must stay harmless.
void RegisterMenusForm() {
  RegisterClass<TMenusForm, TForm>()
      .Method(VCL_MEMBER(TMenusForm, ItemClick))
      .Method(VCL_MEMBER(TMenusForm, MenuPopup))
      .Method(VCL_MEMBER(TMenusForm, SaveExecute))
      .Method(VCL_MEMBER(TMenusForm, WrapUpdate))
      .Method(VCL_MEMBER(TMenusForm, ListUpdate));
}

// Loads the text into a fresh form and returns the message of the EReadError it raises, or an
// empty string if the load succeeds. An exception of another type is not caught and fails the
// calling test.
std::string LoadError(const std::string& text) {
  RegisterMenusForm();
  TMenusForm f(nullptr);
  try {
    ReadComponentFromBytes(&f, Bytes(text));
  } catch (const EReadError& e) {
    return e.what();
  }
  return {};
}

// kMenusForm with one line replaced.
std::string With(const std::string& line, const std::string& replacement) {
  // Only the first match is replaced, so the line passed in should occur once in kMenusForm, or
  // carry enough indentation to pick out the right one.
  std::string s = kMenusForm;
  const std::size_t at = s.find(line);
  // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns a
  // value. If the line is not found the test is marked failed and the text comes back unchanged.
  EXPECT_NE(at, std::string::npos) << line;
  if (at != std::string::npos) s.replace(at, line.size(), replacement);
  return s;
}

}  // namespace

TEST(MenusDescriptions, TextBinaryTextByteForByteAndLoadedValues) {
  RegisterMenusForm();
  // No component is created here, so this checks the text and binary converters alone, before the
  // component reader and writer join in below.
  EXPECT_EQ(dfm::ObjectBinaryToText(dfm::ObjectTextToBinary(kMenusForm)), kMenusForm);
  TMenusForm a(nullptr);
  ReadComponentFromBytes(&a, Bytes(kMenusForm));
  // Byte equality holds only if kMenusForm lists properties in the order the writer emits them and
  // leaves out those at their defaults. A new property in the text must follow both rules.
  EXPECT_EQ(WriteComponentText(&a), kMenusForm);
  TMenusForm b(nullptr);
  // The second form is read from the binary that the first one wrote, so the checks on b below
  // cover values that went through both formats.
  ReadComponentFromBytes(&b, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&b), kMenusForm);

  auto* menu = dynamic_cast<TMainMenu*>(b.FindComponent("MainMenu1"));
  ASSERT_NE(menu, nullptr);
  // The form's Menu property comes in the text long before the object MainMenu1, so the reference
  // can only be resolved once the later objects exist.
  EXPECT_EQ(b.Menu(), menu);
  EXPECT_EQ(menu->Images(), b.FindComponent("ImageList1"));
  // Count covers direct children only: File1 and View1 here, and Save1, N1 and Recent1 under
  // File1.
  ASSERT_EQ(menu->Items()->Count(), 2);
  TMenuItem* file = menu->Items()->Items(0);
  ASSERT_EQ(file->Count(), 3);
  EXPECT_TRUE(file->Items(1)->IsLine());
  EXPECT_EQ(file->Items(2)->Items(0)->Name(), "Deep1");
  // Deep1 sits two items below the top level, so its menu has to be found by way of its parents.
  EXPECT_EQ(file->Items(2)->Items(0)->GetParentMenu(), menu);
  // Save1 stores nothing but its Action, so the shortcut comes from actSave: 16467 is 16384 for
  // Ctrl plus 83, the code of S.
  EXPECT_EQ(ShortCutToText(file->Items(0)->ShortCut()), "Ctrl+S");
  auto* save = dynamic_cast<TAction*>(b.FindComponent("actSave"));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(file->Items(0)->Action(), save);
  EXPECT_EQ(save->ActionList(), b.FindComponent("ActionList1"));
  auto* list = dynamic_cast<TImageList*>(b.FindComponent("ImageList1"));
  ASSERT_EQ(list->Count(), 1);
  // Alpha is the high byte, then red, green and blue. The masked pixel keeps its white colour and
  // has alpha zero.
  EXPECT_EQ(list->Image(0), (std::vector<std::uint32_t>{0xFFFF0000u, 0x00FFFFFFu, 0xFF0000FFu, 0xFF000000u}));
  auto* button = dynamic_cast<TButton*>(b.FindComponent("Button1"));
  EXPECT_EQ(button->PopupMenu(), b.FindComponent("PopupMenu1"));
  EXPECT_EQ(button->Action(), save);
  // Both radio items were read as stored; a check by code unchecks the other of the group.
  TMenuItem* small = menu->Items()->Items(1)->Items(0);
  TMenuItem* large = menu->Items()->Items(1)->Items(1);
  // Small1 has AutoCheck, so the click checks it, which unchecks Large1 in radio group 1, and then
  // its OnClick reaches ItemClick on this form.
  small->Click();
  EXPECT_TRUE(small->Checked());
  EXPECT_FALSE(large->Checked());
  EXPECT_EQ(b.clicks, 1);
}

// Freed in any order, nothing dangles: references to a freed component read nil.
TEST(MenusDescriptions, ReferencesToFreedComponentsGoNil) {
  RegisterMenusForm();
  TMenusForm f(nullptr);
  ReadComponentFromBytes(&f, Bytes(kMenusForm));
  auto* button = dynamic_cast<TButton*>(f.FindComponent("Button1"));
  // The form owns these components and would free them itself, so deleting them early must also
  // take them off its list. The button is kept alive to look at its references afterwards.
  delete f.FindComponent("PopupMenu1");
  delete f.FindComponent("MainMenu1");
  delete f.FindComponent("actSave");
  delete f.FindComponent("ImageList1");
  EXPECT_EQ(button->PopupMenu(), nullptr);
  EXPECT_EQ(button->Action(), nullptr);
  EXPECT_EQ(f.Menu(), nullptr);
  EXPECT_EQ(f.FindComponent("Save1"), nullptr) << "a menu frees its items";
  EXPECT_EQ(dynamic_cast<TActionList*>(f.FindComponent("ActionList1"))->Images(), nullptr);
  // The list held two actions. Deleting actSave removed it from the list, and actWrap remains.
  EXPECT_EQ(dynamic_cast<TActionList*>(f.FindComponent("ActionList1"))->ActionCount(), 1);
}

TEST(MenusDescriptions, FreshComponentsStoreNoDefaults) {
  TForm f(nullptr);
  new TMainMenu(&f);
  new TPopupMenu(&f);
  new TImageList(&f);
  auto* list = new TActionList(&f);
  auto* a = new TAction(&f);
  a->SetActionList(list);
  auto* menu = new TPopupMenu(&f);
  menu->Items()->Add(new TMenuItem(&f));
  const dfm::Object desc = WriteComponent(&f);
  // The form owns seven components, but the action and the menu item are written inside their
  // parents, which leaves five direct children. They follow creation order, and the indices 3 and
  // 4 below rely on that.
  ASSERT_EQ(desc.children.size(), 5u);
  for (const dfm::Object& o : desc.children) {
    EXPECT_TRUE(o.properties.empty()) << o.className;
    for (const dfm::Object& c : o.children) EXPECT_TRUE(c.properties.empty()) << c.className;
  }
  EXPECT_EQ(desc.children[3].children.size(), 1u) << "the action inside its list";
  EXPECT_EQ(desc.children[4].children.size(), 1u) << "the item inside its menu";
}

// Each bad input stops the description with an error naming where and why.
TEST(MenusDescriptions, BadInputIsRefusedClearly) {
  // The indentation and the closing brace are part of the match, so each replacement must bring
  // its own brace or the description fails for the wrong reason.
  const std::string bitmapLine = "      4C690100000002000000020000000000FFFFFFFFFF00FF0000FF000000FF}";
  // The error is only a fragment of the expected message. It must not be empty, because an empty
  // fragment would be found in any result, even that of a load that succeeded.
  struct Case {
    std::string line, replacement, error;
  } cases[] = {
      {"ShortCut = 16451", "ShortCut = 65536", "Copy1.ShortCut: the value 65536 is out of range"},
      {"ShortCut = 16451", "ShortCut = -1", "out of range"},
      // Five images claimed, one held.
      {bitmapLine, "      4C690500000002000000020000000000FFFFFFFFFF00FF0000FF000000FF}", "states 5 images"},
      // An image side past the limit, and a count whose pixels would overflow the limit.
      {bitmapLine, "      4C690100000002000000FFFFFF000000FFFFFFFFFF00FF0000FF000000FF}", "out of range"},
      {bitmapLine, "      4C69FFFFFFFF00040000000400000000FFFFFFFFFF00FF0000FF000000FF}", "more than the limit"},
      // Deflated: a stated size that is not the stream's, and pixels that do not inflate.
      {bitmapLine, "      4C7A01000000020000000200000005000000000000000102030405}", "malformed compressed"},
      {bitmapLine, "      4C7A01000000020000000200000004000000000000000102030405}", "states 4 compressed bytes"},
      {bitmapLine, "      4C7A010000000200000002000000050000000000000078DA030000}", "Bitmap"},
      {bitmapLine, "      4D690100000002000000020000000000FFFFFFFFFF00FF0000FF000000FF}", "unknown kind"},
      {bitmapLine, "      4C69}", "too short"},
      {"        Caption = '-'\n", "        Caption = '-'\n        object Bad: TAction\n        end\n", "action belongs in an action list"},
  };
  for (const Case& c : cases) {
    const std::string text = With(c.line, c.replacement);
    const std::string err = LoadError(text);
    EXPECT_NE(err.find(c.error), std::string::npos) << c.replacement << "\n  gave: " << err;
  }
}

// Sub-menus nested 10 000 deep are refused by the reader's depth limit, not followed down
// the stack; a chain that deep built by code is freed without recursion.
TEST(MenusDescriptions, DeepNestingIsRefusedOrFreedWithoutRecursion) {
  // Each object gets its own end, so the text is well formed and depth is the only thing wrong
  // with it.
  std::string text = "object F: TForm\n  object M: TMainMenu\n";
  for (int i = 0; i < 10000; ++i) text += "object I" + std::to_string(i) + ": TMenuItem\n";
  for (int i = 0; i < 10000; ++i) text += "end\n";
  text += "  end\nend\n";
  TForm f(nullptr);
  EXPECT_THROW(ReadComponentFromBytes(&f, Bytes(text)), std::exception);

  auto* m = new TMainMenu(&f);
  TMenuItem* at = m->Items();
  // The form owns every item while each item is also the child of the one before, giving a single
  // chain 100000 levels deep.
  for (int i = 0; i < 100000; ++i) {
    auto* item = new TMenuItem(&f);
    at->Add(item);
    at = item;
  }
  // Only the deepest item has a shortcut, so the search has to go down the whole chain to find it.
  at->SetShortCut(ShortCut('K', ssCtrl));
  EXPECT_EQ(m->FindItemForShortCut('K', ssCtrl), at);
  EXPECT_THROW(WriteComponent(&f), std::exception) << "written no deeper than read";
  // Deleting the topmost item must free everything below it and take each item off the form's
  // list.
  delete m->Items()->Items(0);
  EXPECT_EQ(m->Items()->Count(), 0);
  // The one component left is the menu built by code, which also shows that the refused load above
  // left nothing behind in the form.
  EXPECT_EQ(f.ComponentCount(), 1);
}

// Each row is checked in both directions, so the texts must be in the exact form the writer gives,
// with modifiers in the order Shift, Ctrl, Alt. Zero stands for no shortcut and pairs with the
// empty text.
TEST(ShortCuts, TextBothWays) {
  const struct {
    TShortCut s;
    const char* text;
  } cases[] = {{16467, "Ctrl+S"},         {scShift | VK_F10, "Shift+F10"}, {scCtrl | scAlt | VK_DELETE, "Ctrl+Alt+Del"},
               {VK_F1, "F1"},            {scShift | scCtrl | '1', "Shift+Ctrl+1"}, {scAlt | VK_RETURN, "Alt+Enter"},
               {VK_NEXT, "PgDn"},        {0, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(ShortCutToText(c.s), c.text) << c.s;
    EXPECT_EQ(TextToShortCut(c.text), c.s) << c.text;
  }
  EXPECT_EQ(ShortCut('S', ssCtrl), 16467);
  // Text with an unknown modifier gives 0 rather than an exception, the same result as empty text,
  // so a caller can't tell the two apart by the value.
  EXPECT_EQ(TextToShortCut("Hyper+S"), 0);
}
