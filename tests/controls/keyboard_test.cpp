// Keys through the message loop: key events with KeyPreview and Key set to 0, Space and
// Enter on push buttons with their look, accelerators and their underline.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless.h"
#include "pixels.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/forms.h"
#include "vcl/automation/script.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace controls_test;

namespace {

// Fixture with two buttons and a log to which the event handlers add one line per event, so a test
// can compare both what happened and in which order. The button named other has no key handlers,
// so keys that reach it leave no trace except a click.
struct Keys : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TButton* ok = nullptr;     // at (20, 10), 60 x 24: has the focus
  TButton* other = nullptr;  // at (100, 10)
  std::vector<std::string> log;

  // The click handler keeps the name pointer itself, so name must outlive the button; the callers
  // pass literals.
  TButton* Make(const char* name, int left) {
    auto* b = new TButton(&form);
    b->SetName(name);
    b->SetCaption(name);
    b->SetBounds(left, 10, 60, 24);
    b->SetParent(&form);
    b->OnClick = [this, name](TObject*) { log.push_back(std::string("click ") + name); };
    return b;
  }
  void SetUp() override {
    form.SetClientSize(300, 100);
    // Created first, so it has the focus once the form is shown.
    ok = Make("ok", 20);
    other = Make("other", 100);
    Handlers();
    form.Show();
    session.pump();
  }
  // Also called between cases to put back handlers that a case replaced. Focus, KeyPreview and the
  // cancel button are not covered and have to be reset by the caller.
  void Handlers() {
    // Builds a key-down handler that logs under the given name; who is captured by value because
    // the handler outlives this call.
    auto note = [this](const char* who) {
      return [this, who](TObject*, std::uint16_t& key, TShiftState shift) {
        log.push_back(std::string(who) + " down " + std::to_string(key) + (shift & ssShift ? " shift" : ""));
      };
    };
    form.OnKeyDown = note("form");
    ok->OnKeyDown = note("ok");
    ok->OnKeyUp = [this](TObject*, std::uint16_t& key, TShiftState) { log.push_back("ok up " + std::to_string(key)); };
    form.OnKeyPress = [this](TObject*, char32_t& c) { log.push_back("form press " + std::to_string(c)); };
    ok->OnKeyPress = [this](TObject*, char32_t& c) { log.push_back("ok press " + std::to_string(c)); };
  }
};

}  // namespace

