// Popup windows and the clipboard on a real X server: the popup is an unmanaged top-level
// window where the toolkit put it, shows what it painted, takes the mouse, and closes on a
// press outside and on Escape; the clipboard and the primary selection go to and come from
// another program (xclip).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "real_window.h"
#include "vcl/clipbrd.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

using namespace vcl;
using real_window::Session;

namespace {

// Keeps each press as text in the popup's own coordinates, so a test can check both that a press
// arrived and where it landed.
class TLogPopup : public TCustomPopup {
  VCL_CLASS(TLogPopup)
 public:
  explicit TLogPopup(TComponent* AOwner) : TCustomPopup(AOwner) { SetColor(clYellow); }
  std::vector<std::string> log;
  void MouseDown(TMouseButton, TShiftState, int X, int Y) override {
    log.push_back("down " + std::to_string(X) + "," + std::to_string(Y));
  }
};

// The session is a member, so it is set up before SetUp and still alive when TearDown deletes the
// form. TearDown also runs after a skip or failure in SetUp, when form is still null and the
// delete does nothing.
struct RealPopup : ::testing::Test {
  Session session;
  TForm* form = nullptr;
  void SetUp() override {
    // The macro returns from SetUp when it skips or fails, so the later checks run only with an
    // open display. The test body does not run after a skip or a fatal failure here.
    REAL_WINDOW_OR_SKIP(session);
    if (!real_window::PrivateDisplay()) GTEST_SKIP() << "moves the pointer: runs only on the tests' own Xvfb";
    if (!x11_probe::HaveTool("xdotool")) FAIL() << "xdotool is missing (scripts/setup.sh installs it)";
  }
  void TearDown() override { delete form; }
};

// xdotool moves the pointer in screen coordinates, so the window's origin is added: (30, 80) in a
// window at (220, 250) gives "250 330".
std::string At(const x11_probe::WindowInfo& w, int x, int y) {
  return std::to_string(w.x + x) + " " + std::to_string(w.y + y);
}

}  // namespace

TEST_F(RealPopup, IsAnUnmanagedWindowWhereItWasPutAndTakesTheMouseUntilClosed) {
  form = new TForm(nullptr);
  form->SetCaption(real_window::UniqueTitle("popup-owner"));
  form->SetBounds(200, 150, 100, 100);
  form->SetClientSize(240, 160);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  // The panel covers x 150 to 230 and y 10 to 70 of the form, clear of the popup at x 20 to 140
  // and y from 100. The click at (160, 20) below is therefore outside the popup yet on a control
  // that would count it.
  panel->SetBounds(150, 10, 80, 60);
  int panelClicks = 0;
  panel->OnClick = [&](TObject*) { ++panelClicks; };
  auto owner = Session::ShowAndFind(form);
  ASSERT_TRUE(owner);

  auto* popup = new TLogPopup(form);
  popup->SetCaption(real_window::UniqueTitle("popup"));
  std::vector<TPopupCloseReason> closed;
  // Each closing adds one entry, so the comparisons below also catch a popup that reports its
  // closing twice.
  popup->OnCloseUp = [&](TObject*) { closed.push_back(popup->CloseReason()); };
  popup->Popup(form, TRect{20, 100, 140, 200});  // reaches 40 pixels below the form
  std::optional<x11_probe::WindowInfo> info;
  // The predicate looks the window up anew on each turn, so info holds the geometry of the
  // viewable window once the wait ends.
  ASSERT_TRUE(Session::PumpUntil([&] {
    info = x11_probe::FindWindow(popup->Caption());
    return info && info->viewable;
  }));
  EXPECT_EQ(info->x, owner->x + 20);
  EXPECT_EQ(info->y, owner->y + 100);
  EXPECT_EQ(info->width, 120);
  EXPECT_EQ(info->height, 100);
  EXPECT_NE(x11_probe::Run("xwininfo -id " + std::to_string(info->id)).find("Override Redirect State: yes"), std::string::npos)
      << "a popup is not the window manager's to place";
  EXPECT_EQ(real_window::WaitScreenShows(*info, popup->Framebuffer(), "real-popup"), "");
  EXPECT_TRUE(form->Active());
  // The private Xvfb's screen, with no panel on it.
  EXPECT_EQ(TCustomPopup::ScreenWorkArea(form), (TRect{0, 0, 1280, 1024}));

  // A click in it reaches it (in the part beyond the form too); a click outside closes it and
  // goes no further.
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + At(*info, 30, 80) + " click 1"));
  EXPECT_TRUE(Session::PumpUntil([&] { return !popup->log.empty(); })) << "no press reached the popup";
  // Row 80 of the popup is row 180 of the form, whose inside is only 160 high, so this press
  // landed below the form.
  EXPECT_EQ(popup->log, (std::vector<std::string>{"down 30,80"}));
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + At(*owner, 160, 20) + " click 1"));
  EXPECT_TRUE(Session::PumpUntil([&] { return !popup->IsOpen(); }));
  EXPECT_EQ(closed, (std::vector<TPopupCloseReason>{pcrClickOutside}));
  // Either outcome counts as closed: the server no longer knows the window, or it keeps it
  // unmapped.
  EXPECT_TRUE(Session::PumpUntil([&] {
    auto gone = x11_probe::Info(info->id);
    return !gone || !gone->viewable;
  }));
  // A click that must not arrive cannot be waited for, so the loop runs for 100 ms with a
  // condition that never holds, giving a stray one time to show up.
  Session::PumpUntil([] { return false; }, 100);
  EXPECT_EQ(panelClicks, 0);

  // Escape closes it, wherever the server sends the keys.
  popup->Popup(form, TRect{20, 100, 140, 200});
  ASSERT_TRUE(Session::PumpUntil([&] {
    info = x11_probe::FindWindow(popup->Caption());
    return info && info->viewable;
  }));
  ASSERT_TRUE(x11_probe::Xdotool("key Escape"));
  EXPECT_TRUE(Session::PumpUntil([&] { return !popup->IsOpen(); }));
  EXPECT_EQ(closed, (std::vector<TPopupCloseReason>{pcrClickOutside, pcrEscape}));
  // The owner has the mouse and the keyboard again.
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + At(*owner, 170, 30) + " click 1"));
  // A count of exactly 1 shows that this click arrived and that the earlier outside click was not
  // delivered late.
  EXPECT_TRUE(Session::PumpUntil([&] { return panelClicks == 1; }));
  std::vector<std::uint16_t> keys;
  form->SetKeyPreview(true);
  form->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) { keys.push_back(key); };
  ASSERT_TRUE(x11_probe::Xdotool("key Escape"));
  EXPECT_TRUE(Session::PumpUntil([&] { return !keys.empty(); })) << "no key reached the form after the popup closed";
}

