// Message dialogs through the real loop on the headless backend: answered by keys and by the
// mouse, by a script's answer step, their size from their text, their pixels at scale 1 and 2.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless.h"
#include "vcl/access.h"
#include "vcl/automation/script.h"
#include "vcl/clipbrd.h"
#include "vcl/dialogs.h"

using namespace vcl;
using testing_support::HeadlessSession;
using testing_support::Pixel;

namespace {

// Runs MessageDlg with answer(dialog) as the only thing that happens while it waits.
TModalResult Ask(HeadlessSession& s, const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                 const std::function<void(HeadlessSession&, TMessageForm*)>& answer) {
  // Lets the answer run once, however often the loop goes idle. Later calls return false.
  bool done = false;
  Application->OnModalIdle = [&](TCustomForm* f) {
    if (done) return false;
    done = true;
    // A form of another type is recorded as a failure and gets no answer.
    auto* m = dynamic_cast<TMessageForm*>(f);
    EXPECT_NE(m, nullptr);
    if (m) answer(s, m);
    return true;
  };
  // Blocks until the dialog is answered, so the handler above has to be in place first and runs
  // from inside this call.
  const TModalResult r = MessageDlg(msg, type, buttons);
  // The handler holds references to this function's locals and must not outlive them.
  Application->OnModalIdle = nullptr;
  return r;
}

// The middle of a button in its form's client coordinates.
TPoint Middle(const TButton* b) { return TPoint{b->Left() + b->Width() / 2, b->Top() + b->Height() / 2}; }

// Every case opens a new dialog in the same session, acts on it through Ask and compares the modal
// result.
TEST(MessageDlg, AnsweredByTheKeyboardAndByTheMouse) {
  HeadlessSession s;
  struct Case {
    const char* what;
    TMsgDlgButtons buttons;
    std::function<void(HeadlessSession&, TMessageForm*)> answer;
    TModalResult want;
  };
  const std::vector<Case> cases = {
      {"Enter: the default, Yes", mbYesNoCancel, [](HeadlessSession& s, TMessageForm* m) { s.key(m, VK_RETURN); }, mrYes},
      {"Escape: Cancel", mbYesNoCancel, [](HeadlessSession& s, TMessageForm* m) { s.key(m, VK_ESCAPE); }, mrCancel},
      {"Escape without Cancel: No", mbYesNo, [](HeadlessSession& s, TMessageForm* m) { s.key(m, VK_ESCAPE); }, mrNo},
      {"Alt+N: No", mbYesNoCancel, [](HeadlessSession& s, TMessageForm* m) { s.key(m, 'N', ssAlt); }, mrNo},
      {"the letter alone: No", mbYesNoCancel,
       [](HeadlessSession& s, TMessageForm* m) {
         // Typing a letter without Alt arrives as three events: key down, the text, key up.
         // Together they must answer No.
         s.keyDown(m, 'N');
         s.text(m, U'n');
         s.keyUp(m, 'N');
       },
       mrNo},
      {"Tab to No, Enter", mbYesNoCancel,
       [](HeadlessSession& s, TMessageForm* m) {
         // Tab moves the focus from Yes to No, and Enter then presses the focused button, not the
         // initial default.
         s.key(m, VK_TAB);
         s.key(m, VK_RETURN);
       },
       mrNo},
      {"a click on Retry", mbAbortRetryIgnore,
       [](HeadlessSession& s, TMessageForm* m) {
         const TPoint p = Middle(m->ButtonOf(mbRetry));
         s.click(m, p.X, p.Y);
       },
       mrRetry},
      {"a press on OK released outside it", mbOKCancel,
       [](HeadlessSession& s, TMessageForm* m) {
         const TPoint p = Middle(m->ButtonOf(mbOK));
         s.press(m, p.X, p.Y);
         // The point (2, 2) is off the button, so the release must not click. Escape then ends the
         // dialog: mrCancel shows that OK was not taken, mrOk would show that it was.
         s.release(m, 2, 2);
         s.key(m, VK_ESCAPE);
       },
       mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Ask(s, "Save the changes?", mtConfirmation, c.buttons, c.answer), c.want);
  }
}

TEST(MessageDlg, ButtonsCaptionsFocusAndTheDescription) {
  HeadlessSession s;
  // The caller owns the created dialog, hence the unique_ptr.
  std::unique_ptr<TMessageForm> m(CreateMessageDialog("Disk & file", mtWarning, mbYesAllNoAllCancel));
  EXPECT_EQ(m->Caption(), "Warning");
  std::vector<std::string> captions;
  int lastRight = 0;
  // Walks the button kinds in enum order. ButtonOf gives null for a kind the dialog lacks, so only
  // the five requested buttons are collected.
  for (int k = mbYes; k <= mbClose; ++k)
    if (TButton* b = m->ButtonOf(static_cast<TMsgDlgBtn>(k))) {
      captions.push_back(b->Caption());
      // Each button must begin to the right of the one before, which ties the order on screen to
      // the enum order.
      EXPECT_GT(b->Left(), lastRight);
      lastRight = b->Left() + b->Width();
    }
  // The marked letters differ within the dialog: No has N, so No to All takes o and Yes to All
  // takes A.
  EXPECT_EQ(captions, (std::vector<std::string>{"&Yes", "&No", "Cancel", "N&o to All", "Yes to &All"}));
  EXPECT_EQ(m->ActiveControl(), m->ButtonOf(mbYes));
  EXPECT_TRUE(m->ButtonOf(mbCancel)->Cancel());
  EXPECT_EQ(m->MessageLabel()->Caption(), "Disk & file");
  // With accelerators on, the ampersand in the message would be taken as a mark instead of being
  // shown.
  EXPECT_FALSE(m->MessageLabel()->ShowAccelChar());
  const access::Description d = access::Describe(*m);
  EXPECT_EQ(d.role, access::Role::Dialog);
  EXPECT_EQ(d.name, "Warning");
  EXPECT_EQ(d.description, "Disk & file");
  EXPECT_EQ(access::Describe(*m->Icon()).name, "Warning");
  // Ctrl+C copies the dialog as text, and presses nothing.
  m->Show();
  // The copied text lists the captions without their ampersands, each followed by three spaces,
  // the last one too.
  s.key(m.get(), 'C', ssCtrl);
  EXPECT_EQ(Clipboard()->AsText(),
            "---------------------------\nWarning\n---------------------------\nDisk & file\n"
            "---------------------------\nYes   No   Cancel   No to All   Yes to All   \n---------------------------\n");
  m->Hide();
  // ShowMessage: the application's title, no icon, one OK button.
  Application->SetTitle("Notes");
  // Queued beforehand, because ShowMessage does not return until it is answered.
  Application->QueueModalAnswer("OK");
  std::string seen;
  // Starts as true so that the check below fails if the handler never runs.
  bool icon = true;
  Application->OnModalIdle = [&](TCustomForm* f) {
    seen = f->Caption();
    icon = static_cast<TMessageForm*>(f)->Icon() != nullptr;
    // The handler only looks at the dialog and leaves the closing to the queued answer.
    return false;
  };
  ShowMessage("Saved.");
  EXPECT_EQ(seen, "Notes");
  EXPECT_FALSE(icon);
  Application->SetTitle("");
}

TEST(MessageDlg, SizedToItsText) {
  HeadlessSession s;
  // A fixed work area makes the wrapping limit known: half of 800 is 400.
  s.backend().setWorkArea(gfx::Rect{0, 0, 800, 600});
  std::unique_ptr<TMessageForm> small(CreateMessageDialog("Hi", mtInformation, mbOKOnly));
  std::string longText;
  for (int i = 0; i < 60; ++i) longText += "word" + std::to_string(i) + " ";
  std::unique_ptr<TMessageForm> big(CreateMessageDialog(longText, mtInformation, mbOKOnly));
  TLabel* sl = small->MessageLabel();
  TLabel* bl = big->MessageLabel();
  // One line's height must equal the wrapped label's height divided by its line count, so the
  // label adds no padding of its own.
  EXPECT_EQ(sl->Height(), bl->Height() / static_cast<int>(bl->TextLines(bl->Width()).size()));
  EXPECT_GT(bl->TextLines(bl->Width()).size(), 2u);
  EXPECT_LE(bl->Width(), 400);  // wrapped at half the work area
  EXPECT_EQ(big->ClientWidth(), bl->Left() + bl->Width() + 12);
  // The short one is as wide as its buttons need, the OK button centred.
  const TButton* ok = small->ButtonOf(mbOK);
  // Centred means equal space on both sides. Doubling Left avoids a division: a button 75 wide at
  // 50 fits a client width of 175, as 100 + 75.
  EXPECT_EQ(ok->Left() * 2 + ok->Width(), small->ClientWidth());
  EXPECT_GT(ok->Top(), small->Icon()->Top() + small->Icon()->Height());
  EXPECT_EQ(small->ClientHeight(), ok->Top() + ok->Height() + 13);
}

TEST(MessageDlg, PixelsOfEachKindAtScaleOneAndTwo) {
  struct Case {
    TMsgDlgType type;
    const char* name;
    // Counted from the icon's top left corner, in logical pixels.
    int x, y;         // a pixel inside the icon
    unsigned colour;  // what it is
  };
  const Case cases[] = {
      {mtWarning, "warning", 16, 27, 0xFFFF00},  {mtError, "error", 8, 16, 0xFF0000},
      {mtInformation, "information", 16, 9, 0x0000FF}, {mtConfirmation, "confirmation", 8, 16, 0xFFFFFF},
      {mtCustom, "custom", 16, 16, 0xC0C0C0},
  };
  for (int scale : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scale));
      // A new session for each pass. It is declared before the dialog, so the dialog is destroyed
      // first.
      HeadlessSession s;
      std::unique_ptr<TMessageForm> m(
          CreateMessageDialog("The file \"notes.txt\" has changed.\nSave the changes?", c.type, mbYesNoCancel));
      m->SetScale(scale);
      m->Show();
      s.pump();
      testing_support::SavePng(m.get(), std::string("message-") + c.name + "-" + std::to_string(scale));
      // The warning's pixel (16, 27) becomes (28, 40) in the form. At scale 2 it covers device
      // pixels 56 to 57 across and 80 to 81 down.
      const int ix = 12 + c.x, iy = 13 + c.y;  // the icon stands at the margins
      EXPECT_EQ(Pixel(m.get(), ix * scale, iy * scale), c.colour);
      // The opposite corner of the same logical pixel, which shows that the whole block is filled.
      // At scale 1 it is the pixel just checked.
      EXPECT_EQ(Pixel(m.get(), ix * scale + scale - 1, iy * scale + scale - 1), c.colour);
      // The default button (focused): its black outer ring.
      const TButton* yes = m->ButtonOf(mbYes);
      EXPECT_EQ(Pixel(m.get(), (yes->Left() + 5) * scale, yes->Top() * scale), 0x000000u);
      EXPECT_EQ(testing_support::DamageCheck(m.get(), std::string("message-") + c.name), "");
    }
  }
}

