// Value constructors, equality, ParseError and the helpers both forms share.
#include <cmath>
#include <cstring>

#include "vcl/base/text.h"
#include "vcl/streaming/dfm.h"
#include "vcl/streaming/dfm_internal.h"

namespace vcl::dfm {

// Builds typed values, compares object trees, words parse errors with their position, and converts
// numbers and text between stored and in-memory forms. Each factory sets the type tag and the
// field that goes with it, and equality reads that tag to pick the field to compare, so changing a
// tag means filling its field too. Comparing objects recurses through properties, values,
// collection items and children. The detail functions work on bit patterns and bytes, and utf8()
// chains decodeLenient into encodeCodePoints.
Value Value::Int(std::int64_t v) {
  Value r;
  // The narrowest type that holds v wins: 127 gives Int8, 128 gives Int16, 40000 gives Int32.
  // Equality compares tags first, so a 5 tagged Int16 does not equal Int(5).
  if (v >= -128 && v <= 127)
    r.type = ValueType::Int8;
  else if (v >= -32768 && v <= 32767)
    r.type = ValueType::Int16;
  else if (v >= INT32_MIN && v <= INT32_MAX)
    r.type = ValueType::Int32;
  else
    r.type = ValueType::Int64;
  r.integer = v;
  return r;
}

Value Value::Str(std::string s) {
  Value r;
  // The size is in bytes, not characters: 200 two-byte characters make 400 and so an LString. It
  // must be read before the move below empties s.
  r.type = s.size() <= 255 ? ValueType::String : ValueType::LString;
  r.text = std::move(s);
  return r;
}

Value Value::Identifier(std::string s) {
  Value r;
  r.type = ValueType::Ident;
  r.text = std::move(s);
  return r;
}

Value Value::Bool(bool b) {
  Value r;
  r.type = b ? ValueType::True : ValueType::False;
  return r;
}

Value Value::Bin(std::vector<std::uint8_t> b) {
  Value r;
  r.type = ValueType::Binary;
  r.bytes = std::move(b);
  return r;
}

Value Value::SetOf(std::vector<std::string> members) {
  Value r;
  r.type = ValueType::Set;
  r.set = std::move(members);
  return r;
}

Value Value::Real(double v) {
  Value r;
  r.type = ValueType::Extended;
  r.real = v;
  // Equality compares these ten bytes and not real, so code that changes one must refresh the
  // other.
  detail::doubleToExtended(v, r.extended);
  return r;
}

bool Value::isInteger() const {
  return type == ValueType::Int8 || type == ValueType::Int16 || type == ValueType::Int32 ||
         type == ValueType::Int64;
}

bool Value::isString() const {
  return type == ValueType::String || type == ValueType::LString || type == ValueType::UTF8String ||
         type == ValueType::WString;
}

std::string Value::utf8() const {
  // These two types hold UTF-8 already. Other text is decoded first, so a lone byte 0xE9 becomes
  // U+00E9 while valid UTF-8 keeps its characters.
  if (type == ValueType::WString || type == ValueType::UTF8String) return text;
  return detail::encodeCodePoints(detail::decodeLenient(text));
}

bool operator==(const Value& a, const Value& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case ValueType::Null: case ValueType::False: case ValueType::True: case ValueType::Nil:
      return true;
    case ValueType::Int8: case ValueType::Int16: case ValueType::Int32: case ValueType::Int64:
    case ValueType::Currency:
      return a.integer == b.integer;
    case ValueType::Extended:
      // Bytes are compared rather than numbers, so a NaN equals an identical NaN, and 0.0 differs
      // from -0.0.
      return std::memcmp(a.extended, b.extended, sizeof a.extended) == 0;
    case ValueType::Single: case ValueType::Double: case ValueType::Date:
      return std::memcmp(&a.real, &b.real, sizeof a.real) == 0;
    case ValueType::String: case ValueType::LString: case ValueType::UTF8String:
    case ValueType::WString: case ValueType::Ident:
      return a.text == b.text;
    case ValueType::Set:
      return a.set == b.set;
    case ValueType::List:
      return a.list == b.list;
    case ValueType::Collection:
      return a.items == b.items;
    case ValueType::Binary:
      return a.bytes == b.bytes;
  }
  return false;
}

