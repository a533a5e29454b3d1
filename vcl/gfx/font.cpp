// The font cache: one font per key, opened by the platform's face on first use.
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "vcl/gfx/font_internal.h"
#include "vcl/gfx/text/layout.h"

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

namespace {
std::vector<Font::FaceFile>& faceTable() {
  static std::vector<Font::FaceFile> table;
  return table;
}
}  // namespace

Font::FaceFile Font::faceFileOf(int face) {
  const auto& t = faceTable();
  return face >= 0 && static_cast<std::size_t>(face) < t.size() ? t[static_cast<std::size_t>(face)] : FaceFile{};
}

int Font::faceIdOf(const std::string& file, int index) {
  auto& t = faceTable();
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i].index == index && t[i].file == file) return static_cast<int>(i);
  t.push_back(FaceFile{file, index});
  return static_cast<int>(t.size() - 1);
}

namespace detail {

int CachedFont::textWidth(std::string_view utf8) const { return text::Line::make(*this, utf8)->advance(); }

const GlyphMask& CachedFont::glyph(char32_t cp) const {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  return glyphs_.emplace(cp, render(cp)).first->second;
}

}  // namespace detail
}  // namespace gfx
