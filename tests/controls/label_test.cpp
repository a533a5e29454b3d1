// Labels: defaults, AutoSize, colour and font from the parent, where the text is drawn.
#include <gtest/gtest.h>

#include "headless.h"
#include "pixels.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/gfx/font.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace controls_test;

namespace {

// Fixture with one label on a form that is not shown until Render is called, so tests that merely
// measure need no window. The expected sizes come from the label's own font rather than from fixed
// numbers.
struct LabelFixture : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TLabel* label = nullptr;
  void SetUp() override {
    form.SetClientSize(200, 100);
    label = new TLabel(&form);
    label->SetBounds(10, 10, 65, 17);
    label->SetParent(&form);
  }
  // Shows the form on the first call; later calls just process what is pending.
  void Render() {
    if (!form.Shown()) form.Show();
    session.pump();
  }
  // Looked up on each call, so width() and line() follow a font changed during the test.
  const gfx::Font& font() { return *label->EffectiveFont().Handle(); }
  int width(const char* s) { return font().textWidth(s); }
  int line() { return font().lineHeight(); }
};

}  // namespace

// Has neither an owner nor a parent, so these are the label's own defaults and nothing inherited.
TEST(LabelDefaults, AsConstructed) {
  TLabel l(nullptr);
  EXPECT_TRUE(l.AutoSize());
  EXPECT_EQ(l.Alignment(), taLeftJustify);
  EXPECT_FALSE(l.Transparent());
  EXPECT_EQ(l.Layout(), tlTop);
  EXPECT_FALSE(l.WordWrap());
  EXPECT_TRUE(l.ParentColor());
  EXPECT_TRUE(l.ParentFont());
  EXPECT_FALSE(l.IsWindowed());
  EXPECT_EQ(l.BoundsRect(), (TRect{0, 0, 65, 17})) << "no text measured before a caption is set";
}

TEST_F(LabelFixture, AutoSizeFollowsTheText) {
  struct Case {
    const char* name;
    const char* caption;
    bool autoSize, wordWrap;
    TAlignment alignment;
  } cases[] = {
      {"one line", "Pagina 1", true, false, taLeftJustify},
      {"two lines", "two\nlonger line", true, false, taLeftJustify},
      {"empty: one space", "", true, false, taLeftJustify},
      {"right-justified keeps its right edge", "Pagina numero 2", true, false, taRightJustify},
      {"word wrap keeps the width", "one two three four five six", true, true, taLeftJustify},
      {"word wrap breaks between ideographs", "\u4E2D\u6587\u5B57\u4F53\u4E2D\u6587\u5B57\u4F53\u4E2D\u6587", true, true,
       taLeftJustify},
      {"AutoSize off keeps the bounds", "Pagina numero 2", false, false, taLeftJustify},
  };
  for (const Case& c : cases) {
    // The reset goes in this order because a label still sizing itself from the last case would
    // change the bounds as soon as they or the caption were set.
    label->SetCaption("x");
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 65, 17);
    label->SetWordWrap(c.wordWrap);
    label->SetAlignment(c.alignment);
    label->SetCaption(c.caption);
    // Switched on after the caption is in place, so turning AutoSize on has to resize the label by
    // itself.
    label->SetAutoSize(c.autoSize);
    // The untouched bounds: 10 + 65 = 75 and 10 + 17 = 27.
    TRect want{10, 10, 75, 27};
    if (c.autoSize && !c.wordWrap) {
      // A width of 0 means no wrapping, so lines end at newlines alone.
      std::vector<std::string> lines = label->TextLines(0);
      int w = 0;
      for (const std::string& l : lines) w = std::max(w, width(l.c_str()));
      // An empty caption still gets the room of one space, on one line.
      if (std::string(c.caption).empty()) w = width(" ");
      // A right-justified label grows to the left, its right edge staying at 75.
      int left = c.alignment == taRightJustify ? 75 - w : 10;
      want = TRect{left, 10, left + w, 10 + line() * static_cast<int>(lines.size())};
      EXPECT_EQ(lines.size(), std::string(c.caption).find('\n') == std::string::npos ? 1u : 2u) << c.name;
    } else if (c.wordWrap) {
      std::vector<std::string> lines = label->TextLines(65);
      // At least two lines, or the case would not have wrapped at all. The ideographs have no
      // spaces, so their breaks must fall between characters.
      EXPECT_GE(lines.size(), 2u) << c.name;
      for (const std::string& l : lines) EXPECT_LE(width(l.c_str()), 65) << c.name << ": '" << l << "'";
      want = TRect{10, 10, 75, 10 + line() * static_cast<int>(lines.size())};
    }
    EXPECT_EQ(label->BoundsRect(), want) << c.name;
  }
}

