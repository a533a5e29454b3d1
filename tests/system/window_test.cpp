// The window backend against a real X server: what the server reports and shows, and events
// the server itself delivers (xdotool injects them through the X test extension).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "real_window.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

using namespace vcl;
using real_window::Session;

namespace {

// A form of that client size at that outer position, with a caption no other window has.
TForm* MakeForm(const std::string& stem, int left, int top, int clientWidth, int clientHeight) {
  // The caller owns the form; the fixture's tests keep it in their form member, which TearDown
  // deletes.
  auto* f = new TForm(nullptr);
  f->SetCaption(real_window::UniqueTitle(stem));
  f->SetBounds(left, top, 100, 100);
  // Comes after SetBounds, whose 100x100 is only a placeholder for the outer size; in the other
  // order it would replace the requested client size.
  f->SetClientSize(clientWidth, clientHeight);
  return f;
}

// The coordinates are relative to the parent. The form is passed as owner, but the parent is set
// separately, so a caller can move the panel into another container afterwards, as the wheel test
// does.
TPanel* MakePanel(TForm* f, int x, int y, int w, int h, TColor color) {
  auto* p = new TPanel(f);
  p->SetBounds(x, y, w, h);
  p->SetColor(color);
  p->SetParent(f);
  return p;
}

// Gives each test its own backend session and a form to fill in. A skip or failure in SetUp keeps
// the test body from running, while TearDown still runs and then deletes a null pointer, which
// does nothing.
struct RealWindow : ::testing::Test {
  Session session;
  TForm* form = nullptr;
  void SetUp() override { REAL_WINDOW_OR_SKIP(session); }
  // Runs before the session member is destroyed, so the form goes while its backend is still
  // installed.
  void TearDown() override { delete form; }
};

// Tests that move the pointer run only on a display of their own.
#define OWN_POINTER_OR_SKIP()                                                                       \
  do {                                                                                              \
    if (!real_window::PrivateDisplay())                                                             \
      GTEST_SKIP() << "moves the pointer: runs only on the tests' own Xvfb (run_under_xvfb.sh)"; \
    if (!x11_probe::HaveTool("xdotool")) FAIL() << "xdotool is missing (scripts/setup.sh installs it)"; \
  } while (0)

}  // namespace

// Calls createSdl directly, without the fixture, because it must run with the display taken away.
// The environment belongs to the whole process, so the checks are EXPECTs: a failed one still
// reaches the loop that restores the variables.
TEST(WindowBackend, NoDisplayGivesNoBackendAndAReason) {
  // The value is copied because later setenv and unsetenv calls may invalidate what getenv
  // returned; set tells an unset variable from an empty one.
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  } saved[] = {{"DISPLAY", {}, false}, {"WAYLAND_DISPLAY", {}, false}, {"SDL_VIDEODRIVER", {}, false}};
  for (Saved& s : saved)
    if (const char* v = std::getenv(s.name)) {
      s.value = v;
      s.set = true;
    }
  // The search for the expected word is case-sensitive: without DISPLAY the reason must name the
  // variable, with display number 9876, where no server is expected, it must speak of the display.
  struct Case {
    const char* display;  // null: unset
    const char* expected;
  } cases[] = {{nullptr, "DISPLAY"}, {":9876", "display"}};
  // Either of these could steer SDL to another video driver, and then a missing X display would no
  // longer decide the outcome.
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  for (const Case& c : cases) {
    if (c.display)
      setenv("DISPLAY", c.display, 1);
    else
      unsetenv("DISPLAY");
    std::string why;
    auto b = backend::createSdl(&why);
    EXPECT_EQ(b, nullptr) << (c.display ? c.display : "unset");
    EXPECT_NE(why.find(c.expected), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << "one line: " << why;
  }
  for (const Saved& s : saved)
    if (s.set)
      setenv(s.name, s.value.c_str(), 1);
    else
      unsetenv(s.name);
}

