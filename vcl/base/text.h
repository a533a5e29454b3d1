#pragma once
// Text as bytes of UTF-8: decoding and encoding code points, identifiers and names compared
// without regard to ASCII case.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vcl::base {

// Decodes UTF-8 and calls f(codepoint) for each character. Each maximal ill-formed
// subsequence becomes one U+FFFD, so a broken byte never swallows the valid character after it.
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

// The length of the well-formed UTF-8 sequence at s[i], or 0 when none starts there.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i);
// Appends the UTF-8 bytes of cp: any value up to 0x10FFFF, surrogates included.
void appendUtf8(std::string& out, char32_t cp);

// Text from outside (a file name, a word from a script or a description) made safe to print
// in a message: control characters (C0, DEL, C1), the bidirectional and other invisible
// format controls and bytes that are no UTF-8 are written as escapes (\n, \r, \t, \xHH for
// a byte, \u{HHHH} for a character); the rest stays as it is, backslashes in paths included.
// With keepNewlines, a line break stays one (for messages of several lines).
std::string escaped(std::string_view s, bool keepNewlines = false);
// The same between single quotes, the way messages quote: 'name'.
std::string quoted(std::string_view s);

// Identifiers: a letter, '_' or any byte from 0x80 first, then those or digits.
bool isIdentStart(unsigned char c);
bool isIdentChar(unsigned char c);
// A name made of identifier parts; with dotted, parts may be joined by single dots.
bool isIdentifier(std::string_view s, bool dotted);
// A letter or underscore, then letters, digits and underscores, all ASCII.
bool isAsciiIdentifier(std::string_view s);

// Equal but for the case of ASCII letters.
bool sameText(std::string_view a, std::string_view b);

}  // namespace vcl::base
