// Spin edits: the buttons, the arrow keys, typing and the limits.
#include <gtest/gtest.h>

#include "headless.h"
#include "pixels.h"
#include "vcl/forms.h"
#include "vcl/spin.h"

using namespace vcl;
using namespace controls_test;

// One field is driven through every kind of input in turn, so each step starts from the value the
// last one left; a step added in the middle shifts the later values and the log.
TEST(SpinEdit, ButtonsKeysTypingAndLimits) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(200, 60);
  auto* spin = new TSpinEdit(&form);
  spin->SetBounds(10, 10, 121, 22);
  spin->SetParent(&form);
  spin->SetMaxValue(10);
  spin->SetMinValue(-3);
  spin->SetIncrement(4);
  std::vector<std::string> log;
  // Hooked up after the limits are set, so the log begins with the first click.
  spin->OnChange = [&](TObject*) { log.push_back(spin->Text()); };
  form.Show();
  session.pump();
  ASSERT_TRUE(spin->Focused());
  const TRect up = spin->UpButtonRect(), down = spin->DownButtonRect();
  EXPECT_EQ(up, (TRect{104, 2, 119, 11}));
  EXPECT_EQ(down, (TRect{104, 11, 119, 20}));
  // Local point (110, 5) lies in the up button. Steps of 4 from 0 give 4 and 8, and the third
  // would give 12 but stops at 10.
  session.click(&form, 10 + 110, 10 + 5);
  session.key(&form, VK_UP);
  session.key(&form, VK_UP);
  EXPECT_EQ(spin->Value(), 10) << "held at MaxValue";
  // Press and release are separate so that the pixel can be read while the button is down. The
  // step is 10 - 4 = 6.
  session.press(&form, 10 + 110, 10 + 15);
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 10 + down.Left, 10 + down.Top + 3)), Hex(kBlack)) << "held down";
  testing_support::SavePng(&form, "spinedit-held");
  session.release(&form, 10 + 110, 10 + 15);
  EXPECT_EQ(spin->Value(), 6);
  // Typing: Backspace, digits and a minus at the start; other characters are refused.
  session.key(&form, VK_BACK);
  // The refused x and the Backspace on an already empty field change no text, so the log goes
  // straight from "" to "-".
  session.text(&form, U'x');
  session.key(&form, VK_BACK);
  session.text(&form, U'-');
  session.text(&form, U'7');
  EXPECT_EQ(spin->Text(), "-7");
  EXPECT_EQ(spin->Value(), -3) << "read within the limits";
  // Until Return the text stays as typed and only Value is clamped; Return writes the clamped
  // number back, which is one more change.
  session.key(&form, VK_RETURN);
  EXPECT_EQ(spin->Text(), "-3");
  EXPECT_EQ(log, (std::vector<std::string>{"4", "8", "10", "6", "", "-", "-7", "-3"}));
  // With no limits (MinValue equal to MaxValue) any int goes, and steps stop at the ends.
  spin->SetMaxValue(0);
  spin->SetMinValue(0);
  spin->SetValue(2147483647);
  session.key(&form, VK_UP);
  EXPECT_EQ(spin->Value(), 2147483647);
  spin->SetText("99999999999");
  EXPECT_EQ(spin->Value(), 2147483647);
  session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&form, "spinedit"), "");
}

TEST(SpinEdit, LookAtScaleTwo) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetScale(2);
  form.SetClientSize(150, 40);
  auto* spin = new TSpinEdit(&form);
  spin->SetBounds(10, 10, 121, 22);
  spin->SetValue(42);
  spin->SetParent(&form);
  form.Show();
  session.pump();
  testing_support::SavePng(&form, "spinedit-scale2");
  // Pixel takes device pixels, so logical 10 is device 20. The ring check at 2 * 11 + 1 reads the
  // second device pixel of logical 11, which shows that the line is two device pixels thick.
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * 10, 2 * 10)), Hex(kShadow)) << "sunken edge";
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * 11 + 1, 2 * 11 + 1)), Hex(kBlack)) << "its inner ring";
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * 20, 2 * 20)), Hex(kWhite)) << "the field";
}
