#include "vcl/gfx/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <map>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

namespace gfx {

namespace {

// The FreeType library, shared by every face so that it outlives the last one.
class Library {
 public:
  Library() {
    if (FT_Init_FreeType(&lib_) != 0) throw std::runtime_error("cannot initialise FreeType");
  }
  ~Library() { FT_Done_FreeType(lib_); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  FT_Library get() const { return lib_; }

  static std::shared_ptr<Library> instance() {
    static std::shared_ptr<Library> lib = std::make_shared<Library>();
    return lib;
  }

 private:
  FT_Library lib_ = nullptr;
};

struct FaceLocation {
  std::string file;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
};

// Asks fontconfig for the best installed face. Returns an empty file when nothing matched.
FaceLocation matchFace(const std::string& family, int pixelHeight, bool bold, bool italic) {
  // Fontconfig is shut down at exit so that leak checkers see its configuration freed.
  struct Session {
    bool ok = FcInit() == FcTrue;
    ~Session() {
      if (ok) FcFini();
    }
  };
  static const Session session;
  FaceLocation loc;
  if (!session.ok) return loc;
  FcPattern* pat = FcPatternCreate();
  if (!pat) return loc;
  // An unknown family gets the configuration's generic fallback (sans-serif), while a known
  // one keeps its aliases (a monospaced family finds a monospaced face).
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddDouble(pat, FC_PIXEL_SIZE, pixelHeight);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!match) return loc;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
    loc.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match, FC_INDEX, 0, &loc.index);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &loc.weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &loc.slant);
  FcPatternDestroy(match);
  return loc;
}

class FtFont final : public Font {
 public:
  explicit FtFont(const FontKey& key) : key_(key), lib_(Library::instance()) {
    // The em size in pixels; absurd heights are limited so that rendering stays bounded.
    const int px = std::clamp(key.pixelHeight < 0 ? -key.pixelHeight : key.pixelHeight, 1, 1024);
    FaceLocation loc = matchFace(key.family, px, key.bold, key.italic);
    if (loc.file.empty() || FT_New_Face(lib_->get(), loc.file.c_str(), loc.index, &face_) != 0) {
      face_ = nullptr;
      loc = matchFace("sans-serif", px, key.bold, key.italic);
      if (loc.file.empty() || FT_New_Face(lib_->get(), loc.file.c_str(), loc.index, &face_) != 0)
        throw std::runtime_error("no usable font face for family '" + key.family + "'");
    }
    file_ = loc.file;
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px)) != 0) {
      FT_Done_Face(face_);
      throw std::runtime_error("font '" + file_ + "' cannot be set to " + std::to_string(px) + " pixels");
    }
    // Synthesise the style when fontconfig had only a regular face.
    emboldenSynth_ = key.bold && loc.weight < FC_WEIGHT_DEMIBOLD && !(face_->style_flags & FT_STYLE_FLAG_BOLD);
    obliqueSynth_ = key.italic && loc.slant == FC_SLANT_ROMAN && !(face_->style_flags & FT_STYLE_FLAG_ITALIC);
    const FT_Size_Metrics& m = face_->size->metrics;
    ascent_ = static_cast<int>((m.ascender + 32) >> 6);
    descent_ = static_cast<int>((-m.descender + 32) >> 6);
  }
  ~FtFont() override { FT_Done_Face(face_); }
  FtFont(const FtFont&) = delete;
  FtFont& operator=(const FtFont&) = delete;

  const FontKey& key() const override { return key_; }
  int ascent() const override { return ascent_; }
  int descent() const override { return descent_; }
  std::string faceFile() const override { return file_; }

  int textWidth(std::string_view utf8) const override {
    long long w = 0;
    forEachCodepoint(utf8, [&](char32_t cp) { w += glyph(cp).advance; });
    return static_cast<int>(std::clamp<long long>(w, INT_MIN, INT_MAX));
  }

  const GlyphMask& glyph(char32_t cp) const override {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.emplace(cp, render(cp)).first->second;
  }

 private:
  GlyphMask render(char32_t cp) const {
    GlyphMask g;
    if (cp < 0x20 || cp == 0x7F) return g;               // control characters draw nothing
    const FT_UInt index = FT_Get_Char_Index(face_, cp);  // 0 draws the face's missing-glyph box
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (emboldenSynth_) FT_GlyphSlot_Embolden(slot);
      if (obliqueSynth_) FT_GlyphSlot_Oblique(slot);
    }
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) return g;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.coverage.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
    const int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
    for (int y = 0; y < g.height; ++y) {
      // A negative pitch stores the rows bottom-up.
      const unsigned char* src = bm.buffer + static_cast<std::size_t>(bm.pitch >= 0 ? y : g.height - 1 - y) * pitch;
      std::uint8_t* dst = g.coverage.data() + static_cast<std::size_t>(y) * g.width;
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const unsigned grays = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
        for (int x = 0; x < g.width; ++x)
          dst[x] = static_cast<std::uint8_t>(grays == 255 ? src[x] : src[x] * 255u / grays);
      } else {
        for (int x = 0; x < g.width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      }
    }
    return g;
  }

  FontKey key_;
  std::shared_ptr<Library> lib_;
  FT_Face face_ = nullptr;
  std::string file_;
  int ascent_ = 0, descent_ = 0;
  bool emboldenSynth_ = false, obliqueSynth_ = false;
  mutable std::unordered_map<char32_t, GlyphMask> glyphs_;
};

}  // namespace

std::shared_ptr<const Font> Font::get(const FontKey& key) {
  static std::map<std::tuple<std::string, int, bool, bool>, std::shared_ptr<const Font>> cache;
  auto k = std::make_tuple(key.family, key.pixelHeight, key.bold, key.italic);
  auto it = cache.find(k);
  if (it != cache.end()) return it->second;
  std::shared_ptr<const Font> font = std::make_shared<FtFont>(key);
  cache.emplace(std::move(k), font);
  return font;
}

}  // namespace gfx
