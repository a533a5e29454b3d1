// Input dialogs: answered by the keyboard, the mouse and a script, secret prompts, several
// values, a size that follows the prompts, and their pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless.h"
#include "vcl/automation/script.h"
#include "vcl/dialogs.h"

using namespace vcl;
using testing_support::HeadlessSession;

namespace {

// Asks with the dialog answered by one action on it.
bool Ask(HeadlessSession& s, std::vector<std::string> prompts, std::vector<std::string>& values,
         const std::function<void(HeadlessSession&, TInputQueryForm*)>& act) {
  // Makes act run once: later idle calls return false. It is set before act runs, so an idle call
  // made while act sends its keys cannot start it again.
  bool done = false;
  // Installed before InputQuery, which does not return until the dialog has been answered.
  Application->OnModalIdle = [&](TCustomForm* f) {
    if (done) return false;
    done = true;
    auto* q = dynamic_cast<TInputQueryForm*>(f);
    EXPECT_NE(q, nullptr);
    if (q) act(s, q);
    return true;
  };
  const bool r = InputQuery("Question", prompts, values);
  // The handler refers to locals of this function, so it must not outlive the call.
  Application->OnModalIdle = nullptr;
  return r;
}

// Sends one character per byte, so the text must be ASCII; a UTF-8 sequence would arrive as
// several characters.
void Type(HeadlessSession& s, TCustomForm* f, const std::string& text) {
  for (char c : text) s.text(f, static_cast<char32_t>(c));
}

}  // namespace

TEST(InputQuery, AnsweredByKeysAndMouse) {
  HeadlessSession s;
  // One way of answering the dialog, with the result and the value expected afterwards.
  struct Case {
    const char* what;
    std::function<void(HeadlessSession&, TInputQueryForm*)> act;
    bool ok;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"typing replaces the selected value, Enter is OK",
       [](HeadlessSession& s, TInputQueryForm* q) {
         Type(s, q, "new");
         s.key(q, VK_RETURN);
       },
       true, "new"},
      {"Escape cancels, the value stays",
       [](HeadlessSession& s, TInputQueryForm* q) {
         Type(s, q, "new");
         s.key(q, VK_ESCAPE);
       },
       false, "old"},
      {"End, then typing appends; a click on OK",
       [](HeadlessSession& s, TInputQueryForm* q) {
         // End drops the selection, so "old" is kept and "er" follows it.
         s.key(q, VK_END);
         Type(s, q, "er");
         // Five pixels in from the button's top left corner, in the form's coordinates.
         s.click(q, q->OkButton()->Left() + 5, q->OkButton()->Top() + 5);
       },
       true, "older"},
      {"Tab to Cancel and Space",
       [](HeadlessSession& s, TInputQueryForm* q) {
         // The first Tab goes from the edit to OK, the second to Cancel.
         s.key(q, VK_TAB);
         s.key(q, VK_TAB);
         EXPECT_EQ(q->ActiveControl(), q->CancelButton());
         s.key(q, VK_SPACE);
       },
       false, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh value per case, since an accepted dialog writes its answer back into the vector.
    std::vector<std::string> values{"old"};
    EXPECT_EQ(Ask(s, {"Name:"}, values, c.act), c.ok);
    EXPECT_EQ(values.front(), c.value);
  }
  // InputBox gives the default back when cancelled.
  Application->QueueModalAnswer("Cancel");
  // The queued answer closes the box, as Ask has already removed its idle handler.
  EXPECT_EQ(InputBox("Q", "Name:", "dflt"), "dflt");
}

