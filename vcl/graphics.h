#pragma once
// Colours, pens, brushes, fonts, the canvas and pictures.
//   TColor and its names          colours as stored in descriptions, system colours included
//   TPen, TBrush, TFont           drawing attributes with change notification
//   TPoint, TRect                 positions and rectangles in control coordinates
//   TCanvas                       drawing through a painter with the current pen, brush and font
//   TGraphic, TBitmap, TPicture   pictures: a bitmap with its stored form, and a holder
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/classes.h"
#include "vcl/gfx/codecs.h"
#include "vcl/gfx/framebuffer.h"
#include "vcl/gfx/painter.h"

namespace gfx { class Font; }

namespace vcl {

// ---- Colours ------------------------------------------------------------------------------
// A colour: 0x00BBGGRR, or a system colour 0x80000000 + index resolved when painting.
using TColor = std::int32_t;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(index)); }
constexpr TColor clScrollBar = SystemColor(0), clBackground = SystemColor(1), clActiveCaption = SystemColor(2),
                 clInactiveCaption = SystemColor(3), clMenu = SystemColor(4), clWindow = SystemColor(5),
                 clWindowFrame = SystemColor(6), clMenuText = SystemColor(7), clWindowText = SystemColor(8),
                 clCaptionText = SystemColor(9), clActiveBorder = SystemColor(10), clInactiveBorder = SystemColor(11),
                 clAppWorkSpace = SystemColor(12), clHighlight = SystemColor(13), clHighlightText = SystemColor(14),
                 clBtnFace = SystemColor(15), clBtnShadow = SystemColor(16), clGrayText = SystemColor(17),
                 clBtnText = SystemColor(18), clInactiveCaptionText = SystemColor(19), clBtnHighlight = SystemColor(20),
                 cl3DDkShadow = SystemColor(21), cl3DLight = SystemColor(22), clInfoText = SystemColor(23),
                 clInfoBk = SystemColor(24);
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clLtGray = 0xC0C0C0,
                 clDkGray = 0x808080, clWhite = 0xFFFFFF, clNone = 0x1FFFFFFF, clDefault = 0x20000000;

gfx::Color ColorToRGB(TColor c);
constexpr TColor RGBToColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return r | (g << 8) | (b << 16); }
// Colour names as the form descriptions write them ("clRed", "clBtnFace").
std::optional<TColor> IdentToColor(std::string_view ident);
std::optional<std::string_view> ColorToIdent(TColor c);

// ---- Pen, brush, font ---------------------------------------------------------------------
enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle : std::uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;
enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };

// Objects whose change matters to their owner report it through OnChange.
class TGraphicsObject : public TPersistent {
  VCL_CLASS(TGraphicsObject)
 public:
  TNotifyEvent OnChange;

 protected:
  void Changed() { OnChange(this); }
};

class TPen : public TGraphicsObject {
  VCL_CLASS(TPen)
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; Changed(); }
  int Width() const { return FWidth; }
  void SetWidth(int v) { FWidth = v < 1 ? 1 : v; Changed(); }
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle v) { FStyle = v; Changed(); }
  void Assign(const TPersistent* Source) override;

 private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
};

class TBrush : public TGraphicsObject {
  VCL_CLASS(TBrush)
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; Changed(); }
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle v) { FStyle = v; Changed(); }
  void Assign(const TPersistent* Source) override;

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

class TFont : public TGraphicsObject {
  VCL_CLASS(TFont)
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; Changed(); }
  // Negative: character height in pixels; positive: cell height (character height plus leading).
  int Height() const { return FHeight; }
  void SetHeight(int v) { FHeight = v; Changed(); }
  int Size() const;           // points, at 96 pixels per inch
  void SetSize(int points);
  const std::string& Name() const { return FName; }
  void SetName(const std::string& v) { FName = v; Changed(); }
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles v) { FStyle = v; Changed(); }
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch v) { FPitch = v; Changed(); }
  void Assign(const TPersistent* Source) override;
  bool SameAs(const TFont& o) const;

  // The rasterised font for painting (cached).
  std::shared_ptr<const gfx::Font> Handle() const;

 private:
  TColor FColor = clWindowText;
  int FHeight = -11;
  std::string FName = "MS Sans Serif";
  TFontStyles FStyle = 0;
  TFontPitch FPitch = fpDefault;
  mutable std::shared_ptr<const gfx::Font> FHandle;
};

// ---- Rectangles and the canvas ------------------------------------------------------------
struct TPoint {
  int X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
  gfx::Rect ToGfx() const { return gfx::Rect{Left, Top, Right, Bottom}; }
  static TRect FromGfx(const gfx::Rect& r) { return TRect{r.left, r.top, r.right, r.bottom}; }
  long long Width() const { return static_cast<long long>(Right) - Left; }
  long long Height() const { return static_cast<long long>(Bottom) - Top; }
};
inline TRect Rect(int l, int t, int r, int b) { return TRect{l, t, r, b}; }

class TGraphic;

