// Images in tool bars and tabs: tool buttons from Images, HotImages for the hot button,
// DisabledImages or the greyed image for disabled ones, the caption layouts and the sizes the
// images give; tabs wider by their images; side tabs with turned captions; references into
// another form.
#include <gtest/gtest.h>

#include "headless.h"
#include "pixels.h"
#include "vcl/actnlist.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/gfx/font.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using namespace controls_test;

namespace {

// Written as RRGGBB without alpha; MakeImages adds the opaque alpha byte itself.
constexpr unsigned kImgRed = 0xFF0000, kImgBlue = 0x0000FF, kImgGreen = 0x00FF00;

// Images of one colour each, w x h, with a masked-out one-pixel rim.
TImageList* MakeImages(TComponent* owner, int w, int h, std::initializer_list<unsigned> colours) {
  // The owner frees the list, so callers may drop the pointer.
  auto* list = new TImageList(owner);
  list->SetWidth(w);
  list->SetHeight(h);
  for (unsigned c : colours) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h), 0);
    // The loops leave out the outermost rows and columns, whose pixels stay 0 and thus
    // transparent. A 16 x 16 image keeps 14 x 14 = 196 coloured pixels, and its pixel (15, 15)
    // belongs to the rim.
    for (int y = 1; y < h - 1; ++y)
      for (int x = 1; x < w - 1; ++x) px[static_cast<std::size_t>(y * w + x)] = 0xFF000000u | c;
    list->Add(std::move(px));
  }
  return list;
}

// The session comes before the form, so it is still alive when the form and its controls are
// destroyed.
struct Images : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TToolBar* bar = nullptr;
  TToolButton* b[3] = {};
  // Expects a form without controls. A test that calls it again for another scale has to empty the
  // form first, since the form itself is kept.
  void Build(int scale, bool captions = false, bool list = false) {
    form.SetScale(scale);
    session.setEventScale(scale);
    form.SetClientSize(300, 100);
    bar = new TToolBar(&form);
    bar->SetParent(&form);
    bar->SetFlat(true);
    bar->SetImages(MakeImages(&form, 16, 16, {kImgRed, kImgGreen}));
    bar->SetShowCaptions(captions);
    bar->SetList(list);
    for (int i = 0; i < 3; ++i) {
      b[i] = new TToolButton(&form);
      b[i]->SetName("B" + std::to_string(i));
      b[i]->SetCaption(i == 0 ? "Open" : "Save as");
      // Two images serve three buttons: the first and third show red, the second green.
      b[i]->SetImageIndex(i % 2);
      b[i]->SetParent(bar);
    }
    form.Show();
    session.pump();
  }
  // Takes logical pixels and reads the first device pixel of each.
  unsigned At(int x, int y) { return testing_support::Pixel(&form, x * form.Scale(), y * form.Scale()); }
};

}  // namespace

