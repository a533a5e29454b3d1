// The FreeType face: found through fontconfig, with fallback faces for characters it lacks.
// No FreeType or fontconfig type leaves this file.
#include "vcl/gfx/font_internal.h"
#include "vcl/gfx/face_memo.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

// Builds with the address sanitizer check for leaks at exit.
#if !defined(OUTBOX_LEAK_CHECK) && defined(__SANITIZE_ADDRESS__)
#define OUTBOX_LEAK_CHECK 1
#endif
#if !defined(OUTBOX_LEAK_CHECK) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OUTBOX_LEAK_CHECK 1
#endif
#endif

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

// Drops the fontconfig objects that live fonts hold (their fallbacks' coverage), so that
// fontconfig can be shut down while fonts are still held (by a form nobody freed, a shaped
// line in a cache, a local that std::exit skipped).
[[maybe_unused]] void releaseFontconfigReferences();

// Fontconfig reads its configuration once per process, on the first font asked for (never at
// start-up). It is shut down at exit only in leak-checking builds, so that the checker sees
// its memory freed, after every font has let go of what it holds of it (shutting down under
// a held reference aborts). Elsewhere the system takes the memory back with the process.
bool fontconfigReady() {
  struct Session {
    bool ok = FcInit() == FcTrue;
    ~Session() {
#if defined(OUTBOX_LEAK_CHECK)
      if (ok) {
        releaseFontconfigReferences();
        FcFini();
      }
#endif
    }
  };
  static const Session session;
  return session.ok;
}

// The request, with the configuration's substitutions applied; nullptr when out of memory.
FcPattern* requestPattern(const std::string& family, int pixelHeight, bool bold, bool italic) {
  FcPattern* pat = FcPatternCreate();
  if (!pat) return nullptr;
  // An unknown family gets the configuration's generic fallback (sans-serif), while a known
  // one keeps its aliases (a monospaced family finds a monospaced face).
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddDouble(pat, FC_PIXEL_SIZE, pixelHeight);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  return pat;
}

FaceLocation locationOf(FcPattern* match) {
  FaceLocation loc;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
    loc.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match, FC_INDEX, 0, &loc.index);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &loc.weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &loc.slant);
  return loc;
}

// The best installed face: what an earlier start was told, while that still holds (which
// spares reading fontconfig's configuration), else fontconfig's answer. An empty file when
// nothing matched.
FaceLocation matchFace(const std::string& family, int pixelHeight, bool bold, bool italic) {
  const detail::FaceQuery q{family, pixelHeight, bold, italic};
  std::optional<detail::FaceAnswer> a = detail::faceMemo().find(q);
  if (!a) {
    a = detail::askFontconfig(q);
    detail::faceMemo().remember(q, *a);
  }
  return FaceLocation{a->file, a->index, a->weight, a->slant};
}

class FtFont;
FtFont* gFirstFont = nullptr;  // every live font, linked through their prev_ and next_

// A face that stands in for characters the font's own face lacks: the next one in
// fontconfig's sorted list for the same request. Opened only when first needed.
struct Fallback {
  FaceLocation loc;
  int id = -1;                 // the face's id (Font::faceIdOf)
  FcCharSet* chars = nullptr;  // what the face covers (owned)
  FT_Face face = nullptr;
  bool failed = false;         // could not be opened or sized
};

