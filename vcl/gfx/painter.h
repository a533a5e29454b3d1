#pragma once
// Drawing into a framebuffer with an origin (translation) and an exact clip region.
// Every primitive takes logical coordinates (origin added) and touches only clipped pixels,
// whatever values it is given.
#include <string_view>

#include "vcl/gfx/framebuffer.h"
#include "vcl/gfx/region.h"

namespace gfx {

class Font;

class Painter {
 public:
  explicit Painter(Framebuffer& target);  // origin (0,0), clip = whole framebuffer

  Framebuffer& target() { return *target_; }

  // State. The clip is in device (framebuffer) coordinates; intersectClip takes logical ones.
  Point origin() const { return origin_; }
  void setOrigin(Point p) { origin_ = p; }
  void translate(int dx, int dy);
  const Region& clip() const { return clip_; }
  void setClip(const Region& deviceClip);      // also intersected with the framebuffer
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
  // The image at its own size with its top-left corner at (x, y), clipped; an image with
  // alpha is blended over the pixels beneath.
  void drawImage(const Image& img, int x, int y);
  // Text with the top of its cell (ascent above the baseline) at y; returns the advance width.
  int drawText(const Font& font, int x, int y, std::string_view utf8, Color c);

 private:
  template <class F> void forClipped(const Rect& deviceRect, F&& f);
  void fillDevice(const Rect& deviceRect, Color c);
  Rect toDevice(long long left, long long top, long long right, long long bottom) const;
  Framebuffer* target_;
  Point origin_;
  Region clip_;
};

}  // namespace gfx