TEST_F(Images, ButtonsDrawTheirImagesHotAndDisabled) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    Build(scale);
    EXPECT_EQ(b[1]->BoundsRect(), (TRect{23, 2, 46, 24})) << "16 x 16 images: the classic 23 x 22 buttons";
    // The image centred on the face: (23 - 16) / 2 = 3 across, (22 - 16) / 2 = 3 down.
    EXPECT_EQ(Hex(At(3 + 8, 2 + 3 + 8)), Hex(kImgRed)) << "image 0";
    EXPECT_EQ(Hex(At(3, 2 + 3)), Hex(kFace)) << "the masked rim shows the face";
    EXPECT_EQ(Hex(At(23 + 3 + 8, 2 + 3 + 8)), Hex(kImgGreen)) << "image 1";
    // The mouse is over the second button only, so blue must appear there while the first stays
    // red.
    bar->SetHotImages(MakeImages(&form, 16, 16, {kImgBlue, kImgBlue}));
    session.move(&form, 23 + 5, 10);
    ASSERT_TRUE(b[1]->Hot());
    EXPECT_EQ(Hex(At(23 + 3 + 8, 2 + 3 + 8)), Hex(kImgBlue)) << "the hot button from HotImages";
    EXPECT_EQ(Hex(At(3 + 8, 2 + 3 + 8)), Hex(kImgRed)) << "the others from Images";
    session.press(&form, 23 + 5, 10);
    // This is the image's pixel (15, 15), part of the transparent rim at rest. It turns blue only
    // when the image moves by one and brings its coloured pixel (14, 14) here.
    EXPECT_EQ(Hex(At(23 + 3 + 8 + 7, 2 + 3 + 8 + 7)), Hex(kImgBlue)) << "held: the image one pixel on";
    session.release(&form, 23 + 5, 10);
    if (scale == 2) testing_support::SavePng(&form, "toolbar-images-hot-scale2");
    b[0]->SetEnabled(false);
    session.pump();
    EXPECT_EQ(Hex(At(3 + 8, 2 + 3 + 8)), Hex(kShadow)) << "disabled: the image greyed";
    // The same rim pixel again: it is white because the highlight is drawn one pixel to the right
    // and down of the grey shape.
    EXPECT_EQ(Hex(At(3 + 15, 2 + 3 + 15)), Hex(kWhite)) << "with its highlight below and right";
    bar->SetDisabledImages(MakeImages(&form, 16, 16, {kImgGreen}));
    session.pump();
    EXPECT_EQ(Hex(At(3 + 8, 2 + 3 + 8)), Hex(kImgGreen)) << "or from DisabledImages";
    if (scale == 1) testing_support::SavePng(&form, "toolbar-images");
    EXPECT_EQ(testing_support::DamageCheck(&form, "toolbar-images"), "");
    // The form outlives this pass, so its contents go before Build runs for the next scale. The
    // array is cleared to leave no stale pointers. The loop then deletes component 0 until none is
    // left, as each deletion shortens the list.
    delete bar;
    for (auto*& x : b) x = nullptr;
    while (form.ComponentCount() > 0) delete form.Components(0);
  }
}

TEST_F(Images, SizesAndCaptionLayoutsFollowTheImages) {
  Build(1);
  auto* big = MakeImages(&form, 24, 24, {kImgRed});
  bar->SetImages(big);
  // A button is the image plus 7 across and 6 down: 24 gives 31 x 30, as 16 gives 23 x 22.
  EXPECT_EQ(b[0]->BoundsRect(), (TRect{0, 2, 31, 32})) << "24 x 24 images: 31 x 30 buttons";
  bar->SetButtonWidth(40);
  EXPECT_EQ(b[0]->Width(), 40) << "a larger ButtonWidth stands";
  // The list is freed while the bar still refers to it; the bar has to drop its reference by
  // itself.
  delete big;
  EXPECT_EQ(bar->Images(), nullptr) << "a freed list is forgotten";
  // Brings the width back from 40, so that the sizes below come from the images and captions.
  bar->SetButtonWidth(23);
  auto* small = MakeImages(&form, 16, 16, {kImgRed, kImgGreen});
  bar->SetImages(small);
  const int th = bar->Font()->Handle()->lineHeight();
  bar->SetAutoSize(true);
  bar->SetShowCaptions(true);
  session.pump();
  EXPECT_EQ(bar->Height(), 2 + b[0]->Height()) << "an AutoSize bar takes the taller buttons";
  // The image's 16 and its margins of 6, then one line of text and one pixel more.
  EXPECT_EQ(b[0]->Height(), 16 + 6 + th + 1) << "captions under the images";
  EXPECT_EQ(Hex(At(b[0]->Left() + b[0]->Width() / 2, 2 + 3 + 8)), Hex(kImgRed)) << "the image at the top";
  // Starts right below the image, at the bar's 2 plus a margin of 3 plus 16, so the dark pixels
  // counted here can only lie under it.
  const gfx::Rect text{b[1]->Left() + 2, 2 + 3 + 16, b[1]->Left() + b[1]->Width() - 2, 2 + b[1]->Height() - 1};
  EXPECT_GT(CountDark(&form, text), 10) << "the caption below it";
  testing_support::SavePng(&form, "toolbar-captions");
  bar->SetList(true);
  session.pump();
  EXPECT_EQ(b[0]->Height(), std::max(22, th + 6)) << "List: as high as the image or the caption";
  const int tw = bar->Font()->Handle()->textWidth("Open");
  // The caption and its margin of 8, then the image's 16 and 4 more beside it.
  EXPECT_EQ(b[0]->Width(), tw + 8 + 16 + 4) << "List: image and caption side by side";
  EXPECT_EQ(Hex(At(4 + 8, 2 + 3 + 8)), Hex(kImgRed)) << "the image at the left";
  EXPECT_GT(CountDark(&form, gfx::Rect{4 + 16 + 2, 2, b[0]->Width() - 1, 24}), 10) << "the caption after it";
  testing_support::SavePng(&form, "toolbar-list");
  session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&form, "toolbar-list"), "");
}

