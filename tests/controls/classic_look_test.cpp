// The classic look of the standard controls together, rendered through the message loop.
#include <gtest/gtest.h>

#include "classic_look_form.h"
#include "headless.h"

using namespace vcl;
using testing_support::Pixel;

TEST(ClassicLook, FormRendersHeadless) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  [[maybe_unused]] classic_look::Controls c = classic_look::Build(form);
  form.Show();
  session.pump();
  testing_support::SavePng(&form, "classic-look");
  EXPECT_EQ(testing_support::DamageCheck(&form, "classic-look"), "");
}
