#pragma once
// Fonts: the key a font is asked for by, glyph coverage masks, and the cached font behind
// them (a FreeType face found through fontconfig, or GDI on Windows).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/base/text.h"

namespace gfx {

struct FontKey {
  std::string family;   // e.g. "MS Sans Serif": resolved through fontconfig to an installed face
  int pixelHeight = 11; // character height in pixels (the em size), e.g. 11 for Height -11
  bool bold = false;
  bool italic = false;
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

// A glyph's coverage mask: one byte per pixel, 0 transparent .. 255 solid.
struct GlyphMask {
  int width = 0, height = 0;
  int left = 0;     // from the pen position to the mask's left column
  int top = 0;      // from the baseline up to the mask's top row
  int advance = 0;  // pen advance in pixels
  std::vector<std::uint8_t> coverage;
};

class Font {
 public:
  // Cached: the same key returns the same font. Throws std::runtime_error when no face at all
  // can be found (fontconfig falls back to any sans-serif face first).
  static std::shared_ptr<const Font> get(const FontKey& key);
  virtual ~Font() = default;

  virtual const FontKey& key() const = 0;
  virtual int ascent() const = 0;      // pixels above the baseline
  virtual int descent() const = 0;     // pixels below the baseline
  int lineHeight() const { return ascent() + descent(); }
  // The advance of utf8 as one line, shaped (gfx::text::Line::make(*this, utf8)->advance()).
  virtual int textWidth(std::string_view utf8) const = 0;
  virtual const GlyphMask& glyph(char32_t cp) const = 0;  // cached per font
  virtual std::string faceFile() const = 0;               // the file fontconfig chose

  // The faces behind the font, for the text engine (vcl/gfx/text/): a face is named by an id
  // that every font drawing from the same face file shares, whatever its size, and a glyph by
  // its face and its index in that face.
  virtual int primaryFace() const = 0;
  // The first face of the font's chain (its own, then the fallbacks) that has cp; its own face
  // when none has it (which draws the missing-glyph box).
  virtual int faceFor(char32_t cp) const = 0;
  virtual bool faceHas(int face, char32_t cp) const = 0;
  // The glyph of index in face at this font's size; cached per font.
  virtual const GlyphMask& glyphOf(int face, std::uint32_t index) const = 0;
  // The size in pixels the faces are set to (the em size, at least 1).
  virtual int emPixels() const = 0;

  // The file and index within it of a face id (an empty file for a face of the system's own).
  struct FaceFile {
    std::string file;
    int index = 0;
  };
  static FaceFile faceFileOf(int face);
  static int faceIdOf(const std::string& file, int index);
};

// The font families installed, sorted case-insensitively, each once; at most kMaxFamilies
// of them (the font dialog lists them); with fixedPitchOnly, only the monospaced ones. Empty
// when the system lists none.
constexpr std::size_t kMaxFamilies = 4096;
std::vector<std::string> fontFamilies(bool fixedPitchOnly = false);

// Decodes UTF-8, replacing malformed sequences with U+FFFD; calls f(codepoint) for each.
using vcl::base::forEachCodepoint;

}  // namespace gfx

