/*
 * Draws a small page bitmap by arithmetic alone and lays out a fixed set of controls on a form the
 * caller supplies. Build makes the form the owner of every control and then gives each a parent,
 * so a container has to exist before what goes into it: toolbar first, then side panel, then
 * scroll box and content panel. PagePicture supplies the bitmap for the image in the content
 * panel. The returned struct holds plain pointers to controls the form owns, so they are good for
 * as long as the form lives.
 */
#include "classic_look_form.h"

#include <memory>

namespace classic_look {

using namespace vcl;

TBitmap PagePicture() {
  auto bmp = std::make_shared<gfx::Bitmap>();
  bmp->bitsPerPixel = 1;
  bmp->palette = {gfx::rgb(0, 0, 0), gfx::rgb(255, 255, 255)};
  gfx::Image& img = bmp->image;
  img.width = 51;
  img.height = 70;
  img.pixels.assign(static_cast<std::size_t>(img.width) * img.height, gfx::rgb(255, 255, 255));
  auto black = [&](int x, int y) { img.pixels[static_cast<std::size_t>(y) * img.width + x] = gfx::rgb(0, 0, 0); };
  for (int x = 0; x < img.width; ++x) black(x, 0), black(x, img.height - 1);
  for (int y = 0; y < img.height; ++y) black(0, y), black(img.width - 1, y);
  // Lines of words: runs broken by short gaps.
  for (int y = 6; y <= 64; y += 2) {
    int x = 4;
    // Word lengths come from the position, so every run draws the same page. At y = 6 the first
    // word is 3 + 42 % 9 = 9 pixels, x 4 to 12; the next starts at 15 and has 3 + 81 % 8 = 4.
    int word = 3 + (y * 7) % 9;
    while (x + word <= 46) {
      for (int i = 0; i < word; ++i) black(x + i, y);
      x += word + 2;
      word = 3 + (x * 5 + y) % 8;
    }
  }
  bmp->indices.resize(img.pixels.size());
  // The indices repeat the pixels in palette terms, 0 for black and 1 for white, so they must be
  // filled after the drawing is done and follow the palette's order.
  for (std::size_t i = 0; i < img.pixels.size(); ++i) bmp->indices[i] = img.pixels[i] == gfx::rgb(0, 0, 0) ? 0 : 1;
  TBitmap b;
  b.SetData(std::move(bmp));
  return b;
}

Controls Build(TForm& form) {
  Controls c;
  form.SetCaption("Classic look");
  form.SetBounds(100, 100, 0, 0);
  form.SetClientSize(kClientWidth, kClientHeight);

  c.toolbar = new TPanel(&form);
  c.toolbar->SetName("Toolbar");
  c.toolbar->SetHeight(41);
  c.toolbar->SetAlign(alTop);
  c.toolbar->SetParent(&form);

  auto speed = [&](const char* name, const char* caption, int left, int width) {
    auto* b = new TSpeedButton(&form);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetBounds(left, 8, width, 25);
    b->SetParent(c.toolbar);
    return b;
  };
  c.plus = speed("Plus", "+", 8, 25);
  c.minus = speed("Minus", "-", 33, 25);
  c.add = speed("AddPage", "Add page", 64, 97);

  c.remove = new TBitBtn(&form);
  c.remove->SetName("RemovePage");
  c.remove->SetCaption("Remove page");
  c.remove->SetBounds(168, 8, 113, 25);
  c.remove->SetTabOrder(0);
  c.remove->SetParent(c.toolbar);

  c.title = new TLabel(&form);
  c.title->SetName("Title");
  c.title->SetCaption("Classic look");
  c.title->SetBounds(300, 14, 0, 0);
  c.title->SetParent(c.toolbar);

  c.side = new TPanel(&form);
  c.side->SetName("Side");
  c.side->SetWidth(120);
  c.side->SetAlign(alLeft);
  c.side->SetBevelInner(bvLowered);
  c.side->SetBorderWidth(2);
  c.side->SetCaption("Side panel");
  c.side->SetParent(&form);

  c.shape = new TShape(&form);
  c.shape->SetName("Frame");
  c.shape->Pen()->SetColor(clRed);
  c.shape->SetBounds(14, 14, 55, 74);
  c.shape->SetParent(c.side);

  c.sideLabel = new TLabel(&form);
  c.sideLabel->SetName("SideLabel");
  c.sideLabel->SetCaption("A shape");
  c.sideLabel->SetBounds(16, 96, 0, 0);
  c.sideLabel->SetParent(c.side);

  c.box = new TScrollBox(&form);
  c.box->SetName("Box");
  // Takes what the toolbar and side panel leave, 400 - 120 by 300 - 41, which is less than the
  // content panel needs in either direction.
  c.box->SetAlign(alClient);
  c.box->SetColor(clAppWorkSpace);
  c.box->SetParent(&form);

  c.content = new TPanel(&form);
  c.content->SetName("Content");
  c.content->SetCaption("Content panel");
  c.content->SetBounds(10, 10, 400, 300);
  c.content->SetParent(c.box);

  c.contentLabel = new TLabel(&form);
  c.contentLabel->SetName("ContentLabel");
  c.contentLabel->SetCaption("More than fits: both bars show");
  c.contentLabel->SetBounds(16, 16, 0, 0);
  c.contentLabel->SetParent(c.content);

  c.image = new TImage(&form);
  c.image->SetName("Page");
  c.image->SetBounds(16, 40, 10, 10);
  c.image->SetAutoSize(true);
  TBitmap page = PagePicture();
  c.image->Picture()->SetGraphic(&page);
  c.image->SetParent(c.content);
  return c;
}

}  // namespace classic_look
