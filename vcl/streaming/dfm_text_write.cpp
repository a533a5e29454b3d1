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
// - Extended is written with the fewest digits that read back to the same 80 bits; when those
//   need no exponent and at most 18 decimals they are padded with zeros to 18 decimals, as the
//   classic designer writes them (`1.000000000000000000`, `0.547337048607005300`), else left
//   as they are (`1e-30`, `0.10000000000000000555`). A Double is written the same way from its
//   exact extended value and reads back as Extended. Suffixes:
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


#include "vcl/base/text.h"
#include "vcl/streaming/dfm.h"
#include "vcl/streaming/dfm_internal.h"


namespace vcl::dfm {
namespace {

using detail::kX87LongDouble;

constexpr std::size_t kPiece = 64;     // characters per string piece
constexpr std::size_t kHexLine = 32;   // bytes per binary line

template <class T>
std::string shortest(T v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, r.ptr);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}


// Digits without an exponent padded to 18 decimals ("40273.0" -> "40273.000000000000000000");
// the padded text reads back as the same number.
std::string classicDecimals(std::string s) {
  constexpr std::size_t kDecimals = 18;
  const std::size_t dot = s.find('.');
  if (dot == std::string::npos || s.find_first_of("eEni") != std::string::npos) return s;
  const std::size_t decimals = s.size() - dot - 1;
  if (decimals < kDecimals) s.append(kDecimals - decimals, '0');
  return s;
}

[[noreturn]] void refuse(const std::string& what) { throw std::invalid_argument("writeText: " + what); }

bool isObjectKeyword(std::string_view w) {
  return base::sameText(w, "object") || base::sameText(w, "inherited") || base::sameText(w, "inline") ||
         base::sameText(w, "end");
}

// The length of the valid UTF-8 sequence of two or more bytes at s[i], or 1.
std::size_t utf8Length(std::string_view s, std::size_t i) { return std::max<std::size_t>(1, base::utf8SequenceLength(s, i)); }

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
      if (!detail::isIdentifier(o.name, false)) refuse("object name " + base::quoted(o.name) + " is not an identifier");
      out += o.name;
      out += ": ";
    }
    if (!detail::isIdentifier(o.className, true)) refuse("class name " + base::quoted(o.className) + " is not an identifier");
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
      refuse("property name " + base::quoted(p.name) + " is not an identifier");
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
    switch (v.type) {
      case ValueType::Null:
        refuse("property " + where + ": null value");
      case ValueType::Int8: case ValueType::Int16: case ValueType::Int32: case ValueType::Int64:
        out += std::to_string(v.integer);
        break;
      case ValueType::Extended: case ValueType::Double: case ValueType::Single: case ValueType::Date:
        floatValue(v, where);
        break;
      case ValueType::Currency:
        currency(v);
        break;
      case ValueType::String: case ValueType::LString: case ValueType::UTF8String: case ValueType::WString:
        pieces(Glyphs(v, options_.escapeHighBytes), line);
        break;
      case ValueType::Ident:
        if (!detail::isIdentifier(v.text, true) || base::sameText(v.text, "true") || base::sameText(v.text, "false") ||
            base::sameText(v.text, "nil"))
          refuse("property " + base::escaped(where) + ": " + base::quoted(v.text) + " is not an identifier");
        out += v.text;
        break;
      case ValueType::False: out += "False"; break;
      case ValueType::True: out += "True"; break;
      case ValueType::Nil: out += "nil"; break;
      case ValueType::Set: set(v, where); break;
      case ValueType::List: list(v, line, depth, where); break;
      case ValueType::Collection: collection(v, line, depth, where); break;
      case ValueType::Binary: binary(v, line); break;
      default:
        refuse("property " + where + ": unknown value type " + std::to_string(unsigned(v.type)));
    }
  }

  // Extended, Double, Single and Date: the fewest digits that read back the same.
  void floatValue(const Value& v, const std::string& where) {
    const auto nonFinite = [&] { refuse("property " + where + ": a NaN or infinite float has no text form"); };
    switch (v.type) {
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
        out += classicDecimals(std::move(s));
        break;
      }
      case ValueType::Double:
        if (!std::isfinite(v.real)) nonFinite();
        if constexpr (kX87LongDouble)
          out += classicDecimals(shortest(static_cast<long double>(v.real)));
        else
          out += classicDecimals(shortest(v.real));
        break;
      case ValueType::Single: {
        const std::uint32_t bits = detail::doubleToSingleBits(v.real);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) nonFinite();
        out += shortest(f) + "s";
        break;
      }
      default:  // Date
        if (!std::isfinite(v.real)) nonFinite();
        out += shortest(v.real) + "d";
        break;
    }
  }

  void currency(const Value& v) {
    const bool negative = v.integer < 0;
    const std::uint64_t mag = negative ? 0 - std::uint64_t(v.integer) : std::uint64_t(v.integer);
    std::string frac = std::to_string(mag % 10000 + 10000).substr(1);
    while (frac.size() > 1 && frac.back() == '0') frac.pop_back();
    if (negative) out += '-';
    out += std::to_string(mag / 10000);
    out += '.';
    out += frac;
    out += 'c';
  }

  void set(const Value& v, const std::string& where) {
    out += '[';
    for (std::size_t i = 0; i < v.set.size(); ++i) {
      if (!detail::isIdentifier(v.set[i], true))
        refuse("property " + base::escaped(where) + ": set member " + base::quoted(v.set[i]) + " is not an identifier");
      if (i) out += ", ";
      out += v.set[i];
    }
    out += ']';
  }

  void list(const Value& v, int line, int depth, const std::string& where) {
    if (depth + 1 > kMaxDepth) refuse("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    out += '(';
    for (const Value& item : v.list) {
      out += '\n';
      indent(line + 2);
      value(item, line + 2, depth + 1, where);
    }
    out += ')';
  }

  void collection(const Value& v, int line, int depth, const std::string& where) {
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
  }

  void binary(const Value& v, int line) {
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
  }
};

}  // namespace

std::string writeText(const Object& root, const TextWriteOptions& options) {
  Writer w(options);
  w.object(root, 0, 1);
  return std::move(w.out);
}

}  // namespace vcl::dfm
