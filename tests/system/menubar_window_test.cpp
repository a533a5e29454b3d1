// The menu bar in a real window on the tests' own Xvfb: the window shows the bar the toolkit
// drew, a click on a bar item opens its menu in a window of its own under it, a click there
// chooses, and Alt alone enters the bar from the keyboard.
#include <gtest/gtest.h>

#include "real_window.h"
#include "vcl/forms.h"
#include "vcl/forms/menubar.h"
#include "vcl/forms/menupopup.h"
#include "vcl/menus.h"

using namespace vcl;
using real_window::Session;

namespace {

struct RealMenuBar : ::testing::Test {
  Session session;
  TForm* form = nullptr;
  void SetUp() override {
    REAL_WINDOW_OR_SKIP(session);
    if (!real_window::PrivateDisplay()) GTEST_SKIP() << "moves the pointer: runs only on the tests' own Xvfb";
    if (!x11_probe::HaveTool("xdotool")) FAIL() << "xdotool is missing (scripts/setup.sh installs it)";
  }
  void TearDown() override { delete form; }
};

}  // namespace

TEST_F(RealMenuBar, ShowsTheBarOpensAMenuUnderItAndChooses) {
  form = new TForm(nullptr);
  form->SetCaption(real_window::UniqueTitle("menubar"));
  form->SetBounds(150, 120, 100, 100);
  form->SetClientSize(240, 120);
  auto* menu = new TMainMenu(form);
  std::vector<std::string> log;
  for (const char* caption : {"&File", "&View"}) {
    auto* top = new TMenuItem(form);
    top->SetCaption(caption);
    menu->Items()->Add(top);
    auto* sub = new TMenuItem(form);
    sub->SetCaption(std::string(caption) + " item");
    sub->OnClick = [&log, sub](TObject*) { log.push_back(sub->Caption()); };
    top->Add(sub);
  }
  form->SetMenu(menu);
  auto owner = Session::ShowAndFind(form);
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->height, 120 + TMenuBar::kRowHeight) << "the window's client area holds the bar";
  EXPECT_EQ(real_window::WaitScreenShows(*owner, form->Framebuffer(), "real-menubar"), "");
  TMenuBar& bar = *form->MenuBar();
  const gfx::Rect file = bar.Entries()[0].rect;
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + std::to_string(owner->x + file.left + 5) + " " +
                                 std::to_string(owner->y + 5) + " click 1"));
  ASSERT_TRUE(Session::PumpUntil([&] { return bar.Popup() && bar.Popup()->IsOpen(); }));
  TMenuPopup* popup = bar.Popup();
  const TPoint at = popup->ClientOriginOnScreen();
  EXPECT_EQ(at.X, owner->x + file.left);
  EXPECT_EQ(at.Y, owner->y + TMenuBar::kRowHeight);
  Session::PumpUntil([] { return false; }, 100);
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + std::to_string(at.X + 20) + " " + std::to_string(at.Y + 10) +
                                 " click 1"));
  EXPECT_TRUE(Session::PumpUntil([&] { return !log.empty(); })) << "the click on the item reached nothing";
  EXPECT_EQ(log, (std::vector<std::string>{"&File item"}));
  EXPECT_FALSE(popup->IsOpen());
  // Alt alone, Right, Down, Enter: View's item.
  ASSERT_TRUE(x11_probe::Xdotool("key alt"));
  ASSERT_TRUE(Session::PumpUntil([&] { return bar.Active(); }));
  ASSERT_TRUE(x11_probe::Xdotool("key Right Down Return"));
  EXPECT_TRUE(Session::PumpUntil([&] { return log.size() == 2; }));
  EXPECT_EQ(log.back(), "&View item");
}
