#pragma once
// Drawing into a framebuffer with an origin (translation), an exact clip region and a whole
// number device scale. Every primitive takes logical coordinates (origin added) and touches
// only clipped pixels, whatever values it is given. The framebuffer holds device pixels: each
// logical pixel is a scale x scale square of them, and text is rasterised at the device size.
#include <cstdint>
#include <memory>
#include <string_view>

#include "vcl/gfx/framebuffer.h"
#include "vcl/gfx/region.h"

namespace gfx {

class Font;
namespace text {
class Line;
struct Options;
enum class Direction : std::uint8_t;
}  // namespace text

class Painter {
 public:
  // Origin (0,0), clip = the whole framebuffer. The framebuffer's sides are multiples of scale
  // (1 to 4); a remainder is never drawn.
  explicit Painter(Framebuffer& target, int scale = 1);

  Framebuffer& target() { return *target_; }
  int scale() const { return scale_; }
  // The framebuffer in surface coordinates: its logical pixels, without the origin.
  Rect surface() const { return surface_; }

  // State. The clip is in surface coordinates; intersectClip takes ones relative to the origin.
  Point origin() const { return origin_; }
  void setOrigin(Point p) { origin_ = p; }
  void translate(int dx, int dy);
  const Region& clip() const { return clip_; }
  void setClip(const Region& surfaceClip);     // also intersected with the surface
  void intersectClip(const Rect& logical);
  void excludeClip(const Rect& logical);

  // Saves origin and clip, restores them on destruction.
  class Saver {
   public:
    explicit Saver(Painter& p) : p_(p), origin_(p.origin_), clip_(p.clip_) {}
    ~Saver() { p_.origin_ = origin_; p_.clip_ = clip_; }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;
   private:
    Painter& p_;
    Point origin_;
    Region clip_;
  };

  void fillRect(const Rect& r, Color c);
  void setPixel(int x, int y, Color c);
  void drawHLine(int x0, int x1, int y, Color c);   // pixels x0..x1 inclusive (either order)
  void drawVLine(int x, int y0, int y1, Color c);   // pixels y0..y1 inclusive (either order)
  void drawLine(Point a, Point b, Color c);         // both end points drawn
  void frameRect(const Rect& r, Color c, int thickness = 1);  // outline on r's outermost pixels
  // One ring on r's outermost pixels: top and left edges in topLeft, bottom and right in
  // bottomRight (top-right and bottom-left corner pixels take bottomRight).
  void bevelRing(const Rect& r, Color topLeft, Color bottomRight);
  // The image at its own size in logical pixels (each one scale x scale device pixels, no
  // smoothing) with its top-left corner at (x, y), clipped; an image with alpha is blended
  // over the pixels beneath.
  void drawImage(const Image& img, int x, int y);
  // Text with the top of its cell (ascent above the baseline) at y, shaped and in visual order
  // (vcl/gfx/text/layout.h); returns the advance width. font is the logical font: it gives
  // the positions; the glyphs come from the same faces at scale times the size, each placed
  // at scale times its logical pen position.
  int drawText(const Font& font, int x, int y, std::string_view utf8, Color c);
  int drawText(const Font& font, int x, int y, std::string_view utf8, Color c, const text::Options& options);
  // The paragraph direction of the text drawText draws without options (left to right until
  // set); a control that reads right to left sets it around its drawing.
  text::Direction textDirection() const { return textDirection_; }
  void setTextDirection(text::Direction d) { textDirection_ = d; }
  // Text turned a quarter, as side tabs show their captions: Up reads from bottom to top (the
  // top of the glyphs towards the left), Down from top to bottom (towards the right). (x, y)
  // is the turned box's top-left corner; it is the font's line height wide and the advance
  // high. Returns the advance. Drawn upright into a buffer first, then turned pixel by pixel.
  enum class Turn : std::uint8_t { Up, Down };
  int drawTextTurned(const Font& font, int x, int y, std::string_view utf8, Color c, Turn turn);
  // A line made before, with its box's left edge at x.
  int drawLine(const text::Line& line, int x, int y, Color c);
  // A checkerboard over r: even where x + y is even (relative to the origin), odd elsewhere.
  void dither(const Rect& r, Color even, Color odd);

 private:
  template <class F> void forClipped(const Rect& surfaceRect, F&& f);
  void fillSurface(const Rect& surfaceRect, Color c);
  void fillScaled(const Rect& k, Color c);  // k in surface coordinates, inside the clip
  Rect toSurface(long long left, long long top, long long right, long long bottom) const;
  Framebuffer* target_;
  int scale_ = 1;
  Rect surface_;
  Point origin_;
  Region clip_;
  text::Direction textDirection_{};
  // The device-size font of the last drawText (the same logical font is drawn many times).
  std::shared_ptr<const Font> deviceFont_;
};

}  // namespace gfx