namespace {

struct Tabs : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TPageControl* pages = nullptr;
  TTabSheet* sheet[3] = {};
  // Like the builder for tool bars, this needs a form without controls. The position is set before
  // the sheets are added, and the page control sits at (10, 10), which the pixel checks add to
  // each tab's rectangle.
  void Build(int scale, TTabPosition pos) {
    form.SetScale(scale);
    session.setEventScale(scale);
    form.SetClientSize(320, 220);
    pages = new TPageControl(&form);
    pages->SetBounds(10, 10, 300, 200);
    pages->SetParent(&form);
    pages->SetTabPosition(pos);
    const char* captions[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) {
      sheet[i] = new TTabSheet(&form);
      sheet[i]->SetCaption(captions[i]);
      sheet[i]->SetPageControl(pages);
    }
    form.Show();
    session.pump();
  }
  // A logical width, to be compared with TabRect directly and multiplied by the scale for device
  // pixels.
  int Text(const char* s) { return pages->Font()->Handle()->textWidth(s); }
};

}  // namespace

TEST_F(Tabs, ATabWithAnImageIsWiderByItAndShowsIt) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    Build(scale, tpTop);
    // Measured before the list is set, as the base for the image's 16 and the gap of 3.
    const int plain = pages->TabRect(0).Right - pages->TabRect(0).Left;
    pages->SetImages(MakeImages(&form, 16, 16, {kImgRed, kImgGreen}));
    sheet[0]->SetImageIndex(0);
    sheet[2]->SetImageIndex(1);
    // The list has only images 0 and 1, so this tab must keep the width of its caption plus 12.
    sheet[1]->SetImageIndex(5);  // none of the list's: no image
    session.pump();
    const TRect t0 = pages->TabRect(0), t1 = pages->TabRect(1);
    EXPECT_EQ(t0.Right - t0.Left, plain + 16 + 3);
    EXPECT_EQ(t1.Right - t1.Left, Text("Two") + 12);
    EXPECT_GE(t0.Bottom - t0.Top, 20) << "rows as high as an image and its margins";
    // The selected first tab: content centred, the image first, lifted a pixel.
    const int content = 16 + 3 + Text("One");
    // Centres image, gap and caption as one block. The final - 1 is the lift of the selected tab.
    const int ix = t0.Left + (t0.Right - t0.Left - content) / 2, iy = t0.Top + (t0.Bottom - t0.Top - 16) / 2 - 1;
    const int s = scale;
    EXPECT_EQ(Hex(testing_support::Pixel(&form, (10 + ix + 8) * s, (10 + iy + 8) * s)), Hex(kImgRed));
    EXPECT_EQ(Hex(testing_support::Pixel(&form, (10 + ix) * s, (10 + iy) * s)), Hex(kFace)) << "masked rim";
    const TRect t2 = pages->TabRect(2);
    // Each of the 14 x 14 coloured pixels covers s x s device pixels, so at least 196 must be
    // green at scale 1 and 784 at scale 2.
    EXPECT_GT(CountColor(&form, gfx::Rect{(10 + t2.Left) * s, (10 + t2.Top) * s, (10 + t2.Right) * s, (10 + t2.Bottom) * s},
                         kImgGreen),
              14 * 14 * s * s - 1);
    testing_support::SavePng(&form, "tabs-images-scale" + std::to_string(scale));
    EXPECT_EQ(testing_support::DamageCheck(&form, "tabs-images"), "");
    while (form.ComponentCount() > 0) delete form.Components(0);
  }
}

