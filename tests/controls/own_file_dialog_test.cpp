// The toolkit's own file dialog: folder listings (order, hidden names, patterns, links,
// bounds) and the dialog itself driven headless through real keys and clicks, with the
// questions its options ask answered in message dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "headless.h"
#include "vcl/automation/input.h"
#include "vcl/base/files.h"
#include "vcl/dialogs.h"
#include "vcl/dialogs/filedialogform.h"
#include "vcl/extdlgs.h"
#include "vcl/extdlgs/picturedialogform.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using testing_support::HeadlessSession;
namespace fs = std::filesystem;

namespace {

// sub/ with inner.txt, a link to sub, alpha.txt, Zeta.txt, b.md, .hidden.txt.
struct Folder {
  fs::path dir;
  Folder() {
    // current_test_info() is null outside a running test, so a Folder has to be made inside a test
    // body, not as a static object.
    dir = fs::temp_directory_path() / ("outbox-owndlg-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Leftovers of a run that was cut short would show up in the listings, and an existing link
    // would make create_directory_symlink throw.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    for (const char* n : {"alpha.txt", "Zeta.txt", "b.md", ".hidden.txt", "sub/inner.txt"})
      base::writeFileAtomic((dir / n).string(), std::string(n));
    fs::create_directory_symlink(dir / "sub", dir / "link");
  }
  ~Folder() { fs::remove_all(dir); }
  std::string operator/(const std::string& n) const { return (dir / n).string(); }
};

std::vector<std::string> Names(const filelist::Listing& l) {
  std::vector<std::string> out;
  for (const auto& e : l.entries) out.push_back(e.name);
  return out;
}

std::vector<std::string> Items(TCustomListBox* l) {
  std::vector<std::string> out;
  for (int i = 0; i < l->Count(); ++i) out.push_back(l->Items()->Get(i));
  return out;
}

// Runs Execute with our own dialog; each time a modal loop waits, the next step acts on the
// innermost modal form (the file dialog or a question over it) and says whether it did.
bool RunOwn(TOpenDialog& d, std::vector<std::function<void(TCustomForm*)>> steps) {
  // The mode outlives this call, so it is set back to fdmAuto below; a mode chosen before the call
  // is not restored.
  SetFileDialogMode(fdmOwn);
  std::size_t next = 0;
  Application->OnModalIdle = [&](TCustomForm* f) {
    if (next >= steps.size()) return false;
    // next is advanced before the step runs. If a step's key opens a question whose modal loop
    // waits inside that same call, the handler is entered again and must find the following step,
    // not repeat this one.
    steps[next++](f);
    return true;
  };
  const bool r = d.Execute();
  // The handler refers to next and steps, which die with this call, so it must not stay installed.
  Application->OnModalIdle = nullptr;
  SetFileDialogMode(fdmAuto);
  EXPECT_EQ(next, steps.size()) << "steps left over";
  return r;
}

// A wrong form is reported with its class name. ASSERT_NE cannot be used here because it returns
// no value from a function that must return a pointer.
TFileDialogForm* Dlg(TCustomForm* f) {
  auto* d = dynamic_cast<TFileDialogForm*>(f);
  EXPECT_NE(d, nullptr) << (f ? f->ClassName() : "no form");
  return d;
}

// Sends one text event per byte to whatever has the focus, so the text has to be ASCII and the
// right control focused beforehand.
void Type(HeadlessSession& s, TCustomForm* f, const std::string& text) {
  for (char c : text) s.text(f, static_cast<char32_t>(c));
}

// Middle of item i in form coordinates, which the session's mouse calls take. An empty rectangle
// is taken to mean an item out of view and fails here instead of clicking somewhere else.
TPoint ItemMiddle(TFileDialogForm* d, int i) {
  const TRect r = d->FileList()->ItemRect(i);
  EXPECT_FALSE(r.Right <= r.Left) << "item " << i << " is not on screen";
  return d->FileList()->ClientToForm(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

// Builds the press and release by hand to carry ssCtrl. The event needs the window id to name its
// form, and pumping after each one lets the press be handled before the release arrives.
void CtrlClick(HeadlessSession& s, TCustomForm* f, TPoint p) {
  s.move(f, p.X, p.Y);
  for (auto type : {backend::EventType::MouseDown, backend::EventType::MouseUp}) {
    backend::Event e = automation::MouseEvent(type, p.X, p.Y);
    e.shift = ssCtrl;
    e.window = f->Window()->id();
    s.backend().inject(e);
    s.pump();
  }
}

int IndexOf(TFileDialogForm* d, const std::string& name) { return d->FileList()->Items()->IndexOf(name); }

}  // namespace

TEST(FileListing, OrderHiddenPatternsLinksAndBounds) {
  Folder tmp;
  struct Case {
    const char* what;
    filelist::Options opt;
    std::vector<std::string> want;
    bool truncated;
  };
  filelist::Options hidden, txt, two;
  hidden.showHidden = true;
  // The upper-case pattern has to match alpha.txt and Zeta.txt, so case must not count.
  txt.patterns = {"*.TXT"};
  two.maxEntries = 2;
  // Zeta.txt comes last since case is ignored; by byte value 'Z' (90) sorts before 'a' (97) and it
  // would lead the files.
  const std::vector<Case> cases = {
      {"folders (and links to them) first, then files ignoring case", {}, {"link", "sub", "alpha.txt", "b.md", "Zeta.txt"}, false},
      {"hidden names shown when asked", hidden, {"link", "sub", ".hidden.txt", "alpha.txt", "b.md", "Zeta.txt"}, false},
      {"patterns filter files, never folders", txt, {"link", "sub", "alpha.txt", "Zeta.txt"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const filelist::Listing l = filelist::ListFolder(tmp.dir.string(), c.opt);
    EXPECT_EQ(Names(l), c.want);
    EXPECT_EQ(l.truncated, c.truncated);
    EXPECT_EQ(l.error, "");
  }
  // Five visible entries against a bound of two. Which two are kept is left open, so this case
  // stands outside the table and checks the count alone.
  const filelist::Listing l = filelist::ListFolder(tmp.dir.string(), two);
  EXPECT_TRUE(l.truncated);
  EXPECT_LE(l.entries.size(), 2u);
  const filelist::Listing linked = filelist::ListFolder(tmp / "link", {});
  EXPECT_EQ(Names(linked), std::vector<std::string>{"inner.txt"});
  // Failure is reported in the error text, not by an exception; a missing folder and a plain file
  // given as a folder are both failures.
  EXPECT_NE(filelist::ListFolder(tmp / "nowhere", {}).error, "");
  EXPECT_NE(filelist::ListFolder(tmp / "b.md", {}).error, "");
}

TEST(FileListing, PatternsNamesAndChains) {
  struct Match {
    const char* name;
    const char* pattern;
    bool want;
  };
  // The pattern has to cover the whole name, so a.txt.bak fails *.txt. A question mark takes
  // exactly one character: a? matches ab but not a. *.* also matches readme, which has no dot, and
  // a lone * matches the empty name.
  for (const Match& m : std::vector<Match>{{"a.txt", "*.txt", true}, {"A.TXT", "*.txt", true}, {"a.txt.bak", "*.txt", false},
                                           {"readme", "*.*", true}, {"ab", "a?", true}, {"a", "a?", false},
                                           {"aXbXc", "a*b*c", true}, {"aXbX", "a*b*c", false}, {"", "*", true}})
    EXPECT_EQ(filelist::MatchesPattern(m.name, m.pattern), m.want) << m.name << " ~ " << m.pattern;
  // A long name against many stars stays quick: no recursion, one backtrack point.
  EXPECT_FALSE(filelist::MatchesPattern(std::string(5000, 'a'), std::string(100, '*') + "b"));
  // Blanks around a pattern are trimmed and empty parts dropped, so the doubled semicolon at the
  // end adds nothing.
  EXPECT_EQ(filelist::SplitPatterns(" *.txt ; *.md;;"), (std::vector<std::string>{"*.txt", "*.md"}));
  EXPECT_EQ(filelist::SplitNames("\"a b.txt\" \"c.txt\""), (std::vector<std::string>{"a b.txt", "c.txt"}));
  EXPECT_EQ(filelist::SplitNames("plain name.txt"), std::vector<std::string>{"plain name.txt"});
  EXPECT_EQ(filelist::SplitNames("\"open"), std::vector<std::string>{"open"});
  EXPECT_EQ(filelist::FolderChain("/a/b/"), (std::vector<std::string>{"/", "/a", "/a/b"}));
  EXPECT_EQ(filelist::FolderChain("/"), std::vector<std::string>{"/"});
  EXPECT_EQ(filelist::FormatSize(1), "1 byte");
  // Units are steps of 1024: 1536 / 1024 = 1.5, while 50 << 20 bytes is exactly 50 MB and shows no
  // decimals.
  EXPECT_EQ(filelist::FormatSize(1536), "1.5 KB");
  EXPECT_EQ(filelist::FormatSize(50u << 20), "50 MB");
}

TEST(OwnFileDialog, KeyboardNavigatesFiltersAndAccepts) {
  HeadlessSession s;
  Folder tmp;
  TOpenDialog d(nullptr);
  d.SetInitialDir(tmp.dir.string());
  // Label and patterns alternate between the bars, giving two filters. The first is in force at
  // the start, so b.md is missing from the first list.
  d.SetFilter("Text (*.txt)|*.txt|All files|*");
  d.SetTitle("Pick one");
  const bool ok = RunOwn(
      d, {[&](TCustomForm* f) {
            auto* g = Dlg(f);
            EXPECT_EQ(g->Caption(), "Pick one");
            EXPECT_EQ(g->ActiveControl(), g->NameEdit());
            EXPECT_EQ(Items(g->FileList()), (std::vector<std::string>{"link", "sub", "alpha.txt", "Zeta.txt"}));
            EXPECT_EQ(g->TypeCombo()->Text(), "Text (*.txt)");
            Type(s, f, "sub");  // a folder's name entered in the name edit
            s.key(f, VK_RETURN);
            EXPECT_EQ(g->Folder(), tmp / "sub");
            EXPECT_EQ(g->NameEdit()->Text(), "");
            EXPECT_EQ(g->FolderCombo()->Text(), tmp / "sub");
          },
          [&](TCustomForm* f) {
            auto* g = Dlg(f);
            s.key(f, VK_TAB, ssShift);  // back to the list: Backspace goes up
            EXPECT_EQ(g->ActiveControl(), g->FileList());
            s.key(f, VK_BACK);
            EXPECT_EQ(g->Folder(), tmp.dir.string());
            s.key(f, VK_HOME);  // the first item, a folder: Enter enters it
            s.key(f, VK_RETURN);
            // The path keeps the link's own name and is not resolved to sub.
            EXPECT_EQ(g->Folder(), tmp / "link");
            s.key(f, VK_BACK);
          },
          [&](TCustomForm* f) {
            auto* g = Dlg(f);
            s.key(f, VK_TAB);  // to the name edit; a pattern typed filters the list
            EXPECT_EQ(g->ActiveControl(), g->NameEdit());
            Type(s, f, "sub/*.md");  // patterns in another folder: there, filtered
            s.key(f, VK_RETURN);
            EXPECT_EQ(g->Folder(), tmp / "sub");
            EXPECT_EQ(Items(g->FileList()), std::vector<std::string>{});
            EXPECT_EQ(g->NameEdit()->Text(), "*.md");
            // Nothing is selected by hand first: for this text to be read alone, the dialog must
            // have left the old pattern selected so that typing replaces it.
            Type(s, f, "../*.md");
            s.key(f, VK_RETURN);
            // The .. is folded away: the folder is the plain parent path, not one ending in sub/..
            EXPECT_EQ(g->Folder(), tmp.dir.string());
            EXPECT_EQ(Items(g->FileList()), (std::vector<std::string>{"link", "sub", "b.md"}));
            // Down in the type combo chooses the next filter: the typed pattern is gone.
            s.key(f, VK_TAB);
            EXPECT_EQ(g->ActiveControl(), g->TypeCombo());
            s.key(f, VK_DOWN);
            EXPECT_EQ(Items(g->FileList()), (std::vector<std::string>{"link", "sub", "alpha.txt", "b.md", "Zeta.txt"}));
          },
          [&](TCustomForm* f) {
            auto* g = Dlg(f);
            const TPoint p = ItemMiddle(g, IndexOf(g, "b.md"));  // a double click takes a file
            s.click(f, p.X, p.Y);
            EXPECT_EQ(g->NameEdit()->Text(), "b.md");
            // The second click at the same point completes the double click and accepts the file,
            // so nothing may follow it in the script.
            s.click(f, p.X, p.Y);
          }});
  EXPECT_TRUE(ok);
  EXPECT_EQ(d.FileName(), tmp / "b.md");
  // Filter indexes count from 1, and the choice made in the combo is written back to the
  // component.
  EXPECT_EQ(d.FilterIndex(), 2);
}

TEST(OwnFileDialog, MouseSelectsSeveralAndGoesThroughFolders) {
  HeadlessSession s;
  Folder tmp;
  TOpenDialog d(nullptr);
  d.SetInitialDir(tmp.dir.string());
  d.SetOptions(d.Options() | OpenOption(ofAllowMultiSelect) | OpenOption(ofForceShowHidden));
  const bool ok = RunOwn(d, {[&](TCustomForm* f) {
                               auto* g = Dlg(f);
                               EXPECT_NE(IndexOf(g, ".hidden.txt"), -1);
                               TPoint p = ItemMiddle(g, IndexOf(g, "sub"));  // double click: in
                               s.click(f, p.X, p.Y);
                               s.click(f, p.X, p.Y);
                               EXPECT_EQ(g->Folder(), tmp / "sub");
                               s.click(f, g->UpButton()->Left() + 5, g->UpButton()->Top() + 5);
                               EXPECT_EQ(g->Folder(), tmp.dir.string());
                               p = ItemMiddle(g, IndexOf(g, "alpha.txt"));
                               s.click(f, p.X, p.Y);
                               p = ItemMiddle(g, IndexOf(g, "Zeta.txt"));
                               CtrlClick(s, f, p);
                               EXPECT_EQ(g->NameEdit()->Text(), "\"alpha.txt\" \"Zeta.txt\"");
                               s.click(f, g->OkButton()->Left() + 5, g->OkButton()->Top() + 5);
                             }});
  EXPECT_TRUE(ok);
  ASSERT_EQ(d.Files()->Count(), 2);
  EXPECT_EQ(d.Files()->Get(0), tmp / "alpha.txt");
  EXPECT_EQ(d.Files()->Get(1), tmp / "Zeta.txt");
}

TEST(OwnFileDialog, OptionsAskThroughMessageDialogs) {
  HeadlessSession s;
  Folder tmp;
  // One row per question. Without taken, the script gets a third step that cancels the file dialog
  // still open after the answer.
  struct Case {
    const char* what;
    bool save;
    TOpenOptions options;
    const char* typed;
    const char* question;  // a part of the message asked
    const char* answer;    // the button pressed
    bool taken;            // after the answer, the name is taken (else Escape cancels)
  };
  const TOpenOptions must = OpenOption(ofFileMustExist), path = OpenOption(ofPathMustExist),
                     create = OpenOption(ofCreatePrompt), over = OpenOption(ofOverwritePrompt);
  // Yes to the create question takes the name but must not make the file: the following row asks
  // about new.txt again in the same folder.
  const std::vector<Case> cases = {
      {"a file that must exist and does not", false, must, "nope.txt", "File not found", "OK", false},
      {"a path that must exist and does not", false, path, "nodir/x.txt", "path does not exist", "OK", false},
      {"create it? Yes", false, create, "new.txt", "Do you want to create it?", "Yes", true},
      {"create it? No", false, create, "new.txt", "Do you want to create it?", "No", false},
      {"replace it? Yes (asked once)", true, over, "alpha.txt", "already exists", "Yes", true},
      {"replace it? No", true, over, "alpha.txt", "already exists", "No", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TOpenDialog> d(c.save ? new TSaveDialog(nullptr) : new TOpenDialog(nullptr));
    d->SetInitialDir(tmp.dir.string());
    d->SetOptions(d->Options() | c.options);
    std::string asked;
    int questions = 0;
    std::vector<std::function<void(TCustomForm*)>> steps = {
        [&](TCustomForm* f) {
          Type(s, f, c.typed);
          s.key(f, VK_RETURN);
        },
        [&](TCustomForm* f) {
          auto* m = dynamic_cast<TMessageForm*>(f);
          ASSERT_NE(m, nullptr);
          ++questions;
          asked = m->Message();
          TButton* b = nullptr;
          // ParseAccel takes the accelerator mark out of the caption so it can be compared with
          // the plain word; a button the message lacks is null and skipped.
          for (TMsgDlgBtn k : {mbOK, mbYes, mbNo})
            if (m->ButtonOf(k) && ParseAccel(m->ButtonOf(k)->Caption()).text == c.answer) b = m->ButtonOf(k);
          ASSERT_NE(b, nullptr);
          s.click(f, b->Left() + 5, b->Top() + 5);
        }};
    // A refusal must lead back to the file dialog, not close it; Escape then makes Execute return
    // false.
    if (!c.taken) steps.push_back([&](TCustomForm* f) {
      EXPECT_NE(dynamic_cast<TFileDialogForm*>(f), nullptr);
      s.key(f, VK_ESCAPE);
    });
    EXPECT_EQ(RunOwn(*d, steps), c.taken);
    EXPECT_NE(asked.find(c.question), std::string::npos) << asked;
    EXPECT_EQ(questions, 1);
    if (c.taken) {
      EXPECT_EQ(d->FileName(), tmp / c.typed);
    }
  }
}

TEST(OwnFileDialog, UnreadableFoldersAndLongListsAreSaid) {
  HeadlessSession s;
  Folder tmp;
  backend::FileChooserRequest rq;
  rq.initialDir = tmp.dir.string();
  // The form is built straight from a request, without Execute; constructing it already lists the
  // starting folder.
  TFileDialogForm g(nullptr, rq, 0);
  EXPECT_EQ(g.Folder(), tmp.dir.string());
  // A folder that cannot be read keeps the one shown; the user is told why.
  std::string told;
  // Has to be in place before ChangeFolder, which waits for the message inside its own call. Once
  // told is filled the handler answers nothing more.
  Application->OnModalIdle = [&](TCustomForm* f) {
    if (auto* m = dynamic_cast<TMessageForm*>(f); m && told.empty()) {
      told = m->Message();
      s.key(f, VK_RETURN);
      return true;
    }
    return false;
  };
  EXPECT_FALSE(g.ChangeFolder(tmp / "gone", true));
  Application->OnModalIdle = nullptr;
  EXPECT_NE(told.find("cannot be read"), std::string::npos) << told;
  EXPECT_EQ(g.Folder(), tmp.dir.string());
  // link, sub, alpha.txt, b.md and Zeta.txt; the hidden file is not counted.
  EXPECT_EQ(g.FileList()->Count(), 5);
  // A folder named by a path typed in the name edit, then one that does not exist: no crash,
  // the first start falls back to a folder that can be read.
  rq.initialDir = tmp / "gone";
  TFileDialogForm h(nullptr, rq, 0);
  EXPECT_NE(h.Folder(), tmp / "gone");
  EXPECT_FALSE(h.Folder().empty());
}

TEST(OwnFileDialog, PicturesPreviewedAtScaleOneAndTwo) {
  for (int scale : {1, 2}) {
    HeadlessSession s;
    // Both scales are set before the dialog opens: the window is drawn at this scale, and mouse
    // positions given in logical pixels are scaled to match.
    s.backend().setDefaultScale(scale);
    s.setEventScale(scale);
    Folder tmp;
    TBitmap red;
    red.SetSize(40, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) red.SetPixel(x, y, clRed);
    red.SaveToFile(tmp / "red.bmp");
    // The extension gets it past the filter, but its contents cannot be decoded, which is the
    // no-picture case.
    base::writeFileAtomic(tmp / "fake.png", "not a picture");
    TOpenPictureDialog d(nullptr);
    d.SetInitialDir(tmp.dir.string());
    int folders = 0, selections = 0;
    d.OnFolderChange = [&](TObject*) { ++folders; };
    d.OnSelectionChange = [&](TObject*) { ++selections; };
    std::string png;
    // Pixels are read while the dialog is up and compared after it has closed, so they are kept
    // out here.
    unsigned face = 0, window = 0, preview = 0;
    RunOwn(d, {[&](TCustomForm* f) {
                 auto* g = dynamic_cast<TPictureDialogForm*>(f);
                 ASSERT_NE(g, nullptr);
                 EXPECT_EQ(g->TypeCombo()->Items()->Count(), 6);
                 EXPECT_EQ(Items(g->FileList()), (std::vector<std::string>{"link", "sub", "fake.png", "red.bmp"}));
                 TPoint p = ItemMiddle(g, IndexOf(g, "fake.png"));
                 s.click(f, p.X, p.Y);
                 EXPECT_EQ(g->PreviewSize()->Caption(), "(no picture)");
                 EXPECT_EQ(g->Preview()->Picture()->Width(), 0);
                 s.key(f, VK_DOWN);
                 EXPECT_EQ(g->PreviewSize()->Caption(), "40 x 20");
                 EXPECT_EQ(g->NameEdit()->Text(), "red.bmp");
                 EXPECT_EQ(testing_support::DamageCheck(f, "own_picture_dialog"), "");
                 png = testing_support::SavePng(f, "own_picture_dialog_scale" + std::to_string(scale));
                 face = testing_support::Pixel(f, 4 * scale, 4 * scale);
                 // Four pixels in from the bottom right corner of the list, below its four items,
                 // where the bare background shows.
                 const TPoint in = g->FileList()->ClientToForm(TPoint{g->FileList()->ClientWidth() - 4, g->FileList()->ClientHeight() - 4});
                 window = testing_support::Pixel(f, in.X * scale, in.Y * scale);
                 const TPoint mid = g->Preview()->ClientToForm(TPoint{g->Preview()->Width() / 2, g->Preview()->Height() / 2});
                 preview = testing_support::Pixel(f, mid.X * scale, mid.Y * scale);
                 s.key(f, VK_ESCAPE);
               }});
    EXPECT_EQ(face, 0xC0C0C0u) << std::hex << face;
    EXPECT_EQ(window, 0xFFFFFFu) << std::hex << window;
    EXPECT_EQ(preview, 0xFF0000u) << std::hex << preview;
    EXPECT_EQ(folders, 0);  // the first folder is no change
    EXPECT_GE(selections, 2);
    EXPECT_FALSE(png.empty());
  }
}

TEST(FileDialogDescriptions, APictureDialogStoresNothingFresh) {
  // A fresh picture dialog stores nothing: the picture filter is its default.
  TForm f(nullptr);
  // The form owns the dialog, so it is freed with the form and written as its child.
  auto* d = new TSavePictureDialog(&f);
  EXPECT_EQ(d->Filter(), GraphicFilter());
  EXPECT_EQ(d->Filters().size(), 6u);
  EXPECT_EQ(d->Filters()[1].patterns, "*.png");
  const dfm::Object desc = WriteComponent(&f);
  ASSERT_EQ(desc.children.size(), 1u);
  EXPECT_TRUE(desc.children[0].properties.empty());
}
