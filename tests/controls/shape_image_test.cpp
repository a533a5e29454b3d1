// Shapes (outline and fill) and images (own size, clipped, AutoSize).
#include <gtest/gtest.h>

#include "classic_look_form.h"
#include "headless.h"
#include "pixels.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using namespace controls_test;

namespace {

// Tests that put a shape or an image on a navy form, render it in a headless session and compare
// single pixels with expected colours, next to tests that read properties and never show a window.
// The rendering tests share one fixture: they set up a control, call Render, then read the form's
// pixels. Loops over cases reuse one control, so state carries over between cases. Pixels are
// compared as 0xRRGGBB numbers such as this one, while controls take TColor values.
constexpr unsigned kNavy = 0x000080;

// The session is declared before the form, so it is constructed first and destroyed last.
struct Surface : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  void SetUp() override {
    form.SetClientSize(200, 100);
    form.SetColor(clNavy);
  }
  // The first call shows the form; later ones just pump messages, so the tests also rely on a
  // property change asking for its own repaint.
  void Render() {
    if (!form.Shown()) form.Show();
    session.pump();
  }
};

// A 4 x 3 picture, every pixel its own colour: red at (x, y) = 40 * x + 1, green = 50 * y + 1.
TBitmap Pattern() {
  TBitmap b;
  auto data = std::make_shared<gfx::Bitmap>();
  data->image.width = 4;
  data->image.height = 3;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) data->image.pixels.push_back(gfx::rgb(40 * x + 1, 50 * y + 1, 7));
  b.SetData(data);
  return b;
}
// The formula of Pattern packed as 0xRRGGBB: (2, 1) gives red 81, green 51 and blue 7, or
// 0x513307. A negative coordinate would wrap in the unsigned arithmetic, so the caller checks the
// range first.
unsigned PatternAt(int x, int y) { return (40u * x + 1) << 16 | (50u * y + 1) << 8 | 7; }

}  // namespace

TEST(ShapeDefaults, RectangleSolidBlackPenSolidWhiteBrush) {
  TShape s(nullptr);
  EXPECT_EQ(s.Shape(), stRectangle);
  EXPECT_EQ(s.Pen()->Style(), psSolid);
  EXPECT_EQ(s.Pen()->Width(), 1);
  EXPECT_EQ(s.Pen()->Color(), clBlack);
  EXPECT_EQ(s.Brush()->Style(), bsSolid);
  EXPECT_EQ(s.Brush()->Color(), clWhite);
  EXPECT_EQ(s.BoundsRect(), (TRect{0, 0, 65, 65}));
}

TEST_F(Surface, ShapeOutlineOnTheOutermostPixelsAndFill) {
  auto* shape = new TShape(&form);
  shape->SetBounds(10, 10, 20, 12);
  shape->SetParent(&form);
  struct Case {
    const char* name;
    TColor pen;
    int penWidth;
    TPenStyle penStyle;
    TBrushStyle brush;
    // The shape is 20 x 12, so its last pixel is (19, 11) and (20, 12) is already outside. A pen 3
    // wide grows inwards: it takes rings 0 to 2, so (17, 9) is still black and the fill starts at
    // (3, 3).
    std::vector<PixelCheck> pixels;  // relative to the shape's top-left pixel
  } cases[] = {
      {"default", clBlack, 1, psSolid, bsSolid,
       {{0, 0, kBlack, "top-left"}, {19, 11, kBlack, "bottom-right"}, {19, 0, kBlack, "top-right"},
        {0, 11, kBlack, "bottom-left"}, {10, 0, kBlack, "top"}, {1, 1, kWhite, "fill"}, {18, 10, kWhite, "fill"},
        {-1, -1, kNavy, "outside"}, {20, 12, kNavy, "outside"}, {20, 5, kNavy, "outside right"}}},
      {"red pen (the selection frame)", clRed, 1, psSolid, bsSolid,
       {{0, 0, kRed, "outline"}, {19, 11, kRed, "outline"}, {1, 1, kWhite, "fill"}}},
      {"pen 3 wide", clBlack, 3, psSolid, bsSolid,
       {{2, 2, kBlack, "third ring"}, {17, 9, kBlack, "third ring"}, {3, 3, kWhite, "fill"}, {-1, 0, kNavy, "outside"}}},
      {"clear brush", clBlack, 1, psSolid, bsClear, {{0, 0, kBlack, "outline"}, {5, 5, kNavy, "the parent shows"}}},
      {"clear pen", clBlack, 1, psClear, bsSolid, {{0, 0, kWhite, "filled to the edge"}, {19, 11, kWhite, "filled"}}},
  };
  // One shape serves all cases, so each sets all four varying properties; one left out would keep
  // the value of the case before. The brush colour is not set here and stays white.
  for (const Case& c : cases) {
    shape->Pen()->SetColor(c.pen);
    shape->Pen()->SetWidth(c.penWidth);
    shape->Pen()->SetStyle(c.penStyle);
    shape->Brush()->SetStyle(c.brush);
    Render();
    ExpectPixels(&form, 10, 10, c.pixels, c.name);
    EXPECT_EQ(testing_support::DamageCheck(&form, "shape"), "") << c.name;
  }
  // Sized to nothing, as the hidden selection frame starts: nothing is drawn.
  shape->SetBounds(-2, -2, 0, 0);
  Render();
  // The last case left a solid white brush, so a fill still drawn would lower the count. All 20000
  // pixels being navy also proves that the shape's former place at (10, 10) was repainted.
  EXPECT_EQ(CountColor(&form, form.Framebuffer().bounds(), kNavy), 200 * 100);
}

