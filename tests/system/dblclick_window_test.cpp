// Double clicks in a real window on an X server: xdotool clicks a panel twice quickly, then
// twice slowly; the times the window system stamps on the presses decide.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "real_window.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

using namespace vcl;
using real_window::Session;

TEST(RealDoubleClick, QuickPairIsADoubleSlowPairIsNot) {
  Session session;
  REAL_WINDOW_OR_SKIP(session);
  if (!real_window::PrivateDisplay()) GTEST_SKIP() << "clicks: runs only on the tests' own Xvfb";
  if (!x11_probe::HaveTool("xdotool")) FAIL() << "xdotool is missing (scripts/setup.sh installs it)";
  TForm form(nullptr);
  form.SetCaption(real_window::UniqueTitle("dblclick"));
  form.SetClientSize(200, 100);
  auto* panel = new TPanel(&form);
  panel->SetBounds(10, 10, 180, 80);
  panel->SetParent(&form);
  int downs = 0, doubles = 0, dblClicks = 0;
  panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) {
    ++downs;
    if (s & ssDouble) ++doubles;
  };
  panel->OnDblClick = [&](TObject*) { ++dblClicks; };
  auto info = Session::ShowAndFind(&form);
  ASSERT_TRUE(info);
  const std::string at = std::to_string(info->x + 60) + " " + std::to_string(info->y + 40);
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + at + " click --repeat 2 --delay 60 1"));
  EXPECT_TRUE(Session::PumpUntil([&] { return downs == 2; })) << downs;
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(dblClicks, 1);
  // The loop keeps reading while xdotool clicks, as it does for a hand: the window library
  // stamps a press when it reads it.
  std::atomic<bool> done{false}, ok{false};
  std::thread slow([&] {
    ok = x11_probe::Xdotool("sleep 0.7 click --repeat 2 --delay 700 1");
    done = true;
  });
  EXPECT_TRUE(Session::PumpUntil([&] { return done && downs == 4; })) << downs;
  slow.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(doubles, 1) << "two presses 700 ms apart";
  EXPECT_EQ(dblClicks, 1);
}