TEST_F(LabelFixture, NoSizingWhileLoadingThenOnceLoaded) {
  // As the reader builds it: loading, bounds, parent, caption.
  auto* loaded = new TLabel(&form);
  // While loading, the stored bounds stand although AutoSize is on by default and a caption
  // arrives: 32 + 42 = 74 and 48 + 13 = 61.
  loaded->SetLoading(true);
  loaded->SetBounds(32, 48, 42, 13);
  loaded->SetParent(&form);
  loaded->SetCaption("Pagina 1");
  EXPECT_EQ(loaded->BoundsRect(), (TRect{32, 48, 74, 61}));
  // Ends the loading, and the sizing held back until now takes place.
  loaded->Loaded();
  EXPECT_EQ(loaded->BoundsRect(), (TRect{32, 48, 32 + width("Pagina 1"), 48 + line()}));
}

TEST_F(LabelFixture, FollowsTheFontOfItsParentUntilItHasItsOwn) {
  label->SetCaption("Pagina 1");
  const int small = label->Height();
  form.Font()->SetHeight(-22);
  EXPECT_EQ(label->EffectiveFont().Height(), -22);
  // The new font is about twice as high; the factor 1.5 leaves room for rounding in the line
  // height.
  EXPECT_GT(label->Height(), small * 3 / 2) << "the form's new font resizes the label";
  EXPECT_EQ(label->Width(), width("Pagina 1"));
  // Changing the label's font clears ParentFont, which cuts the link to the form's font.
  label->Font()->SetHeight(-11);
  EXPECT_FALSE(label->ParentFont());
  EXPECT_EQ(label->Height(), small);
  form.Font()->SetHeight(-16);
  EXPECT_EQ(label->Height(), small) << "with a font of its own it no longer follows";
}

TEST_F(LabelFixture, FontHeightIsTheCharacterHeightInPixels) {
  // "Hg": from the top of the capital to the bottom of the descender, about the em size.
  label->SetCaption("Hg");
  Render();
  gfx::Rect ink11 = InkBounds(&form, gfx::Rect{10, 10, 10 + label->Width(), 10 + label->Height()}, kFace);
  form.Font()->SetHeight(-22);
  Render();
  // The label has resized itself to the larger font, so the area is worked out again from its new
  // size.
  gfx::Rect ink22 = InkBounds(&form, gfx::Rect{10, 10, 10 + label->Width(), 10 + label->Height()}, kFace);
  EXPECT_GE(ink11.height(), 9);
  EXPECT_LE(ink11.height(), 12);
  // If the first ink is 11 pixels high, the second may be 19.5 to 24.5, which allows for rounding
  // at both sizes.
  EXPECT_NEAR(static_cast<double>(ink22.height()), 2.0 * ink11.height(), 2.5);
}

TEST_F(LabelFixture, BackgroundFollowsTheParentColourUnlessTransparentOrOwn) {
  auto* panel = new TPanel(&form);
  panel->SetBounds(0, 0, 200, 100);
  // No bevel, so that the panel is plain colour up to its edges.
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clRed);
  panel->SetParent(&form);
  auto* under = new TShape(&form);  // placed first: beneath the label
  // The same rectangle as the label, so a transparent label shows lime and an opaque one hides it.
  under->SetBounds(20, 20, 60, 30);
  under->Brush()->SetColor(clLime);
  under->Pen()->SetStyle(psClear);
  under->SetParent(panel);
  label->SetParent(panel);
  label->SetAutoSize(false);
  label->SetBounds(20, 20, 60, 30);
  label->SetCaption("x");
  struct Case {
    const char* name;
    std::function<void()> setup;
    // Written as 0xRRGGBB: blue is 0x0000FF and yellow 0xFFFF00.
    unsigned background;
  } cases[] = {
      {"parent's colour", [] {}, kRed},
      {"the parent's colour changes", [&] { panel->SetColor(clBlue); }, 0x0000FF},
      {"transparent", [&] { label->SetTransparent(true); }, 0x00FF00},
      {"own colour", [&] { label->SetTransparent(false); label->SetColor(clYellow); }, 0xFFFF00},
  };
  // The cases build on one another, so their order matters: the panel is already blue when the
  // label turns transparent.
  for (const Case& c : cases) {
    c.setup();
    Render();
    // Near the bottom right of the label, which ends at (80, 50), and away from the "x" at its top
    // left.
    EXPECT_EQ(Hex(testing_support::Pixel(&form, 75, 45)), Hex(c.background)) << c.name;
    EXPECT_EQ(testing_support::DamageCheck(&form, "label-colour"), "") << c.name;
  }
  // Giving the label a colour in the last case switched this off.
  EXPECT_FALSE(label->ParentColor());
}

