#pragma once
// UTF-8 decoding for font.h. Each maximal ill-formed subsequence becomes one U+FFFD, so a
// broken byte never swallows the valid character after it.
#include <cstdint>
#include <string_view>

namespace gfx {

template <class F>
void forEachCodepoint(std::string_view s, F&& f) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  constexpr char32_t kReplacement = 0xFFFD;
  while (p != end) {
    const unsigned b0 = *p;
    if (b0 < 0x80) {
      f(static_cast<char32_t>(b0));
      ++p;
      continue;
    }
    int extra;
    char32_t cp;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;         // no overlong forms
      else if (b0 == 0xED) hi = 0x9F;    // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;         // no overlong forms
      else if (b0 == 0xF4) hi = 0x8F;    // nothing past U+10FFFF
    } else {
      f(kReplacement);  // stray continuation byte or invalid lead byte
      ++p;
      continue;
    }
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i) {
      if (p == end) {
        ok = false;
        break;
      }
      const unsigned b = *p;
      if (b < lo || b > hi) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
      ++p;
      lo = 0x80;
      hi = 0xBF;
    }
    f(ok ? cp : kReplacement);
  }
}

}  // namespace gfx