TEST_F(RealWindow, OpensAtTheClientSizeAndShowsTheFramebufferExactly) {
  // The numbers return below: 100,80 as the window's position and 240x160 as its size on the
  // server.
  form = MakeForm("open", 100, 80, 240, 160);
  TPanel* red = MakePanel(form, 20, 20, 100, 60, clRed);
  red->SetCaption("Panel");
  auto info = Session::ShowAndFind(form);
  ASSERT_TRUE(info) << "no viewable window titled " << form->Caption() << " at the framebuffer's size";
  EXPECT_EQ(info->width, 240);
  EXPECT_EQ(info->height, 160);
  EXPECT_EQ(x11_probe::WindowTitle(info->id), form->Caption());
  // A window manager may add a frame or choose another place, so the position is checked only
  // without one.
  if (!x11_probe::WindowManagerRunning()) {
    // Nothing frames the window: its inside lies at the form's position.
    EXPECT_EQ(info->x, 100);
    EXPECT_EQ(info->y, 80);
  }
  EXPECT_EQ(real_window::WaitScreenShows(*info, form->Framebuffer(), "window-open"), "");
  auto shot = x11_probe::CaptureWindow(*info);
  ASSERT_TRUE(shot);
  // The panel starts at 20,20, so 5,5 lies on the bare form, 25,25 five pixels inside the panel,
  // and 20,20 is its top-left corner, where the bevel is drawn. The masks drop the alpha byte.
  EXPECT_EQ(shot->pixel(5, 5) & 0xFFFFFFu, 0xC0C0C0u) << "button face around the panel";
  EXPECT_EQ(shot->pixel(25, 25) & 0xFFFFFFu, 0xFF0000u) << "inside the red panel";
  EXPECT_EQ(shot->pixel(20, 20) & 0xFFFFFFu, 0xFFFFFFu) << "the panel's raised bevel";

  // Moves the window through the backend's window object; the server's answer, not the form's own
  // fields, is what gets checked.
  form->Window()->setPosition(300, 200);
  if (!x11_probe::WindowManagerRunning()) {
    EXPECT_TRUE(Session::PumpUntil([&] {
      auto now = x11_probe::Info(info->id);
      return now && now->x == 300 && now->y == 200;
    }));
  }

  form->SetCaption(form->Caption() + "-renamed");
  // The window is asked for by its id, which stays the same when the title changes.
  EXPECT_TRUE(Session::PumpUntil([&] { return x11_probe::WindowTitle(info->id) == form->Caption(); }))
      << x11_probe::WindowTitle(info->id);
}

TEST_F(RealWindow, FollowsSizeChangesOfTheProgramAndOfTheServer) {
  form = MakeForm("resize", 60, 60, 200, 120);
  TPanel* side = MakePanel(form, 0, 0, 40, 10, clRed);
  // Keeps the panel at the right edge, which makes its Left show whether the form was laid out
  // again after a resize.
  side->SetAlign(alRight);
  auto info = Session::ShowAndFind(form);
  ASSERT_TRUE(info);

  // The program sets the client size: the window follows.
  form->SetClientSize(300, 200);
  // The server handles the resize in its own time, so its view of the window is read anew on each
  // poll.
  EXPECT_TRUE(Session::PumpUntil([&] {
    info = x11_probe::Info(info->id);
    return info && info->width == 300 && info->height == 200;
  })) << (info ? std::to_string(info->width) + "x" + std::to_string(info->height) : "gone");
  ASSERT_TRUE(info);
  EXPECT_EQ(real_window::WaitScreenShows(*info, form->Framebuffer(), "window-program-size"), "");

  // Someone else resizes the window: the form follows, lays out and paints at the new size.
  ASSERT_TRUE(x11_probe::Xdotool("windowsize " + std::to_string(info->id) + " 360 220"));
  // The framebuffer is the thing to wait for here: it changes only once the form has processed the
  // server's resize event.
  EXPECT_TRUE(Session::PumpUntil([&] { return form->Framebuffer().width() == 360 && form->Framebuffer().height() == 220; }))
      << form->Framebuffer().width() << "x" << form->Framebuffer().height();
  EXPECT_EQ(form->ClientWidth(), 360);
  EXPECT_EQ(form->ClientHeight(), 220);
  // The panel is 40 wide and right-aligned: 360 - 40 = 320.
  EXPECT_EQ(side->Left(), 320);
  // The old info still says 300x200; a capture of that size would differ from the 360x220
  // framebuffer before a pixel was compared.
  info = x11_probe::Info(info->id);
  ASSERT_TRUE(info);
  EXPECT_EQ(real_window::WaitScreenShows(*info, form->Framebuffer(), "window-server-size"), "");
}