TEST_F(LabelFixture, TextIsDrawnInsideItsRectangleAndNowhereElse) {
  struct Case {
    const char* name;
    TRect bounds;  // with AutoSize off
    TAlignment alignment;
    TTextLayout layout;
    bool wordWrap;
    const char* caption;
  } cases[] = {
      {"fits", {10, 10, 90, 30}, taLeftJustify, tlTop, false, "Pagina 1"},
      {"too long: clipped at the right", {10, 10, 40, 30}, taLeftJustify, tlTop, false, "Pagina numero 2"},
      {"too low: clipped at the bottom", {10, 10, 90, 18}, taLeftJustify, tlTop, false, "Hg Hg"},
      {"right-justified, clipped at the left", {10, 10, 40, 30}, taRightJustify, tlTop, false, "Pagina numero 2"},
      {"centred both ways", {10, 10, 150, 60}, taCenter, tlCenter, false, "Pagina"},
      {"bottom", {10, 10, 150, 60}, taLeftJustify, tlBottom, false, "Pagina"},
      {"wrapped into a short box", {10, 10, 50, 25}, taLeftJustify, tlTop, true, "one two three four"},
  };
  // With AutoSize on, the label would replace the bounds that the cases set.
  label->SetAutoSize(false);
  for (const Case& c : cases) {
    label->SetBoundsRect(c.bounds);
    label->SetAlignment(c.alignment);
    label->SetLayout(c.layout);
    label->SetWordWrap(c.wordWrap);
    label->SetCaption(c.caption);
    label->Hide();
    Render();
    // A copy, since the next Render draws over the form's own buffer.
    const gfx::Framebuffer without = form.Framebuffer();
    label->Show();
    Render();
    gfx::Rect changed;
    // Compares the whole client area with the label hidden and shown, so text drawn outside the
    // label is found wherever it lands.
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        if (form.Framebuffer().pixel(x, y) != without.pixel(x, y)) changed = changed.united(gfx::Rect{x, y, x + 1, y + 1});
    const gfx::Rect area = c.bounds.ToGfx();
    // An empty rectangle would make the containment check below meaningless.
    ASSERT_FALSE(changed.empty()) << c.name;
    EXPECT_TRUE(area.contains(changed)) << c.name << ": text at " << changed.left << "," << changed.top << " - "
                                        << changed.right << "," << changed.bottom;
    EXPECT_GT(CountDark(&form, area), 3) << c.name << ": window-text colour";
    const gfx::Rect ink = InkBounds(&form, area, kFace);
    if (c.alignment == taCenter) {
      // The middle of the bounds: (10 + 150) / 2 = 80.
      EXPECT_NEAR((ink.left + ink.right) / 2.0, 80, 1.5) << c.name;
    }
    if (c.layout == tlCenter) {
      // The middle is (10 + 60) / 2 = 35. The tolerance is wider than for the horizontal check
      // because the ink of "Pagina" does not fill its line evenly above and below.
      EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 35, 3) << c.name;
    }
    if (c.layout == tlBottom) {
      // The text's last line must end at the bottom edge, 60, so ink reaches at least to about the
      // baseline, one descent above it.
      EXPECT_GE(ink.bottom, 60 - font().descent() - 1) << c.name;
    }
    EXPECT_EQ(testing_support::DamageCheck(&form, "label-text"), "") << c.name;
  }
}

TEST_F(LabelFixture, DisabledTextIsEmbossedGrey) {
  label->SetCaption("Pagina 1");
  label->SetEnabled(false);
  Render();
  // One pixel larger to the right and below, to take in the offset highlight copy.
  const gfx::Rect area{10, 10, 10 + label->Width() + 1, 10 + label->Height() + 1};
  EXPECT_EQ(CountDark(&form, area), 0) << "no text in the window-text colour";
  EXPECT_GT(CountColor(&form, area, kShadow), 3) << "the shadow copy";
  EXPECT_GT(CountColor(&form, area, kWhite), 3) << "the highlight copy, one pixel down and right";
}