TEST_F(Surface, ImageAtItsOwnSizeFromTheTopLeftClipped) {
  auto* image = new TImage(&form);
  TBitmap pattern = Pattern();
  image->Picture()->SetGraphic(&pattern);
  image->SetParent(&form);
  struct Case {
    const char* name;
    TRect bounds;
    bool center;
  } cases[] = {
      {"larger than the picture", {10, 10, 20, 20}, false},
      {"smaller: clipped", {10, 10, 12, 12}, false},
      {"centred", {10, 10, 20, 17}, true},  // the picture at (3, 2) inside
  };
  for (const Case& c : cases) {
    image->SetBoundsRect(c.bounds);
    image->SetCenter(c.center);
    Render();
    // Half of the spare room: (10 - 4) / 2 = 3 and (7 - 3) / 2 = 2. These fit the 10 x 7 case, so
    // a centred case of another size needs its own offsets.
    const int ox = c.center ? 3 : 0, oy = c.center ? 2 : 0;
    // The scan goes one pixel beyond each edge to catch painting outside the control.
    for (int y = c.bounds.Top - 1; y <= c.bounds.Bottom; ++y)
      for (int x = c.bounds.Left - 1; x <= c.bounds.Right; ++x) {
        const int px = x - c.bounds.Left - ox, py = y - c.bounds.Top - oy;
        const bool inControl = x >= c.bounds.Left && x < c.bounds.Right && y >= c.bounds.Top && y < c.bounds.Bottom;
        const bool inPicture = px >= 0 && px < 4 && py >= 0 && py < 3;
        // Both conditions are needed: in the 2 x 2 control, x = 12 gives px = 2, which is inside
        // the picture yet clipped away, so navy is expected.
        const unsigned want = inControl && inPicture ? PatternAt(px, py) : kNavy;
        ASSERT_EQ(Hex(testing_support::Pixel(&form, x, y)), Hex(want)) << c.name << " at " << x << "," << y;
      }
    EXPECT_EQ(testing_support::DamageCheck(&form, "image"), "") << c.name;
  }
}

TEST(ImageAutoSize, TakesThePicturesSizeOnlyWhenOn) {
  TImage image(nullptr);
  image.SetBounds(5, 6, 10, 10);
  TBitmap page = classic_look::PagePicture();
  image.Picture()->SetGraphic(&page);
  EXPECT_EQ(image.BoundsRect(), (TRect{5, 6, 15, 16})) << "AutoSize is off by default";
  image.SetAutoSize(true);
  // The page picture is 51 x 70: turning AutoSize on resizes at once and leaves Left and Top
  // alone.
  EXPECT_EQ(image.BoundsRect(), (TRect{5, 6, 56, 76}));
  TBitmap small = Pattern();
  image.Picture()->SetGraphic(&small);
  EXPECT_EQ(image.BoundsRect(), (TRect{5, 6, 9, 9}));
  image.Picture()->SetGraphic(nullptr);
  EXPECT_EQ(image.BoundsRect(), (TRect{5, 6, 9, 9})) << "no picture keeps the last size";
}