TEST_F(RealWindow, AWindowMappedAgainIsDrawnAgain) {
  form = MakeForm("expose", 80, 80, 160, 100);
  MakePanel(form, 10, 10, 80, 50, clRed);
  auto info = Session::ShowAndFind(form);
  ASSERT_TRUE(info);
  // Establishes that the content was on the screen before, so that a mismatch after mapping can be
  // put down to the unmapping.
  ASSERT_EQ(real_window::WaitScreenShows(*info, form->Framebuffer(), "window-before-unmap"), "");
  // The server keeps no copy of an unmapped window: the content must come again on expose.
  const std::string id = std::to_string(info->id);
  ASSERT_TRUE(x11_probe::Xdotool("windowunmap --sync " + id));
  // A predicate that stays false makes this a plain 100 ms of message processing, which lets the
  // form take in the unmap before the window is mapped again.
  Session::PumpUntil([] { return false; }, 100);
  ASSERT_TRUE(x11_probe::Xdotool("windowmap --sync " + id));
  EXPECT_EQ(real_window::WaitScreenShows(*info, form->Framebuffer(), "window-after-map"), "");
}

// Sends the window the close request a window manager would send, once with OnClose refusing and
// once with it hiding the form. The form, the server and the number of calls must all agree with
// the action chosen.
TEST_F(RealWindow, AskedToCloseTheFormDecidesWhatHappens) {
  struct Case {
    TCloseAction action;
    bool staysViewable;
  } cases[] = {{caNone, true}, {caHide, false}};
  for (const Case& c : cases) {
    form = MakeForm("close", 80, 80, 120, 80);
    int asked = 0;
    // The handler refers to asked and c, which live for one pass of the loop; the form is deleted
    // at the end of that same pass.
    form->OnClose = [&](TObject*, TCloseAction& a) {
      ++asked;
      a = c.action;
    };
    auto info = Session::ShowAndFind(form);
    ASSERT_TRUE(info);
    std::string why;
    ASSERT_TRUE(x11_probe::SendDeleteWindow(info->id, &why)) << why;
    EXPECT_TRUE(Session::PumpUntil([&] { return asked > 0; })) << "no OnClose";
    // Kept apart because info is overwritten below and may come back empty.
    const unsigned long id = info->id;
    Session::PumpUntil([&] {  // until the window goes, or a while to see that it stays
      info = x11_probe::Info(id);
      // Going away can be waited for and ends the wait early, so it gets 5 seconds. Staying can
      // only be observed for a while, and 200 ms is spent on it in full.
      return !info || !info->viewable;
    }, c.staysViewable ? 200 : 5000);
    // Holds in both cases: a hidden window is no longer viewable but still exists on the server.
    ASSERT_TRUE(info);
    EXPECT_EQ(asked, 1) << "one close, one OnClose";
    EXPECT_EQ(form->Shown(), c.staysViewable);
    EXPECT_EQ(info->viewable, c.staysViewable);
    delete form;
    // Keeps TearDown from deleting the last form a second time.
    form = nullptr;
  }
}