bool operator==(const Property& a, const Property& b) { return a.name == b.name && a.value == b.value; }

bool operator==(const CollectionItem& a, const CollectionItem& b) {
  // order counts even when hasOrder is false on both sides, unlike childPos in an Object, which is
  // ignored without its flag.
  return a.hasOrder == b.hasOrder && a.order == b.order && a.properties == b.properties;
}

bool operator==(const Object& a, const Object& b) {
  // The flags are already known to be equal here, so testing ChildPos on a alone is enough.
  return a.flags == b.flags && (!(a.flags & Object::ChildPos) || a.childPos == b.childPos) &&
         a.className == b.className && a.name == b.name && a.properties == b.properties &&
         a.children == b.children;
}

namespace {
std::string locate(const std::string& message, std::size_t a, std::size_t column, bool text) {
  if (text) return "line " + std::to_string(a) + ", column " + std::to_string(column) + ": " + message;
  return "offset " + std::to_string(a) + ": " + message;
}
}  // namespace

// what() carries the position, message only the escaped text. For text input line and column are
// set and offset is 0; otherwise only offset is set and column_ is ignored.
ParseError::ParseError(std::string message, std::size_t offset_or_line, std::size_t column_, bool text)
    : std::runtime_error(locate(base::escaped(message), offset_or_line, column_, text)),
      message(base::escaped(message)),
      offset(text ? 0 : offset_or_line),
      line(text ? offset_or_line : 0),
      column(text ? column_ : 0) {}

// The prefix goes before the full located text, while message stays without it. fault's text is
// already escaped, so it is not escaped a second time.
ParseError::ParseError(const ParseError& fault, std::string_view prefix)
    : std::runtime_error(std::string(prefix) + ": " + fault.what()),
      message(fault.message),
      offset(fault.offset),
      line(fault.line),
      column(fault.column) {}

namespace detail {

double extendedToDouble(const std::uint8_t (&ext)[10]) {
  std::uint64_t mant = 0;
  // The mantissa is stored lowest byte first, so reading starts at byte 7. Its top bit is the
  // explicit integer bit, which a double only implies.
  for (int i = 7; i >= 0; --i) mant = (mant << 8) | ext[i];
  const unsigned se = ext[8] | (unsigned(ext[9]) << 8);
  const bool negative = (se & 0x8000) != 0;
  const int exp = int(se & 0x7FFF);
  double r;
  if (exp == 0x7FFF) {
    const std::uint64_t fraction = mant & 0x7FFFFFFFFFFFFFFFull;
    if (fraction == 0) {
      r = HUGE_VAL;
    } else {
      std::uint64_t payload = (fraction >> 11) & 0xFFFFFFFFFFFFFull;
      // Dropping the low 11 bits can leave nothing of a NaN's fraction, and a zero payload would
      // read as infinity, so one bit is set.
      if (payload == 0) payload = 1ull << 51;
      const std::uint64_t bits = 0x7FF0000000000000ull | payload;
      std::memcpy(&r, &bits, sizeof r);
    }
  } else {
    // mant * 2^(exp - 16383 - 63); a zero exponent field means the denormal exponent 1 - 16383.
    const int e = (exp == 0 ? 1 : exp) - 16383 - 63;
    // For 1.0 mant is 2^63 and exp is 16383, so e is -63 and the result is 1. The cast rounds mant
    // to a double's 53 bits; ldexp gives infinity when the result is too large.
    r = std::ldexp(static_cast<double>(mant), e);
  }
  return negative ? -r : r;
}

void doubleToExtended(double v, std::uint8_t (&ext)[10]) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int exp = int((bits >> 52) & 0x7FF);
  const std::uint64_t frac = bits & 0xFFFFFFFFFFFFFull;
  std::uint64_t mant = 0;
  unsigned e = 0;
  if (exp == 0x7FF) {
    e = 0x7FFF;
    // The shift by 11 lines up 52 fraction bits under the integer bit, and extendedToDouble undoes
    // it, so a NaN's payload survives the round trip.
    mant = 0x8000000000000000ull | (frac << 11);
  } else if (exp == 0) {
    // Zero skips this and keeps mantissa and exponent at 0, with only the sign stored. A nonzero
    // frac also guarantees that the search for its top bit ends.
    if (frac != 0) {   // denormal: normalise, the extended range holds it as a normal number
      int top = 51;
      while (!(frac >> top)) --top;
      mant = frac << (63 - top);
      // A denormal is frac * 2^-1074, so its leading bit weighs 2^(top - 1074). The smallest has
      // frac 1 and top 0, giving mant 2^63 and e 15309.
      e = unsigned(top - 1074 + 16383);
    }
  } else {
    e = unsigned(exp - 1023 + 16383);
    // A normal double's implied leading 1 has to be written out here. 1.0 becomes seven zero
    // bytes, then 80 FF 3F.
    mant = 0x8000000000000000ull | (frac << 11);
  }
  for (int i = 0; i < 8; ++i) ext[i] = std::uint8_t(mant >> (8 * i));
  const unsigned se = e | (negative ? 0x8000u : 0u);
  ext[8] = std::uint8_t(se);
  ext[9] = std::uint8_t(se >> 8);
}

