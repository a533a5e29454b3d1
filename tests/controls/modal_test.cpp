// Modal forms and several top-level windows through the real loop on the headless backend:
// ShowModal's nested loop answered by keys, clicks and the window's close, the forms behind
// it taking no input, closing refused and every OnClose action, the activation events, frames
// from BorderStyle, Position, F1.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless.h"
#include "vcl/access.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using testing_support::HeadlessSession;

namespace {

// The form both owns and parents the button, so deleting the form frees it. The fixed 75 x 25 size
// is what the click points below rely on: a button at (10, 10) covers x 10 to 85 and y 10 to 35,
// so (20, 20) hits it. With mrNone a click runs OnClick but doesn't end a modal form.
TButton* AddButton(TCustomForm* f, const std::string& caption, int x, int y, TModalResult r = mrNone) {
  auto* b = new TButton(f);
  b->SetCaption(caption);
  b->SetBounds(x, y, 75, 25);
  b->SetModalResult(r);
  b->SetParent(f);
  return b;
}

// A dialog of OK (default) and Cancel (cancel); a main form with a button that opens it.
struct ModalFixture {
  // Declared first, so the session is set up before the forms are made and is torn down after the
  // destructor has deleted them.
  HeadlessSession s;
  TForm* main = nullptr;
  TForm* dlg = nullptr;
  TButton* open = nullptr;
  TButton* other = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
  int otherClicks = 0;
  // Starts as neither mrOk nor mrCancel, and is written only when ShowModal returns normally, so a
  // dialog that never ran can't pass for an answered one.
  TModalResult result = -1;
  std::vector<std::function<void()>> steps;  // run one at a time while the dialog waits
  // Index of the next step. It isn't reset between openings, so a second Open() goes on after the
  // steps already used.
  std::size_t next = 0;

