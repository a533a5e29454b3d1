/*
 * Runs tests against a real X window. Constructing a Session checks the display, the X tools and
 * screen capture before it installs the SDL backend in the global Application, and its destructor
 * takes the backend out again. In between, ShowAndFind yields the window's geometry, which
 * WaitScreenShows uses to capture the screen again and again until it matches a framebuffer.
 * Waiting is done by pumping messages on the calling thread, since the form can paint and react
 * only while they are processed.
 */
#include "real_window.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "vcl/gfx/codecs.h"

#ifndef OUTBOX_TEST_OUT
#define OUTBOX_TEST_OUT "."
#endif

namespace real_window {

// Unset, empty and "0" mean no; any other value means yes, even "false".
bool PrivateDisplay() {
  const char* v = std::getenv("OUTBOX_PRIVATE_DISPLAY");
  return v && *v && std::string(v) != "0";
}

// Each check that fails leaves its reason in why_ and returns before a backend is installed;
// ready() is just why_ being empty.
Session::Session() {
  if (!x11_probe::HaveDisplay()) {
    why_ = "no X display (DISPLAY is not set); with xvfb-run installed, CTest runs each of these tests on an Xvfb of its own";
    return;
  }
  for (const char* tool : {"xwininfo", "xprop"})
    if (!x11_probe::HaveTool(tool)) {
      why_ = std::string("the X tool ") + tool + " is missing (scripts/setup.sh installs it)";
      return;
    }
  std::string why;
  // One pixel is enough to learn whether the screen can be captured.
  x11_probe::WindowInfo corner;
  corner.width = corner.height = 1;
  if (!x11_probe::CaptureWindow(corner, &why)) {  // the screen can be read
    why_ = why;
    return;
  }
  auto b = vcl::backend::createSdl(&why);
  if (!b) {
    why_ = "no real window: " + why;
    return;
  }
  vcl::Application->SetBackend(std::move(b));
  vcl::Application->ResetTerminated();
  // The pixels are compared with headless ones at scale 1, whatever the screen's density.
  vcl::Application->SetRequestedScale(1);
}

Session::~Session() {
  // Without a backend installed by the constructor there is nothing to undo.
  if (!ready()) return;
  vcl::Application->SetCaptureControl(nullptr);
  vcl::Application->SetBackend(nullptr);
  vcl::Application->SetRequestedScale(0);
}

// Messages are processed before each test of pred, and pred is tested before the deadline, so even
// ms = 0 gives it one chance.
bool Session::PumpUntil(const std::function<bool()>& pred, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    vcl::Application->ProcessMessages();
    if (pred()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::optional<x11_probe::WindowInfo> Session::ShowAndFind(vcl::TCustomForm* f) {
  f->Show();
  // Each poll overwrites info, so the last lookup is returned, also after a timeout.
  std::optional<x11_probe::WindowInfo> info;
  PumpUntil([&] {
    info = x11_probe::FindWindow(f->Caption());
    return info && info->viewable && info->width == f->Framebuffer().width() &&
           info->height == f->Framebuffer().height();
  });
  return info;
}

std::string UniqueTitle(const std::string& stem) {
  static int counter = 0;
  // The process id separates test processes running at once, the counter the windows within one:
  // "outbox-look-4242-1", then "outbox-look-4242-2".
  return "outbox-" + stem + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

namespace {

// What differs between the two images, empty when nothing does.
std::string Describe(const gfx::Framebuffer& expected, const gfx::Framebuffer& actual) {
  std::ostringstream why;
  // Sizes come first because the loop below indexes both images with the expected bounds.
  if (expected.width() != actual.width() || expected.height() != actual.height()) {
    why << "size " << actual.width() << "x" << actual.height() << ", expected " << expected.width() << "x"
        << expected.height();
    return why.str();
  }
  long long differ = 0;
  int fx = -1, fy = -1;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if ((expected.row(y)[x] ^ actual.row(y)[x]) & 0xFFFFFFu) {
        // The old count is zero only at the first difference, so fx and fy keep the topmost, then
        // leftmost one.
        if (!differ++) {
          fx = x;
          fy = y;
        }
      }
  if (!differ) return {};
  char first[96];
  std::snprintf(first, sizeof first, "first at %d,%d: %06X, expected %06X", fx, fy, actual.row(fy)[fx] & 0xFFFFFFu,
                expected.row(fy)[fx] & 0xFFFFFFu);
  why << differ << " pixels differ, " << first;
  return why.str();
}

}  // namespace

std::string CompareImages(const gfx::Framebuffer& expected, const gfx::Framebuffer& actual, const std::string& name) {
  std::string why = Describe(expected, actual);
  if (why.empty()) return why;
  std::filesystem::create_directories(OUTBOX_TEST_OUT);
  const std::string base = std::string(OUTBOX_TEST_OUT) + "/" + name;
  // An image without pixels is not encoded, so one of the two files can be absent.
  if (expected.width() > 0 && expected.height() > 0)
    gfx::writeFile(base + "-expected.png", gfx::encodePng(expected, expected.bounds()));
  if (actual.width() > 0 && actual.height() > 0)
    gfx::writeFile(base + "-actual.png", gfx::encodePng(actual, actual.bounds()));
  return why + " (images in " + base + "-*.png)";
}

std::string WaitScreenShows(const x11_probe::WindowInfo& w, const gfx::Framebuffer& fb, const std::string& name) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    vcl::Application->ProcessMessages();
    std::string why;
    auto shot = x11_probe::CaptureWindow(w, &why);
    if (!shot) return why;  // an unreadable screen does not improve by waiting
    if (Describe(fb, *shot).empty()) return {};
    // The deadline counts only after a mismatch, and images are written only here, not for each
    // failed poll.
    if (std::chrono::steady_clock::now() > end) return CompareImages(fb, *shot, name);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void SaveScreen(const x11_probe::WindowInfo& w, const std::string& name) {
  auto shot = x11_probe::CaptureWindow(w);
  // The picture is only an aid for people, so a failed capture does not fail the test.
  if (!shot) return;
  std::filesystem::create_directories(OUTBOX_TEST_OUT);
  gfx::writeFile(std::string(OUTBOX_TEST_OUT) + "/" + name + ".png", gfx::encodePng(*shot, shot->bounds()));
}

}  // namespace real_window
