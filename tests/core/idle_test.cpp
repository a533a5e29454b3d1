// Idle time: the application's OnIdle runs when no message is pending, again while it asks
// for more, never from ProcessMessages, and what it changes is painted before the loop waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

using namespace vcl;

namespace {

TEST(Idle, RunsBetweenMessagesUntilDone) {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  form.SetBounds(0, 0, 208, 127);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 200, 100);
  form.Show();
  session.pump();

  std::vector<std::string> log;
  int calls = 0;
  Application->OnIdle = [&](TObject*, bool& Done) {
    log.push_back("idle");
    panel->SetColor(++calls >= 3 ? clRed : clBlue);
    Done = calls >= 3;  // three slices of work
  };
  Application->Post([&] { log.push_back("posted"); });
  session.pump();  // ProcessMessages: the posted call, no idle time
  EXPECT_EQ(log, std::vector<std::string>{"posted"});

  // A message that arrives during idle work is handled before the next slice.
  while (log.size() < 2) ASSERT_TRUE(Application->HandleMessage(false));
  Application->Post([&] { log.push_back("posted"); });
  while (Application->HandleMessage(false)) {
  }
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "idle", "posted", "idle", "idle"}));
  // The last slice's change is on the screen although the handler said it was done.
  EXPECT_EQ(testing_support::Pixel(&form, 100, 50), 0xFF0000u);
  // Done: the loop neither calls the handler nor reports work any more... until asked again.
  log.clear();
  Application->OnIdle = [&](TObject*, bool&) { log.push_back("idle"); };
  EXPECT_FALSE(Application->HandleMessage(false));
  EXPECT_EQ(log, std::vector<std::string>{"idle"});
  Application->OnIdle = nullptr;
}

}  // namespace