TEST(InputQuery, SeveralValuesSecretPromptsAndSize) {
  HeadlessSession s;
  std::vector<std::string> values{"ann", ""};
  // The leading \x01 marks a secret prompt and is left out of the caption. The escape ends at 'P'
  // because that is no hexadecimal digit; a prompt starting with A to F would need the literal
  // split.
  const bool ok = Ask(s, {"User:", "\x01Password:"}, values, [](HeadlessSession& s, TInputQueryForm* q) {
    EXPECT_EQ(q->Prompt(1)->Caption(), "Password:");
    EXPECT_EQ(q->Edit(0)->PasswordChar(), U'\0');
    EXPECT_EQ(q->Edit(1)->PasswordChar(), U'*');
    EXPECT_EQ(q->ActiveControl(), q->Edit(0));
    s.key(q, VK_TAB);
    Type(s, q, "pw");
    EXPECT_EQ(testing_support::DamageCheck(q, "input_query"), "");
    s.key(q, VK_RETURN);
  });
  EXPECT_TRUE(ok);
  // The real text comes back, not the asterisks shown, and the untouched first value is kept.
  EXPECT_EQ(values, (std::vector<std::string>{"ann", "pw"}));
  // A long prompt widens the dialog; a short one keeps the least width.
  TInputQueryForm small(nullptr, "Q", {"Name:"}, {});
  TInputQueryForm wide(nullptr, "Q", {std::string(40, 'W')}, {});
  std::string words;
  // 240 characters with spaces to break at, unlike the unbroken run of W above.
  for (int i = 0; i < 40; ++i) words += "Words ";
  TInputQueryForm wrapped(nullptr, "Q", {words}, {});
  EXPECT_EQ(small.ClientWidth(), 270);
  EXPECT_GT(wide.ClientWidth(), small.ClientWidth());
  EXPECT_GE(wide.Edit(0)->Width(), wide.Prompt(0)->Width());
  // Wider than the most a dialog takes: the prompt wraps above an edit as wide as it.
  EXPECT_EQ(wrapped.ClientWidth(), 640);
  EXPECT_GE(wrapped.Edit(0)->Width(), wrapped.Prompt(0)->Width());
  // Higher than two single lines, so the prompt wrapped to three or more.
  EXPECT_GT(wrapped.Prompt(0)->Height(), 2 * small.Prompt(0)->Height());
  EXPECT_GT(wrapped.Edit(0)->Top(), wrapped.Prompt(0)->Top() + wrapped.Prompt(0)->Height());
  // A dialog without prompts is refused.
  EXPECT_THROW(TInputQueryForm(nullptr, "Q", {}, {}), Exception);
}

TEST(InputQuery, AScriptAnswersWithText) {
  HeadlessSession s;
  TForm* f = nullptr;
  Application->CreateForm(f);
  auto* go = new TButton(f);
  go->SetCaption("Ask");
  go->SetBounds(10, 10, 75, 25);
  go->SetParent(f);
  std::vector<std::string> got;
  go->OnClick = [&](TObject*) { got.push_back(InputBox("Q", "Name:", "none")); };
  // Answers are queued before the click that opens the dialog, because that click does not return
  // until the dialog closes. The first box returns the script's text; the second is cancelled, so
  // its text is dropped and the default comes back.
  script::Run(f, script::Parse("answer \"OK\" \"from the script\"\nbutton \"Ask\"\nanswer \"Cancel\" \"dropped\"\nbutton \"Ask\"\n"));
  EXPECT_EQ(got, (std::vector<std::string>{"from the script", "none"}));
  // A text for a form whose focus is on no edit is an error the script reports.
  go->OnClick = [&](TObject*) { MessageDlg("Sure?", mtConfirmation, mbYesNo); };
  EXPECT_THROW(script::Run(f, script::Parse("answer \"Yes\" \"text\"\nbutton \"Ask\"\n")), script::ScriptError);
  // The queue belongs to the global Application, so a leftover answer could reach a later test's
  // dialog.
  Application->ClearModalAnswers();
  delete f;
}

TEST(InputQuery, PixelsAtScaleOneAndTwo) {
  for (int scale : {1, 2}) {
    HeadlessSession s;
    // The dialog is created inside InputQuery, so its scale has to be set beforehand as the
    // default.
    s.backend().setDefaultScale(scale);
    std::vector<std::string> values{"some text"};
    Ask(s, {"Enter the name of the new folder:"}, values, [&](HeadlessSession& s, TInputQueryForm* q) {
      testing_support::SavePng(q, "input_query_scale" + std::to_string(scale));
      // The edit's window colour inside its frame, the face around it.
      const TPoint in = q->Edit(0)->ClientToForm(TPoint{q->Edit(0)->ClientWidth() - 3, 2});
      EXPECT_EQ(testing_support::Pixel(q, in.X * scale, in.Y * scale), 0xFFFFFFu);
      EXPECT_EQ(testing_support::Pixel(q, 2 * scale, 2 * scale), 0xC0C0C0u);
      s.key(q, VK_ESCAPE);
    });
  }
}

TEST(InputQuery, TheWindowIsTiedToTheFormThatAsked) {
  HeadlessSession s;
  TForm main(nullptr);
  main.SetBounds(0, 0, 200, 100);
  main.Show();
  s.pump();
  std::uint32_t tiedTo = 0;
  TInputQueryForm* shown = nullptr;
  std::vector<std::string> values{""};
  Ask(s, {"Name:"}, values, [&](HeadlessSession& s, TInputQueryForm* q) {
    // Kept to show that the action ran; after Ask it is compared with null and not dereferenced.
    shown = q;
    // Read while the dialog is still open.
    tiedTo = s.window(q)->modalFor();
    s.key(q, VK_ESCAPE);
  });
  // Without this, an action that never ran would show up as a puzzling owner id of 0.
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(tiedTo, main.Window()->id());
}