class FtFont final : public detail::CachedFont {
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
    faceIndex_ = loc.index;
    faceId_ = Font::faceIdOf(file_, faceIndex_);
    pixels_ = px;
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
    next_ = gFirstFont;
    if (next_) next_->prev_ = this;
    gFirstFont = this;
  }
  ~FtFont() override {
    for (Fallback& f : fallbacks_) {
      if (f.face) FT_Done_Face(f.face);
      if (f.chars) FcCharSetDestroy(f.chars);
    }
    FT_Done_Face(face_);
    if (prev_) prev_->next_ = next_;
    else gFirstFont = next_;
    if (next_) next_->prev_ = prev_;
  }

  // Every fallback forgets its coverage; the font then finds no more fallbacks.
  void releaseFontconfig() {
    sorted_ = true;
    for (Fallback& f : fallbacks_) {
      if (f.chars) FcCharSetDestroy(f.chars);
      f.chars = nullptr;
    }
  }
  FtFont* next() const { return next_; }
  FtFont(const FtFont&) = delete;
  FtFont& operator=(const FtFont&) = delete;

  const FontKey& key() const override { return key_; }
  int ascent() const override { return ascent_; }
  int descent() const override { return descent_; }
  std::string faceFile() const override { return file_; }
  int primaryFace() const override { return faceId_; }
  int emPixels() const override { return pixels_; }

  int faceFor(char32_t cp) const override {
    if (FT_Get_Char_Index(face_, cp) != 0) return faceId_;
    auto it = faceOf_.find(cp);
    if (it != faceOf_.end()) return it->second;
    const Fallback* f = fallbackFor(cp);
    const int id = f ? f->id : faceId_;
    faceOf_.emplace(cp, id);
    return id;
  }

  bool faceHas(int face, char32_t cp) const override {
    if (face == faceId_) return FT_Get_Char_Index(face_, cp) != 0;
    for (const Fallback& f : fallbacks_)
      if (f.id == face) return FcCharSetHasChar(f.chars, cp) == FcTrue;
    return false;
  }

  const GlyphMask& glyphOf(int face, std::uint32_t index) const override {
    const std::uint64_t k = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(face)) << 32) | index;
    auto it = byIndex_.find(k);
    if (it != byIndex_.end()) return it->second;
    return byIndex_.emplace(k, renderIndex(face, index)).first->second;
  }

 private:
  GlyphMask render(char32_t cp) const override {
    if (cp < 0x20 || cp == 0x7F) return GlyphMask{};  // control characters draw nothing
    const FT_UInt index = FT_Get_Char_Index(face_, cp);
    if (index == 0) {
      if (const Fallback* f = fallbackFor(cp))
        return renderFrom(f->face, FT_Get_Char_Index(f->face, cp), key_.bold && f->loc.weight < FC_WEIGHT_DEMIBOLD,
                          key_.italic && f->loc.slant == FC_SLANT_ROMAN);
    }
    // Index 0 draws the face's missing-glyph box.
    return renderFrom(face_, index, emboldenSynth_, obliqueSynth_);
  }

  // A glyph by index from the face of that id: this font's own, one of its fallbacks, or
  // (for a device-size copy of a font whose fallbacks were chosen elsewhere) that face opened
  // at this size.
  GlyphMask renderIndex(int id, std::uint32_t index) const {
    if (id == faceId_ || id < 0) return renderFrom(face_, index, emboldenSynth_, obliqueSynth_);
    if (!sorted_) sortFallbacks();
    for (Fallback& f : fallbacks_) {
      if (f.id != id) continue;
      if (f.failed || (!f.face && !openFallback(f))) break;
      return renderFrom(f.face, index, key_.bold && f.loc.weight < FC_WEIGHT_DEMIBOLD,
                        key_.italic && f.loc.slant == FC_SLANT_ROMAN);
    }
    Fallback f;
    const Font::FaceFile file = Font::faceFileOf(id);
    f.loc.file = file.file;
    f.loc.index = file.index;
    f.id = id;
    if (f.loc.file.empty() || !openFallback(f)) return GlyphMask{};
    FT_Face ft = f.face;
    fallbacks_.push_back(std::move(f));
    return renderFrom(ft, index, false, false);
  }

  // The first face in fontconfig's sorted list for this font's request that has cp.
  const Fallback* fallbackFor(char32_t cp) const {
    if (!sorted_) sortFallbacks();
    for (Fallback& f : fallbacks_) {
      if (f.failed || !f.chars || !FcCharSetHasChar(f.chars, cp)) continue;
      if (!f.face && !openFallback(f)) continue;
      if (FT_Get_Char_Index(f.face, cp) != 0) return &f;
    }
    return nullptr;
  }

  void sortFallbacks() const {
    sorted_ = true;
    if (!fontconfigReady()) return;
    FcPattern* pat = requestPattern(key_.family, pixels_, key_.bold, key_.italic);
    if (!pat) return;
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &result);
    FcPatternDestroy(pat);
    if (!set) return;
    for (int i = 0; i < set->nfont; ++i) {
      FcPattern* p = set->fonts[i];
      FcCharSet* chars = nullptr;
      FcBool scalable = FcTrue;
      FcPatternGetBool(p, FC_SCALABLE, 0, &scalable);
      if (!scalable || FcPatternGetCharSet(p, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) continue;
      Fallback f;
      f.loc = locationOf(p);
      if (f.loc.file.empty() || (f.loc.file == file_ && f.loc.index == faceIndex_)) continue;
      f.chars = FcCharSetCopy(chars);
      f.id = Font::faceIdOf(f.loc.file, f.loc.index);
      fallbacks_.push_back(std::move(f));
    }
    FcFontSetDestroy(set);
  }

  bool openFallback(Fallback& f) const {
    if (FT_New_Face(lib_->get(), f.loc.file.c_str(), f.loc.index, &f.face) != 0) {
      f.face = nullptr;
      f.failed = true;
      return false;
    }
    if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixels_)) != 0) {
      FT_Done_Face(f.face);
      f.face = nullptr;
      f.failed = true;
      return false;
    }
    return true;
  }

  GlyphMask renderFrom(FT_Face face, FT_UInt index, bool embolden, bool oblique) const {
    GlyphMask g;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (embolden) FT_GlyphSlot_Embolden(slot);
      if (oblique) FT_GlyphSlot_Oblique(slot);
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
  int faceIndex_ = 0;
  int faceId_ = 0;
  int pixels_ = 11;
  int ascent_ = 0, descent_ = 0;
  bool emboldenSynth_ = false, obliqueSynth_ = false;
  mutable std::vector<Fallback> fallbacks_;
  mutable bool sorted_ = false;
  mutable std::unordered_map<char32_t, int> faceOf_;             // faceFor of characters the own face lacks
  mutable std::unordered_map<std::uint64_t, GlyphMask> byIndex_;  // glyphOf
  FtFont* prev_ = nullptr;  // the list of live fonts
  FtFont* next_ = nullptr;
};

[[maybe_unused]] void releaseFontconfigReferences() {
  for (FtFont* f = gFirstFont; f; f = f->next()) f->releaseFontconfig();
}

}  // namespace

detail::FaceAnswer detail::askFontconfig(const FaceQuery& q) {
  FaceAnswer a;
  if (!fontconfigReady()) return a;
  FcPattern* pat = requestPattern(q.family, q.pixels, q.bold, q.italic);
  if (!pat) return a;
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!match) return a;
  const FaceLocation loc = locationOf(match);
  FcPatternDestroy(match);
  return FaceAnswer{loc.file, loc.index, loc.weight, loc.slant};
}

// Leak-checking builds start fontconfig before the font cache exists, so that it is shut down
// after the cached fonts are gone; elsewhere it starts only when a face is not in the memo.
void detail::prepareFonts() {
#if defined(OUTBOX_LEAK_CHECK)
  fontconfigReady();
#endif
}

std::shared_ptr<const Font> detail::openFont(const FontKey& key) { return std::make_shared<FtFont>(key); }

}  // namespace gfx
