#pragma once
// Test support for real windows: the SDL backend on the display the test runs on, the message
// loop pumped until the X server shows what is expected, and image comparison.
#include <functional>
#include <optional>
#include <string>

#include "vcl/forms.h"
#include "x11_probe.h"

namespace real_window {

// Set by the CTest entry that runs the tests on an Xvfb of their own: there a window that
// cannot be opened is a failure, not a skip, and the tests may move the pointer.
bool PrivateDisplay();

// Installs the SDL backend for the duration of a test when a display can be opened.
class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  bool ready() const { return why_.empty(); }
  const std::string& why() const { return why_; }  // why no real window can be opened

  // Processes messages until pred holds or ms milliseconds have gone by; whether it held.
  static bool PumpUntil(const std::function<bool()>& pred, int ms = 5000);
  // Shows the form and waits for its window to be viewable on the server at the size of the
  // form's framebuffer.
  static std::optional<x11_probe::WindowInfo> ShowAndFind(vcl::TCustomForm* f);

 private:
  std::string why_;
};

// A window title no other window on the display has.
std::string UniqueTitle(const std::string& stem);

// Empty when both images are the same pixels (alpha ignored), else what differs; on a
// difference both are written as PNG under the test output folder as name-expected.png and
// name-actual.png.
std::string CompareImages(const gfx::Framebuffer& expected, const gfx::Framebuffer& actual, const std::string& name);

// Pumps until the screen under the window shows exactly fb (or 5 seconds went by); empty
// when it does, else the last difference.
std::string WaitScreenShows(const x11_probe::WindowInfo& w, const gfx::Framebuffer& fb, const std::string& name);

// Writes what the screen shows under the window as name.png under the test output folder.
void SaveScreen(const x11_probe::WindowInfo& w, const std::string& name);

}  // namespace real_window

// Opens the real-window session of a test: skips (or, on the private Xvfb, fails) when there
// is no display.
#define REAL_WINDOW_OR_SKIP(session)                                           \
  do {                                                                         \
    if (!(session).ready()) {                                                  \
      if (real_window::PrivateDisplay()) FAIL() << (session).why();            \
      GTEST_SKIP() << (session).why();                                         \
    }                                                                          \
  } while (0)
