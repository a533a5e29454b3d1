// The text form of form descriptions.
//
// Writer choices (the reader accepts these and the looser forms noted):
// - Lines end in "\n"; two spaces per level; properties and children two deeper than their
//   object line. `inline` is written when the Inline flag is set, else `inherited` when
//   Inherited is set, else `object` (Inline together with Inherited comes back as Inline).
//   The child position follows the class: `inherited Button1: TButton [2]`.
// - Integers in signed decimal whatever their stored size; they read back in the smallest
//   size, so only canonical sizes survive binary -> text -> binary. `$hex` is read, never
//   written (up to 16 digits, taken as a 64-bit two's-complement pattern; `-$` negates).
// - Extended is written with the fewest digits that read back to the same 80 bits, with ".0"
//   added when that has neither a point nor an exponent (`1.0`, `0.1`, `1e-30`). A Double is
//   written the same way from its exact extended value and reads back as Extended. Suffixes:
//   `1.5s` Single, `12.5c` Currency (exact, at most 4 decimals), `45000.5d` Date. NaN and
//   infinity have no text form: the writer refuses them.
// - Strings are written by the rules in dfm.h (TextWriteOptions): byte strings by their bytes,
//   printable ASCII in quotes with a quote doubled, control bytes and DEL as `#n`, bytes of 128
//   and above raw (a valid UTF-8 sequence counts as one character) or as `#n`; a WString with
//   a character past 255 by character, `#n` with n the code point outside printable ASCII
//   (`'a'#13#10'b'`, `'smile '#128512`).
// - A string of more than 64 characters is split into pieces of exactly 64 characters (the
//   last one shorter); the property line ends in ` =`, each piece goes on its own line two
//   deeper than the property, every line but the last ends in ` +`. In a list the first piece
//   stays on the item's line and the following ones line up under it. Quoted runs and `#n`
//   never cross a piece boundary.
// - Reading a string follows TextReadOptions in dfm.h: bytes unless a `#n` past 255 or a
//   byte-order mark at the start of the text makes it Unicode text.
// - Sets `[a, b]`; lists `(` one item a line, `)` after the last, `()` when empty;
//   collections `<`, each item `item` (with an order: `item [3]`), its properties two
//   deeper, `end`, `end>` after the last, `<>` when empty; binary `{`, 32 bytes a line as
//   upper-case hex two deeper than the property, `}` after the last digit, `{}` when empty.
// - Names, identifiers and set members must be identifiers (letters, digits, `_`, bytes
//   >= 128; dotted for property, class and identifier values); the writer refuses others, and
//   an identifier value spelled like True/False/nil.
// With these rules text -> binary -> text reproduces any text this writer produced.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

#if defined(__GLIBC__)
#include <locale.h>
#endif

#include "vcl/streaming/dfm.h"
#include "vcl/streaming/dfm_internal.h"

namespace vcl::dfm {
namespace {

using detail::equalsNoCase;
using detail::isIdentChar;
using detail::isIdentStart;

// long double is the x87 80-bit format: extended values convert without loss.
constexpr bool kX87LongDouble = std::numeric_limits<long double>::digits == 64 &&
                                std::numeric_limits<long double>::max_exponent == 16384;

constexpr std::size_t kPiece = 64;     // characters per string piece
constexpr std::size_t kHexLine = 32;   // bytes per binary line

bool isDigit(char c) { return c >= '0' && c <= '9'; }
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
  const auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
  if (r.ec == std::errc() && r.ptr == tok.data() + tok.size()) {
    out = v;
    return true;
  }
  if (r.ec != std::errc::result_out_of_range) return false;
  // Out of range: either overflow (refused) or a tiny value some libraries report as a range
  // error although it has a correct denormal or zero result.
  const std::string s(tok);
  char* end = nullptr;
  long double ld;
#if defined(__GLIBC__)
  static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  ld = strtold_l(s.c_str(), &end, c);
#else
  ld = std::strtold(s.c_str(), &end);
#endif
  if (end != s.c_str() + s.size()) return false;
  const T t = static_cast<T>(ld);
  if (!std::isfinite(t)) return false;
  out = t;
  return true;
}

template <class T>
std::string shortest(T v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, r.ptr);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// ---------------------------------------------------------------------------------------
// Reader

class Parser {
 public:
  Parser(std::string_view s, const TextReadOptions& options) : s_(s), options_(options) {
    if (s_.size() >= 3 && s_.substr(0, 3) == "\xEF\xBB\xBF") {
      p_ = 3;
      unicode_ = true;
    }
  }

