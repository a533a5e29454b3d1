// The installed font families: from fontconfig, or from GDI on Windows.
#include <algorithm>
#include <set>

#include "vcl/base/text.h"
#include "vcl/gfx/font.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fontconfig/fontconfig.h>
#endif

namespace gfx {

namespace {

// ASCII letters compared without case, then the bytes, so names differing only in case both stay.
struct CaseLess {
  static unsigned char fold(char c) {
    // Unsigned, so that the bytes of non-ASCII UTF-8 characters sort after ASCII instead of
    // comparing as negative numbers.
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
  }
  bool operator()(const std::string& a, const std::string& b) const {
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [](char x, char y) { return fold(x) < fold(y); });
    // Only names equal apart from case go on to the byte comparison: "Arial" then sorts before
    // "arial" and the set keeps both.
    if (less || vcl::base::sameText(a, b) == false) return less;
    return a < b;
  }
};

#if defined(_WIN32)
struct Listing {
  std::set<std::string, CaseLess> names;
  bool fixedPitchOnly = false;
};

// Called by GDI once per listed font, with the Listing passed through data. Returning 1 continues
// the enumeration, so a skipped entry doesn't end it.
int CALLBACK addFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto* listing = reinterpret_cast<Listing*>(data);
  auto* out = &listing->names;
  if (out->size() >= kMaxFamilies || lf->lfFaceName[0] == L'@') return 1;  // vertical variants left out
  // The low two bits hold the pitch; the bits above them hold the font family class and must be
  // masked off.
  if (listing->fixedPitchOnly && (lf->lfPitchAndFamily & 3) != FIXED_PITCH) return 1;
  char buf[LF_FACESIZE * 4];
  // Length -1 converts up to and including the terminator, so "Arial" gives n = 6 and 5 bytes are
  // kept. 0 means failure and 1 an empty name.
  const int n = WideCharToMultiByte(CP_UTF8, 0, lf->lfFaceName, -1, buf, sizeof buf, nullptr, nullptr);
  if (n > 1) out->insert(std::string(buf, static_cast<std::size_t>(n - 1)));
  return 1;
}
#endif

}  // namespace

std::vector<std::string> fontFamilies(bool fixedPitchOnly) {
#if defined(_WIN32)
  Listing listing;
  listing.fixedPitchOnly = fixedPitchOnly;
  HDC dc = GetDC(nullptr);
  LOGFONTW lf{};
  // With this character set and an empty face name GDI lists every family, possibly once per
  // character set; the set drops the repeats.
  lf.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &lf, addFamily, reinterpret_cast<LPARAM>(&listing), 0);
  ReleaseDC(nullptr, dc);
  const std::set<std::string, CaseLess>& names = listing.names;
#else
  std::set<std::string, CaseLess> names;
  FcPattern* pat = FcPatternCreate();
  // Without this the pattern stays empty and matches every font.
  if (pat && fixedPitchOnly) FcPatternAddInteger(pat, FC_SPACING, FC_MONO);
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = pat && os ? FcFontList(nullptr, pat, os) : nullptr;
  if (set)
    for (int i = 0; i < set->nfont && names.size() < kMaxFamilies; ++i) {
      // Points into the pattern, so the name is copied into the set before FcFontSetDestroy.
      FcChar8* family = nullptr;
      // A face may carry its family in several languages; the first is its own name.
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family && *family)
        names.insert(reinterpret_cast<const char*>(family));
    }
  if (set) FcFontSetDestroy(set);
  if (os) FcObjectSetDestroy(os);
  if (pat) FcPatternDestroy(pat);
#endif
  return {names.begin(), names.end()};
}

}  // namespace gfx
