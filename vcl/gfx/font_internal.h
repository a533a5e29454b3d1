#pragma once
// What the font cache (font.cpp) and the platform's face (font_freetype.cpp or font_gdi.cpp)
// share: a face that keeps its rendered glyphs, and the two calls the cache makes of the
// platform. Not installed.
#include <memory>
#include <string_view>
#include <unordered_map>

#include "vcl/gfx/font.h"

namespace gfx::detail {

// A face whose glyphs are rendered once each (by whichever face draws them) and kept; text
// widths are the sums of their advances.
class CachedFont : public Font {
 public:
  int textWidth(std::string_view utf8) const override;
  const GlyphMask& glyph(char32_t cp) const override;

 protected:
  virtual GlyphMask render(char32_t cp) const = 0;

 private:
  mutable std::unordered_map<char32_t, GlyphMask> glyphs_;
};

// On Windows: a GDI font's device context with its font selected (an HDC), for the shaping
// engine, and the face number under which glyphOf takes glyph indices instead of characters.
void* gdiContext(const Font& font);
constexpr int kGdiGlyphIndices = 1;

// Readies the platform's font system before the cache exists, so that the cached fonts are
// destroyed before it at exit.
void prepareFonts();
// The platform's face for key; throws std::runtime_error when there is none.
std::shared_ptr<const Font> openFont(const FontKey& key);

}  // namespace gfx::detail