  Object root() {
    skipWs();
    Object o = object(1);
    skipWs();
    if (!eof()) fail(p_, "unexpected " + found() + " after the root object");
    return o;
  }

 private:
  std::string_view s_;
  TextReadOptions options_;
  bool unicode_ = false;   // the text began with a UTF-8 byte-order mark
  std::size_t p_ = 0;

  [[noreturn]] void fail(std::size_t at, const std::string& msg) const {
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
  [[noreturn]] void tooDeep(std::size_t at) const {
    fail(at, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
  }

  bool eof() const { return p_ >= s_.size(); }
  char cur() const { return eof() ? '\0' : s_[p_]; }
  char at(std::size_t i) const { return i < s_.size() ? s_[i] : '\0'; }

  void skipWs() {
    while (!eof() && (cur() == ' ' || cur() == '\t' || cur() == '\r' || cur() == '\n')) ++p_;
  }

  // What stands at the current position, for messages.
  std::string found() const {
    if (eof()) return "end of text";
    if (isIdentStart(static_cast<unsigned char>(cur()))) {
      std::size_t e = p_;
      while (e < s_.size() && e - p_ < 40 && (isIdentChar(static_cast<unsigned char>(s_[e])) || s_[e] == '.')) ++e;
      return "'" + std::string(s_.substr(p_, e - p_)) + "'";
    }
    const unsigned char c = static_cast<unsigned char>(cur());
    if (c == '\'') return "string";
    if (c < 32 || c >= 127) return "character #" + std::to_string(c);
    return "'" + std::string(1, cur()) + "'";
  }

  void expect(char c, const char* what) {
    skipWs();
    if (cur() != c) fail(p_, "unexpected " + found() + ", expected " + what);
    ++p_;
  }

  // A dotted identifier; what names the thing expected, for the message.
  std::string ident(const char* what) {
    if (eof() || !isIdentStart(static_cast<unsigned char>(cur())))
      fail(p_, "unexpected " + found() + ", expected " + what);
    const std::size_t start = p_;
    for (;;) {
      while (!eof() && isIdentChar(static_cast<unsigned char>(cur()))) ++p_;
      if (cur() == '.' && isIdentStart(static_cast<unsigned char>(at(p_ + 1))))
        ++p_;
      else
        break;
    }
    if (p_ - start > 255) fail(start, "identifier longer than 255 bytes");
    return std::string(s_.substr(start, p_ - start));
  }

  Object object(int depth) {
    const std::size_t start = p_;
    const std::string kw = ident("object, inherited or inline");
    Object o;
    if (equalsNoCase(kw, "inherited"))
      o.flags = Object::Inherited;
    else if (equalsNoCase(kw, "inline"))
      o.flags = Object::Inline;
    else if (!equalsNoCase(kw, "object"))
      fail(start, "unexpected '" + kw + "', expected object, inherited or inline");
    if (depth > kMaxDepth) tooDeep(start);
    skipWs();
    const std::size_t nameAt = p_;
    std::string first = ident("a class name");
    skipWs();
    if (cur() == ':') {
      if (!detail::isIdentifier(first, false)) fail(nameAt, "object name '" + first + "' has a dot");
      ++p_;
      skipWs();
      o.name = std::move(first);
      o.className = ident("a class name");
      skipWs();
    } else {
      o.className = std::move(first);
    }
    if (cur() == '[') {
      ++p_;
      skipWs();
      o.childPos = integer();
      o.flags |= Object::ChildPos;
      expect(']', "']'");
    }
    const std::string label = o.name.empty() ? o.className : o.name + ": " + o.className;
    for (;;) {
      skipWs();
      if (eof()) fail(start, "unterminated object " + label + " (missing end)");
      const std::size_t wordAt = p_;
      const std::string w = ident("a property, object or end");
      if (equalsNoCase(w, "end")) break;
      if (equalsNoCase(w, "object") || equalsNoCase(w, "inherited") || equalsNoCase(w, "inline")) {
        p_ = wordAt;
        o.children.push_back(object(depth + 1));
        continue;
      }
      if (!o.children.empty()) fail(wordAt, "property " + w + " after a child object");
      o.properties.push_back(property(w, depth));
    }
    return o;
  }

  Property property(std::string name, int depth) {
    expect('=', "'='");
    Property p;
    p.name = std::move(name);
    p.value = value(depth);
    return p;
  }

  // depth is the nesting level of the container holding the value.
  Value value(int depth) {
    skipWs();
    const std::size_t start = p_;
    const char c = cur();
    if (eof()) fail(p_, "unexpected end of text, expected a value");
    if (c == '\'' || c == '#') return string();
    if (isDigit(c) || c == '-' || c == '$') return number();
    if (isIdentStart(static_cast<unsigned char>(c))) {
      std::string w = ident("a value");
      if (equalsNoCase(w, "true")) return Value::Bool(true);
      if (equalsNoCase(w, "false")) return Value::Bool(false);
      if (equalsNoCase(w, "nil")) {
        Value v;
        v.type = ValueType::Nil;
        return v;
      }
      return Value::Identifier(std::move(w));
    }
    if (c == '[') return set();
    if (c == '(') {
      if (depth + 1 > kMaxDepth) tooDeep(start);
      ++p_;
      Value v;
      v.type = ValueType::List;
      for (;;) {
        skipWs();
        if (eof()) fail(start, "unterminated list (missing ')')");
        if (cur() == ')') break;
        v.list.push_back(value(depth + 1));
      }
      ++p_;
      return v;
    }
    if (c == '<') return collection(depth);
    if (c == '{') return binary();
    fail(start, "unexpected " + found() + ", expected a value");
  }

  // The string's bytes are kept as read; its characters are gathered too, in case a `#n` past
  // 255 (or the byte-order mark) makes it Unicode text.
  Value string() {
    std::string bytes;
    std::vector<char32_t> cps;
    bool wide = unicode_;
    for (;;) {
      while (cur() == '\'' || cur() == '#') {
        if (cur() == '\'') {
          const std::size_t open = p_++;
          const std::size_t runAt = bytes.size();
          for (;;) {
            if (eof() || cur() == '\n' || cur() == '\r') fail(open, "unterminated string");
            if (cur() == '\'') {
              if (at(p_ + 1) != '\'') break;
              ++p_;
            }
            bytes += cur();
            ++p_;
          }
          ++p_;
          const std::vector<char32_t> d = detail::decodeLenient(std::string_view(bytes).substr(runAt));
          cps.insert(cps.end(), d.begin(), d.end());
        } else {
          const std::size_t hash = p_++;
          std::uint64_t n = 0;
          std::size_t digits = 0;
          if (cur() == '$') {
            ++p_;
            for (; hexDigit(cur()) >= 0; ++p_, ++digits)
              if (n <= 0x10FFFF) n = n * 16 + unsigned(hexDigit(cur()));
          } else {
            for (; isDigit(cur()); ++p_, ++digits)
              if (n <= 0x10FFFF) n = n * 10 + unsigned(cur() - '0');
          }
          if (digits == 0) fail(p_, "expected a character number after '#'");
          if (n > 0x10FFFF) fail(hash, "character number out of range");
          if (n > 255) wide = true;
          else bytes += char(n);
          cps.push_back(char32_t(n));
        }
      }
      const std::size_t save = p_;
      skipWs();
      if (cur() != '+') {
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
    if (ascii) return Value::Str(std::string(cps.begin(), cps.end()));
    Value v;
    v.type = options_.utf8Strings ? ValueType::UTF8String : ValueType::WString;
    v.text = detail::encodeCodePoints(cps);
    return v;
  }

  // A number token: [-] ($hex | digits [.digits] [e[+-]digits]) [s|c|d].
  Value number() {
    const std::size_t start = p_;
    const bool negative = cur() == '-';
    if (negative) ++p_;
    const auto badNumber = [&] {
      std::size_t e = p_;
      while (e < s_.size() && (isIdentChar(static_cast<unsigned char>(s_[e])) || s_[e] == '.') && e - start < 40) ++e;
      fail(start, "bad number '" + std::string(s_.substr(start, e - start)) + "'");
    };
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
    const std::string_view body = s_.substr(start, p_ - start);
    char suffix = 0;
    if (cur() == 's' || cur() == 'S' || cur() == 'c' || cur() == 'C' || cur() == 'd' || cur() == 'D') {
      suffix = char(cur() | 0x20);
      ++p_;
    }
    endOfToken();
    Value v;
    if (suffix == 's') {
      float f;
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
      if (n > (UINT64_MAX - d) / 10) fail(start, "number out of range");
      n = n * 10 + d;
    }
    if (n > (negative ? (1ull << 63) : std::uint64_t(INT64_MAX))) fail(start, "number out of range");
    return Value::Int(negative ? std::int64_t(0 - n) : std::int64_t(n));
  }

  // A currency literal, exactly: the value times 10000.
  std::int64_t currency(std::string_view body, std::size_t start) {
    bool negative = false;
    if (!body.empty() && body[0] == '-') {
      negative = true;
      body.remove_prefix(1);
    }
    std::string digits;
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
    if (nz == std::string::npos) return 0;
    digits.erase(0, nz);
    if (exponent < 0) {
      const std::size_t drop = std::size_t(-exponent);
      if (drop >= digits.size() || digits.find_first_not_of('0', digits.size() - drop) != std::string::npos)
        fail(start, "currency value has more than 4 decimal places");
      digits.erase(digits.size() - drop);
    } else {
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

  std::int64_t integer() {
    const std::size_t start = p_;
    if (!(isDigit(cur()) || cur() == '-' || cur() == '$')) fail(p_, "unexpected " + found() + ", expected an integer");
    const Value v = number();
    if (!v.isInteger()) fail(start, "expected an integer");
    return v.integer;
  }

  Value set() {
    ++p_;
    Value v;
    v.type = ValueType::Set;
    skipWs();
    if (cur() == ']') {
      ++p_;
      return v;
    }
    for (;;) {
      skipWs();
      v.set.push_back(ident("a set member"));
      skipWs();
      if (cur() == ',') {
        ++p_;
        continue;
      }
      if (cur() == ']') {
        ++p_;
        return v;
      }
      fail(p_, "unexpected " + found() + ", expected ',' or ']'");
    }
  }

  Value collection(int depth) {
    const std::size_t start = p_;
    if (depth + 1 > kMaxDepth) tooDeep(start);
    ++p_;
    Value v;
    v.type = ValueType::Collection;
    for (;;) {
      skipWs();
      if (eof()) fail(start, "unterminated collection (missing '>')");
      if (cur() == '>') {
        ++p_;
        return v;
      }
      const std::size_t itemAt = p_;
      const std::string w = ident("item or '>'");
      if (!equalsNoCase(w, "item")) fail(itemAt, "unexpected '" + w + "', expected item or '>'");
      CollectionItem item;
      skipWs();
      if (cur() == '[') {
        ++p_;
        skipWs();
        item.hasOrder = true;
        item.order.push_back(Value::Int(integer()));
        expect(']', "']'");
      }
      for (;;) {
        skipWs();
        if (eof()) fail(itemAt, "unterminated collection item (missing end)");
        const std::size_t nameAt = p_;
        const std::string name = ident("a property or end");
        if (equalsNoCase(name, "end")) break;
        // As in an object, these words start objects and name no property (the writer refuses them).
        if (equalsNoCase(name, "object") || equalsNoCase(name, "inherited") || equalsNoCase(name, "inline"))
          fail(nameAt, "unexpected '" + name + "', expected a property or end");
        item.properties.push_back(property(name, depth + 1));
      }
      v.items.push_back(std::move(item));
    }
  }

  Value binary() {
    const std::size_t open = p_++;
    Value v;
    v.type = ValueType::Binary;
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
    if (high >= 0) fail(p_, "odd number of hex digits in binary data");
    ++p_;
    return v;
  }
};

// ---------------------------------------------------------------------------------------
// Writer

[[noreturn]] void refuse(const std::string& what) { throw std::invalid_argument("writeText: " + what); }

bool isObjectKeyword(std::string_view w) {
  return equalsNoCase(w, "object") || equalsNoCase(w, "inherited") || equalsNoCase(w, "inline") ||
         equalsNoCase(w, "end");
}

// The length of the valid UTF-8 sequence of two or more bytes at s[i], or 1.
std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  const auto cont = [&](std::size_t k) { return (b(k) & 0xC0) == 0x80; };
  const unsigned c = b(i);
  if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) return 2;
  if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
    if ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) >= 0xA0)) return 1;   // overlong, surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
    if ((c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90)) return 1;
    return 4;
  }
  return 1;
}

// A string value as the characters the writer puts down: quoted text (raw bytes, one
// character) or a number written as #n.
class Glyphs {
 public:
  Glyphs(const Value& v, bool escapeHighBytes) : escape_(escapeHighBytes) {
    if (v.type != ValueType::WString) {
      bytes_ = v.text;
      return;
    }
    cps_ = detail::decodeLenient(v.text);
    wide_ = std::any_of(cps_.begin(), cps_.end(), [](char32_t c) { return c > 255; });
    if (!wide_) {   // fits in single bytes: written as those bytes
      own_.assign(cps_.begin(), cps_.end());
      bytes_ = own_;
    }
  }
  // Calls f(quoted, raw, number) for each character in order.
  template <class F> void each(F&& f) const {
    if (wide_) {
      for (char32_t cp : cps_) {
        if (cp >= 32 && cp <= 126)
          f(true, std::string_view(&kAscii[cp], 1), 0u);
        else
          f(false, std::string_view(), std::uint32_t(cp));
      }
      return;
    }
    for (std::size_t i = 0; i < bytes_.size();) {
      const unsigned char c = static_cast<unsigned char>(bytes_[i]);
      if (c < 32 || c == 127 || (c >= 128 && escape_)) {
        f(false, std::string_view(), std::uint32_t(c));
        ++i;
        continue;
      }
      const std::size_t n = c < 128 ? 1 : utf8Length(bytes_, i);
      f(true, bytes_.substr(i, n), 0u);
      i += n;
    }
  }
  std::size_t count() const {
    std::size_t n = 0;
    each([&](bool, std::string_view, std::uint32_t) { ++n; });
    return n;
  }

