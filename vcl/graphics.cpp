/*
 * Resolves colours, draws through a canvas, and keeps, loads and stores pictures. TCanvas turns
 * its pen, brush and font into painter calls, resolving colours through ColorToRGB as it draws;
 * without a painter it draws nothing but still measures text, moves the pen and shrinks frames.
 * TBitmap points to constant, shared pixel data, so copies are cheap and an edit swaps in a new
 * buffer. TPicture owns a single graphic, which it clones from others or decodes from a file or
 * stream. Decoding finishes before the old graphic is replaced, so a failed load leaves the
 * picture as it was.
 */
#include "vcl/graphics.h"
#include "vcl/pngimage.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "vcl/base/files.h"
#include "vcl/base/text.h"
#include "vcl/gfx/font.h"
#include "vcl/gfx/stretch.h"

namespace vcl {

namespace {

// The classic desktop scheme, indexed by system colour number.
constexpr std::array<gfx::Color, 25> kSystemColors = {
    gfx::rgb(192, 192, 192),  // clScrollBar
    gfx::rgb(0, 128, 128),    // clBackground
    gfx::rgb(0, 0, 128),      // clActiveCaption
    gfx::rgb(128, 128, 128),  // clInactiveCaption
    gfx::rgb(192, 192, 192),  // clMenu
    gfx::rgb(255, 255, 255),  // clWindow
    gfx::rgb(0, 0, 0),        // clWindowFrame
    gfx::rgb(0, 0, 0),        // clMenuText
    gfx::rgb(0, 0, 0),        // clWindowText
    gfx::rgb(255, 255, 255),  // clCaptionText
    gfx::rgb(192, 192, 192),  // clActiveBorder
    gfx::rgb(192, 192, 192),  // clInactiveBorder
    gfx::rgb(128, 128, 128),  // clAppWorkSpace
    gfx::rgb(0, 0, 128),      // clHighlight
    gfx::rgb(255, 255, 255),  // clHighlightText
    gfx::rgb(192, 192, 192),  // clBtnFace
    gfx::rgb(128, 128, 128),  // clBtnShadow
    gfx::rgb(128, 128, 128),  // clGrayText
    gfx::rgb(0, 0, 0),        // clBtnText
    gfx::rgb(192, 192, 192),  // clInactiveCaptionText
    gfx::rgb(255, 255, 255),  // clBtnHighlight
    gfx::rgb(0, 0, 0),        // cl3DDkShadow
    gfx::rgb(192, 192, 192),  // cl3DLight
    gfx::rgb(0, 0, 0),        // clInfoText
    gfx::rgb(255, 255, 225),  // clInfoBk
};

struct ColorName {
  TColor color;
  std::string_view name;
};
constexpr ColorName kColorNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"}, {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"}, {clMenu, "clMenu"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"}, {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"}, {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"}, {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"}, {clInfoBk, "clInfoBk"}, {clNone, "clNone"}, {clDefault, "clDefault"},
};

}  // namespace

gfx::Color ColorToRGB(TColor c) {
  auto u = static_cast<std::uint32_t>(c);
  // A set top bit marks a system colour whose low byte indexes the table: 0x8000000F is entry 15,
  // clBtnFace's grey, and an index of 25 or more gives black. Other values hold red in the low
  // byte, so 0x0000FF is pure red.
  if (u & 0x80000000u) {
    std::uint32_t index = u & 0xFF;
    return index < kSystemColors.size() ? kSystemColors[index] : gfx::rgb(0, 0, 0);
  }
  return gfx::rgb(u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF);
}

std::optional<TColor> IdentToColor(std::string_view ident) {
  for (const auto& n : kColorNames)
    if (SameText(n.name, ident)) return n.color;
  return std::nullopt;
}

std::optional<std::string_view> ColorToIdent(TColor c) {
  for (const auto& n : kColorNames)
    if (n.color == c) return n.name;
  return std::nullopt;
}

