// Shapes (outline and fill) and images (own size, clipped, AutoSize; stretched, proportional,
// centred).
#include <gtest/gtest.h>

#include "classic_look_form.h"
#include "headless.h"
#include "pixels.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/streaming/dfm.h"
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

namespace {

// A w x h picture from a function of the pixel's position.
template <class F> TBitmap Picture(int w, int h, F colour, bool alpha = false) {
  TBitmap b;
  auto data = std::make_shared<gfx::Bitmap>();
  data->image.width = w;
  data->image.height = h;
  data->image.alpha = alpha;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) data->image.pixels.push_back(colour(x, y));
  b.SetData(data);
  return b;
}

}  // namespace

TEST(ImageDestRect, StretchProportionalAndCenterPlaceThePicture) {
  struct Case {
    const char* name;
    int pw, ph;  // the picture
    bool stretch, proportional, center;
    TRect want;  // in the 100 x 60 image
  } cases[] = {
      {"own size", 40, 20, false, false, false, {0, 0, 40, 20}},
      {"own size, centred", 40, 20, false, false, true, {30, 20, 70, 40}},
      {"larger, centred: overhangs evenly", 140, 80, false, false, true, {-20, -10, 120, 70}},
      {"stretched to the whole image", 40, 20, true, false, false, {0, 0, 100, 60}},
      {"proportional alone never enlarges", 40, 20, false, true, false, {0, 0, 40, 20}},
      {"proportional reduces a wide picture", 200, 50, false, true, false, {0, 0, 100, 25}},
      {"proportional reduces a tall picture", 30, 120, false, true, false, {0, 0, 15, 60}},
      {"wide, but the height decides", 120, 80, false, true, false, {0, 0, 90, 60}},
      {"stretched and proportional enlarges", 40, 30, true, true, false, {0, 0, 80, 60}},
      {"stretched, proportional, centred", 40, 30, true, true, true, {10, 0, 90, 60}},
      {"square picture", 10, 10, true, true, true, {20, 0, 80, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImage image(nullptr);
    image.SetBounds(0, 0, 100, 60);
    TBitmap picture = Picture(c.pw, c.ph, [](int, int) { return gfx::rgb(1, 2, 3); });
    image.Picture()->SetGraphic(&picture);
    image.SetStretch(c.stretch);
    image.SetProportional(c.proportional);
    image.SetCenter(c.center);
    EXPECT_EQ(image.DestRect(), c.want);
  }
}

// Enlarged, each picture pixel becomes a block of device pixels (nearest); reduced, each
// device pixel is the area-weighted mean of the picture pixels under it; at scale 2 the
// device has twice the pixels to resample to, so a picture halved in logical pixels keeps
// all of its detail.
TEST(ImageStretch, NearestWhenEnlargingAndAreaMeanWhenReducingAtEveryScale) {
  // Columns alternating black and white, rows in four shades of blue.
  const auto stripes = [](int x, int y) { return x % 2 ? gfx::rgb(255, 255, 60 * y) : gfx::rgb(0, 0, 60 * y); };
  TBitmap picture = Picture(8, 4, stripes);
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    testing_support::HeadlessSession session;
    session.backend().setDefaultScale(scale);
    TForm form{nullptr};
    form.SetClientSize(120, 40);
    form.SetColor(clNavy);
    auto* big = new TImage(&form);  // 8 x 4 onto 24 x 12: three times
    big->SetBounds(10, 10, 24, 12);
    big->SetStretch(true);
    big->Picture()->SetGraphic(&picture);
    big->SetParent(&form);
    auto* small = new TImage(&form);  // 8 x 4 onto 4 x 2: half
    small->SetBounds(50, 10, 4, 2);
    small->SetStretch(true);
    small->Picture()->SetGraphic(&picture);
    small->SetParent(&form);
    auto* odd = new TImage(&form);  // 8 x 4 onto 3 x 4: 8/3 columns under each pixel at scale 1
    odd->SetBounds(70, 10, 3, 4);
    odd->SetStretch(true);
    odd->Picture()->SetGraphic(&picture);
    odd->SetParent(&form);
    form.Show();
    session.pump();
    testing_support::SavePng(&form, "image-stretch-" + std::to_string(scale));
    const auto at = [&](int x, int y) { return testing_support::Pixel(&form, x, y); };
    const auto rgb = [](unsigned r, unsigned g, unsigned b) { return r << 16 | g << 8 | b; };
    // Enlarged: device pixel (x, y) shows the picture pixel under its centre.
    for (int y = 0; y < 12 * scale; ++y)
      for (int x = 0; x < 24 * scale; ++x) {
        const unsigned c = stripes(x / (3 * scale), y / (3 * scale)) & 0xFFFFFF;
        ASSERT_EQ(Hex(at(10 * scale + x, 10 * scale + y)), Hex(c)) << x << "," << y;
      }
    // Halved: at scale 1 two columns (one black, one white) and two rows under each pixel;
    // at scale 2 the device pixels match the picture's one for one.
    for (int y = 0; y < 2 * scale; ++y)
      for (int x = 0; x < 4 * scale; ++x) {
        const unsigned want = scale == 2 ? stripes(x, y) & 0xFFFFFF
                                         : rgb(128, 128, (60 * (2 * y) + 60 * (2 * y + 1) + 1) / 2);
        ASSERT_EQ(Hex(at(50 * scale + x, 10 * scale + y)), Hex(want)) << x << "," << y;
      }
    if (scale == 1) {
      // Three columns over eight: weights 1 1 2/3 | 1/3 1 1 1/3 | 2/3 1 1 of black, white, ...
      // The first pixel covers black, white, black (2/3): 5/8 black, so 3/8 of white's 255.
      EXPECT_EQ(at(70, 10) >> 16, (255u * 3 + 4) / 8);
      EXPECT_EQ(at(71, 10) >> 16, (255u * 4 + 4) / 8);  // 1/3 w, 1 b, 1 w, 1/3 b: half
      EXPECT_EQ(at(72, 10) >> 16, (255u * 5 + 4) / 8);
    }
    EXPECT_EQ(Hex(at(10 * scale - 1, 10 * scale)), Hex(kNavy));  // nothing drawn outside
    EXPECT_EQ(Hex(at(34 * scale, 10 * scale)), Hex(kNavy));
    EXPECT_EQ(testing_support::DamageCheck(&form, "image-stretch"), "");
  }
}

TEST(ImageStretch, TranslucentPicturesAverageTheirOpacityAndBlend) {
  // Opaque white and fully transparent columns, halved: half-opaque white over navy.
  TBitmap picture =
      Picture(4, 2, [](int x, int) { return x % 2 ? gfx::Color{0x00000000} : gfx::Color{0xFFFFFFFF}; }, true);
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  form.SetClientSize(40, 20);
  form.SetColor(clNavy);
  auto* image = new TImage(&form);
  image->SetBounds(5, 5, 2, 1);
  image->SetStretch(true);
  image->Picture()->SetGraphic(&picture);
  image->SetParent(&form);
  form.Show();
  session.pump();
  // White at opacity 128/255 over (0, 0, 128).
  const unsigned r = (255 * 128 + 0 * 127 + 127) / 255, b = (255 * 128 + 128 * 127 + 127) / 255;
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 5, 5)), Hex(r << 16 | r << 8 | b));
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 6, 5)), Hex(r << 16 | r << 8 | b));
}

TEST(ImageStretch, ProportionalIsStoredAndWrittenBackByteForByte) {
  const std::string text =
      "object F: TForm\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  object Image1: TImage\n"
      "    Left = 1\n"
      "    Top = 2\n"
      "    Width = 30\n"
      "    Height = 40\n"
      "    Center = True\n"
      "    Proportional = True\n"
      "    Stretch = True\n"
      "  end\n"
      "end\n";
  TForm form{nullptr};
  const std::vector<std::uint8_t> binary = dfm::ObjectTextToBinary(text);
  ReadComponentFromBytes(&form, binary);
  auto* image = dynamic_cast<TImage*>(form.FindComponent("Image1"));
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->Proportional());
  EXPECT_TRUE(image->Stretch());
  EXPECT_TRUE(image->Center());
  // What is written holds the image's entries as read, in the same order.
  const std::string written = WriteComponentText(&form);
  EXPECT_NE(written.find("    Center = True\n    Proportional = True\n    Stretch = True\n"), std::string::npos) << written;
  image->SetProportional(false);
  EXPECT_EQ(WriteComponentText(&form).find("Proportional"), std::string::npos);  // the default is not stored
}