  ModalFixture() {
    Application->CreateForm(main);
    main->SetBounds(0, 0, 300, 200);
    open = AddButton(main, "Open", 10, 10);
    other = AddButton(main, "Other", 100, 10);
    other->OnClick = [this](TObject*) { ++otherClicks; };
    dlg = new TForm(Application);
    dlg->SetBorderStyle(bsDialog);
    dlg->SetClientSize(200, 80);
    dlg->SetLeft(400);
    ok = AddButton(dlg, "OK", 10, 40, mrOk);
    ok->SetDefault(true);
    cancel = AddButton(dlg, "Cancel", 100, 40, mrCancel);
    cancel->SetCancel(true);
    open->OnClick = [this](TObject*) { result = dlg->ShowModal(); };
    // Returning true tells the loop that a step ran, so it keeps waiting; false means nobody is
    // left to answer, and the dialog then ends as cancelled. The index moves on before the step's
    // body runs, so a step that throws or re-enters this handler isn't run twice.
    Application->OnModalIdle = [this](TCustomForm*) {
      if (next >= steps.size()) return false;
      steps[next++]();
      return true;
    };
    main->Show();
    s.pump();
  }
  ~ModalFixture() {
    delete dlg;
    delete main;
  }
  // Blocks until the dialog has ended, because the click runs ShowModal inside the button's
  // handler. Whatever the dialog should receive must therefore be in steps or queued beforehand,
  // and an exception from the nested loop comes out here.
  void Open() { s.click(main, 20, 20); }
};

TEST(Modal, TheNestedLoopEndsWithTheResultOfKeysClicksAndTheClose) {
  struct Case {
    const char* what;
    std::function<void(ModalFixture&)> answer;
    TModalResult want;
  };
  const std::vector<Case> cases = {
      {"Enter presses the default button", [](ModalFixture& m) { m.s.key(m.dlg, VK_RETURN); }, mrOk},
      {"Escape presses the cancel button", [](ModalFixture& m) { m.s.key(m.dlg, VK_ESCAPE); }, mrCancel},
      {"a click on OK", [](ModalFixture& m) { m.s.click(m.dlg, 40, 50); }, mrOk},
      {"Tab to Cancel, then Space",
       [](ModalFixture& m) {
         m.s.key(m.dlg, VK_TAB);
         m.s.key(m.dlg, VK_SPACE);
       },
       mrCancel},
      {"the window's close box",
       [](ModalFixture& m) {
         // There is no session helper for this event, so it is injected by hand. The window id is
         // read inside the step, while the dialog is on screen.
         backend::Event e;
         e.type = backend::EventType::Close;
         e.window = m.dlg->Window()->id();
         m.s.backend().inject(e);
         m.s.pump();
       },
       mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fixture for each case, so neither the result nor the step index carries over.
    ModalFixture m;
    bool sawModal = false;
    m.steps = {
        [&] {
          // Evaluated while the dialog waits, since these states are gone once Open() returns. The
          // flag stays false if the step never runs, so the check below also proves that it did.
          sawModal = m.dlg->Modal() && m.dlg->Shown() && m.dlg->Active() && m.ok->Focused();
          // The main form behind the dialog takes neither the mouse nor the keys.
          m.s.click(m.main, 110, 20);
          m.s.key(m.main, VK_RETURN);
        },
        [&] { c.answer(m); },
    };
    m.Open();
    EXPECT_TRUE(sawModal);
    EXPECT_EQ(m.result, c.want);
    // The click at (110, 20) falls on Other, which covers x 100 to 175, so only the modal block
    // keeps this at 0. The count of exactly 1 further down shows that the blocked click was
    // dropped and not delivered late.
    EXPECT_EQ(m.otherClicks, 0);
    EXPECT_FALSE(m.dlg->Shown());
    EXPECT_FALSE(m.dlg->Modal());
    EXPECT_TRUE(m.main->Active());
    // Input reaches the main form again.
    m.s.click(m.main, 110, 20);
    EXPECT_EQ(m.otherClicks, 1);
  }
}

// Three attempts to close, each asking OnCloseQuery: the first is refused there, the second passes
// it but gets caNone from OnClose, the third gets caHide. Each later step first records whether
// the dialog survived the attempt before it. The result is mrCancel from the final Escape; the
// mrOk of the two refused attempts doesn't stick.
TEST(Modal, CloseQueryAndOnCloseKeepTheDialogOpenUntilTheyAgree) {
  ModalFixture m;
  int asked = 0;
  bool refuse = true;
  m.dlg->OnCloseQuery = [&](TObject*, bool& can) {
    ++asked;
    can = !refuse;
  };
  TCloseAction action = caNone;
  m.dlg->OnClose = [&](TObject*, TCloseAction& a) { a = action; };
  std::vector<bool> shown;
  m.steps = {
      [&] { m.s.key(m.dlg, VK_RETURN); },                               // refused by OnCloseQuery
      [&] { shown.push_back(m.dlg->Shown()); refuse = false; m.s.key(m.dlg, VK_RETURN); },  // OnClose says caNone
      [&] { shown.push_back(m.dlg->Shown()); action = caHide; m.s.key(m.dlg, VK_ESCAPE); },
  };
  m.Open();
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(shown, (std::vector<bool>{true, true}));
  EXPECT_EQ(m.result, mrCancel);
}

TEST(Modal, NobodyToAnswerEndsItAsCancelledAndQueuedAnswersPressButtonsByCaption) {
  ModalFixture m;
  m.Open();
  EXPECT_EQ(m.result, mrCancel);  // headless, no step and no answer
  Application->OnModalIdle = nullptr;
  // Queued before Open(), which doesn't return until the dialog is over. The answer is matched
  // with a button's caption and used up, so none is pending afterwards.
  Application->QueueModalAnswer("OK");
  m.Open();
  EXPECT_EQ(m.result, mrOk);
  EXPECT_EQ(Application->PendingModalAnswers(), 0u);
  // No button has this caption: the dialog ends as cancelled instead of waiting forever, and the
  // error text quotes the caption that was looked for.
  Application->QueueModalAnswer("Nope");
  m.Open();
  EXPECT_EQ(m.result, mrCancel);
  EXPECT_NE(Application->ModalAnswerError().find("\"Nope\""), std::string::npos);
  EXPECT_THROW(m.main->ShowModal(), Exception);  // already showing
}

// The exception leaves OK's handler and passes through the nested loop, ShowModal and Open's
// handler to the test. On the way the dialog must be hidden and taken off the list of modal forms,
// or the main form would stay blocked; the last click checks that it isn't.
TEST(Modal, AHandlersExceptionEndsTheLoopAndHidesTheDialog) {
  ModalFixture m;
  m.ok->OnClick = [](TObject*) { throw Exception("refused"); };
  m.steps = {[&] { m.s.key(m.dlg, VK_RETURN); }};
  EXPECT_THROW(m.Open(), Exception);
  EXPECT_FALSE(m.dlg->Shown());
  EXPECT_FALSE(m.dlg->Modal());
  EXPECT_TRUE(Application->ModalForms().empty());
  m.s.click(m.main, 110, 20);
  EXPECT_EQ(m.otherClicks, 1);
}

TEST(Modal, ADialogDescribesItselfAsAModalDialog) {
  ModalFixture m;
  access::Description d;
  m.steps = {[&] {
    // Described from within a step because the Modal state lasts only while ShowModal runs; the
    // same form described after closing no longer has it.
    d = access::Describe(*m.dlg);
    m.s.key(m.dlg, VK_ESCAPE);
  }};
  m.Open();
  EXPECT_EQ(d.role, access::Role::Dialog);
  EXPECT_TRUE(d.states.Has(access::State::Modal));
  EXPECT_FALSE(d.states.Has(access::State::Resizable));
  EXPECT_FALSE(access::Describe(*m.dlg).states.Has(access::State::Modal));
}

TEST(Forms, CloseActionsHideMinimizeAndFree) {
  HeadlessSession s;
  TForm* main = nullptr;
  Application->CreateForm(main);
  main->Show();
  auto* f = new TForm(Application);
  bool freed = false;
  // The flag stands in for looking at the form, whose pointer must not be used once the loop has
  // freed it.
  f->OnDestroy = [&](TObject*) { freed = true; };
  TCloseAction action = caHide;
  f->OnClose = [&](TObject*, TCloseAction& a) { a = action; };
  f->Show();
  f->Close();
  EXPECT_FALSE(f->Shown());
  f->Show();
  action = caMinimize;
  f->Close();
  EXPECT_TRUE(f->Shown());
  EXPECT_EQ(f->WindowState(), wsMinimized);
  EXPECT_EQ(s.window(f)->showState(), backend::WindowShowState::Minimized);
  action = caNone;
  f->Close();
  EXPECT_TRUE(f->Shown());
  action = caFree;
  f->Close();
  EXPECT_FALSE(freed);  // freed from the loop, after the handler has returned
  s.pump();
  EXPECT_TRUE(freed);
  EXPECT_FALSE(Application->Terminated());
  // Closing the main form ends the application, while freeing the other form did not. The main
  // form is only closed here, so it still has to be deleted.
  main->Close();
  EXPECT_TRUE(Application->Terminated());
  delete main;
}

TEST(Forms, SeveralWindowsTakeInputInTurnAndReportActivation) {
  HeadlessSession s;
  TForm* a = nullptr;
  Application->CreateForm(a);
  auto* b = new TForm(Application);
  std::vector<std::string> log;
  auto watch = [&](TForm* f, const std::string& n) {
    // The name is captured by copy because the parameter refers to a temporary string that is gone
    // when watch returns; the log outlives the handlers' use and is captured by reference.
    f->OnShow = [&log, n](TObject*) { log.push_back(n + " show"); };
    f->OnHide = [&log, n](TObject*) { log.push_back(n + " hide"); };
    f->OnActivate = [&log, n](TObject*) { log.push_back(n + " activate"); };
    f->OnDeactivate = [&log, n](TObject*) { log.push_back(n + " deactivate"); };
  };
  watch(a, "a");
  watch(static_cast<TForm*>(b), "b");
  int aClicks = 0, bClicks = 0;
  TButton* ab = AddButton(a, "A", 10, 10);
  TButton* ab2 = AddButton(a, "A2", 100, 10);
  TButton* bb = AddButton(b, "B", 10, 10);
  ab->OnClick = [&](TObject*) { ++aClicks; };
  bb->OnClick = [&](TObject*) { ++bClicks; };
  b->SetLeft(500);
  a->Show();
  b->Show();
  s.pump();
  EXPECT_NE(s.window(a), s.window(b));
  // A form shows before it activates, and the form losing activation reports before the one
  // gaining it.
  EXPECT_EQ(log, (std::vector<std::string>{"a show", "a activate", "b show", "a deactivate", "b activate"}));
  log.clear();
  s.key(a, VK_TAB);  // the keyboard came to a: it activates and its focus moves on
  EXPECT_TRUE(a->Active());
  EXPECT_TRUE(ab2->Focused());
  EXPECT_EQ(b->ActiveControl(), bb);  // b keeps its own focus
  s.key(b, VK_SPACE);
  EXPECT_EQ(bClicks, 1);
  s.click(a, 20, 20);
  EXPECT_EQ(aClicks, 1);
  // Three switches with two entries each: Tab sent to a, Space sent to b, then the click on a.
  EXPECT_EQ(log, (std::vector<std::string>{"b deactivate", "a activate", "a deactivate", "b activate", "b deactivate",
                                           "a activate"}));
  EXPECT_EQ(testing_support::DamageCheck(a), "");
  EXPECT_EQ(testing_support::DamageCheck(b), "");
  log.clear();
  b->Hide();
  // b was already inactive, so hiding it reports no deactivation.
  EXPECT_EQ(log, (std::vector<std::string>{"b hide"}));
  delete b;
  delete a;
}

// The client size is set before the style and must survive the change, so the outer size takes up
// the frame. For bsSizeable that is 200 + 4 + 4 = 208 wide and 100 + 23 + 4 = 127 high.
TEST(Forms, BorderStyleGivesTheFrameAndTheWindowKind) {
  struct Case {
    TFormBorderStyle style;
    TRect insets;
    backend::WindowFrame frame;
    bool resizable, minimizeBox;
  };
  const Case cases[] = {
      {bsSizeable, {4, 23, 4, 4}, backend::WindowFrame::Sizeable, true, true},
      {bsSingle, {3, 22, 3, 3}, backend::WindowFrame::Single, false, true},
      {bsDialog, {3, 22, 3, 3}, backend::WindowFrame::Dialog, false, false},
      {bsNone, {0, 0, 0, 0}, backend::WindowFrame::None, false, false},
      {bsToolWindow, {3, 18, 3, 3}, backend::WindowFrame::Tool, false, false},
      {bsSizeToolWin, {4, 19, 4, 4}, backend::WindowFrame::SizeableTool, true, false},
  };
  HeadlessSession s;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    TForm f(nullptr);
    f.SetClientSize(200, 100);
    f.SetBorderStyle(c.style);
    EXPECT_EQ(f.ClientWidth(), 200);
    EXPECT_EQ(f.ClientHeight(), 100);
    EXPECT_EQ(f.Width(), 200 + c.insets.Left + c.insets.Right);
    EXPECT_EQ(f.Height(), 100 + c.insets.Top + c.insets.Bottom);
    f.SetFormStyle(fsStayOnTop);
    f.Show();
    const backend::WindowParams& p = s.window(&f)->params();
    EXPECT_EQ(p.frame, c.frame);
    EXPECT_EQ(p.resizable, c.resizable);
    EXPECT_EQ(p.minimizeBox, c.minimizeBox);
    EXPECT_TRUE(p.stayOnTop);
    EXPECT_EQ(p.clientWidth, 200);
  }
}

TEST(Forms, PositionPlacesTheWindowWhenFirstShown) {
  HeadlessSession s;
  s.backend().setWorkArea(gfx::Rect{0, 0, 1000, 800});
  TForm* main = nullptr;
  Application->CreateForm(main);
  main->SetBounds(100, 50, 400, 300);
  main->Show();
  struct Case {
    TPosition pos;
    int left, top;
  };
  // Centred on the 1000 x 800 work area, a 200 x 100 form lands at (1000 - 200) / 2 = 400 and (800
  // - 100) / 2 = 350. Centred on the main form it lands at 100 + (400 - 200) / 2 = 200 and 50 +
  // (300 - 100) / 2 = 150.
  const Case cases[] = {
      {poDesigned, 0, 0},          {poScreenCenter, 400, 350},   {poDesktopCenter, 400, 350},
      {poMainFormCenter, 200, 150}, {poOwnerFormCenter, 200, 150}, {poDefaultPosOnly, 23, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pos));
    TForm f(c.pos == poOwnerFormCenter ? static_cast<TComponent*>(main) : nullptr);
    f.SetBounds(0, 0, 200, 100);
    f.SetPosition(c.pos);
    f.Show();
    EXPECT_EQ(f.Left(), c.left);
    EXPECT_EQ(f.Top(), c.top);
    EXPECT_EQ(s.window(&f)->params().left, c.left);
  }
  // A window larger than the work area keeps its caption on the screen.
  TForm big(nullptr);
  big.SetBounds(0, 0, 1400, 900);
  big.SetPosition(poScreenCenter);
  big.Show();
  // Plain centring would give (1000 - 1400) / 2 = -200 and (800 - 900) / 2 = -50; both are held at
  // 0.
  EXPECT_EQ(big.Left(), 0);
  EXPECT_EQ(big.Top(), 0);
  delete main;
}

TEST(Forms, F1RaisesTheHelpEventWithTheNearestHelpContext) {
  HeadlessSession s;
  TForm* f = nullptr;
  Application->CreateForm(f);
  auto* panel = new TButton(f);  // a button inside the form, its own context unset
  panel->SetBounds(10, 10, 75, 25);
  panel->SetParent(f);
  f->SetHelpContext(42);
  f->SetHelpKeyword("main");
  TControl* asked = nullptr;
  Application->OnHelp = [&](TObject*, TControl* c, bool& handled) {
    asked = c;
    handled = true;
  };
  f->Show();
  s.key(f, VK_F1);
  // The button has the focus but no context of its own, so the search goes up to the form. Once
  // the button has context 7, it is the nearest and is reported itself.
  ASSERT_EQ(asked, f);
  EXPECT_EQ(asked->HelpContext(), 42);
  panel->SetHelpContext(7);
  s.key(f, VK_F1);
  EXPECT_EQ(asked, panel);
  delete f;
}

}  // namespace