// ---- Pen, brush, font ---------------------------------------------------------------------
void TPen::Assign(const TPersistent* Source) {
  // A source of another class, or null, fails the cast and goes to the base class. The fields are
  // copied directly so that Changed runs once, after all of them are in place.
  if (auto* p = dynamic_cast<const TPen*>(Source)) {
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TBrush::Assign(const TPersistent* Source) {
  if (auto* b = dynamic_cast<const TBrush*>(Source)) {
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

// Converts height to points at 96 pixels per inch, rounded to nearest and with the sign turned
// round: height -11 gives (792 + 48) / 96 = 8. In long long, negating the smallest int can't
// overflow.
int TFont::Size() const {
  long long h = FHeight;
  long long pts = h < 0 ? (-h * 72 + 48) / 96 : (h * 72 + 48) / 96;
  return static_cast<int>(h < 0 ? pts : -pts);
}

// The inverse of Size for positive sizes: 8 points give -(768 + 36) / 72 = -11, which Size reads
// back as 8.
void TFont::SetSize(int points) { SetHeight(static_cast<int>(-(static_cast<long long>(points) * 96 + 36) / 72)); }

void TFont::Assign(const TPersistent* Source) {
  if (auto* f = dynamic_cast<const TFont*>(Source)) {
    FColor = f->FColor;
    FHeight = f->FHeight;
    FName = f->FName;
    FStyle = f->FStyle;
    FPitch = f->FPitch;
    FHandle = f->FHandle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

// FHandle is left out because it is derived from the other fields.
bool TFont::SameAs(const TFont& o) const {
  return FColor == o.FColor && FHeight == o.FHeight && FName == o.FName && FStyle == o.FStyle && FPitch == o.FPitch;
}

std::shared_ptr<const gfx::Font> TFont::Handle() const {
  gfx::FontKey key;
  key.family = FName;
  long long h = FHeight;
  // A positive height names the cell; the character height is then about 85% of it.
  long long px = h < 0 ? -h : (h * 85 + 50) / 100;
  // Height 0 becomes 1 pixel. A cell height of 20 gives (1700 + 50) / 100 = 17.
  key.pixelHeight = static_cast<int>(std::clamp<long long>(px, 1, 1000));
  key.bold = FStyle & fsBold;
  key.italic = FStyle & fsItalic;
  // Checking the key on each call means that a stale handle is replaced here, whichever setting
  // changed. Colour isn't part of the key, so a new colour keeps the font.
  if (!FHandle || !(FHandle->key() == key)) FHandle = gfx::Font::get(key);
  return FHandle;
}

// ---- Canvas -------------------------------------------------------------------------------
TCanvas::TCanvas(gfx::Painter* painter) : FPainter(painter) {}
TCanvas::~TCanvas() = default;

void TCanvas::FillRect(const TRect& r) {
  if (FPainter && FBrush.Style() != bsClear) FPainter->fillRect(r.ToGfx(), ColorToRGB(FBrush.Color()));
}

void TCanvas::FrameRect(const TRect& r) {
  if (FPainter) FPainter->frameRect(r.ToGfx(), ColorToRGB(FBrush.Color()));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (!FPainter) return;
  gfx::Rect r{x1, y1, x2, y2};
  if (r.empty()) return;
  int pw = FPen.Style() == psClear ? 0 : FPen.Width();
  if (FBrush.Style() != bsClear) {
    // The fill is inset by the pen width so that it and the frame don't overlap: a 10 by 10
    // rectangle with a pen of 3 fills the inner 4 by 4. When the pen takes up the whole rectangle,
    // nothing is filled.
    gfx::Rect inner = pw > 0 ? r.inflated(-pw) : r;
    if (!inner.empty()) FPainter->fillRect(inner, ColorToRGB(FBrush.Color()));
  }
  if (pw > 0) FPainter->frameRect(r, ColorToRGB(FPen.Color()), pw);
}

void TCanvas::LineTo(int x, int y) {
  if (FPainter && FPen.Style() != psClear) {
    // The end point belongs to the next segment: the clip leaves it out.
    gfx::Point a{FPenPos.X, FPenPos.Y}, b{x, y};
    if (!(a == b)) {
      // The saver puts the clip back at the end of this block, so the excluded pixel is missing
      // from this segment only.
      gfx::Painter::Saver save(*FPainter);
      FPainter->excludeClip(gfx::Rect::fromXYWH(x, y, 1, 1));
      FPainter->drawLine(a, b, ColorToRGB(FPen.Color()));
    }
  }
  FPenPos = {x, y};
}

void TCanvas::Draw(int x, int y, const TGraphic* g) {
  if (g && !g->Empty()) g->Draw(*this, x, y);
}

void TCanvas::StretchDraw(const TRect& r, const TGraphic* g) {
  if (g && !g->Empty() && r.Right > r.Left && r.Bottom > r.Top) g->StretchDraw(*this, r);
}

// The fallback for graphics without scaling of their own: the picture is drawn at its own size
// from r's top left corner and cut off at r's edges. TBitmap overrides it to resample.
void TGraphic::StretchDraw(TCanvas& canvas, const TRect& r) const {
  if (!canvas.Painter()) return;
  gfx::Painter::Saver save(*canvas.Painter());
  canvas.Painter()->intersectClip(r.ToGfx());
  Draw(canvas, r.Left, r.Top);
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  if (!FPainter || text.empty()) return;
  auto font = FFont.Handle();
  if (FBrush.Style() != bsClear) {
    FPainter->fillRect(gfx::Rect::fromXYWH(x, y, font->textWidth(text), font->lineHeight()), ColorToRGB(FBrush.Color()));
  }
  FPainter->drawText(*font, x, y, text, ColorToRGB(FFont.Color()));
}

// Here the background fills all of r, even when text is empty, whereas TextOut paints just the
// text's own box. The saver restores the clip on return.
void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
  if (!FPainter) return;
  gfx::Painter::Saver save(*FPainter);
  FPainter->intersectClip(r.ToGfx());
  if (FBrush.Style() != bsClear) FPainter->fillRect(r.ToGfx(), ColorToRGB(FBrush.Color()));
  auto font = FFont.Handle();
  FPainter->drawText(*font, x, y, text, ColorToRGB(FFont.Color()));
}

int TCanvas::TextWidth(std::string_view text) { return FFont.Handle()->textWidth(text); }
int TCanvas::TextHeight(std::string_view) { return FFont.Handle()->lineHeight(); }

void TCanvas::SetPixel(int x, int y, TColor c) {
  if (FPainter) FPainter->setPixel(x, y, ColorToRGB(c));
}

void TCanvas::Frame3D(TRect& r, TColor TopColor, TColor BottomColor, int Width) {
  if (Width <= 0) return;
  // Ring k lies along the edges of r inset by k. Only rings that meet the clip are drawn: those
  // wholly around it are skipped, and drawing ends at the first ring inside which nothing of
  // the clip is left, so the work is bounded by the clip's size whatever the width.
  const long long l = r.Left, t = r.Top, rr = r.Right, b = r.Bottom;
  if (FPainter && !FPainter->clip().empty()) {
    const gfx::Rect c = FPainter->clip().bounds();
    const gfx::Point o = FPainter->origin();
    const long long cl = static_cast<long long>(c.left) - o.x, ct = static_cast<long long>(c.top) - o.y;
    const long long cr = static_cast<long long>(c.right) - o.x, cb = static_cast<long long>(c.bottom) - o.y;
    const gfx::Color top = ColorToRGB(TopColor), bottom = ColorToRGB(BottomColor);
    // The first ring that can touch the clip has the index of the smallest gap between an edge of
    // r and the clip. For r from 0 to 100 both ways, the clip from 40 to 60 and a Width of 100,
    // drawing starts at k = 40 and ends after 49, as the next ring is empty.
    for (long long k = std::clamp(std::min({cl - l, ct - t, rr - cr, b - cb}), 0LL, static_cast<long long>(Width));
         k < Width; ++k) {
      const long long ql = l + k, qt = t + k, qr = rr - k, qb = b - k;
      if (ql >= qr || qt >= qb || ql >= cr || qr <= cl || qt >= cb || qb <= ct) break;
      FPainter->bevelRing(gfx::Rect{static_cast<int>(ql), static_cast<int>(qt), static_cast<int>(qr), static_cast<int>(qb)},
                          top, bottom);
    }
  }
  // r shrinks by the full width whether or not anything was drawn, so that the caller can go on
  // inside the frame. A Width over half of r's size leaves Left beyond Right.
  r = TRect{gfx::clampToInt(l + Width), gfx::clampToInt(t + Width), gfx::clampToInt(rr - Width),
            gfx::clampToInt(b - Width)};
}

// ---- Bitmap -------------------------------------------------------------------------------
void TBitmap::Draw(TCanvas& canvas, int x, int y) const {
  if (FData && canvas.Painter()) canvas.Painter()->drawImage(FData->image, x, y);
}

void TBitmap::StretchDraw(TCanvas& canvas, const TRect& r) const {
  if (!FData || !canvas.Painter()) return;
  if (r.Right - static_cast<long long>(r.Left) == FData->image.width &&
      r.Bottom - static_cast<long long>(r.Top) == FData->image.height)
    return Draw(canvas, r.Left, r.Top);  // at its own size, nothing to resample
  gfx::drawImageStretched(*canvas.Painter(), FData->image, r.ToGfx());
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> data) {
  FData = std::make_shared<const gfx::Bitmap>(gfx::decodePicture(data, /*keepIndices=*/false));
  OnChange(this);
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
  if (!FData) return {};
  return gfx::encodeBmp(*FData);
}

TGraphic* TBitmap::Clone() const {
  // The clone shares the pixel data and takes nothing else over, so an OnChange handler stays with
  // the original. The caller owns the result.
  auto* b = new TBitmap();
  b->FData = FData;
  return b;
}

void TBitmap::Assign(const TPersistent* Source) {
  if (auto* b = dynamic_cast<const TBitmap*>(Source)) {
    FData = b->FData;
    OnChange(this);
    return;
  }
  if (!Source) {
    FData.reset();
    OnChange(this);
    return;
  }
  TGraphic::Assign(Source);
}

// The kind is taken from the content: BMP, PNG or JPEG; anything else throws a CodecError
// that names the path and what was found.
void TBitmap::LoadFromFile(const std::string& path) {
  const std::string file = base::readFile(path, base::kMaxPictureBytes);
  try {
    LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
  } catch (const gfx::CodecError& e) {
    throw gfx::CodecError(path + ": " + e.what());
  }
}
void TBitmap::SaveToFile(const std::string& path) const { gfx::writeFile(path, SaveToBytes()); }

void TBitmap::SetSize(int w, int h, int bitsPerPixel) {
  if (w < 0 || h < 0 || w > gfx::kMaxSide || h > gfx::kMaxSide) throw EOutOfMemory("Bitmap size out of range");
  auto b = std::make_shared<gfx::Bitmap>();
  b->bitsPerPixel = bitsPerPixel;
  b->image.width = w;
  b->image.height = h;
  b->image.pixels.assign(static_cast<std::size_t>(w) * h, gfx::rgb(255, 255, 255));
  if (bitsPerPixel <= 8) {
    // Palette bitmaps start with every entry black but the last, which is white and which all
    // pixels refer to: at 4 bits, 16 entries and index 15. The indices thus agree with the white
    // pixels in image.
    int n = 1 << bitsPerPixel;
    b->palette.assign(n, gfx::rgb(0, 0, 0));
    b->palette[n - 1] = gfx::rgb(255, 255, 255);
    b->indices.assign(static_cast<std::size_t>(w) * h, static_cast<std::uint8_t>(n - 1));
  }
  FData = std::move(b);
  OnChange(this);
}

TColor TBitmap::Pixel(int x, int y) const {
  if (!FData || x < 0 || y < 0 || x >= FData->image.width || y >= FData->image.height) return clNone;
  gfx::Color c = FData->image.pixel(x, y);
  return RGBToColor(gfx::redOf(c), gfx::greenOf(c), gfx::blueOf(c));
}

void TBitmap::SetPixel(int x, int y, TColor c) {
  if (!FData || x < 0 || y < 0 || x >= FData->image.width || y >= FData->image.height) return;
  // The pixel data may be shared with other TBitmap objects, so it is copied whole before the
  // change. Setting many pixels one by one therefore costs a full copy each time.
  auto copy = std::make_shared<gfx::Bitmap>(*FData);
  gfx::Color rgb = ColorToRGB(c);
  std::size_t i = static_cast<std::size_t>(y) * copy->image.width + x;
  if (copy->bitsPerPixel <= 8 && !copy->palette.empty()) {
    // Nearest palette entry, so that the stored depth is kept.
    std::size_t best = 0;
    long bestD = -1;
    for (std::size_t k = 0; k < copy->palette.size(); ++k) {
      gfx::Color p = copy->palette[k];
      long dr = long(gfx::redOf(p)) - gfx::redOf(rgb), dg = long(gfx::greenOf(p)) - gfx::greenOf(rgb),
           db = long(gfx::blueOf(p)) - gfx::blueOf(rgb);
      long d = dr * dr + dg * dg + db * db;
      // On a tie the earlier entry stays. With a black and white palette, a grey of 128 is 49152
      // from black and 48387 from white, so it becomes white.
      if (bestD < 0 || d < bestD) { bestD = d; best = k; }
    }
    if (!copy->indices.empty()) copy->indices[i] = static_cast<std::uint8_t>(best);
    // The colour stored is the palette's, not the one asked for, so that image and indices
    // describe the same pixel.
    rgb = copy->palette[best];
  }
  copy->image.pixels[i] = rgb;
  FData = std::move(copy);
  OnChange(this);
}

void TBitmap::SetData(std::shared_ptr<const gfx::Bitmap> data) {
  FData = std::move(data);
  OnChange(this);
}

// ---- Picture ------------------------------------------------------------------------------
TPicture::~TPicture() = default;

void TPicture::SetGraphic(const TGraphic* g) {
  // The clone is made before reset deletes the old graphic, so g may be the one this picture
  // already holds.
  FGraphic.reset(g ? g->Clone() : nullptr);
  Changed();
}

// Never returns null: a graphic that isn't a TBitmap, or none at all, is replaced with an empty
// bitmap, without a call to Changed. The picture keeps ownership of the result.
TBitmap* TPicture::Bitmap() {
  auto* b = dynamic_cast<TBitmap*>(FGraphic.get());
  if (!b) {
    FGraphic = std::make_unique<TBitmap>();
    b = static_cast<TBitmap*>(FGraphic.get());
  }
  return b;
}

void TPicture::Assign(const TPersistent* Source) {
  if (!Source) {
    FGraphic.reset();
    Changed();
    return;
  }
  if (auto* p = dynamic_cast<const TPicture*>(Source)) {
    if (p != this) SetGraphic(p->FGraphic.get());
    return;
  }
  if (auto* g = dynamic_cast<const TGraphic*>(Source)) {
    SetGraphic(g);
    return;
  }
  TPersistent::Assign(Source);
}

void TPicture::LoadFromFile(const std::string& path) {
  auto b = std::make_unique<TBitmap>();
  b->LoadFromFile(path);
  FGraphic = std::move(b);
  Changed();
}

// A PNG picture of either class: for TPngImage the file is the rest of the data, for
// TPortableNetworkGraphic it follows its 4-byte length.
void TPicture::ReadPng(const std::string& cls, std::span<const std::uint8_t> rest) {
  std::unique_ptr<TPngGraphic> g;
  if (cls == "TPngImage") {
    g = std::make_unique<TPngImage>();
  } else {
    g = std::make_unique<TPortableNetworkGraphic>();
    if (rest.size() < 4) throw EConvertError("Picture data: PNG length is missing");
    // The length is little-endian: bytes 16, 2, 0, 0 give 528. The top byte is widened to unsigned
    // first, since shifting it as an int could run into the sign bit.
    const std::uint32_t len = rest[0] | (rest[1] << 8) | (rest[2] << 16) | (std::uint32_t(rest[3]) << 24);
    // The size is known to be at least 4 here, so the subtraction can't wrap. Bytes past len are
    // ignored.
    if (len > rest.size() - 4) throw EConvertError("Picture data: PNG length runs past the end");
    rest = rest.subspan(4, len);
  }
  try {
    g->LoadFromBytes(rest);
  } catch (const gfx::CodecError& e) {
    throw EConvertError(std::string("Picture data: ") + e.what());
  }
  FGraphic = std::move(g);
  Changed();
}

void TPicture::ReadData(std::span<const std::uint8_t> data) {
  // The layout is one length byte, the class name and the graphic's own data: for TBitmap, a 7,
  // the seven letters, then from offset 8 a 4-byte length and the file.
  if (data.empty()) throw EConvertError("Picture data is empty");
  std::size_t n = data[0];
  if (1 + n > data.size()) throw EConvertError("Picture data: class name runs past the end");
  std::string cls(reinterpret_cast<const char*>(data.data() + 1), n);
  auto rest = data.subspan(1 + n);
  // An empty name stands for no picture, the single 0 byte that WriteData writes.
  if (cls.empty()) {
    FGraphic.reset();
    Changed();
    return;
  }
  if (cls == "TPngImage" || cls == "TPortableNetworkGraphic") {
    ReadPng(cls, rest);
    return;
  }
  if (cls != "TBitmap") throw EConvertError("Picture data: unknown graphic class " + base::quoted(cls));
  if (rest.size() < 4) throw EConvertError("Picture data: bitmap length is missing");
  std::uint32_t len = rest[0] | (rest[1] << 8) | (rest[2] << 16) | (std::uint32_t(rest[3]) << 24);
  if (len > rest.size() - 4) throw EConvertError("Picture data: bitmap length runs past the end");
  auto b = std::make_unique<TBitmap>();
  try {
    b->LoadFromBytes(rest.subspan(4, len));
  } catch (const gfx::CodecError& e) {
    throw EConvertError(std::string("Picture data: ") + e.what());
  }
  FGraphic = std::move(b);
  Changed();
}

std::vector<std::uint8_t> TPicture::WriteData() const {
  std::vector<std::uint8_t> out;
  if (!FGraphic) {
    out.push_back(0);
    return out;
  }
  std::string_view cls = FGraphic->ClassName();
  out.push_back(static_cast<std::uint8_t>(cls.size()));
  out.insert(out.end(), cls.begin(), cls.end());
  auto bytes = FGraphic->SaveToBytes();
  auto len = static_cast<std::uint32_t>(bytes.size());
  // The classic PNG class stores the file without its length.
  const auto* png = dynamic_cast<const TPngGraphic*>(FGraphic.get());
  // Must agree with ReadPng, which expects no length for TPngImage and takes the rest of the data
  // instead. The low byte goes first: 528 is written as 16, 2, 0, 0.
  if (!png || png->StoresLength())
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(len >> (8 * i)));
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

}  // namespace vcl
