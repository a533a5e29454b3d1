// Forms: outer bounds and client area, events, caption, font passed down, own scroll bars.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "headless.h"
#include "pixels.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace controls_test;

// The frame and caption take 8 pixels of width and 27 of height, as 435 x 300 gives 427 x 273. At
// 8 x 27 nothing is left, and at 5 x 5 the client size stops at 0 and does not go negative, while
// the outer bounds stay as set.
TEST(FormBounds, ClientAreaLiesInsideTheFrameAndCaption) {
  testing_support::HeadlessSession session;
  struct Case {
    int width, height;
    int clientWidth, clientHeight;
  } cases[] = {{435, 300, 427, 273}, {208, 127, 200, 100}, {8, 27, 0, 0}, {5, 5, 0, 0}};
  for (const Case& c : cases) {
    TForm form(nullptr);
    form.SetBounds(147, 120, c.width, c.height);
    form.Show();
    session.pump();
    EXPECT_EQ(form.ClientWidth(), c.clientWidth) << c.width << "x" << c.height;
    EXPECT_EQ(form.ClientHeight(), c.clientHeight) << c.width << "x" << c.height;
    EXPECT_EQ(form.Framebuffer().width(), c.clientWidth);
    EXPECT_EQ(form.Framebuffer().height(), c.clientHeight);
    EXPECT_FALSE(form.HorzScrollBar()->IsScrollBarVisible() || form.VertScrollBar()->IsScrollBarVisible())
        << c.width << "x" << c.height << ": nothing to scroll";
    EXPECT_EQ(session.window(&form)->params().clientWidth, c.clientWidth);
    EXPECT_EQ(form.BoundsRect(), (TRect{147, 120, 147 + c.width, 120 + c.height})) << "outer bounds kept";
  }
  // The same sum the other way round, on a form that is not shown: 427 + 8 and 273 + 27.
  TForm sized(nullptr);
  sized.SetClientSize(427, 273);
  EXPECT_EQ(sized.Width(), 435);
  EXPECT_EQ(sized.Height(), 300);
}

TEST(FormEvents, CreateShowResizeClose) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetBounds(0, 0, 435, 300);
  std::vector<std::string> log;
  form.OnCreate = [&](TObject*) { log.push_back("create"); };
  form.OnShow = [&](TObject*) { log.push_back("show"); };
  form.OnResize = [&](TObject*) {
    log.push_back("resize " + std::to_string(form.ClientWidth()) + "x" + std::to_string(form.ClientHeight()));
  };
  // The handler reads this by reference at each close, so the test can change the reply between
  // two events.
  TCloseAction answer = caHide;
  form.OnClose = [&](TObject*, TCloseAction& a) {
    log.push_back("close");
    // The action arrives preset to caHide, so a handler that leaves it alone hides the form.
    EXPECT_EQ(a, caHide);
    a = answer;
  };
  form.DoCreate();
  form.SetCaption("Form1");
  form.Show();
  session.pump();
  EXPECT_EQ(session.window(&form)->params().title, "Form1");
  // The size given is the client area; the outer bounds grow by the frame to 308 x 227.
  session.resize(&form, 300, 200);
  EXPECT_EQ(form.BoundsRect(), (TRect{0, 0, 308, 227}));
  backend::Event close;
  close.type = backend::EventType::Close;
  // The window is there once the form has been shown, so the event can be addressed no earlier
  // than this.
  close.window = form.Window()->id();
  answer = caNone;
  session.backend().inject(close);
  session.pump();
  EXPECT_TRUE(form.Shown()) << "caNone keeps the form";
  answer = caHide;
  session.backend().inject(close);
  session.pump();
  EXPECT_FALSE(form.Shown());
  // The first resize is reported before the show event, and a refused close is logged just like an
  // accepted one.
  std::vector<std::string> expected = {"create", "resize 427x273", "show", "resize 300x200", "close", "close"};
  EXPECT_EQ(log, expected);
  // The form is hidden by now, yet its window still exists and takes the new title.
  form.SetCaption("Renamed");
  EXPECT_EQ(session.window(&form)->params().title, "Renamed");
}

TEST(FormFont, PassedDownThroughParentFontUntilAControlHasItsOwn) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(300, 100);
  EXPECT_EQ(form.PixelsPerInch(), 96);
  EXPECT_EQ(form.TextHeight(), 13);
  form.SetPixelsPerInch(120);
  form.SetTextHeight(16);
  EXPECT_EQ(form.PixelsPerInch(), 120);
  EXPECT_EQ(form.TextHeight(), 16);
  const TFont& base = form.EffectiveFont();
  EXPECT_EQ(base.Name(), "MS Sans Serif");
  // Still -11 after the change of PixelsPerInch and TextHeight: setting those two stores the
  // numbers and does not rescale the font.
  EXPECT_EQ(base.Height(), -11);
  EXPECT_EQ(base.Color(), clWindowText);

  auto* panel = new TPanel(&form);
  panel->SetBounds(0, 0, 300, 100);
  panel->SetCaption("Hg");
  panel->SetParent(&form);
  auto* label = new TLabel(&form);
  label->SetCaption("Pagina 1");
  label->SetParent(panel);
  form.Show();
  session.pump();
  // Measured with the small font first, so that later checks can compare sizes and need no exact
  // glyph heights. The height doubles from 11 to 22, and a factor of 3/2 leaves room for rounding
  // in the font.
  const int small = label->Height();
  const long long smallInk = InkBounds(&form, gfx::Rect{100, 20, 200, 80}, kFace).height();

  form.Font()->SetHeight(-22);
  session.pump();
  EXPECT_EQ(panel->EffectiveFont().Height(), -22);
  EXPECT_EQ(label->EffectiveFont().Height(), -22) << "through the panel";
  EXPECT_GT(label->Height(), small * 3 / 2);
  EXPECT_GT(InkBounds(&form, gfx::Rect{100, 20, 200, 80}, kFace).height(), smallInk * 3 / 2)
      << "the panel's caption is drawn with the form's font";
  EXPECT_EQ(testing_support::DamageCheck(&form, "form-font"), "");

  // Changing a panel's font through Font() is enough to detach it. It keeps the inherited height
  // of -22 from that moment and hands its own font on to the label.
  panel->Font()->SetColor(clRed);  // the panel now has a font of its own, copied from the form
  EXPECT_FALSE(panel->ParentFont());
  EXPECT_EQ(panel->EffectiveFont().Height(), -22);
  form.Font()->SetHeight(-11);
  EXPECT_EQ(panel->EffectiveFont().Height(), -22) << "no longer follows the form";
  EXPECT_EQ(label->EffectiveFont().Color(), clRed) << "the label follows its panel";
  session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&form, "form-font-own"), "");
}