double singleBitsToDouble(std::uint32_t bits) {
  // NaNs are widened by hand because a float conversion may change a signalling one. The shift of
  // 29 is the difference between 52 and 23 fraction bits.
  if ((bits & 0x7F800000u) == 0x7F800000u && (bits & 0x7FFFFFu) != 0) {
    const std::uint64_t d = (std::uint64_t(bits >> 31) << 63) | 0x7FF0000000000000ull |
                            (std::uint64_t(bits & 0x7FFFFFu) << 29);
    double r;
    std::memcpy(&r, &d, sizeof r);
    return r;
  }
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

std::uint32_t doubleToSingleBits(double v) {
  std::uint32_t bits;
  if (std::isnan(v)) {
    std::uint64_t d;
    std::memcpy(&d, &v, sizeof d);
    std::uint32_t payload = std::uint32_t((d >> 29) & 0x7FFFFFu);
    // A payload that sat wholly in the dropped 29 bits would otherwise turn the NaN into infinity.
    if (payload == 0) payload = 0x400000u;
    return std::uint32_t(d >> 63) << 31 | 0x7F800000u | payload;
  }
  const float f = static_cast<float>(v);
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

std::vector<char32_t> decodeLenient(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  const auto cont = [&](std::size_t i) { return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; };
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = c;
    // A byte that starts no valid sequence keeps these defaults and passes through as its own
    // number, so nothing is rejected and the loop advances by at least one.
    std::size_t n = 1;
    if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) {
      cp = char32_t(c & 0x1F) << 6 | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
      n = 2;
    } else if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
      const char32_t v = char32_t(c & 0x0F) << 12 | char32_t(static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6 |
                         (static_cast<unsigned char>(s[i + 2]) & 0x3F);
      // A smaller value is an overlong form, so the first byte is then taken alone. Surrogates are
      // let through for the pairing step below.
      if (v >= 0x800) { cp = v; n = 3; }
    } else if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      const char32_t v = char32_t(c & 0x07) << 18 | char32_t(static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12 |
                         char32_t(static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6 |
                         (static_cast<unsigned char>(s[i + 3]) & 0x3F);
      if (v >= 0x10000 && v <= 0x10FFFF) { cp = v; n = 4; }
    }
    // A low surrogate right after a high one is the pair's second half.
    if (cp >= 0xDC00 && cp <= 0xDFFF && n == 3 && !out.empty() && out.back() >= 0xD800 && out.back() <= 0xDBFF) {
      // ED A0 BD ED B8 80 decodes to D83D and DE00, which join as 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      out.back() = 0x10000 + ((out.back() - 0xD800) << 10) + (cp - 0xDC00);
    } else {
      out.push_back(cp);
    }
    i += n;
  }
  return out;
}

std::string encodeCodePoints(const std::vector<char32_t>& cps) {
  std::string out;
  out.reserve(cps.size());
  for (std::size_t i = 0; i < cps.size(); ++i) {
    char32_t cp = cps[i];
    // Pairs are joined here too, for lists that hold them as separate units. A surrogate without
    // its partner goes to appendUtf8 unchanged.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < cps.size() && cps[i + 1] >= 0xDC00 && cps[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (cps[i + 1] - 0xDC00);
      ++i;
    }
    appendUtf8(out, cp);
  }
  return out;
}

}  // namespace detail
}  // namespace vcl::dfm
