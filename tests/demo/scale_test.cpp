// The demo at device scales 2 and 3 against scale 1: the same state after every step, every
// pixel outside text the enlargement of the scale-1 pixel, text rasterised sharp inside its
// scaled cell, clicks at device positions, incremental paints equal to full repaints, and a
// scale change while the window is open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Unit1/Unit1.h"
#include "headless.h"
#include "vcl/automation/dump.h"
#include "vcl/automation/script.h"
#include "vcl/gfx/painter_internal.h"

using namespace vcl;
using testing_support::DamageCheck;
using testing_support::HeadlessSession;

namespace {

// Steps in logical coordinates: a page added, the thumbnails clicked, the page area scrolled by
// wheel and by its bar, the arrangement changed, the zoom buttons, a resize.
constexpr const char* kScenario = R"(button "Aggiunge pagina"
click 35 165
wheel 250 150 2
drag 418 60 418 120
click 418 262
button "Dispone"
button "+"
button "Rimuove pagina"
resize 400 260
button "Dispone"
)";

struct Frame {
  std::string dump;
  gfx::Framebuffer pixels;
  std::vector<gfx::Rect> text;  // the cells of the text drawn by a full repaint (logical)
};

void RecordCell(const gfx::Rect& r, void* data) { static_cast<std::vector<gfx::Rect>*>(data)->push_back(r); }

// The demo form at one scale, on a headless backend whose windows report that scale.
class ScaledDemo {
 public:
  explicit ScaledDemo(int scale) {
    session_.backend().setDefaultScale(scale);
    Application->CreateForm(Form1);
    Form1->Show();
    session_.pump();
  }
  ~ScaledDemo() {
    gfx::detail::setTextObserver(nullptr, nullptr);
    delete Form1;
    Form1 = nullptr;
  }
  HeadlessSession& session() { return session_; }

  // The state now; the text cells come from a full repaint of it.
  Frame Capture() {
    Frame f;
    f.dump = DumpState(Form1);
    gfx::detail::setTextObserver(RecordCell, &f.text);
    Form1->RepaintAll();
    gfx::detail::setTextObserver(nullptr, nullptr);
    f.pixels = Form1->Framebuffer();
    return f;
  }

 private:
  HeadlessSession session_;
};

// The scenario, one frame after each step; at scale > 1 each incremental paint is checked
// against a full repaint before the frame is taken.
std::vector<Frame> RunScenario(int scale) {
  ScaledDemo demo(scale);
  std::vector<Frame> frames;
  frames.push_back(demo.Capture());
  for (const script::Step& st : script::Parse(kScenario)) {
    script::Run(Form1, {st});
    const std::string damage = DamageCheck(Form1, "scale" + std::to_string(scale) + "-line" + std::to_string(st.line));
    EXPECT_EQ(damage, "") << "scale " << scale << ", after line " << st.line;
    frames.push_back(demo.Capture());
  }
  return frames;
}

bool InAny(const std::vector<gfx::Rect>& cells, int x, int y) {
  for (const gfx::Rect& r : cells)
    if (r.contains(gfx::Point{x, y})) return true;
  return false;
}

// Device pixels outside text that differ from their scale-1 source; and, inside text, the
// logical pixels whose device square is not of one colour (which an enlargement never gives).
struct Comparison {
  long long wrong = 0;
  int firstX = -1, firstY = -1;
  long long sharpSquares = 0;
};

Comparison Compare(const Frame& one, const Frame& big, int s) {
  Comparison c;
  const gfx::Framebuffer& a = one.pixels;
  const gfx::Framebuffer& b = big.pixels;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      if (InAny(one.text, x / s, y / s)) continue;
      if (b.pixel(x, y) != a.pixel(x / s, y / s) && c.wrong++ == 0) c.firstX = x, c.firstY = y;
    }
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (!InAny(one.text, x, y)) continue;
      const gfx::Color first = b.pixel(x * s, y * s);
      bool uniform = true;
      for (int dy = 0; dy < s && uniform; ++dy)
        for (int dx = 0; dx < s && uniform; ++dx) uniform = b.pixel(x * s + dx, y * s + dy) == first;
      if (!uniform) ++c.sharpSquares;
    }
  return c;
}

TEST(DeviceScale, EveryStepHasTheSameStateAndTheEnlargedPixelsOutsideSharpText) {
  const std::vector<Frame> one = RunScenario(1);
  for (int s : {2, 3}) {
    const std::vector<Frame> big = RunScenario(s);
    ASSERT_EQ(big.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
      SCOPED_TRACE("scale " + std::to_string(s) + ", frame " + std::to_string(i));
      EXPECT_EQ(big[i].dump, one[i].dump);
      EXPECT_EQ(big[i].text, one[i].text);  // the same text in the same cells
      ASSERT_EQ(big[i].pixels.width(), one[i].pixels.width() * s);
      ASSERT_EQ(big[i].pixels.height(), one[i].pixels.height() * s);
      const Comparison c = Compare(one[i], big[i], s);
      EXPECT_EQ(c.wrong, 0) << "first at device (" << c.firstX << ", " << c.firstY << ")";
      // Each of the demo's captions (a dozen or more) has edges drawn at the device size.
      EXPECT_GT(c.sharpSquares, 200);
    }
  }
}