// Side tabs run down the side, each as long as its turned caption; the pages take the rest.
TEST_F(Tabs, SideTabsTurnTheirCaptions) {
  // Left and right mirror each other within the 300 pixels of width, so one set of checks serves
  // both, with the distances taken from the side the tabs are on.
  for (TTabPosition pos : {tpLeft, tpRight})
    for (int scale : {1, 2}) {
      SCOPED_TRACE(std::string(pos == tpLeft ? "left" : "right") + " scale " + std::to_string(scale));
      Build(scale, pos);
      const int s = scale;
      const TRect t0 = pages->TabRect(0), t1 = pages->TabRect(1), t2 = pages->TabRect(2);
      // For side tabs the width of the rectangle is the thickness of the row, and its height
      // follows the caption.
      const int thick = t0.Right - t0.Left;
      EXPECT_EQ(t0.Bottom - t0.Top, Text("One") + 12) << "as long as the caption";
      EXPECT_EQ(t1.Top, t0.Bottom);
      EXPECT_EQ(t2.Bottom - t2.Top, Text("Three") + 12);
      EXPECT_EQ(t0.Left, pos == tpLeft ? 2 : 300 - 2 - thick);
      const TRect page = pages->DisplayRect();
      EXPECT_EQ(pos == tpLeft ? page.Left : 300 - page.Right, 2 + thick + 4);
      // The caption of an unselected tab: its ink is taller than wide.
      const gfx::Rect r{(10 + t2.Left + 2) * s, (10 + t2.Top + 2) * s, (10 + t2.Right - 2) * s, (10 + t2.Bottom - 2) * s};
      // The rectangle is drawn in by 2 logical pixels on each side to leave out the tab's edges,
      // which would count as ink too.
      const gfx::Rect ink = InkBounds(&form, r, kFace);
      EXPECT_GT(ink.height(), 2 * ink.width()) << "turned a quarter";
      EXPECT_GE(ink.height(), (Text("Three") - 2) * s);
      EXPECT_GT(CountDark(&form, r), 10 * s);
      // Makes the third tab the selected one, which the check of the columns below needs.
      session.click(&form, 10 + (t2.Left + t2.Right) / 2, 10 + (t2.Top + t2.Bottom) / 2);
      EXPECT_EQ(pages->ActivePage(), sheet[2]) << "a click on a side tab";
      testing_support::SavePng(&form, std::string("tabs-") + (pos == tpLeft ? "left" : "right") + "-scale" +
                                          std::to_string(scale));
      EXPECT_EQ(testing_support::DamageCheck(&form, "tabs-side"), "");
      // MultiLine: columns, the selected tab's next to the pages.
      pages->SetHeight(80);
      // In a height of 80 the three tabs no longer fit in one column, so they take two.
      pages->SetMultiLine(true);
      EXPECT_EQ(pages->RowCount(), 2);
      EXPECT_EQ(pages->DisplayRect().Left, pos == tpLeft ? 2 + 2 * thick + 4 : 4);
      const TRect sel = pages->TabRect(2);
      // The selected tab must stand in the inner column, whose edge touches the pages' side: two
      // thicknesses and the margin of 2 away from the outer edge.
      EXPECT_EQ(pos == tpLeft ? sel.Right : sel.Left, pos == tpLeft ? 2 + 2 * thick : 300 - 2 - 2 * thick);
      session.pump();
      EXPECT_EQ(testing_support::DamageCheck(&form, "tabs-side-columns"), "");
      while (form.ComponentCount() > 0) delete form.Components(0);
    }
}

