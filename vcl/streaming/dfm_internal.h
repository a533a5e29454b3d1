#pragma once
// Helpers shared by the binary and text forms: float encodings, lenient UTF-8 and names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl::dfm::detail {

// 80-bit extended <-> double. The double is the nearest value; double -> extended is exact.
double extendedToDouble(const std::uint8_t (&ext)[10]);
void doubleToExtended(double v, std::uint8_t (&ext)[10]);

// IEEE single bits <-> double, keeping NaN payloads bit for bit (no signalling-NaN quieting).
double singleBitsToDouble(std::uint32_t bits);
std::uint32_t doubleToSingleBits(double v);

// Decodes UTF-8 leniently: surrogate code points encoded in three bytes are accepted, a
// high/low surrogate pair is combined, and a byte that starts no valid sequence stands for
// the character of the same number (Latin-1). Every byte string therefore has one reading.
std::vector<char32_t> decodeLenient(std::string_view s);
void appendUtf8(std::string& out, char32_t cp);   // any value up to 0x10FFFF, surrogates included
// Code points -> text: pairs of surrogates combined, then appendUtf8.
std::string encodeCodePoints(const std::vector<char32_t>& cps);

bool isIdentStart(unsigned char c);
bool isIdentChar(unsigned char c);
// A name made of identifier parts; with dotted, parts may be joined by single dots.
bool isIdentifier(std::string_view s, bool dotted);
bool equalsNoCase(std::string_view a, std::string_view b);   // ASCII only

}  // namespace vcl::dfm::detail
