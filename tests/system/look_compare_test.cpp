// The same form on both backends: the real window must paint the very pixels of the headless
// one, and the X server must show exactly those pixels, after the first paint and after
// partial repaints alike.
#include <gtest/gtest.h>

#include <memory>

#include "headless.h"
#include "real_window.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

using namespace vcl;

namespace {

// A small form in the classic look: a captioned panel over a scroll box whose content
// reaches past it on both axes, so that both bars and their corner show.
std::unique_ptr<TForm> BuildLookForm() {
  auto f = std::make_unique<TForm>(nullptr);
  f->SetBounds(120, 90, 100, 100);
  f->SetClientSize(320, 220);
  auto* top = new TPanel(f.get());
  top->SetAlign(alTop);
  top->SetHeight(41);
  top->SetCaption("Classic look");
  top->SetParent(f.get());
  auto* box = new TScrollBox(f.get());
  box->SetName("box");
  box->SetAlign(alClient);
  box->SetParent(f.get());
  const TColor colors[] = {clWhite, clGray, clNavy, clRed};
  for (int i = 0; i < 4; ++i) {
    auto* p = new TPanel(f.get());
    p->SetBounds(12 + i * 110, 10 + i * 60, 100, 50);
    p->SetColor(colors[i]);
    p->SetBevelInner(i % 2 ? bvLowered : bvNone);
    p->SetCaption("Item " + std::to_string(i + 1));
    p->SetParent(box);
  }
  auto* shape = new TShape(f.get());
  shape->SetBounds(260, 20, 40, 40);
  shape->SetShape(stEllipse);
  shape->SetParent(box);
  return f;
}

}  // namespace

TEST(WindowLook, TheRealWindowShowsExactlyTheHeadlessPixels) {
  gfx::Framebuffer headless;
  {
    testing_support::HeadlessSession hs;
    auto f = BuildLookForm();
    f->Show();
    hs.pump();
    headless = f->Framebuffer();
  }
  ASSERT_GT(headless.width(), 0);

  real_window::Session session;
  REAL_WINDOW_OR_SKIP(session);
  auto f = BuildLookForm();
  f->SetCaption(real_window::UniqueTitle("look"));
  auto info = real_window::Session::ShowAndFind(f.get());
  ASSERT_TRUE(info) << "no window titled " << f->Caption();
  auto* box = static_cast<TScrollBox*>(f->FindComponent("box"));
  ASSERT_TRUE(box->VertScrollBar()->IsScrollBarVisible() && box->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(real_window::CompareImages(headless, f->Framebuffer(), "look-backends"), "");
  EXPECT_EQ(real_window::WaitScreenShows(*info, f->Framebuffer(), "look-screen"), "");
  real_window::SaveScreen(*info, "window-look-screen");  // what a user sees, to look at

  // Partial repaints reach the screen through their dirty rectangles only: a scroll, then
  // two captions far apart (two rectangles in one present).
  box->VertScrollBar()->SetPosition(40);
  box->HorzScrollBar()->SetPosition(30);
  Application->ProcessMessages();
  EXPECT_EQ(real_window::WaitScreenShows(*info, f->Framebuffer(), "look-screen-scrolled"), "");
  static_cast<TPanel*>(box->Controls(0))->SetCaption("First");
  static_cast<TPanel*>(box->Controls(2))->SetCaption("Third");
  Application->ProcessMessages();
  EXPECT_EQ(real_window::WaitScreenShows(*info, f->Framebuffer(), "look-screen-captions"), "");
  EXPECT_EQ(testing_support::DamageCheck(f.get(), "look-damage"), "") << "a missed invalidation";
}