TEST_F(RealWindow, TheIconReachesTheServerWithItsMask) {
  form = MakeForm("icon", 80, 80, 120, 80);
  gfx::Image icon;
  icon.width = icon.height = 32;
  icon.pixels.assign(32 * 32, gfx::rgb(0, 0, 255));
  // Index 31 * 32 + 31 = 1023 is the last pixel, at 31,31. Its red against the blue rest shows up
  // swapped rows or color channels.
  icon.pixels[31 * 32 + 31] = gfx::rgb(255, 0, 0);
  std::vector<std::uint8_t> mask(32 * 32, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) mask[y * 32 + x] = 1;  // the top-left quarter is transparent
  form->SetIcon(icon, mask);
  auto info = Session::ShowAndFind(form);
  ASSERT_TRUE(info);
  std::vector<std::uint32_t> values;
  // The property holds width, height and then the pixels, so fewer than two values means it has
  // not arrived yet.
  Session::PumpUntil([&] { return (values = x11_probe::CardinalProperty(info->id, "_NET_WM_ICON")).size() >= 2; });
  // Two size values and 32 * 32 = 1024 pixels make 1026, so exactly one icon is stored.
  ASSERT_EQ(values.size(), 2u + 32 * 32);
  EXPECT_EQ(values[0], 32u);
  EXPECT_EQ(values[1], 32u);
  // Skips the two size values and then goes row by row: 16,0 is values[18], the first pixel to the
  // right of the masked quarter.
  auto at = [&](int x, int y) { return values[2 + static_cast<std::size_t>(y) * 32 + x]; };
  // The pixels are ARGB, so the top byte is the alpha; the color under the mask is left unchecked.
  EXPECT_EQ(at(0, 0) >> 24, 0u) << "masked: transparent";
  EXPECT_EQ(at(15, 15) >> 24, 0u);
  EXPECT_EQ(at(16, 0), 0xFF0000FFu) << "unmasked: opaque blue";
  EXPECT_EQ(at(31, 31), 0xFFFF0000u);
}

// Checks both ways out of waitEvent: the time limit when nothing happens, and a wake from another
// thread long before the limit.
TEST_F(RealWindow, WaitingSleepsUntilWokenOrTimedOut) {
  form = MakeForm("wake", 80, 80, 120, 80);
  ASSERT_TRUE(Session::ShowAndFind(form));
  backend::Backend* b = Application->Backend();
  backend::Event e;
  Session::PumpUntil([] { return false; }, 100);  // the window's own start-up events
  // Empties the queue without waiting, since a leftover start-up event would end the next wait
  // early.
  while (b->waitEvent(e, 0)) {
  }
  EXPECT_FALSE(b->waitEvent(e, 30)) << "nothing happened, so nothing is reported";

  // Atomic because the waker thread writes it while this thread runs.
  std::atomic<bool> woken{false};
  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Set before the wake, so it is already true when the event arrives.
    woken = true;
    b->wake();
  });
  auto start = std::chrono::steady_clock::now();
  bool got = false;
  // Anything else the server sends meanwhile is skipped; the wake must come well before the limit.
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    // The limit of 20 seconds is far above the waker's 100 ms, so a wait that sleeps through the
    // wake breaks the 10-second bound below.
    if (b->waitEvent(e, 20000) && e.type == backend::EventType::Wake) {
      got = true;
      break;
    }
  }
  // The thread uses b and woken by reference, so it must end before they go out of scope.
  waker.join();
  EXPECT_TRUE(got);
  EXPECT_TRUE(woken);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// The form holds on to its window object when the backend is removed. Each call on that object