TEST_F(RealPopup, ClosesWhenAnotherProgramTakesTheKeyboard) {
  if (!x11_probe::HaveTool("xmessage")) FAIL() << "xmessage is missing (scripts/setup.sh installs x11-utils)";
  form = new TForm(nullptr);
  form->SetCaption(real_window::UniqueTitle("focus-owner"));
  form->SetBounds(100, 100, 100, 100);
  form->SetClientSize(200, 120);
  auto owner = Session::ShowAndFind(form);
  ASSERT_TRUE(owner);
  // The form must hold the X input focus first, or the switch to the other program would take
  // nothing away from it.
  ASSERT_TRUE(x11_probe::Xdotool("windowfocus --sync " + std::to_string(owner->id)));
  auto* popup = new TLogPopup(form);
  popup->SetCaption(real_window::UniqueTitle("focus-popup"));
  popup->Popup(form, TRect{10, 10, 110, 60});
  ASSERT_TRUE(Session::PumpUntil([&] {
    auto info = x11_probe::FindWindow(popup->Caption());
    return info && info->viewable;
  }));
  // Focus events caused by opening the popup get 200 ms to be handled before the check that it is
  // still open.
  Session::PumpUntil([] { return false; }, 200);
  ASSERT_TRUE(popup->IsOpen()) << "the popup's own focus changes do not close it";
  const std::string other = real_window::UniqueTitle("other-program");
  // The trailing & lets the shell return while xmessage stays on screen, and the redirects keep it
  // from holding the shell's output open. At 600, 600 it lies clear of the form.
  x11_probe::Run("xmessage -geometry +600+600 -title '" + other + "' other >/dev/null 2>&1 &");
  std::optional<x11_probe::WindowInfo> info;
  ASSERT_TRUE(Session::PumpUntil([&] {
    info = x11_probe::FindWindow(other);
    return info && info->viewable;
  }));
  // The focus moves without any click, so the popup can only close for the focus change, which the
  // close reason then confirms.
  ASSERT_TRUE(x11_probe::Xdotool("windowfocus --sync " + std::to_string(info->id)));
  EXPECT_TRUE(Session::PumpUntil([&] { return !popup->IsOpen(); }));
  EXPECT_EQ(popup->CloseReason(), pcrFocusLost);
  // xmessage would otherwise stay on the display and wait for an answer after the test.
  x11_probe::Xdotool("windowkill " + std::to_string(info->id));
}

TEST_F(RealPopup, ClipboardAndSelectionReachAnotherProgramAndBack) {
  if (!x11_probe::HaveTool("xclip")) FAIL() << "xclip is missing (scripts/setup.sh installs it)";
  form = new TForm(nullptr);
  form->SetCaption(real_window::UniqueTitle("clipboard"));
  form->SetClientSize(120, 80);
  ASSERT_TRUE(Session::ShowAndFind(form));
  // Ours to another program: it asks while our loop answers.
  auto readOut = [](const char* selection) {
    std::string out;
    std::atomic<bool> done{false};
    // The reader writes out before it sets done, and out is returned only after the join, so the
    // string needs no lock.
    std::thread reader([&] {
      out = x11_probe::Run(std::string("xclip -o -selection ") + selection);
      done = true;
    });
    Session::PumpUntil([&] { return done.load(); });
    reader.join();
    return out;
  };
  // The dash takes three bytes in UTF-8 and the accented letter two, so a wrong conversion shows.
  // The two selections get different texts so that a mix-up shows too.
  Clipboard()->SetAsText("Pagina numero 2 \xE2\x80\x94 \xC3\xA8");
  Clipboard()->SetSelectionText("selected words");
  EXPECT_EQ(readOut("clipboard"), "Pagina numero 2 \xE2\x80\x94 \xC3\xA8");
  EXPECT_EQ(readOut("primary"), "selected words");
  // Another program's to us.
  int status = -1;
  // printf %s adds no newline, so the text can be compared exactly. The status is that of xclip,
  // the last command of the pipe.
  x11_probe::Run("printf %s 'from xclip \xC3\xA0' | xclip -i -selection clipboard >/dev/null 2>&1", &status);
  ASSERT_EQ(status, 0);
  // xclip takes the selection once it has gone to the background.
  EXPECT_TRUE(Session::PumpUntil([] { return Clipboard()->AsText() == "from xclip \xC3\xA0"; }))
      << Clipboard()->AsText();
  EXPECT_TRUE(Clipboard()->HasText());
}
