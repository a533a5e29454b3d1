// The same form on both backends: the real window must paint the very pixels of the headless
// one, and the X server must show exactly those pixels, after the first paint and after
// partial repaints alike.
#include <gtest/gtest.h>

#include <memory>

#include "headless.h"
#include "real_window.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "classic_look_form.h"

using namespace vcl;

namespace {

struct LookForm {
  std::unique_ptr<TForm> form;
  TScrollBox* box = nullptr;     // shows both bars
  TControl* first = nullptr;     // two captions far apart, changed together later
  TControl* second = nullptr;
};

// The classic-look form of the controls tests.
LookForm BuildLookForm() {
  LookForm l;
  l.form = std::make_unique<TForm>(nullptr);
  classic_look::Controls c = classic_look::Build(*l.form);
  l.box = c.box;
  l.first = c.title;
  l.second = c.sideLabel;
  return l;
}

}  // namespace

TEST(WindowLook, TheRealWindowShowsExactlyTheHeadlessPixels) {
  gfx::Framebuffer headless;
  {
    testing_support::HeadlessSession hs;
    LookForm l = BuildLookForm();
    l.form->Show();
    hs.pump();
    headless = l.form->Framebuffer();
  }
  ASSERT_GT(headless.width(), 0);

  real_window::Session session;
  REAL_WINDOW_OR_SKIP(session);
  LookForm l = BuildLookForm();
  TForm* f = l.form.get();
  f->SetCaption(real_window::UniqueTitle("look"));
  auto info = real_window::Session::ShowAndFind(f);
  ASSERT_TRUE(info) << "no window titled " << f->Caption();
  ASSERT_TRUE(l.box->VertScrollBar()->IsScrollBarVisible() && l.box->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(real_window::CompareImages(headless, f->Framebuffer(), "look-backends"), "");
  EXPECT_EQ(real_window::WaitScreenShows(*info, f->Framebuffer(), "look-screen"), "");
  real_window::SaveScreen(*info, "window-look-screen");  // what a user sees, to look at

  // Partial repaints reach the screen through their dirty rectangles only: a scroll, then
  // two captions far apart (two rectangles in one present).
  l.box->VertScrollBar()->SetPosition(40);
  l.box->HorzScrollBar()->SetPosition(30);
  Application->ProcessMessages();
  EXPECT_EQ(real_window::WaitScreenShows(*info, f->Framebuffer(), "look-screen-scrolled"), "");
  l.first->SetCaption("First");
  l.second->SetCaption("Second");
  Application->ProcessMessages();
  EXPECT_EQ(real_window::WaitScreenShows(*info, f->Framebuffer(), "look-screen-captions"), "");
  EXPECT_EQ(testing_support::DamageCheck(f, "look-damage"), "") << "a missed invalidation";
}