TEST_F(Keys, GoToTheFocusedControlAfterTheFormWithKeyPreviewAndStopAtZero) {
  ASSERT_TRUE(ok->Focused());
  struct Case {
    const char* what;
    bool preview;
    std::function<void()> prepare;  // e.g. a handler that sets Key to 0; or nothing
    std::function<void()> press;
    std::vector<std::string> log;
    const char* focused;
  } cases[] = {
      {"a letter: key, its character, release", false, nullptr, [&] {
         // A letter's key and its character are separate events: the key is 65 whatever the case,
         // the character 'a' is 97.
         session.keyDown(&form, 'A');
         session.text(&form, U'a');
         session.keyUp(&form, 'A');
       },
       {"ok down 65", "ok press 97", "ok up 65"}, "ok"},
      {"the form sees it first with KeyPreview", true, nullptr, [&] {
         session.keyDown(&form, 'A');
         session.text(&form, U'a');
       },
       {"form down 65", "ok down 65", "form press 97", "ok press 97"}, "ok"},
      {"Tab moves the focus after the key events", false, nullptr, [&] { session.key(&form, VK_TAB); },
       {"ok down 9"}, "other"},
      {"Key 0 in the control stops Tab", false,
       [&] { ok->OnKeyDown = [](TObject*, std::uint16_t& k, TShiftState) { k = 0; }; },
       [&] { session.key(&form, VK_TAB); }, {"ok up 9"}, "ok"},
      {"Key 0 in the previewing form stops Space", true,
       [&] { form.OnKeyDown = [](TObject*, std::uint16_t& k, TShiftState) { k = 0; }; },
       [&] { session.key(&form, VK_SPACE); }, {"ok up 32"}, "ok"},
      {"a character set to 0 by the form reaches no control", true,
       [&] { form.OnKeyPress = [](TObject*, char32_t& c) { c = 0; }; }, [&] { session.text(&form, U'x'); }, {},
       "ok"},
      {"Enter clicks the focused button at once and types nothing", false, nullptr,
       [&] { session.keyDown(&form, VK_RETURN); }, {"ok down 13", "click ok"}, "ok"},
      {"Escape with no cancel button types its character", false, nullptr,
       [&] { session.keyDown(&form, VK_ESCAPE); }, {"ok down 27", "ok press 27"}, "ok"},
      {"Escape clicks the cancel button", false, [&] { other->SetCancel(true); },
       [&] { session.keyDown(&form, VK_ESCAPE); }, {"ok down 27", "click other"}, "ok"},
      {"Space down and up clicks", false, nullptr, [&] { session.key(&form, VK_SPACE); },
       {"ok down 32", "ok up 32", "click ok"}, "ok"},
      {"Right moves among siblings", false, nullptr, [&] { session.keyDown(&form, VK_RIGHT); }, {"ok down 39"},
       "other"},
  };
  // Setting Key to 0 on the way down stops what the key would do, but the release is still
  // delivered: those cases expect "ok up 9" and "ok up 32".
  for (const Case& c : cases) {
    // The order matters: the defaults come back first, then the case's own preparation overrides
    // them, and the log is cleared last so that it holds nothing but the effects of the press.
    Handlers();
    // An earlier case may have moved the focus, as Tab and Right do.
    ok->SetFocus();
    form.SetKeyPreview(c.preview);
    other->SetCancel(false);
    if (c.prepare) c.prepare();
    log.clear();
    c.press();
    EXPECT_EQ(log, c.log) << c.what;
    EXPECT_EQ(form.ActiveControl()->Name(), c.focused) << c.what;
    session.keyUp(&form, VK_SPACE);  // nothing held into the next case
  }
}

TEST_F(Keys, SpaceShowsTheButtonSunkenAndReleasedClicksIt) {
  // With these handlers off, the log holds clicks and typed characters, so an empty log means
  // neither happened.
  ok->OnKeyDown = ok->OnKeyUp = form.OnKeyDown = nullptr;
  // ok at (20, 10): focused, raised; other: raised, no outline.
  ExpectPixels(&form, 20, 10, {{0, 0, kBlack, "outline"}, {1, 1, kWhite, "bevel"}, {4, 4, 0x3F3F3F, "focus dot"}},
               "focused");
  // Without the focus there is no black outline, so the bevel starts at (0, 0) instead of (1, 1).
  ExpectPixels(&form, 100, 10, {{0, 0, kWhite, "bevel"}, {4, 4, kFace, "no focus rectangle"}}, "not focused");
  session.keyDown(&form, VK_SPACE);
  EXPECT_TRUE(ok->Pressed());
  // The bevel colours are those of a sunken button: black at the top left, white at (58, 22), just
  // inside the outline of the 60 x 24 button.
  ExpectPixels(&form, 20, 10, {{0, 0, kBlack, "outline"}, {1, 1, kBlack, "pressed bevel"}, {58, 22, kWhite, "pressed bevel"},
                               {2, 2, kShadow, "pressed inner bevel"}, {4, 4, 0x3F3F3F, "focus dot"}},
               "held with Space");
  EXPECT_TRUE(log.empty()) << "no click while held";
  EXPECT_EQ(testing_support::DamageCheck(&form, "space-held"), "");
  session.keyUp(&form, VK_SPACE);
  EXPECT_FALSE(ok->Pressed());
  EXPECT_EQ(log, (std::vector<std::string>{"click ok"}));
  ExpectPixels(&form, 20, 10, {{1, 1, kWhite, "raised again"}}, "released");

  // The focus leaving while Space is held lets it go without a click.
  log.clear();
  session.keyDown(&form, VK_SPACE);
  other->SetFocus();
  // This release goes to the other button, which never saw the press, so it must not click either.
  session.keyUp(&form, VK_SPACE);
  EXPECT_FALSE(ok->Pressed());
  EXPECT_TRUE(log.empty());
  ExpectPixels(&form, 20, 10, {{0, 0, kWhite, "no outline"}, {4, 4, kFace, "no focus rectangle"}}, "defocused");
  ExpectPixels(&form, 100, 10, {{0, 0, kBlack, "outline"}, {4, 4, 0x3F3F3F, "focus dot"}}, "newly focused");
  EXPECT_EQ(testing_support::DamageCheck(&form, "space-defocused"), "");
}

