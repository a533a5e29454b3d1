// The font cache: one font per key, opened by the platform's face on first use.
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <tuple>

#include "vcl/gfx/font_internal.h"

namespace gfx {

std::shared_ptr<const Font> Font::get(const FontKey& key) {
  detail::prepareFonts();  // first, so that the cache below goes before the font system at exit
  static std::map<std::tuple<std::string, int, bool, bool>, std::shared_ptr<const Font>> cache;
  auto k = std::make_tuple(key.family, key.pixelHeight, key.bold, key.italic);
  auto it = cache.find(k);
  if (it != cache.end()) return it->second;
  std::shared_ptr<const Font> font = detail::openFont(key);
  cache.emplace(std::move(k), font);
  return font;
}

namespace detail {

int CachedFont::textWidth(std::string_view utf8) const {
  long long w = 0;
  forEachCodepoint(utf8, [&](char32_t cp) { w += glyph(cp).advance; });
  return static_cast<int>(std::clamp<long long>(w, INT_MIN, INT_MAX));
}

const GlyphMask& CachedFont::glyph(char32_t cp) const {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  return glyphs_.emplace(cp, render(cp)).first->second;
}

}  // namespace detail
}  // namespace gfx
