// File dialogs: their descriptions through text, binary and text again byte for byte, and
// Execute answered the way a headless run answers it (a queued answer, the script's file
// step), with every name from outside checked before it is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "headless.h"
#include "vcl/automation/script.h"
#include "vcl/base/files.h"
#include "vcl/dialogs.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using testing_support::HeadlessSession;
namespace fs = std::filesystem;

namespace {

// The span borrows the string's storage and copies nothing, so the string has to outlive it.
// Passing a literal such as kDialogsForm makes a temporary string that lasts until the end of the
// full expression, which covers a read made in the same call.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Serves both as input and as expected output, so property order, indentation and the final
// newline all count: a change here must match exactly what the writer produces.
const char* const kDialogsForm = R"(object DialogsForm: TDialogsForm
  Left = 10
  Top = 20
  Width = 408
  Height = 327
  Caption = 'Dialogs'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object OpenDialog1: TOpenDialog
    Ctl3D = False
    HelpContext = 12
    DefaultExt = 'txt'
    FileName = 'notes.txt'
    Filter = 'Text files (*.txt)|*.txt|All files|*.*'
    FilterIndex = 2
    InitialDir = '/tmp'
    Options = [ofHideReadOnly, ofAllowMultiSelect, ofFileMustExist, ofEnableSizing]
    Title = 'Open notes'
    OnCanClose = Happened
    OnChange = Happened
    OnClose = Happened
    OnFolderChange = Happened
    OnIncludeItem = Happened
    OnSelectionChange = Happened
    OnShow = Happened
    OnTypeChange = Happened
    Left = 24
    Top = 16
  end
  object SaveDialog1: TSaveDialog
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Left = 64
    Top = 16
  end
end
)";

class TDialogsForm : public TForm {
  VCL_CLASS(TDialogsForm)
 public:
  explicit TDialogsForm(TComponent* AOwner) : TForm(AOwner) {}
  void Happened(TObject*) { ++events; }
  int events = 0;
};

TEST(FileDialogs, DescriptionsTextBinaryTextByteForByte) {
  // The description ties eight dialog events to the name Happened, so the class and its method are
  // registered before anything is read.
  RegisterClass<TDialogsForm, TForm>().Method(VCL_MEMBER(TDialogsForm, Happened));
  TDialogsForm a(nullptr);
  ReadComponentFromBytes(&a, Bytes(kDialogsForm));
  const std::string text = WriteComponentText(&a);
  EXPECT_EQ(text, kDialogsForm);
  TDialogsForm b(nullptr);
  // The second form starts empty and gets its content from the binary alone, so equal text
  // afterwards shows that the binary form dropped nothing.
  ReadComponentFromBytes(&b, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&b), text);
  auto* od = dynamic_cast<TOpenDialog*>(b.FindComponent("OpenDialog1"));
  ASSERT_NE(od, nullptr);
  EXPECT_EQ(od->FilterIndex(), 2);
  EXPECT_TRUE(od->Options() & OpenOption(ofAllowMultiSelect));
  // The Filter string is split at its bars into pairs of label and patterns: four pieces give two
  // entries. FilterIndex counts from one, so the 2 above means Filters()[1].
  ASSERT_EQ(od->Filters().size(), 2u);
  EXPECT_EQ(od->Filters()[1].label, "All files");
  EXPECT_EQ(od->Filters()[1].patterns, "*.*");
  EXPECT_EQ(od->Left(), 24);
  // Fresh dialogs store nothing.
  TForm f(nullptr);
  new TOpenDialog(&f);
  new TSaveDialog(&f);
  const dfm::Object desc = WriteComponent(&f);
  ASSERT_EQ(desc.children.size(), 2u);
  for (const dfm::Object& o : desc.children) {
    std::vector<std::string> names;
    for (const dfm::Property& p : o.properties) names.push_back(p.name);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // names of the properties that were stored.
    EXPECT_EQ(names, std::vector<std::string>{}) << o.className;
  }
}

