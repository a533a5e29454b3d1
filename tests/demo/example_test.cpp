// The page browser in examples/pages, driven through the message loop on the headless backend:
// sixty pages from its text description, a click on a thumbnail brings that page's content to
// the front, and the button steps through the three arrangements.
#include <gtest/gtest.h>

#include "PagesForm.h"
#include "headless.h"

using testing_support::HeadlessSession;

namespace {

TEST(ExamplePages, SixtyPagesOneContentPanelEachAndTheArrangementCycles) {
  HeadlessSession s;
  TPagesForm* form = nullptr;
  vcl::Application->CreateForm(form);
  form->Show();
  s.pump();
  ASSERT_EQ(form->Box->CurrentPage(), 1);
  EXPECT_EQ(form->StatusLabel->Caption(), "Page 1 of 60");
  vcl::TScrollBox* area = form->Box->PageBox();
  EXPECT_EQ(area->ControlCount(), 60);

  // The third thumbnail: strip on the left below the toolbar, pages 80 high with 10 between.
  const vcl::TPoint box = form->Box->Parent()->ClientToForm(vcl::TPoint{form->Box->Left(), form->Box->Top()});
  s.click(form, box.X + 40, box.Y + 10 + 2 * 90 + 40);
  EXPECT_EQ(form->Box->CurrentPage(), 3);
  EXPECT_EQ(area->Controls(area->ControlCount() - 1)->Caption(), "Content of page 3");
  EXPECT_EQ(form->StatusLabel->Caption(), "Page 3 of 60");
  testing_support::SavePng(form, "example-pages");

  const vcl::TRect b = vcl::TRect{form->ArrangeButton->Left(), form->ArrangeButton->Top(), 0, 0};
  const vcl::TPoint mid = form->Toolbar->ClientToForm(vcl::TPoint{b.Left + 20, b.Top + 10});
  for (PDisposizione want : {Orizzontale, Nessuna, Verticale}) {
    s.click(form, mid.X, mid.Y);
    EXPECT_EQ(form->Box->Disposizione(), want);
  }
  EXPECT_EQ(testing_support::DamageCheck(form, "example-pages"), "");
  delete form;
}

}  // namespace
