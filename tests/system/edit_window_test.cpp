// An edit in a real window on an X server: xdotool types into it, selects and copies with
// the keyboard, and another program (xclip) reads what was copied.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "real_window.h"
#include "vcl/clipbrd.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using real_window::Session;

TEST(RealEdit, TypedByXdotoolCopiedToAnotherProgram) {
  // Declared before the form, so it is destroyed after it.
  Session session;
  REAL_WINDOW_OR_SKIP(session);
  if (!real_window::PrivateDisplay()) GTEST_SKIP() << "types and clicks: runs only on the tests' own Xvfb";
  if (!x11_probe::HaveTool("xdotool") || !x11_probe::HaveTool("xclip"))
    FAIL() << "xdotool or xclip is missing (scripts/setup.sh installs them)";
  TForm form(nullptr);
  form.SetCaption(real_window::UniqueTitle("edit"));
  form.SetClientSize(240, 80);
  auto* edit = new TEdit(&form);
  edit->SetBounds(10, 10, 200, 21);
  edit->SetParent(&form);
  auto info = Session::ShowAndFind(&form);
  ASSERT_TRUE(info);
  ASSERT_TRUE(x11_probe::Xdotool("windowfocus --sync " + std::to_string(info->id)));
  // The edit covers x 10 to 210 and y 10 to 31 of the client area, so (50, 20) lands inside it.
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + std::to_string(info->x + 50) + " " + std::to_string(info->y + 20) +
                                 " click 1"));
  ASSERT_TRUE(x11_probe::Xdotool("type --delay 10 'Ciao mondo'"));
  EXPECT_TRUE(Session::PumpUntil([&] { return edit->Text() == "Ciao mondo"; })) << edit->Text();
  // BackSpace leaves "Ciao mond", ctrl+Left goes back to the start of "mond", shift+End selects to
  // the end of the text and ctrl+c copies the selection.
  ASSERT_TRUE(x11_probe::Xdotool("key --delay 10 BackSpace ctrl+Left shift+End ctrl+c"));
  EXPECT_TRUE(Session::PumpUntil([&] { return edit->SelText() == "mond"; })) << edit->SelText();
  std::string out;
  std::atomic<bool> done{false};
  // On X11 the program that owns the clipboard hands out its contents on request. xclip therefore
  // waits for this process to answer, and running it on the main thread would stop the loop that
  // has to do so.
  std::thread reader([&] {
    out = x11_probe::Run("xclip -o -selection clipboard");
    done = true;
  });
  Session::PumpUntil([&] { return done.load(); });
  // The join makes out safe to read here, as the thread has finished writing it.
  reader.join();
  EXPECT_EQ(out, "mond");
}