TEST_F(Keys, SpaceAndTheMouseHeldTogetherAreOnePress) {
  ok->OnKeyDown = ok->OnKeyUp = form.OnKeyDown = nullptr;
  // Each order of the two presses and the two releases: the first release over the button
  // clicks, the other does nothing; a mouse released outside leaves Space to click.
  struct Case {
    // clicks holds the running total after each step, so it needs as many entries as steps has
    // letters.
    const char* what;
    const char* steps;  // k Space down, K Space up, m mouse down, M mouse up on ok, O mouse up outside
    std::vector<int> clicks;  // after each step
  } cases[] = {
      {"Space, mouse, mouse up, Space up", "kmMK", {0, 0, 1, 1}},
      {"Space, mouse, Space up, mouse up", "kmKM", {0, 0, 1, 1}},
      {"mouse, Space, Space up, mouse up", "mkKM", {0, 0, 1, 1}},
      {"mouse, Space, mouse up outside, Space up", "mkOK", {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    log.clear();
    // Puts the pointer over ok, which covers (20, 10) to (80, 34).
    session.move(&form, 40, 20);
    for (std::size_t i = 0; c.steps[i]; ++i) {
      switch (c.steps[i]) {
        case 'k': session.keyDown(&form, VK_SPACE); break;
        case 'K': session.keyUp(&form, VK_SPACE); break;
        case 'm': session.press(&form, 40, 20); break;
        case 'M': session.release(&form, 40, 20); break;
        // Inside the form but over neither button.
        case 'O': session.release(&form, 250, 80); break;
      }
      EXPECT_EQ(static_cast<int>(log.size()), c.clicks[i]) << c.what << ", step " << i;
      // The button stays down until the first click, or until the last step has let everything go.
      // In "mkOK" the mouse released outside leaves it pressed by Space, and K then gives the one
      // click.
      EXPECT_EQ(ok->Pressed(), c.steps[i + 1] != 0 && static_cast<int>(log.size()) == 0) << c.what << ", step " << i;
    }
    ExpectPixels(&form, 20, 10, {{1, 1, kWhite, "raised again"}}, c.what);
    EXPECT_EQ(testing_support::DamageCheck(&form, "space-and-mouse"), "") << c.what;
  }
}

TEST_F(Keys, AcceleratorsClickButtonsAndFocusALabelsControl) {
  ok->SetCaption("&Apri");
  other->SetCaption("A&&B");  // one '&', no accelerator
  auto* speed = new TSpeedButton(&form);
  speed->SetCaption("&Salva");
  speed->SetBounds(170, 10, 50, 24);
  speed->SetParent(&form);
  speed->OnClick = [this](TObject*) { log.push_back("click speed"); };
  auto* label = new TLabel(&form);
  label->SetCaption("&Nome");
  label->SetLeft(230);
  label->SetTop(60);
  label->SetParent(&form);
  // A label cannot take the focus itself, so its accelerator passes it to this control.
  label->SetFocusControl(other);
  auto* off = Make("off", 20);
  off->SetTop(60);
  off->SetCaption("&Off");
  // Make gave it a click handler, so an accelerator that reached a disabled button would show in
  // the log.
  off->SetEnabled(false);
  session.pump();
  // The focus carries over between cases: 'N' moves it to other, where the remaining cases expect
  // it to stay. Keys are upper-case letter codes, so 'a' (97) is a different key and matches
  // nothing.
  struct Case {
    std::uint16_t key;
    std::vector<std::string> log;
    const char* focused;
  } cases[] = {
      {'A', {"click ok"}, "ok"},  {'S', {"click speed"}, "ok"}, {'N', {}, "other"},
      {'B', {}, "other"},         {'O', {}, "other"},          {'a', {}, "other"},
  };
  for (const Case& c : cases) {
    log.clear();
    // Alt is held around the key as on a real keyboard, and ssAlt goes with both events.
    session.keyDown(&form, VK_MENU, ssAlt);
    session.key(&form, c.key, ssAlt);
    session.keyUp(&form, VK_MENU);
    // The form's own handler logs every key down; only the accelerator's effect counts here.
    std::erase_if(log, [](const std::string& l) { return l.rfind("form", 0) == 0 || l.rfind("ok ", 0) == 0; });
    EXPECT_EQ(log, c.log) << char(c.key);
    EXPECT_EQ(form.ActiveControl()->Name(), c.focused) << char(c.key);
  }
  // A freed focus control leaves the label with none.
  delete other;
  // other must not be used from here on.
  EXPECT_EQ(label->FocusControl(), nullptr);

  // Drawn: the accelerator underlined one pixel below the baseline, "&&" as one '&'.
  TCanvas probe;
  // The probe measures with the font the label really draws with, inherited or its own.
  probe.Font()->Assign(&label->EffectiveFont());
  EXPECT_EQ(label->Width(), probe.TextWidth("Nome")) << "the mark takes no room";
  const TAccelText t = ParseAccel("A&&B &x&y");
  EXPECT_EQ(t.text, "A&B xy");
  // "&&" gives one '&' and takes part in no mark. The first single mark wins: in "A&B xy" the x
  // has index 4, and the mark before y is merely removed.
  EXPECT_EQ(t.accel, 4u);
  const int base = label->Top() + probe.Font()->Handle()->ascent() + 1;
  const int nWidth = probe.TextWidth("N");
  // The strip is one pixel high and as wide as the N, so a count equal to that width means no
  // gaps.
  EXPECT_EQ(CountDark(&form, gfx::Rect{label->Left(), base, label->Left() + nWidth, base + 1}), nWidth)
      << "a solid line under the N";
  // None of the letters in "ome" reaches below the baseline, so a dark pixel here could come from
  // nothing but an underline that is too long.
  EXPECT_EQ(CountDark(&form, gfx::Rect{label->Left() + nWidth + 1, base, label->Left() + label->Width(), base + 1}), 0)
      << "nothing under the rest";
  EXPECT_EQ(testing_support::DamageCheck(&form, "accelerators"), "");
}

TEST_F(Keys, ScriptKeyStepsTypeAsAKeyboardDoes) {
  form.OnKeyDown = nullptr;
  ok->OnKeyUp = nullptr;
  // "key" presses the modifier first, as its own key down (16, 17, 18). Without Shift, A types 97;
  // with it, B types 66; Ctrl+C types 3, C being the third letter; Alt+D types nothing. "type"
  // sends characters without key events and decodes UTF-8, so the two bytes c3 a8 arrive as the
  // one character 232.
  script::Run(&form, script::Parse("key A\nkey Shift+B\nkey Ctrl+C\ntype \"h\xc3\xa8\"\nkey Alt+D\n"));
  EXPECT_EQ(log, (std::vector<std::string>{"ok down 65", "ok press 97", "ok down 16 shift", "ok down 66 shift",
                                           "ok press 66", "ok down 17", "ok down 67", "ok press 3", "ok press 104",
                                           "ok press 232", "ok down 18", "ok down 68"}));
}
