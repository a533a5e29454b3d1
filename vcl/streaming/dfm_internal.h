#pragma once
// Helpers shared by the binary and text forms: float encodings and lenient UTF-8.
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/base/text.h"

namespace vcl::dfm::detail {

// long double is the x87 80-bit format: extended values convert without loss.
inline constexpr bool kX87LongDouble =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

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
// Code points -> text: pairs of surrogates combined, then appendUtf8.
std::string encodeCodePoints(const std::vector<char32_t>& cps);

// The 16-bit resource header in front of a binary form: where its size field and its data
// begin, and the size it declares. parseResourceHeader refuses a broken header and a size of
// 0; the other two throw the errors for a size that does not fit and data that is no form.
struct ResourceHeader {
  std::size_t sizeAt = 0, dataAt = 0;
  std::uint32_t size = 0;
};
ResourceHeader parseResourceHeader(std::span<const std::uint8_t> file);
[[noreturn]] void resourceSizeMismatch(const ResourceHeader& h, std::size_t fileSize);
void resourceDataIsForm(std::span<const std::uint8_t> file, const ResourceHeader& h);

using base::appendUtf8;
using base::isIdentChar;
using base::isIdentifier;
using base::isIdentStart;

}  // namespace vcl::dfm::detail
