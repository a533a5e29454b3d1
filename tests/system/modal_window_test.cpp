// Two top-level windows and a modal message dialog on a real X server: each window takes the
// mouse in turn; while the dialog waits in its nested loop the other windows take nothing,
// and a key on the dialog answers it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "real_window.h"
#include "vcl/dialogs.h"

using namespace vcl;
using real_window::Session;

namespace {

std::string At(const x11_probe::WindowInfo& w, int x, int y) {
  return std::to_string(w.x + x) + " " + std::to_string(w.y + y);
}

TButton* Counter(TForm* f, int& clicks) {
  auto* b = new TButton(f);
  b->SetCaption("Count");
  b->SetBounds(10, 10, 100, 30);
  b->SetParent(f);
  b->OnClick = [&clicks](TObject*) { ++clicks; };
  return b;
}

TEST(RealModal, TwoWindowsTakeTheMouseInTurnAndADialogKeepsThemFromIt) {
  Session session;
  REAL_WINDOW_OR_SKIP(session);
  if (!real_window::PrivateDisplay()) GTEST_SKIP() << "moves the pointer: runs only on the tests' own Xvfb";
  if (!x11_probe::HaveTool("xdotool")) FAIL() << "xdotool is missing (scripts/setup.sh installs it)";
  std::unique_ptr<TForm> a(new TForm(nullptr)), b(new TForm(nullptr));
  int aClicks = 0, bClicks = 0;
  Counter(a.get(), aClicks);
  Counter(b.get(), bClicks);
  a->SetCaption(real_window::UniqueTitle("modal-a"));
  b->SetCaption(real_window::UniqueTitle("modal-b"));
  a->SetBounds(40, 40, 100, 100);
  a->SetClientSize(200, 100);
  b->SetBounds(400, 40, 100, 100);
  b->SetClientSize(200, 100);
  auto wa = Session::ShowAndFind(a.get());
  auto wb = Session::ShowAndFind(b.get());
  ASSERT_TRUE(wa && wb);
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + At(*wa, 50, 25) + " click 1"));
  EXPECT_TRUE(Session::PumpUntil([&] { return aClicks == 1; }));
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + At(*wb, 50, 25) + " click 1"));
  EXPECT_TRUE(Session::PumpUntil([&] { return bClicks == 1; }));

  std::unique_ptr<TMessageForm> dlg(CreateMessageDialog("Keep the changes?", mtConfirmation, mbYesNo));
  dlg->SetCaption(real_window::UniqueTitle("modal-dialog"));
  dlg->SetPosition(poDesigned);
  dlg->SetBounds(200, 300, dlg->Width(), dlg->Height());
  // Another thread plays the user while the dialog's loop runs on this one: a click on b,
  // then N (the No button's accelerator) on the dialog.
  std::string trouble;
  std::atomic<bool> over{false};
  std::thread user([&] {
    std::optional<x11_probe::WindowInfo> wd;
    for (int i = 0; i < 100 && !(wd && wd->viewable); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      wd = x11_probe::FindWindow(dlg->Caption());
    }
    if (!wd || !wd->viewable) {
      trouble = "the dialog never showed";
    } else {
      x11_probe::Xdotool("mousemove --sync " + At(*wb, 50, 25) + " click 1");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      x11_probe::Xdotool("windowfocus --sync " + std::to_string(wd->id));
      x11_probe::Xdotool("key n");
    }
    // Whatever happened, the dialog ends: an unanswered one would block the test.
    for (int i = 0; i < 60 && trouble.empty() && !over; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (over) return;
    Application->Queue([&] {
      if (dlg->Modal()) {
        if (trouble.empty()) trouble = "the key did not answer the dialog";
        dlg->SetModalResult(mrCancel);
      }
    });
  });
  const TModalResult r = dlg->ShowModal();
  over = true;
  user.join();
  Application->ProcessMessages();  // the thread's last call, if it made one
  EXPECT_EQ(trouble, "");
  EXPECT_EQ(r, mrNo);
  Session::PumpUntil([] { return false; }, 100);
  EXPECT_EQ(bClicks, 1) << "a window behind the modal dialog took a click";
  // Afterwards b takes the mouse again (elsewhere on the button: a move to where the pointer
  // already is never syncs).
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + At(*wb, 60, 30) + " click 1"));
  EXPECT_TRUE(Session::PumpUntil([&] { return bClicks == 2; }));
}

}  // namespace