TEST(ImagePicture, AssigningCopies) {
  TImage image(nullptr);
  TPicture source;
  TBitmap pattern = Pattern();
  source.SetGraphic(&pattern);
  image.SetPicture(&source);
  // Had the image shared the source's bitmap, its own pixel would now be blue too.
  source.Bitmap()->SetPixel(0, 0, clBlue);
  EXPECT_EQ(static_cast<TBitmap*>(image.Picture()->Graphic())->Pixel(0, 0), RGBToColor(1, 1, 7));
}

// An AutoSize image keeps its picture's size whatever sets its bounds and in whatever order the
// entries come; so loading, writing and loading again gives the same description.
TEST(ImageAutoSize, KeepsThePicturesSizeThroughLoadingInAnyOrder) {
  RegisterVclClasses();
  TPicture pic;
  const TBitmap pattern = Pattern();
  pic.Assign(&pattern);
  std::string hex;
  // Two digits for each byte, high half first: 0x4D becomes 4D.
  for (std::uint8_t b : pic.WriteData()) {
    static const char digits[] = "0123456789ABCDEF";
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  // The stored 51 x 70 contradicts the 4 x 3 picture: if these entries won, the bounds would end
  // as {3, 0, 54, 70}. Top is left out and stays 0.
  const std::string autoSize = "    AutoSize = True\n", picture = "    Picture.Data = {" + hex + "}\n",
                    bounds = "    Left = 3\n    Width = 51\n    Height = 70\n";
  const struct {
    const char* name;
    std::string entries;
  } orders[] = {
      {"bounds after the picture", autoSize + picture + bounds},
      {"bounds before the picture", autoSize + bounds + picture},
      {"AutoSize last", bounds + picture + autoSize},
      {"AutoSize between", picture + autoSize + bounds},
  };
  const auto load = [](const std::string& text, TComponent* owner) {
    auto* form = new TForm(owner);
    ReadComponentFromBytes(form, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return form;
  };
  for (const auto& o : orders) {
    SCOPED_TRACE(o.name);
    TComponent owner(nullptr);
    TForm* form = load("object Form1: TForm\n  object Image1: TImage\n" + o.entries + "  end\nend\n", &owner);
    const auto* image = static_cast<TImage*>(form->FindComponent("Image1"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->BoundsRect(), (TRect{3, 0, 7, 3}));
    const std::string written = WriteComponentText(form);
    EXPECT_EQ(WriteComponentText(load(written, &owner)), written);
  }
}

TEST_F(Surface, PictureFilesLoadByContentAndTranslucentPixelsBlendOverTheParent) {
  const std::string dir = std::string(OUTBOX_TEST_OUT) + "/";
  // Saved as one kind under another's name: the content decides.
  gfx::Bitmap translucent;
  translucent.bitsPerPixel = 32;
  // Pixels are 0xAARRGGBB. The second has alpha 0 but full red, so it would show red if alpha were
  // ignored.
  translucent.image = gfx::Image{2, 1, {0x80FF0000u, 0x00FF0000u}, true};
  gfx::writeFile(dir + "translucent.png", gfx::encodeBmp(translucent));
  gfx::writeFile(dir + "opaque.bmp", gfx::encodePng(gfx::Image{2, 1, {gfx::rgb(1, 2, 3), gfx::rgb(4, 5, 6)}}));
  // Only the signature and a 1 x 1 size, with no image data: enough for the error to name the
  // format.
  const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
  gfx::writeFile(dir + "picture.jpg", gif);

  auto* image = new TImage(&form);
  image->SetBounds(10, 10, 4, 2);
  image->SetParent(&form);
  image->Picture()->LoadFromFile(dir + "translucent.png");
  Render();
  // Alpha 0x80 is 128 of 255: red becomes 255 * 128 / 255 = 128, or 0x80, and the navy beneath
  // keeps 128 * 127 / 255 = 63.7, cut to 0x3F.
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 10, 10)), Hex(0x80003F));  // half red over navy
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 11, 10)), Hex(kNavy));     // fully transparent
  image->Picture()->LoadFromFile(dir + "opaque.bmp");
  Render();
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 11, 10)), Hex(0x040506));
  try {
    image->Picture()->LoadFromFile(dir + "picture.jpg");
    ADD_FAILURE() << "a GIF file loaded";
  } catch (const gfx::CodecError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find(dir + "picture.jpg"), std::string::npos) << m;
    EXPECT_NE(m.find("GIF"), std::string::npos) << m;
  }
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 11, 10)), Hex(0x040506));  // the old picture stays
}