// Drawing on a painter with pen, brush and font; valid while its painter lives.
class TCanvas : public TPersistent {
  VCL_CLASS(TCanvas)
 public:
  explicit TCanvas(gfx::Painter* painter = nullptr);
  ~TCanvas() override;

  gfx::Painter* Painter() const { return FPainter; }
  void SetPainter(gfx::Painter* p) { FPainter = p; }
  TPen* Pen() { return &FPen; }
  TBrush* Brush() { return &FBrush; }
  TFont* Font() { return &FFont; }

  void FillRect(const TRect& r);                  // brush
  void FrameRect(const TRect& r);                 // brush colour, one pixel
  void Rectangle(int x1, int y1, int x2, int y2); // pen outline inside, brush interior
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void MoveTo(int x, int y) { FPenPos = {x, y}; }
  void LineTo(int x, int y);                      // the end point is not drawn
  void Draw(int x, int y, const TGraphic* g);
  // g stretched to fill r: area averaging where it shrinks, nearest pixels where it grows,
  // resampled at the device's resolution.
  void StretchDraw(const TRect& r, const TGraphic* g);
  void TextOut(int x, int y, std::string_view text);
  void TextRect(const TRect& r, int x, int y, std::string_view text);  // clipped to r
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);
  void SetPixel(int x, int y, TColor c);
  // Two one-pixel rings like a 3-D frame: top/left in TopColor, bottom/right in BottomColor.
  void Frame3D(TRect& r, TColor TopColor, TColor BottomColor, int Width);

 private:
  gfx::Painter* FPainter;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TPoint FPenPos;
};

// ---- Pictures -----------------------------------------------------------------------------
class TGraphic : public TPersistent {
  VCL_CLASS(TGraphic)
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;
  virtual void Draw(TCanvas& canvas, int x, int y) const = 0;
  // Stretched to fill r; a kind of graphic that cannot stretch draws at its own size in r.
  virtual void StretchDraw(TCanvas& canvas, const TRect& r) const;
  virtual void LoadFromBytes(std::span<const std::uint8_t> data) = 0;  // throws on malformed data
  virtual std::vector<std::uint8_t> SaveToBytes() const = 0;
  virtual TGraphic* Clone() const = 0;
  TNotifyEvent OnChange;
};

// A bitmap. Copies share their pixels until one side changes.
class TBitmap : public TGraphic {
  VCL_CLASS(TBitmap)
 public:
  TBitmap() = default;
  int Width() const override { return FData ? FData->image.width : 0; }
  int Height() const override { return FData ? FData->image.height : 0; }
  bool Empty() const override { return !FData || FData->image.width == 0 || FData->image.height == 0; }
  void Draw(TCanvas& canvas, int x, int y) const override;
  void StretchDraw(TCanvas& canvas, const TRect& r) const override;
  // BMP, PNG or JPEG, recognised by the first bytes; a PNG with translucent pixels keeps its
  // alpha and is blended when drawn. Other data throws gfx::CodecError naming what it is.
  void LoadFromBytes(std::span<const std::uint8_t> data) override;
  std::vector<std::uint8_t> SaveToBytes() const override;  // always BMP
  TGraphic* Clone() const override;
  void Assign(const TPersistent* Source) override;

  void LoadFromFile(const std::string& path);  // as LoadFromBytes; errors name the path
  void SaveToFile(const std::string& path) const;
  // A blank bitmap of the given size and depth (1, 4, 8, 24 or 32), white.
  void SetSize(int w, int h, int bitsPerPixel = 24);
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor c);  // copies shared pixels first
  const gfx::Bitmap* Data() const { return FData.get(); }
  void SetData(std::shared_ptr<const gfx::Bitmap> data);
  bool SharesPixelsWith(const TBitmap& o) const { return FData && FData == o.FData; }

 private:
  std::shared_ptr<const gfx::Bitmap> FData;
};

class TPicture : public TPersistent {
  VCL_CLASS(TPicture)
 public:
  TPicture() = default;
  ~TPicture() override;
  TGraphic* Graphic() const { return FGraphic.get(); }
  void SetGraphic(const TGraphic* g);  // copies
  TBitmap* Bitmap();                   // makes the graphic a bitmap when it is not one
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }
  void Assign(const TPersistent* Source) override;  // copies (pixels shared until changed)
  void LoadFromFile(const std::string& path);
  // The stored form of a picture in a form description: the graphic's class name as a short
  // string, then the graphic's own data (for a bitmap, a 4-byte length and the file).
  void ReadData(std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> WriteData() const;
  TNotifyEvent OnChange;
  // A change hook for the control that shows the picture: no binding to allocate per image.
  void SetChangeHook(void (*hook)(void*), void* data) {
    FHook = hook;
    FHookData = data;
  }

 private:
  void Changed() {
    if (FHook) FHook(FHookData);
    OnChange(this);
  }
  std::unique_ptr<TGraphic> FGraphic;
  void (*FHook)(void*) = nullptr;
  void* FHookData = nullptr;
  void ReadPng(const std::string& cls, std::span<const std::uint8_t> rest);
};

}  // namespace vcl