// must then do no harm, and so must deleting it.
TEST_F(RealWindow, AWindowOutlivingItsBackendIsInert) {
  form = MakeForm("orphan", 80, 80, 120, 80);
  auto info = Session::ShowAndFind(form);
  ASSERT_TRUE(info);
  Application->SetBackend(nullptr);  // the form keeps its window object
  EXPECT_FALSE(x11_probe::Info(info->id)) << "the backend took its windows with it";
  backend::Window* w = form->Window();
  ASSERT_NE(w, nullptr);
  gfx::Framebuffer fb(120, 80);
  // The calls from here on have no result to check; getting through them without a crash is the
  // test.
  w->present(fb, gfx::Region(fb.bounds()));
  w->setTitle("gone");
  w->setCursor(crHSplit);
  w->setCapture(true);
  w->setClientSize(200, 100);
  w->setPosition(10, 10);
  w->show();
  w->hide();
  // Deleted here rather than in TearDown to make the late destruction a visible step of the test.
  delete form;  // destroys the window object after its backend
  form = nullptr;
}

namespace {

// Collects mouse events as text in order of arrival, so a test can wait for one line with has()
// and then compare the whole sequence.
struct Log {
  std::vector<std::string> lines;
  bool has(const std::string& prefix) const {
    for (const std::string& l : lines)
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

// The handlers keep a reference to log, so it must outlive their use. Assigning them replaces
// earlier ones, which lets a test call this again to bring logging back after installing a handler
// of its own. Buttons are logged by enum value: left is 0, right is 1.
void Watch(TControl* c, Log& log) {
  c->OnMouseDown = [&log](TObject*, TMouseButton b, TShiftState, int x, int y) {
    log.lines.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  c->OnMouseMove = [&log](TObject*, TShiftState, int x, int y) {
    log.lines.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  c->OnMouseUp = [&log](TObject*, TMouseButton b, TShiftState, int x, int y) {
    log.lines.push_back("up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  };
}

// Turns a position in the window into the screen position xdotool wants: with the window at
// 200,150, the point 60,50 gives "260 200". Negative offsets lie left of or above the window.
std::string At(const x11_probe::WindowInfo& w, int x, int y) {
  return std::to_string(w.x + x) + " " + std::to_string(w.y + y);
}

}  // namespace

TEST_F(RealWindow, ALeftDragLeavingTheWindowKeepsReachingTheCapturedControl) {
  OWN_POINTER_OR_SKIP();
  form = MakeForm("drag", 200, 150, 240, 160);
  TPanel* panel = MakePanel(form, 20, 20, 100, 60, clBtnFace);
  Log log;
  Watch(panel, log);
  auto info = Session::ShowAndFind(form);
  ASSERT_TRUE(info);
  // Injects one input and waits until its event is logged before the next is sent, which keeps the
  // order fixed. A failed ASSERT leaves only this lambda, not the test.
  auto step = [&](const std::string& args, const std::string& expect) {
    ASSERT_TRUE(x11_probe::Xdotool(args)) << args;
    EXPECT_TRUE(Session::PumpUntil([&] { return log.has(expect); })) << args << ": no \"" << expect << "\"";
  };
  // The panel sits at 20,20 in the form, and handlers get coordinates relative to the panel: 60,50
  // becomes 40,30.
  step("mousemove --sync " + At(*info, 60, 50), "move 40,30");
  // Drops the moves made on the way in, so that the full comparison below starts with the press.
  log.lines.clear();
  step("mousedown 1", "down 0 40,30");
  EXPECT_EQ(Application->CaptureControl(), panel);
  // Capture keeps the panel's coordinates going beyond its edges: 400 - 20 = 380 and 300 - 20 =
  // 280, then -50 - 20 = -70 and -40 - 20 = -60.
  step("mousemove --sync " + At(*info, 400, 300), "move 380,280");  // right of and below the window
  step("mousemove --sync " + At(*info, -50, -40), "move -70,-60");  // left of and above it
  step("mouseup 1", "up 0 -70,-60");
  std::vector<std::string> expected = {"down 0 40,30", "move 380,280", "move -70,-60", "up 0 -70,-60"};
  // Compares the whole log, so an extra or repeated event fails too, which waiting for single
  // lines would not notice.
  EXPECT_EQ(log.lines, expected);
  EXPECT_EQ(Application->CaptureControl(), nullptr);

  // Released: a move outside goes nowhere, and the next move inside comes right after the up.
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + At(*info, 400, 300)));
  // Time for a stray event to arrive; one that did would show up in the comparison below.
  Session::PumpUntil([] { return false; }, 100);
  step("mousemove --sync " + At(*info, 30, 30), "move 10,10");
  expected.push_back("move 10,10");
  EXPECT_EQ(log.lines, expected);

  // The shift keys held during a press come with it. They are read when the press is taken
  // from the queue, so the keys go down (and are seen) first.
  std::uint8_t shift = 0;
  // Replaces only the press handler, so nothing is logged for this press.
  panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) { shift = s; };
  ASSERT_TRUE(x11_probe::Xdotool("keydown shift keydown ctrl"));
  Session::PumpUntil([] { return false; }, 100);
  ASSERT_TRUE(x11_probe::Xdotool("mousedown 1"));
  EXPECT_TRUE(Session::PumpUntil([&] { return shift != 0; }));
  ASSERT_TRUE(x11_probe::Xdotool("mouseup 1 keyup ctrl keyup shift"));
  Session::PumpUntil([] { return false; }, 100);
  // The pressed button is part of the state, next to the two keys.
  EXPECT_EQ(shift, ssShift | ssCtrl | ssLeft);
  Watch(panel, log);

  // A right press captures nothing: outside the window the control hears nothing more.
  log.lines.clear();
  // The pointer still rests at 30,30 in the window, which is 10,10 in the panel. X counts the
  // right button as 3, the log as 1.
  step("mousedown 3", "down 1 10,10");
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + At(*info, 400, 300)));
  Session::PumpUntil([] { return false; }, 100);
  ASSERT_TRUE(x11_probe::Xdotool("mouseup 3"));
  Session::PumpUntil([] { return false; }, 100);
  step("mousemove --sync " + At(*info, 40, 40), "move 20,20");
  // There is no "up" line: the button was released outside the window, and without capture the
  // panel is not told.
  expected = {"down 1 10,10", "move 20,20"};
  EXPECT_EQ(log.lines, expected);
  EXPECT_EQ(Application->CaptureControl(), nullptr);
}

TEST_F(RealWindow, TheWheelScrollsTheBoxUnderThePointer) {
  OWN_POINTER_OR_SKIP();
  form = MakeForm("wheel", 200, 150, 240, 200);
  auto* box = new TScrollBox(form);
  box->SetBounds(10, 10, 200, 150);
  box->SetParent(form);
  // The helper first puts the panel on the form, then it moves into the box. At 600x600 it exceeds
  // the 200x150 box both ways, so both bars appear.
  MakePanel(form, 0, 0, 600, 600, clRed)->SetParent(box);  // wider and taller than the box
  auto info = Session::ShowAndFind(form);
  ASSERT_TRUE(info);
  ASSERT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
  ASSERT_TRUE(box->HorzScrollBar()->IsScrollBarVisible());
  // The box covers 10,10 to 210,160 in the window, so 60,60 is over it.
  ASSERT_TRUE(x11_probe::Xdotool("mousemove --sync " + At(*info, 60, 60)));
  // X buttons 4 and 5 turn the wheel away from and towards the user, 6 and 7 push it left and right.
  struct Case {
    int button;
    int vert, horz;  // positions after the click
  } cases[] = {{5, 24, 0}, {5, 48, 0}, {4, 24, 0}, {7, 24, 24}, {6, 24, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(x11_probe::Xdotool("click " + std::to_string(c.button)));
    // Waits for both positions before the next click, since each case starts from where the last
    // one ended.
    EXPECT_TRUE(Session::PumpUntil([&] {
      return box->VertScrollBar()->Position() == c.vert && box->HorzScrollBar()->Position() == c.horz;
    })) << "button " << c.button << ": " << box->VertScrollBar()->Position() << ", " << box->HorzScrollBar()->Position();
  }
}
