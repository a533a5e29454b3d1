// Reading the text form of form descriptions into the tree of dfm.h. The rules of the form
// are described at the head of dfm_text_write.cpp; the reader also takes the looser forms
// noted there.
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

using detail::isIdentChar;
using detail::isIdentStart;

using detail::kX87LongDouble;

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

  static std::string quoted(std::string_view text) {
    std::string q(1, '\'');
    q.append(text);
    q += '\'';
    return q;
  }

  // What stands at the current position, for messages.
  std::string found() const {
    if (eof()) return "end of text";
    if (isIdentStart(static_cast<unsigned char>(cur()))) {
      std::size_t e = p_;
      while (e < s_.size() && e - p_ < 40 && (isIdentChar(static_cast<unsigned char>(s_[e])) || s_[e] == '.')) ++e;
      return quoted(s_.substr(p_, e - p_));
    }
    const unsigned char c = static_cast<unsigned char>(cur());
    if (c == '\'') return "string";
    if (c < 32 || c >= 127) return "character #" + std::to_string(c);
    return quoted(s_.substr(p_, 1));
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
    if (base::sameText(kw, "inherited"))
      o.flags = Object::Inherited;
    else if (base::sameText(kw, "inline"))
      o.flags = Object::Inline;
    else if (!base::sameText(kw, "object"))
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
      if (base::sameText(w, "end")) break;
      if (base::sameText(w, "object") || base::sameText(w, "inherited") || base::sameText(w, "inline")) {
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
      if (base::sameText(w, "true")) return Value::Bool(true);
      if (base::sameText(w, "false")) return Value::Bool(false);
      if (base::sameText(w, "nil")) {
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
    return numberValue(body, start, suffix, isFloat, negative);
  }

  // The value of a decimal number token (body, at start) by its suffix: Single, Date,
  // Currency, Extended when it has a point or an exponent, else an integer.
  Value numberValue(std::string_view body, std::size_t start, char suffix, bool isFloat, bool negative) {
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
      if (!base::sameText(w, "item")) fail(itemAt, "unexpected '" + w + "', expected item or '>'");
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
        if (base::sameText(name, "end")) break;
        // As in an object, these words start objects and name no property (the writer refuses them).
        if (base::sameText(name, "object") || base::sameText(name, "inherited") || base::sameText(name, "inline"))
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

}  // namespace

Object readText(std::string_view text, const TextReadOptions& options) { return Parser(text, options).root(); }

}  // namespace vcl::dfm
