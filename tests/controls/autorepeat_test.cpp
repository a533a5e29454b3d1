// Held arrows repeat: spin edits, up-down buttons and scroll bars step once on the press,
// again after the first delay, then at the steady rate, on virtual time; they stop on the
// release, while the pointer is off the held part, and when the capture goes elsewhere.
#include <gtest/gtest.h>

#include <functional>

#include "headless.h"
#include "pixels.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace controls_test;

namespace {

struct Held {
  const char* name;
  std::function<TControl*(TForm&)> make;  // at (10, 10), parented, with room to step
  std::function<int(TControl*)> value;
  int x, y;  // the held arrow, in the control
  TRepeatDelays delays;
};

const Held kHeld[] = {
    {"spin edit",
     [](TForm& f) -> TControl* {
       auto* s = new TSpinEdit(&f);
       s->SetBounds(10, 10, 121, 22);
       s->SetParent(&f);
       return s;
     },
     [](TControl* c) { return static_cast<TSpinEdit*>(c)->Value(); }, 110, 5, kSpinRepeat},
    {"up-down",
     [](TForm& f) -> TControl* {
       auto* u = new TUpDown(&f);
       u->SetBounds(10, 10, 16, 24);
       u->SetMax(1000);
       u->SetParent(&f);
       return u;
     },
     [](TControl* c) { return static_cast<TUpDown*>(c)->Position(); }, 8, 4, kSpinRepeat},
    {"scroll bar",
     [](TForm& f) -> TControl* {
       auto* b = new TScrollBar(&f);
       b->SetBounds(10, 10, 200, 17);
       b->SetMax(1000);
       b->SetParent(&f);
       return b;
     },
     [](TControl* c) { return static_cast<TScrollBar*>(c)->Position(); }, 190, 8, kScrollRepeat},
};

struct Repeat : ::testing::TestWithParam<Held> {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TControl* c = nullptr;
  void SetUp() override {
    form.SetClientSize(240, 60);
    c = GetParam().make(form);
    form.Show();
    session.pump();
  }
  int Value() const { return GetParam().value(c); }
  void Press() { session.press(&form, 10 + GetParam().x, 10 + GetParam().y); }
  void Release() { session.release(&form, 10 + GetParam().x, 10 + GetParam().y); }
};

}  // namespace

TEST_P(Repeat, FirstDelayThenSteadyRateUntilReleased) {
  const TRepeatDelays d = GetParam().delays;
  Press();
  EXPECT_EQ(Value(), 1) << "one step on the press";
  session.advance(d.first - 1);
  EXPECT_EQ(Value(), 1) << "nothing before the first delay";
  session.advance(1);
  EXPECT_EQ(Value(), 2);
  session.advance(d.rate * 3);
  EXPECT_EQ(Value(), 5) << "then one a rate";
  // The pointer off the arrow pauses the steps; back on, they go on.
  session.move(&form, 10 + GetParam().x, 50);
  session.advance(d.rate * 4);
  EXPECT_EQ(Value(), 5);
  session.move(&form, 10 + GetParam().x, 10 + GetParam().y);
  session.advance(d.rate);
  EXPECT_EQ(Value(), 6);
  Release();
  session.advance(d.first * 4);
  EXPECT_EQ(Value(), 6) << "the release stops it";
  EXPECT_EQ(LoopTimers().Count(), 0u) << "and frees its timer";
  // A second press starts over with the first delay.
  Press();
  session.advance(d.first - 1);
  EXPECT_EQ(Value(), 7);
  Release();
  EXPECT_EQ(testing_support::DamageCheck(&form, std::string("repeat-") + GetParam().name), "");
}