// A folder of its own with a.txt and b.md in it.
struct Folder {
  fs::path dir;
  Folder() {
    // Needs a running test, since current_test_info() is null outside one. The test's name in the
    // path keeps the folders of different tests apart.
    dir = fs::temp_directory_path() / ("outbox-filedlg-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left the same folder behind, and its files would change
    // the outcome of the existence checks.
    fs::remove_all(dir);
    fs::create_directories(dir);
    base::writeFileAtomic((dir / "a.txt").string(), "a");
    base::writeFileAtomic((dir / "b.md").string(), "b");
  }
  ~Folder() { fs::remove_all(dir); }
  std::string operator/(const std::string& n) const { return (dir / n).string(); }
};

TEST(FileDialogs, ExecuteTakesCheckedNamesOnly) {
  HeadlessSession s;
  Folder tmp;
  struct Case {
    const char* what;
    TOpenOptions options;
    std::vector<std::string> answer;
    bool taken;
    std::vector<std::string> files;  // relative to the folder
    // Empty both for a taken answer and for a cancelled one, as neither leaves an error.
    const char* why;                 // a part of the error when refused
  };
  const TOpenOptions must = OpenOption(ofFileMustExist), multi = OpenOption(ofAllowMultiSelect);
  // The default extension is added before the existence check: "a" becomes "a.txt", which is in
  // the folder, while "c" becomes "c.txt", which is not. The NUL case passes a length of 3 because
  // a string built from the bare literal would end at "a".
  const std::vector<Case> cases = {
      {"a relative name, the default extension added", 0, {"new"}, true, {"new.txt"}, ""},
      {"an extension kept", 0, {"b.md"}, true, {"b.md"}, ""},
      {"a file that must exist and does", must, {"a"}, true, {"a.txt"}, ""},
      {"one that must exist and does not", must, {"c"}, false, {}, "ofFileMustExist"},
      {"a folder is no file", must, {"."}, false, {}, "ofFileMustExist"},
      {"several with multiple selection", multi, {"a.txt", "b.md"}, true, {"a.txt", "b.md"}, ""},
      {"several without it", 0, {"a.txt", "b.md"}, false, {}, "ofAllowMultiSelect"},
      {"a NUL inside a name", 0, {std::string("a\0b", 3)}, false, {}, "NUL"},
      {"a name too long", 0, {std::string(TOpenDialog::kMaxFileName + 1, 'x')}, false, {}, "longer"},
      {"no names: cancelled", 0, {}, false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TOpenDialog d(nullptr);
    d.SetInitialDir(tmp.dir.string());
    d.SetDefaultExt("txt");
    // Replaces the default options instead of adding to them, so a case runs with just the flags
    // it lists.
    d.SetOptions(c.options);
    int shown = 0, closed = 0;
    d.OnShow = [&](TObject*) { ++shown; };
    d.OnClose = [&](TObject*) { ++closed; };
    // Queued before Execute, which runs to its end in one call and leaves no later moment to
    // answer.
    QueueFileDialogAnswer(c.answer);
    EXPECT_EQ(d.Execute(), c.taken);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
    std::vector<std::string> want;
    for (const std::string& n : c.files) want.push_back(tmp / n);
    std::vector<std::string> got;
    for (int i = 0; i < d.Files()->Count(); ++i) got.push_back(d.Files()->Strings(i));
    EXPECT_EQ(got, want);
    // The guard also protects want.front(), which must not be called on the empty list of a
    // refused or cancelled case.
    if (c.taken) {
      EXPECT_EQ(d.FileName(), want.front());
    }
    // Searching for an empty string succeeds at position 0, so this says nothing for cases without
    // a reason. The next check covers them by requiring the error to be empty exactly when the
    // reason is.
    EXPECT_NE(FileDialogAnswerError().find(c.why), std::string::npos) << FileDialogAnswerError();
    EXPECT_EQ(FileDialogAnswerError().empty(), std::string(c.why).empty());
    ClearFileDialogAnswers();
  }
  // Nobody to answer on the headless backend: cancelled.
  TOpenDialog d(nullptr);
  EXPECT_FALSE(d.Execute());
}

TEST(FileDialogs, ASaveOverAFileThatExistsIsAskedAboutByAScript) {
  HeadlessSession s;
  Folder tmp;
  TForm* f = nullptr;
  Application->CreateForm(f);
  auto* save = new TSaveDialog(f);
  save->SetOptions(save->Options() | OpenOption(ofOverwritePrompt));
  save->SetInitialDir(tmp.dir.string());
  auto* go = new TButton(f);
  go->SetCaption("Save");
  go->SetBounds(10, 10, 75, 25);
  go->SetParent(f);
  std::vector<std::string> saved;
  go->OnClick = [&](TObject*) {
    if (save->Execute()) saved.push_back(save->FileName());
  };
  // Answers are queued ahead of the button step because the click runs Execute to its end, taking
  // the file name and then, if the file exists, the Yes or No. Of the four clicks two save, the
  // second and the third.
  script::Run(f, script::Parse("file \"a.txt\"\nanswer \"No\"\nbutton \"Save\"\n"   // exists: No keeps it
                               "file \"a.txt\"\nanswer \"Yes\"\nbutton \"Save\"\n"  // Yes replaces it
                               "file \"new.txt\"\nbutton \"Save\"\n"                 // nothing asked
                               "file\nbutton \"Save\"\n"));                          // cancelled
  EXPECT_EQ(saved, (std::vector<std::string>{tmp / "a.txt", tmp / "new.txt"}));
  // Empty queues show that the Yes and the No were both used up by the overwrite question, not
  // left over for a later dialog.
  EXPECT_EQ(PendingFileDialogAnswers(), 0u);
  EXPECT_EQ(Application->PendingModalAnswers(), 0u);
  save->SetOptions(save->Options() | OpenOption(ofFileMustExist));
  try {
    script::Run(f, script::Parse("file \"nope.txt\"\nbutton \"Save\"\n"));
    ADD_FAILURE() << "a refused name went unreported";
  } catch (const script::ScriptError& e) {
    EXPECT_EQ(e.Line(), 2);
    EXPECT_NE(e.What().find("ofFileMustExist"), std::string::npos) << e.What();
  }
  EXPECT_THROW(script::Parse("file a.txt\n"), script::ScriptError);
  // The form owns the dialog and the button, so they go with it.
  delete f;
}

}  // namespace
