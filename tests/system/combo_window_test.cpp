// A combo box on a real X server: its drop-down list opens as a window of its own under the
// box when the button is clicked, an item is chosen from it by a click, and the keyboard opens,
// moves in and chooses from it.
#include <gtest/gtest.h>

#include "real_window.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/stdctrls/combo_dropdown.h"

using namespace vcl;
using real_window::Session;

TEST(RealCombo, DropsDownAndChoosesByMouseAndByKeyboard) {
  Session session;
  REAL_WINDOW_OR_SKIP(session);
  if (!real_window::PrivateDisplay()) GTEST_SKIP() << "moves the pointer: runs only on the tests' own Xvfb";
  if (!x11_probe::HaveTool("xdotool")) FAIL() << "xdotool is missing (scripts/setup.sh installs it)";
  TForm form(nullptr);
  form.SetCaption(real_window::UniqueTitle("combo"));
  form.SetBounds(200, 150, 100, 100);
  form.SetClientSize(200, 160);
  auto* combo = new TComboBox(&form);
  combo->SetStyle(csDropDownList);
  combo->SetBounds(10, 10, 150, 21);
  combo->SetParent(&form);
  for (const char* s : {"Apple", "Banana", "Cherry", "Date", "Elder"}) combo->Items()->Add(s);
  auto owner = Session::ShowAndFind(&form);
  ASSERT_TRUE(owner);
  // The list's window made once and named, so that the X server's list of windows finds it.
  combo->SetDroppedDown(true);
  combo->SetDroppedDown(false);
  TComboDropDown* list = combo->DropDown();
  ASSERT_NE(list, nullptr);
  list->SetCaption(real_window::UniqueTitle("combo-list"));
  auto at = [&](int x, int y) { return std::to_string(owner->x + x) + " " + std::to_string(owner->y + y); };

  // The button, then the third item of the list that opened below the box.
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + at(150, 20) + " click 1"));
  ASSERT_TRUE(Session::PumpUntil([&] { return combo->DroppedDown(); }));
  std::optional<x11_probe::WindowInfo> info;
  ASSERT_TRUE(Session::PumpUntil([&] {
    info = x11_probe::FindWindow(list->Caption());
    return info && info->viewable;
  }));
  EXPECT_EQ(info->x, owner->x + 10);
  EXPECT_EQ(info->y, owner->y + 31);
  const int row = list->List()->ItemRowHeight();
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + std::to_string(info->x + 30) + " " +
                                 std::to_string(info->y + 1 + 2 * row + row / 2) + " click 1"));
  EXPECT_TRUE(Session::PumpUntil([&] { return !combo->DroppedDown(); }));
  EXPECT_EQ(combo->Text(), "Cherry");

  // F4 opens it, Down moves, Enter chooses.
  ASSERT_TRUE(x11_probe::Xdotool("key F4"));
  ASSERT_TRUE(Session::PumpUntil([&] { return combo->DroppedDown(); }));
  ASSERT_TRUE(x11_probe::Xdotool("key Down"));
  ASSERT_TRUE(Session::PumpUntil([&] { return list->List()->ItemIndex() == 3; }));
  ASSERT_TRUE(x11_probe::Xdotool("key Return"));
  EXPECT_TRUE(Session::PumpUntil([&] { return !combo->DroppedDown(); }));
  EXPECT_EQ(combo->Text(), "Date");
}