TEST_P(Repeat, CaptureTakenElsewhereStopsItAndLetsTheArrowUp) {
  const TRepeatDelays d = GetParam().delays;
  Press();
  session.pump();
  const unsigned held = testing_support::Pixel(&form, 10 + GetParam().x, 10 + GetParam().y - 3);
  Application->SetCaptureControl(nullptr);  // what a modal form or a popup does
  session.advance(d.first + d.rate * 5);
  EXPECT_EQ(Value(), 1);
  EXPECT_EQ(LoopTimers().Count(), 0u);
  EXPECT_NE(Hex(testing_support::Pixel(&form, 10 + GetParam().x, 10 + GetParam().y - 3)), Hex(held))
      << "drawn up again";
  EXPECT_EQ(testing_support::DamageCheck(&form, std::string("repeat-lost-") + GetParam().name), "");
}

INSTANTIATE_TEST_SUITE_P(HeldArrows, Repeat, ::testing::ValuesIn(kHeld),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ' || ch == '-') ch = '_';
                           return n;
                         });

// The track held pages towards the pointer and stops once the thumb has reached it.
TEST(Repeat, TrackPagesUntilTheThumbReachesThePointer) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(240, 60);
  auto* bar = new TScrollBar(&form);
  bar->SetBounds(10, 10, 216, 17);  // a track of 184 pixels
  bar->SetMax(100);
  bar->SetLargeChange(10);
  bar->SetParent(&form);
  std::vector<int> scrolls;
  bar->OnScroll = [&](TObject*, TScrollCode code, int& pos) {
    if (code == scPageDown) scrolls.push_back(pos);
  };
  form.Show();
  session.pump();
  session.press(&form, 10 + 120, 18);
  session.advance(kScrollRepeat.first + kScrollRepeat.rate * 20);
  const TScrollBar::Parts parts = bar->GetParts();
  EXPECT_LE(parts.thumb.left, 120);
  EXPECT_GT(parts.thumb.right, 120 - 10) << "the thumb stopped at the pointer";
  EXPECT_EQ(scrolls, (std::vector<int>{10, 20, 30, 40, 50, 60})) << "and no step went past it";
  testing_support::SavePng(&form, "repeat-track");
  session.release(&form, 10 + 120, 18);
  EXPECT_EQ(testing_support::DamageCheck(&form, "repeat-track"), "");
}

// A scroll box's own bars repeat the same way: the lower arrow, then the track until the thumb
// is under the pointer; a release stops them.
TEST(Repeat, AScrollBoxsBarsRepeatToo) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(200, 200);
  auto* box = new TScrollBox(&form);
  box->SetBorderStyle(bsNone);
  box->SetBounds(10, 10, 100, 100);
  box->SetParent(&form);
  auto* tall = new TPanel(&form);
  tall->SetBounds(0, 0, 50, 1000);
  tall->SetParent(box);
  form.Show();
  session.pump();
  TControlScrollBar* bar = box->VertScrollBar();
  ASSERT_TRUE(bar->IsScrollBarVisible());
  const int inc = bar->Increment();
  session.press(&form, 10 + 100 - 8, 10 + 100 - 8);  // the lower arrow
  EXPECT_EQ(bar->Position(), inc);
  session.advance(kScrollRepeat.first + kScrollRepeat.rate * 2);
  EXPECT_EQ(bar->Position(), 4 * inc);
  session.release(&form, 10 + 100 - 8, 10 + 100 - 8);
  session.advance(kScrollRepeat.first * 2);
  EXPECT_EQ(bar->Position(), 4 * inc) << "stopped by the release";
  session.press(&form, 10 + 100 - 8, 10 + 70);  // the track below the thumb
  session.advance(kScrollRepeat.first + kScrollRepeat.rate * 40);
  const int stopped = bar->Position();
  session.advance(kScrollRepeat.rate * 10);
  EXPECT_EQ(bar->Position(), stopped) << "paging stopped at the pointer";
  EXPECT_GT(stopped, 4 * inc + 100);
  EXPECT_LT(stopped, 1000 - 100);
  session.release(&form, 10 + 100 - 8, 10 + 70);
  EXPECT_EQ(LoopTimers().Count(), 0u);
  EXPECT_EQ(testing_support::DamageCheck(&form, "repeat-scrollbox"), "");
}