// A tool bar's Images in another form or data module: found when the application holds that
// root, written back under its name, forgotten when it goes; nil while it is not loaded.
TEST(ImagesElsewhere, AReferenceIntoAnotherRootResolvesAndIsWrittenBack) {
  testing_support::HeadlessSession session;
  // The loader creates the tool bar from its class name in the text, so the classes are registered
  // before the first read.
  RegisterVclClasses();
  // Compared as a whole with what the writer gives back, so each line, its order and its
  // indentation must be just as the writer puts them.
  const std::string text = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 200
  Height = 100
  Caption = 'Form1'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object Tools: TToolBar
    Left = 0
    Top = 0
    Width = 192
    Height = 29
    Caption = 'Tools'
    Images = Shared.Icons
    TabOrder = 0
  end
end
)";
  // Only a view of the text, which has to stay alive and unchanged while the forms are read.
  const auto bytes = std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  {
    TForm absent(nullptr);
    ReadComponentFromBytes(&absent, bytes);
    EXPECT_EQ(static_cast<TToolBar*>(absent.FindComponent("Tools"))->Images(), nullptr) << "not loaded: nil";
  }
  // Application owns this form, and its name matches the part before the dot in Shared.Icons; the
  // list inside it bears the part after the dot.
  auto* shared = new TForm(Application);
  shared->SetName("Shared");
  TImageList* icons = MakeImages(shared, 16, 16, {kImgRed});
  icons->SetName("Icons");
  TForm form(nullptr);
  ReadComponentFromBytes(&form, bytes);
  auto* bar = static_cast<TToolBar*>(form.FindComponent("Tools"));
  EXPECT_EQ(bar->Images(), icons);
  EXPECT_EQ(WriteComponentText(&form), text);
  TForm again(nullptr);
  ReadComponentFromBytes(&again, WriteComponentBinary(&form));
  EXPECT_EQ(WriteComponentText(&again), text) << "text -> binary -> text";
  // Takes the list along, since the form owns it. The tool bar belongs to another form and must be
  // told all the same.
  delete shared;
  EXPECT_EQ(bar->Images(), nullptr) << "the freed list is forgotten";
}

// A button with an action shows the action's image, caption and state, and follows its changes;
// a description then leaves out what the action gives.
TEST_F(Images, AButtonFollowsItsActionsImage) {
  Build(1);
  auto* list = new TActionList(&form);
  auto* act = new TAction(&form);
  act->SetName("ActOpen");
  act->SetActionList(list);
  // The third button was built with image 0 and the caption "Save as", so image 1 and "Open it"
  // can only have come from the action.
  act->SetImageIndex(1);
  act->SetCaption("Open it");
  b[2]->SetStyle(tbsCheck);
  b[2]->SetAction(act);
  session.pump();
  EXPECT_EQ(b[2]->ImageIndex(), 1);
  EXPECT_EQ(b[2]->Caption(), "Open it");
  EXPECT_EQ(Hex(At(b[2]->Left() + 3 + 8, 2 + 3 + 8)), Hex(kImgGreen));
  act->SetImageIndex(0);
  act->SetChecked(true);
  session.pump();
  // A checked action holds the button down, which moves the image one pixel right and down; the
  // sampled pixel moves with it.
  EXPECT_EQ(Hex(At(b[2]->Left() + 3 + 8 + 1, 2 + 3 + 8 + 1)), Hex(kImgRed)) << "the new image, pushed in: down";
  EXPECT_TRUE(b[2]->Down());
  act->SetEnabled(false);
  session.pump();
  EXPECT_EQ(Hex(At(b[2]->Left() + 3 + 8 + 1, 2 + 3 + 8 + 1)), Hex(kShadow)) << "disabled with its action";
  const std::string text = WriteComponentText(&form);
  const std::size_t at = text.find("object B2: TToolButton");
  ASSERT_NE(at, std::string::npos);
  // Cuts out the part of the description from this button to its first "end", so that properties
  // of the other buttons cannot satisfy or upset the checks.
  const std::string button = text.substr(at, text.find("end", at) - at);
  EXPECT_NE(button.find("Action = ActOpen"), std::string::npos) << button;
  EXPECT_EQ(button.find("ImageIndex"), std::string::npos) << button;
  EXPECT_EQ(button.find("Caption"), std::string::npos) << button;
  EXPECT_EQ(button.find("Down"), std::string::npos) << button;
  EXPECT_EQ(testing_support::DamageCheck(&form, "toolbar-action"), "");
}