TEST(MessageDlg, AScriptAnswersTheDialogAButtonOpens) {
  HeadlessSession s;
  TForm* f = nullptr;
  Application->CreateForm(f);
  auto* ask = new TButton(f);
  ask->SetCaption("Ask");
  ask->SetBounds(10, 10, 75, 25);
  ask->SetParent(f);
  std::vector<TModalResult> got;
  // MessageDlg runs inside the click, so the script's button step cannot finish until the dialog
  // closes. That is why each answer step comes before its button step. The captions match with or
  // without the ampersand.
  ask->OnClick = [&](TObject*) { got.push_back(MessageDlg("Quit?", mtConfirmation, mbYesNo)); };
  script::Run(f, script::Parse("answer \"No\"\nbutton \"Ask\"\nanswer \"&Yes\"\nbutton \"Ask\"\n"));
  EXPECT_EQ(got, (std::vector<TModalResult>{mrNo, mrYes}));
  try {
    script::Run(f, script::Parse("answer \"Maybe\"\nbutton \"Ask\"\n"));
    ADD_FAILURE() << "a wrong answer went unreported";
  } catch (const script::ScriptError& e) {
    EXPECT_EQ(e.Line(), 2);
    EXPECT_NE(e.What().find("\"Maybe\""), std::string::npos) << e.What();
  }
  // An answer without quotes is refused while parsing, before any step runs.
  EXPECT_THROW(script::Parse("answer Yes\n"), script::ScriptError);
  delete f;
}

}  // namespace
