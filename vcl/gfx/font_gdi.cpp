// Font rasterising on Windows through GDI: the face is the one GDI maps the family to, each
// glyph is drawn white on black into a DIB section and its coverage read back. No GDI type
// leaves this file; the rest of the program sees only gfx::Font.
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "vcl/gfx/font_internal.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace gfx {

namespace {

std::wstring Widen(const std::string& s) {
  std::wstring w;
  forEachCodepoint(s, [&](char32_t cp) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      w.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
      w.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      w.push_back(static_cast<wchar_t>(cp));
    }
  });
  return w;
}

int CALLBACK FoundFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// True when GDI knows the family itself (not merely a substitute for it).
bool HaveFamily(HDC dc, const std::wstring& family) {
  if (family.empty() || family.size() >= LF_FACESIZE) return false;
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  family.copy(lf.lfFaceName, family.size());
  bool found = false;
  EnumFontFamiliesExW(dc, &lf, FoundFamily, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

class GdiFont final : public detail::CachedFont {
 public:
  explicit GdiFont(const FontKey& key) : key_(key) {
    px_ = std::clamp(key.pixelHeight < 0 ? -key.pixelHeight : key.pixelHeight, 1, 1024);
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) throw std::runtime_error("cannot create a GDI device context");
    // The family named by the form where installed, else a sans-serif face of the system.
    std::wstring face = Widen(key.family);
    if (!HaveFamily(dc_, face)) {
      face.clear();
      for (const wchar_t* f : {L"MS Sans Serif", L"Microsoft Sans Serif", L"Tahoma", L"Arial"})
        if (HaveFamily(dc_, f)) {
          face = f;
          break;
        }
    }
    LOGFONTW lf{};
    lf.lfHeight = -px_;  // negative: the character (em) height, not the cell height
    lf.lfWeight = key.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = key.italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;  // grey coverage, as on the other platforms
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    face.copy(lf.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    font_ = CreateFontIndirectW(&lf);
    if (!font_) {
      DeleteDC(dc_);
      throw std::runtime_error("no usable font face for family '" + key.family + "'");
    }
    old_ = SelectObject(dc_, font_);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    ascent_ = static_cast<int>(tm.tmAscent);
    descent_ = static_cast<int>(tm.tmDescent);
    overhang_ = static_cast<int>(tm.tmOverhang);
    wchar_t name[LF_FACESIZE] = {};
    GetTextFaceW(dc_, LF_FACESIZE, name);
    for (const wchar_t* p = name; *p; ++p) face_.push_back(*p < 0x80 ? static_cast<char>(*p) : '?');
  }
  ~GdiFont() override {
    if (bitmap_) DeleteObject(SelectObject(dc_, oldBitmap_));
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  GdiFont(const GdiFont&) = delete;
  GdiFont& operator=(const GdiFont&) = delete;

  const FontKey& key() const override { return key_; }
  int ascent() const override { return ascent_; }
  int descent() const override { return descent_; }
  std::string faceFile() const override { return face_; }  // GDI names the face, not a file
  // GDI finds its own fallbacks: one face, and a glyph's index is its character.
  int primaryFace() const override { return 0; }
  int faceFor(char32_t) const override { return 0; }
  bool faceHas(int, char32_t) const override { return true; }
  // Face 0 names characters, face 1 glyph indices (detail::kGdiGlyphIndices).
  const GlyphMask& glyphOf(int face, std::uint32_t index) const override {
    return face == detail::kGdiGlyphIndices ? glyphByIndex(index) : glyph(static_cast<char32_t>(index));
  }
  HDC dc() const { return dc_; }
  int emPixels() const override { return px_; }

 private:
  // A white-on-black scratch bitmap of at least w x h pixels, selected into the DC.
  bool scratch(int w, int h) const {
    if (bitmap_ && w <= bmW_ && h <= bmH_) return true;
    if (bitmap_) {
      DeleteObject(SelectObject(dc_, oldBitmap_));
      bitmap_ = nullptr;
    }
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_ || !bits) {
      bitmap_ = nullptr;
      return false;
    }
    oldBitmap_ = SelectObject(dc_, bitmap_);
    bits_ = static_cast<std::uint32_t*>(bits);
    bmW_ = w;
    bmH_ = h;
    return true;
  }

  GlyphMask render(char32_t cp) const override {
    if (cp < 0x20 || cp == 0x7F) return GlyphMask{};  // control characters draw nothing
    wchar_t text[2];
    int n = 1;
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      text[0] = static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
      text[1] = static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      n = 2;
    } else {
      text[0] = static_cast<wchar_t>(cp > 0xFFFF ? 0xFFFD : cp);
    }
    return renderText(text, n, false);
  }

  // A glyph by its index in the face (what the shaping engine gives).
  const GlyphMask& glyphByIndex(std::uint32_t index) const {
    auto it = byIndex_.find(index);
    if (it != byIndex_.end()) return it->second;
    const wchar_t w = static_cast<wchar_t>(index);
    return byIndex_.emplace(index, renderText(&w, 1, true)).first->second;
  }

  // text (characters, or one glyph index) drawn white on black and read back.
  GlyphMask renderText(const wchar_t* text, int n, bool glyphIndex) const {
    GlyphMask g;
    SIZE size{};
    if (glyphIndex) {
      WORD index = static_cast<WORD>(text[0]);
      if (!GetTextExtentPointI(dc_, &index, 1, &size)) return g;
    } else if (!GetTextExtentPoint32W(dc_, text, n, &size)) {
      return g;
    }
    g.advance = static_cast<int>(size.cx) - overhang_;
    // Room around the cell for overhanging strokes (italics, accents).
    const int pad = px_ / 2 + 2;
    const int w = static_cast<int>(size.cx) + 2 * pad, h = ascent_ + descent_ + 2 * pad;
    if (w > 8192 || h > 8192 || !scratch(w, h)) return g;
    GdiFlush();
    std::fill(bits_, bits_ + static_cast<std::size_t>(bmW_) * bmH_, 0u);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(255, 255, 255));
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    ExtTextOutW(dc_, pad, pad + ascent_, glyphIndex ? ETO_GLYPH_INDEX : 0, nullptr, text, static_cast<UINT>(n), nullptr);
    GdiFlush();
    // The inked box; the coverage is the mean of the three channels (one under grey
    // smoothing, an average under sub-pixel smoothing).
    int minX = w, minY = h, maxX = -1, maxY = -1;
    auto cover = [&](int x, int y) {
      const std::uint32_t p = bits_[static_cast<std::size_t>(y) * bmW_ + x];
      return static_cast<std::uint8_t>((((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3);
    };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (cover(x, y)) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    if (maxX < 0) return g;  // a space
    g.width = maxX - minX + 1;
    g.height = maxY - minY + 1;
    g.left = minX - pad;
    g.top = pad + ascent_ - minY;
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        g.coverage[static_cast<std::size_t>(y) * g.width + x] = cover(minX + x, minY + y);
    return g;
  }

  FontKey key_;
  int px_ = 11;
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
  mutable HBITMAP bitmap_ = nullptr;
  mutable HGDIOBJ oldBitmap_ = nullptr;
  mutable std::uint32_t* bits_ = nullptr;
  mutable int bmW_ = 0, bmH_ = 0;
  std::string face_;
  int ascent_ = 0, descent_ = 0, overhang_ = 0;
  mutable std::unordered_map<std::uint32_t, GlyphMask> byIndex_;
};

}  // namespace

void* detail::gdiContext(const Font& font) {
  const auto* f = dynamic_cast<const GdiFont*>(&font);
  return f ? f->dc() : nullptr;
}

void detail::prepareFonts() {}

std::shared_ptr<const Font> detail::openFont(const FontKey& key) { return std::make_shared<GdiFont>(key); }

}  // namespace gfx
