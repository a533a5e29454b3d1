// The character level of the text form reader: the cursor's messages and the tokens that
// stand alone (identifiers, strings, numbers, binary data).
#include "vcl/base/text.h"
#include "vcl/streaming/dfm_text_scanner.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__GLIBC__)
#include <locale.h>
#endif

#include "vcl/streaming/dfm_internal.h"

namespace vcl::dfm::detail {
namespace {

// Returns -1 for anything else, including the NUL that cur() gives at the end of the text, so
// digit loops stop there by themselves.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Parses a whole decimal float token; false when it is out of the type's range.
template <class T>
bool parseFloat(std::string_view tok, T& out) {
  T v{};
  // from_chars ignores the locale and takes a leading minus. The end pointer is compared below so
  // that a partly read token does not pass as a number.
  const auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
  if (r.ec == std::errc() && r.ptr == tok.data() + tok.size()) {
    out = v;
    return true;
  }
  if (r.ec != std::errc::result_out_of_range) return false;
  // Out of range: either overflow (refused) or a tiny value some libraries report as a range
  // error although it has a correct denormal or zero result.
  const std::string s(tok);
  // The copy in s gives strtold the terminating NUL that a string_view does not promise.
  char* end = nullptr;
  long double ld;
#if defined(__GLIBC__)
  // Created once and kept for the life of the process. The "C" locale fixes the decimal point as
  // '.', whatever locale the program has set.
  static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  ld = strtold_l(s.c_str(), &end, c);
#else
  ld = std::strtold(s.c_str(), &end);
#endif
  if (end != s.c_str() + s.size()) return false;
  // Narrowing comes before the finite test, so the range is that of T: as a float, 1e39 becomes
  // infinity and is refused, while 1e-50 becomes zero and is accepted.
  const T t = static_cast<T>(ld);
  if (!std::isfinite(t)) return false;
  out = t;
  return true;
}

std::string quoted(std::string_view text) {
  std::string q(1, '\'');
  q.append(text);
  q += '\'';
  return q;
}

}  // namespace

void TextScanner::fail(std::size_t at, const std::string& msg) const {
  std::size_t line = 1, col = 1;
  for (std::size_t i = 0; i < at && i < s_.size(); ++i) {
    if (s_[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  throw ParseError(msg, line, col, true);
}

void TextScanner::tooDeep(std::size_t at) const {
  fail(at, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
}

std::string TextScanner::found() const {
  if (eof()) return "end of text";
  if (isIdentStart(static_cast<unsigned char>(cur()))) {
    // At most 40 bytes are quoted, which keeps a message short when the identifier is very long.
    std::size_t e = p_;
    while (e < s_.size() && e - p_ < 40 && (isIdentChar(static_cast<unsigned char>(s_[e])) || s_[e] == '.')) ++e;
    return quoted(s_.substr(p_, e - p_));
  }
  const unsigned char c = static_cast<unsigned char>(cur());
  if (c == '\'') return "string";
  if (c < 32 || c >= 127) return "character #" + std::to_string(c);
  return quoted(s_.substr(p_, 1));
}

void TextScanner::expect(char c, const char* what) {
  skipWs();
  if (cur() != c) fail(p_, "unexpected " + found() + ", expected " + what);
  ++p_;
}

std::string TextScanner::ident(const char* what) {
  if (eof() || !isIdentStart(static_cast<unsigned char>(cur())))
    fail(p_, "unexpected " + found() + ", expected " + what);
  const std::size_t start = p_;
  for (;;) {
    while (!eof() && isIdentChar(static_cast<unsigned char>(cur()))) ++p_;
    // A dot belongs to the identifier only when another part follows. `Vcl.Forms` is one token; in
    // `Vcl.` the cursor stays on the dot and the caller deals with it.
    if (cur() == '.' && isIdentStart(static_cast<unsigned char>(at(p_ + 1))))
      ++p_;
    else
      break;
  }
  // The limit covers the whole dotted identifier, dots included, not each part.
  if (p_ - start > 255) fail(start, "identifier longer than 255 bytes");
  return std::string(s_.substr(start, p_ - start));
}

Value TextScanner::string() {
  std::string bytes;
  std::vector<char32_t> cps;
  bool wide = unicode_;
  // Each pass reads one unbroken sequence of quoted runs and `#n`; a further pass happens only
  // after a '+'.
  for (;;) {
    while (cur() == '\'' || cur() == '#') {
      if (cur() == '\'') {
        const std::size_t open = p_++;
        const std::size_t runAt = bytes.size();
        for (;;) {
          if (eof() || cur() == '\n' || cur() == '\r') fail(open, "unterminated string");
          if (cur() == '\'') {
            // A doubled quote stands for one quote: `'it''s'` gives it's. The first quote is
            // skipped and the second is added below as an ordinary character.
            if (at(p_ + 1) != '\'') break;
            ++p_;
          }
          bytes += cur();
          ++p_;
        }
        ++p_;
        // Each quoted run is decoded by itself, so bytes given as `#n` never join quoted bytes
        // into one UTF-8 sequence.
        const std::vector<char32_t> d = detail::decodeLenient(std::string_view(bytes).substr(runAt));
        cps.insert(cps.end(), d.begin(), d.end());
      } else {
        const std::size_t hash = p_++;
        std::uint64_t n = 0;
        std::size_t digits = 0;
        if (cur() == '$') {
          ++p_;
          // Adding stops once n passes 0x10FFFF, so a long run of digits cannot overflow it back
          // into range. The digits are still consumed and the value is refused below.
          for (; hexDigit(cur()) >= 0; ++p_, ++digits)
            if (n <= 0x10FFFF) n = n * 16 + unsigned(hexDigit(cur()));
        } else {
          for (; isDigit(cur()); ++p_, ++digits)
            if (n <= 0x10FFFF) n = n * 10 + unsigned(cur() - '0');
        }
        if (digits == 0) fail(p_, "expected a character number after '#'");
        if (n > 0x10FFFF) fail(hash, "character number out of range");
        // A number past 255 has no byte form and is left out of bytes. From then on only cps holds
        // the full string.
        if (n > 255) wide = true;
        else bytes += char(n);
        cps.push_back(char32_t(n));
      }
    }
    const std::size_t save = p_;
    skipWs();
    if (cur() != '+') {
      // Without a '+' the whitespace is given back and the string ends. In a list, `'a' 'b'` is
      // therefore two items and `'a' + 'b'` is one.
      p_ = save;
      break;
    }
    ++p_;
    skipWs();
    if (cur() != '\'' && cur() != '#') fail(p_, "unexpected " + found() + ", expected a string after '+'");
  }
  if (!wide) return Value::Str(std::move(bytes));
  bool ascii = true;
  for (char32_t cp : cps) ascii = ascii && cp < 0x80;
  // Pure ASCII text stays a byte string even after a byte-order mark, since its bytes and code
  // points are the same.
  if (ascii) return Value::Str(std::string(cps.begin(), cps.end()));
  Value v;
  v.type = options_.utf8Strings ? ValueType::UTF8String : ValueType::WString;
  v.text = detail::encodeCodePoints(cps);
  return v;
}

Value TextScanner::number() {
  const std::size_t start = p_;
  const bool negative = cur() == '-';
  if (negative) ++p_;
  const auto badNumber = [&] {
    std::size_t e = p_;
    while (e < s_.size() && (isIdentChar(static_cast<unsigned char>(s_[e])) || s_[e] == '.') && e - start < 40) ++e;
    fail(start, "bad number " + base::quoted(std::string(s_.substr(start, e - start))));
  };
  // Refuses a number that runs into more word characters, so `12abc` is an error and not 12
  // followed by an identifier.
  const auto endOfToken = [&] {
    const char c = cur();
    if (isIdentChar(static_cast<unsigned char>(c)) || c == '.' || c == '$') badNumber();
  };
  if (cur() == '$') {
    ++p_;
    std::uint64_t n = 0;
    std::size_t digits = 0;
    for (; hexDigit(cur()) >= 0; ++p_, ++digits) n = n * 16 + unsigned(hexDigit(cur()));
    if (digits == 0) badNumber();
    endOfToken();
    // Sixteen digits fill 64 bits, so any wrap of n in the loop is caught by the digit count,
    // which includes leading zeros. `$FFFFFFFFFFFFFFFF` reads as -1.
    if (digits > 16 || (negative && n > (1ull << 63))) fail(start, "number out of range");
    return Value::Int(negative ? std::int64_t(0 - n) : std::int64_t(n));
  }
  const std::size_t digitsAt = p_;
  while (isDigit(cur())) ++p_;
  if (p_ == digitsAt) badNumber();
  bool isFloat = false;
  if (cur() == '.') {
    ++p_;
    const std::size_t f = p_;
    while (isDigit(cur())) ++p_;
    // Digits are required on both sides of the point: `1.` and `.5` are not numbers.
    if (p_ == f) badNumber();
    isFloat = true;
  }
  if (cur() == 'e' || cur() == 'E') {
    ++p_;
    if (cur() == '+' || cur() == '-') ++p_;
    const std::size_t f = p_;
    while (isDigit(cur())) ++p_;
    if (p_ == f) badNumber();
    isFloat = true;
  }
  // The body keeps the minus sign but not the suffix, because parseFloat must consume its whole
  // token.
  const std::string_view body = s_.substr(start, p_ - start);
  char suffix = 0;
  if (cur() == 's' || cur() == 'S' || cur() == 'c' || cur() == 'C' || cur() == 'd' || cur() == 'D') {
    // Setting bit 0x20 turns the letter into lower case, so numberValue compares with one form.
    suffix = char(cur() | 0x20);
    ++p_;
  }
  endOfToken();
  return numberValue(body, start, suffix, isFloat, negative);
}

Value TextScanner::numberValue(std::string_view body, std::size_t start, char suffix, bool isFloat, bool negative) {
  Value v;
  if (suffix == 's') {
    float f;
    // Rounds straight to float precision, so `0.1s` holds the Single nearest to 0.1 and not the
    // double.
    if (!parseFloat(body, f)) fail(start, "number out of range");
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    v.type = ValueType::Single;
    v.real = detail::singleBitsToDouble(bits);
    return v;
  }
  if (suffix == 'd') {
    if (!parseFloat(body, v.real)) fail(start, "number out of range");
    v.type = ValueType::Date;
    return v;
  }
  if (suffix == 'c') {
    v.type = ValueType::Currency;
    v.integer = currency(body, start);
    return v;
  }
  if (isFloat) {
    v.type = ValueType::Extended;
    if constexpr (kX87LongDouble) {
      long double ld;
      if (!parseFloat(body, ld)) fail(start, "number out of range");
      // The ten bytes keep the full 80-bit value; real is derived from them so that both fields
      // describe the same number.
      std::memcpy(v.extended, &ld, 10);
      v.real = detail::extendedToDouble(v.extended);
    } else {
      double d;
      if (!parseFloat(body, d)) fail(start, "number out of range");
      v = Value::Real(d);
    }
    return v;
  }
  std::uint64_t n = 0;
  for (std::size_t i = negative ? 1 : 0; i < body.size(); ++i) {
    const unsigned d = unsigned(body[i] - '0');
    // Tested before multiplying, because n * 10 + d could wrap and look like a small number.
    if (n > (UINT64_MAX - d) / 10) fail(start, "number out of range");
    n = n * 10 + d;
  }
  // The negative side reaches one further: -9223372036854775808 is accepted, 9223372036854775808
  // is not. Negating while still unsigned avoids signed overflow.
  if (n > (negative ? (1ull << 63) : std::uint64_t(INT64_MAX))) fail(start, "number out of range");
  return Value::Int(negative ? std::int64_t(0 - n) : std::int64_t(n));
}

std::int64_t TextScanner::currency(std::string_view body, std::size_t start) {
  bool negative = false;
  if (!body.empty() && body[0] == '-') {
    negative = true;
    body.remove_prefix(1);
  }
  std::string digits;
  // The value is digits times ten to the exponent, already scaled by 10000. Each decimal lowers
  // the exponent by one: `12.5` gives digits 125 and exponent 3, hence 125000.
  long exponent = 4;
  std::size_t i = 0;
  for (; i < body.size() && isDigit(body[i]); ++i) digits += body[i];
  if (i < body.size() && body[i] == '.')
    for (++i; i < body.size() && isDigit(body[i]); ++i, --exponent) digits += body[i];
  if (i < body.size()) {   // exponent part
    ++i;
    bool eneg = false;
    if (body[i] == '+' || body[i] == '-') eneg = body[i++] == '-';
    long e = 0;
    for (; i < body.size(); ++i)
      if (e < 100000) e = e * 10 + (body[i] - '0');
    exponent += eneg ? -e : e;
  }
  const std::size_t nz = digits.find_first_not_of('0');
  // Zero leaves before the range tests, so `0e99999c` is simply 0.
  if (nz == std::string::npos) return 0;
  digits.erase(0, nz);
  if (exponent < 0) {
    const std::size_t drop = std::size_t(-exponent);
    // Surplus places may go only if they are zeros: `1.50000` drops one and gives 15000, `1.23456`
    // is refused. Dropping all the digits would lose the nonzero leading one.
    if (drop >= digits.size() || digits.find_first_not_of('0', digits.size() - drop) != std::string::npos)
      fail(start, "currency value has more than 4 decimal places");
    digits.erase(digits.size() - drop);
  } else {
    // An int64 has at most 19 digits, so this also bounds the append below.
    if (digits.size() + std::size_t(exponent) > 19) fail(start, "number out of range");
    digits.append(std::size_t(exponent), '0');
  }
  std::uint64_t n = 0;
  for (char d : digits) {
    const unsigned x = unsigned(d - '0');
    if (n > (UINT64_MAX - x) / 10) fail(start, "number out of range");
    n = n * 10 + x;
  }
  if (n > (negative ? (1ull << 63) : std::uint64_t(INT64_MAX))) fail(start, "number out of range");
  return negative ? std::int64_t(0 - n) : std::int64_t(n);
}

std::int64_t TextScanner::integer() {
  const std::size_t start = p_;
  // Checked first so that a wrong character is reported as a missing integer, not as a bad number.
  // Hex is accepted too: `$10` is 16.
  if (!(isDigit(cur()) || cur() == '-' || cur() == '$')) fail(p_, "unexpected " + found() + ", expected an integer");
  const Value v = number();
  if (!v.isInteger()) fail(start, "expected an integer");
  return v.integer;
}

Value TextScanner::binary() {
  const std::size_t open = p_++;
  Value v;
  v.type = ValueType::Binary;
  // Holds the first digit of a byte until its partner arrives; -1 means none is waiting.
  // Whitespace does not reset it, so a byte may be split across lines.
  int high = -1;
  for (;;) {
    if (eof()) fail(open, "unterminated binary data (missing '}')");
    const char c = cur();
    if (c == '}') break;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++p_;
      continue;
    }
    const int d = hexDigit(c);
    if (d < 0) fail(p_, "bad hex digit " + found() + " in binary data");
    if (high < 0) {
      high = d;
    } else {
      v.bytes.push_back(std::uint8_t(high << 4 | d));
      high = -1;
    }
    ++p_;
  }
  // A digit still waiting at '}' means half a byte, which is refused rather than padded.
  if (high >= 0) fail(p_, "odd number of hex digits in binary data");
  ++p_;
  return v;
}

}  // namespace vcl::dfm::detail