// 96 dots per inch a step, to the nearest whole step, 1 to 4.
TEST(DeviceScale, TheScreenDensityGivesTheNearestWholeStep) {
  struct Case {
    double dpi;
    int scale;
  };
  for (const Case& c : {Case{0, 1}, Case{96, 1}, Case{120, 1}, Case{143.9, 1}, Case{144, 2}, Case{192, 2},
                        Case{239, 2}, Case{240, 3}, Case{288, 3}, Case{384, 4}, Case{2000, 4}, Case{-5, 1}})
    EXPECT_EQ(backend::ScaleForDpi(c.dpi), c.scale) << c.dpi << " dpi";
}

TEST(DeviceScale, TheWindowOpensAtTheDeviceSize) {
  ScaledDemo demo(2);
  const auto* w = demo.session().window(Form1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Form1->Scale(), 2);
  EXPECT_EQ(w->params().clientWidth, 854);
  EXPECT_EQ(w->params().clientHeight, 546);
  EXPECT_EQ(w->screen().width(), 854);
  EXPECT_EQ(Form1->ClientWidth(), 427);
}

// The program's own choice before showing beats the screen's, then and after a move.
TEST(DeviceScale, AScaleSetBeforeShowingIsKept) {
  HeadlessSession session;
  session.backend().setDefaultScale(2);
  Application->CreateForm(Form1);
  Form1->SetScale(3);
  Form1->Show();
  session.pump();
  EXPECT_EQ(Form1->Scale(), 3);
  EXPECT_EQ(session.window(Form1)->params().clientWidth, 3 * 427);
  backend::Event e;
  e.type = backend::EventType::ScaleChanged;
  e.scale = 1;
  e.window = Form1->Window()->id();
  session.backend().inject(e);
  session.pump();
  EXPECT_EQ(Form1->Scale(), 3);
  delete Form1;
  Form1 = nullptr;
}

// Device positions reach the control under position / scale, rounded down: the last device
// pixel before a button's left edge is outside it, the first one and the last of the edge's
// square are inside, and a click on that last one does what a click on the edge does at 1.
TEST(DeviceScale, DevicePositionsReachTheControlUnderThemRoundedDown) {
  auto addButton = [](TPoint& at) {
    TControl* add = script::FindByCaption(Form1, "Aggiunge pagina");
    at = add ? add->Parent()->ClientToForm(TPoint{add->Left(), add->Top()}) : TPoint{};
    return add;
  };
  TPoint o;
  std::string atScaleOne;
  {
    ScaledDemo demo(1);
    TControl* add = addButton(o);
    ASSERT_NE(add, nullptr);
    demo.session().click(Form1, o.X, o.Y + add->Height() / 2);
    atScaleOne = DumpState(Form1);
  }
  constexpr int s = 3;
  ScaledDemo demo(s);
  TControl* add = addButton(o);
  ASSERT_NE(add, nullptr);
  const int midY = (o.Y + add->Height() / 2) * s;
  struct Case {
    int deviceX;
    bool inside;
  };
  for (const Case& c : {Case{o.X * s - 1, false}, Case{o.X * s, true}, Case{o.X * s + s - 1, true},
                        Case{(o.X + add->Width()) * s - 1, true}, Case{(o.X + add->Width()) * s, false}}) {
    demo.session().move(Form1, c.deviceX, midY);
    EXPECT_EQ(Application->HoverControl() == add, c.inside) << "device x " << c.deviceX;
  }
  demo.session().click(Form1, o.X * s + s - 1, midY + s - 1);
  EXPECT_EQ(DumpState(Form1), atScaleOne);
}

// A move to a denser screen: the whole window is repainted at the new scale and the state
// (pages, current page, scroll positions) is what it was.
TEST(DeviceScale, AScaleChangeWhileOpenRepaintsAllAndKeepsTheState) {
  Frame expected;
  {
    ScaledDemo fresh(2);
    script::Run(Form1, script::Parse("button \"Aggiunge pagina\"\nclick 35 165\nwheel 250 150 2\n"));
    expected = fresh.Capture();
  }
  ScaledDemo demo(1);
  script::Run(Form1, script::Parse("button \"Aggiunge pagina\"\nclick 35 165\nwheel 250 150 2\n"));
  const std::string before = DumpState(Form1);
  auto* w = demo.session().window(Form1);
  w->setPlatformScale(2);
  w->resetPresentedPixels();
  backend::Event e;
  e.type = backend::EventType::ScaleChanged;
  e.scale = 2;
  e.window = Form1->Window()->id();
  demo.session().backend().inject(e);
  demo.session().pump();
  EXPECT_EQ(Form1->Scale(), 2);
  EXPECT_EQ(w->params().clientWidth, 854);
  EXPECT_EQ(w->presentedPixels(), 854LL * 546);
  EXPECT_EQ(DumpState(Form1), before);
  EXPECT_EQ(DamageCheck(Form1, "scale-change"), "");
  EXPECT_TRUE(Form1->Framebuffer().pixels() == expected.pixels.pixels());
}

}  // namespace