// The panel is 300 wide in a client area of 200, so the horizontal bar appears and takes 16 pixels
// of height, leaving 84. The panel's 50 pixels still fit in that, so no vertical bar follows.
TEST(FormScrollBars, AFormShowsItsOwnBarsInsideItsClientArea) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(200, 100);
  int downs = 0;
  form.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
  auto* wide = new TPanel(&form);
  wide->SetBounds(0, 0, 300, 50);
  wide->SetParent(&form);
  form.Show();
  session.pump();
  ASSERT_TRUE(form.HorzScrollBar()->IsScrollBarVisible());
  EXPECT_FALSE(form.VertScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(form.ClientHeight(), 84);
  EXPECT_EQ(form.Framebuffer().height(), 100) << "the bar lies in the window, below the client area";
  ExpectPixels(&form, 0, 0,
               {{0, 84, kWhite, "left arrow"}, {15, 99, kBlack, "left arrow"}, {16, 84, kWhite, "thumb"},
                {199, 99, kBlack, "right arrow"}, {192, 91, kBlack, "right arrow's apex"}},
               "form bar");
  session.click(&form, 192, 92);  // the right arrow
  EXPECT_EQ(form.HorzScrollBar()->Position(), 8);
  // Scrolling moves the child itself, so its Left turns negative by the scroll position.
  EXPECT_EQ(wide->Left(), -8);
  EXPECT_EQ(downs, 0) << "the form's own events see nothing of its bar";
  // Below the panel, which ends at 50, and above the bar, which starts at 84, so the click reaches
  // the form itself.
  session.click(&form, 100, 70);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(testing_support::DamageCheck(&form, "form-bar"), "");
}

// A window resized past the largest framebuffer keeps its width and gets the height that fits;
// the window is told the size it has.
TEST(FormBounds, AWindowResizedPastTheLargestFramebufferGetsTheHeightThatFits) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(300, 200);
  form.Show();
  session.pump();
  backend::Event e;
  e.type = backend::EventType::Resize;
  e.window = session.window(&form)->id();
  e.width = 16384;
  e.height = 16384;
  session.backend().inject(e);
  session.pump();
  EXPECT_EQ(form.ClientWidth(), 16384);
  // An integer division: the height is the number of whole rows of 16384 pixels that the area
  // limit allows.
  EXPECT_EQ(form.ClientHeight(), gfx::kMaxFramebufferArea / 16384);
  EXPECT_EQ(form.Framebuffer().height(), gfx::kMaxFramebufferArea / 16384);
  EXPECT_EQ(session.window(&form)->params().clientHeight, gfx::kMaxFramebufferArea / 16384);
  // The same size asked for by the program is refused with an exception, whereas a resize coming
  // from the window is cut down to fit.
  EXPECT_THROW(form.SetClientSize(16384, 16384), EOutOfMemory);
}

namespace {
// Sets or clears an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied at once, because the text getenv points to may change with the
    // setenv or unsetenv that follows.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Kept as a pointer and used again in the destructor, so the name must outlive the object;
  // literals do.
  const char* name_;
  // Empty when the variable was not set, which differs from set to an empty text: the destructor
  // then removes the variable and does not write one.
  std::optional<std::string> old_;
};
}  // namespace

// Run that has nothing to show, or nowhere to show it, says why instead of returning quietly.
TEST(ApplicationRun, WithoutAMainFormOrADisplayItSaysWhy) {
  // Turns both outcomes into text, so that a Run that returns normally fails the search below with
  // a readable "(returned)".
  auto message = [] {
    try {
      Application->Run();
    } catch (const Exception& e) {
      return std::string(e.what());
    }
    return std::string("(returned)");
  };
  {
    // This block ends the session before the second half, which needs an application without a
    // headless display.
    testing_support::HeadlessSession session;
    Application->SetMainForm(nullptr);
    EXPECT_NE(message().find("no main form"), std::string::npos) << message();
  }
  // All three stay cleared until the end of the test, when the destructors put the old values
  // back.
  EnvVar display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), headless("OUTBOX_HEADLESS", nullptr);
  // Cleared before the form is created, so that Run has to look for a display under the changed
  // environment, and again at the end, so that nothing from this test carries over.
  Application->SetBackend(nullptr);
  TForm* form = nullptr;
  Application->CreateForm(form);
  const std::string why = message();
  EXPECT_NE(why.find("cannot be shown: no display"), std::string::npos) << why;
  delete form;
  Application->SetBackend(nullptr);
}