 private:
  static constexpr char kAscii[128] = {
      0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,
      22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  ' ', '!', '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+',
      ',', '-', '.', '/', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', ';', '<', '=', '>', '?', '@', 'A',
      'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W',
      'X', 'Y', 'Z', '[', '\\', ']', '^', '_', '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',
      'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', '{', '|', '}', '~', 127};
  bool escape_;
  bool wide_ = false;
  std::vector<char32_t> cps_;
  std::string own_;
  std::string_view bytes_;
};

class Writer {
 public:
  explicit Writer(const TextWriteOptions& options) : options_(options) {}
  std::string out;

  void object(const Object& o, int ind, int depth) {
    if (depth > kMaxDepth) refuse("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    indent(ind);
    out += (o.flags & Object::Inline) ? "inline " : (o.flags & Object::Inherited) ? "inherited " : "object ";
    if (!o.name.empty()) {
      if (!detail::isIdentifier(o.name, false)) refuse("object name '" + o.name + "' is not an identifier");
      out += o.name;
      out += ": ";
    }
    if (!detail::isIdentifier(o.className, true)) refuse("class name '" + o.className + "' is not an identifier");
    out += o.className;
    if (o.flags & Object::ChildPos) out += " [" + std::to_string(o.childPos) + "]";
    out += '\n';
    for (const Property& p : o.properties) property(p, ind + 2, depth);
    for (const Object& c : o.children) object(c, ind + 2, depth + 1);
    indent(ind);
    out += "end\n";
  }

 private:
  TextWriteOptions options_;
  void indent(int n) { out.append(std::size_t(n), ' '); }

  void property(const Property& p, int ind, int depth) {
    if (!detail::isIdentifier(p.name, true) || isObjectKeyword(p.name))
      refuse("property name '" + p.name + "' is not an identifier");
    indent(ind);
    out += p.name;
    out += " =";
    if (p.value.isString()) {
      const Glyphs g(p.value, options_.escapeHighBytes);
      if (g.count() > kPiece) {
        out += '\n';
        indent(ind + 2);
        pieces(g, ind + 2);
        out += '\n';
        return;
      }
    }
    out += ' ';
    value(p.value, ind, depth, p.name);
    out += '\n';
  }

  // Writes the characters as quoted runs and #n, in pieces of kPiece characters; pieces after
  // the first go on new lines at cont.
  void pieces(const Glyphs& g, int cont) {
    bool quoted = false;
    std::size_t k = 0;
    g.each([&](bool q, std::string_view raw, std::uint32_t number) {
      if (k > 0 && k % kPiece == 0) {
        if (quoted) out += '\'';
        quoted = false;
        out += " +\n";
        indent(cont);
      }
      ++k;
      if (q) {
        if (!quoted) out += '\'';
        quoted = true;
        if (raw == "'") out += '\'';
        out += raw;
      } else {
        if (quoted) out += '\'';
        quoted = false;
        out += '#';
        out += std::to_string(number);
      }
    });
    if (quoted) out += '\'';
    if (k == 0) out += "''";
  }

  // line is the indentation of the line the value starts on; nested lines go two deeper.
  void value(const Value& v, int line, int depth, const std::string& where) {
    const auto nonFinite = [&] { refuse("property " + where + ": a NaN or infinite float has no text form"); };
    switch (v.type) {
      case ValueType::Null:
        refuse("property " + where + ": null value");
      case ValueType::Int8: case ValueType::Int16: case ValueType::Int32: case ValueType::Int64:
        out += std::to_string(v.integer);
        break;
      case ValueType::Extended: {
        std::string s;
        if constexpr (kX87LongDouble) {
          long double ld = 0;
          std::memset(&ld, 0, sizeof ld);
          std::memcpy(&ld, v.extended, 10);
          if (!std::isfinite(ld)) nonFinite();
          s = shortest(ld);
        } else {
          const double d = detail::extendedToDouble(v.extended);
          if (!std::isfinite(d)) nonFinite();
          s = shortest(d);
        }
        if (s.find_first_of("ni") != std::string::npos) nonFinite();   // unnormal encodings
        out += s;
        break;
      }
      case ValueType::Double:
        if (!std::isfinite(v.real)) nonFinite();
        if constexpr (kX87LongDouble)
          out += shortest(static_cast<long double>(v.real));
        else
          out += shortest(v.real);
        break;
      case ValueType::Single: {
        const std::uint32_t bits = detail::doubleToSingleBits(v.real);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) nonFinite();
        out += shortest(f) + "s";
        break;
      }
      case ValueType::Date:
        if (!std::isfinite(v.real)) nonFinite();
        out += shortest(v.real) + "d";
        break;
      case ValueType::Currency: {
        const bool negative = v.integer < 0;
        const std::uint64_t mag = negative ? 0 - std::uint64_t(v.integer) : std::uint64_t(v.integer);
        std::string frac = std::to_string(mag % 10000 + 10000).substr(1);
        while (frac.size() > 1 && frac.back() == '0') frac.pop_back();
        out += (negative ? "-" : "") + std::to_string(mag / 10000) + "." + frac + "c";
        break;
      }
      case ValueType::String: case ValueType::LString: case ValueType::UTF8String: case ValueType::WString:
        pieces(Glyphs(v, options_.escapeHighBytes), line);
        break;
      case ValueType::Ident:
        if (!detail::isIdentifier(v.text, true) || equalsNoCase(v.text, "true") || equalsNoCase(v.text, "false") ||
            equalsNoCase(v.text, "nil"))
          refuse("property " + where + ": '" + v.text + "' is not an identifier");
        out += v.text;
        break;
      case ValueType::False: out += "False"; break;
      case ValueType::True: out += "True"; break;
      case ValueType::Nil: out += "nil"; break;
      case ValueType::Set:
        out += '[';
        for (std::size_t i = 0; i < v.set.size(); ++i) {
          if (!detail::isIdentifier(v.set[i], true))
            refuse("property " + where + ": set member '" + v.set[i] + "' is not an identifier");
          if (i) out += ", ";
          out += v.set[i];
        }
        out += ']';
        break;
      case ValueType::List:
        if (depth + 1 > kMaxDepth) refuse("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        out += '(';
        for (const Value& item : v.list) {
          out += '\n';
          indent(line + 2);
          value(item, line + 2, depth + 1, where);
        }
        out += ')';
        break;
      case ValueType::Collection:
        if (depth + 1 > kMaxDepth) refuse("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        out += '<';
        for (const CollectionItem& item : v.items) {
          out += '\n';
          indent(line + 2);
          out += "item";
          if (item.hasOrder) {
            if (item.order.size() != 1 || !item.order[0].isInteger())
              refuse("property " + where + ": collection item order is not one integer");
            out += " [" + std::to_string(item.order[0].integer) + "]";
          }
          out += '\n';
          for (const Property& p : item.properties) property(p, line + 4, depth + 1);
          indent(line + 2);
          out += "end";
        }
        out += '>';
        break;
      case ValueType::Binary: {
        static const char hex[] = "0123456789ABCDEF";
        out += '{';
        for (std::size_t i = 0; i < v.bytes.size(); ++i) {
          if (i % kHexLine == 0) {
            out += '\n';
            indent(line + 2);
          }
          out += hex[v.bytes[i] >> 4];
          out += hex[v.bytes[i] & 15];
        }
        out += '}';
        break;
      }
      default:
        refuse("property " + where + ": unknown value type " + std::to_string(unsigned(v.type)));
    }
  }
};

}  // namespace

Object readText(std::string_view text, const TextReadOptions& options) { return Parser(text, options).root(); }

std::string writeText(const Object& root, const TextWriteOptions& options) {
  Writer w(options);
  w.object(root, 0, 1);
  return std::move(w.out);
}

}  // namespace vcl::dfm
