// The binary form: "TPF0", then the root component record.
// The reader checks every length against the bytes left before it allocates or copies, and
// rejects bytes after the root record (a form file holds exactly one root).
#include <cstring>
#include <stdexcept>

#include "vcl/streaming/dfm.h"
#include "vcl/streaming/dfm_internal.h"

namespace vcl::dfm {
namespace {

// Turns the bytes of a form into an Object tree and back. Reader moves one cursor, pos_, through
// the data: object() reads properties and then child objects, and value() recurses through lists
// and collections. The put functions mirror it by appending to a byte vector, so a change to one
// side's layout needs the same change on the other. Zero bytes end the lists on both sides, which
// is why empty names and null values cannot occur inside them. Reader reports faults as ParseError
// with an offset, the writer as std::invalid_argument, and both pass a depth along to hold the
// kMaxDepth limit.
const char* typeName(ValueType t) {
  switch (t) {
    case ValueType::Int8: return "Int8";
    case ValueType::Int16: return "Int16";
    case ValueType::Int32: return "Int32";
    case ValueType::Int64: return "Int64";
    case ValueType::Extended: return "Extended";
    case ValueType::Single: return "Single";
    case ValueType::Currency: return "Currency";
    case ValueType::Date: return "Date";
    case ValueType::Double: return "Double";
    default: return "value";
  }
}

// Tells an integer value from other codes where the format allows or demands one: a collection
// item's order and an object's child position.
bool isIntegerCode(std::uint8_t c) {
  return c == std::uint8_t(ValueType::Int8) || c == std::uint8_t(ValueType::Int16) ||
         c == std::uint8_t(ValueType::Int32) || c == std::uint8_t(ValueType::Int64);
}

// Invariant: pos_ never passes d_.size(), since left() subtracts unsigned numbers and would wrap
// to a huge count. Each read therefore goes through need() or fits() before it moves pos_. When
// owner is given, d must span its whole vector from byte 0, because list() uses positions in d_ as
// offsets into owner_.
class Reader {
 public:
  // Lists read from bytes that owner holds share them; others get a copy of their bytes.
  explicit Reader(std::span<const std::uint8_t> d, std::shared_ptr<const std::vector<std::uint8_t>> owner = nullptr)
      : d_(d), owner_(std::move(owner)) {}

  Object root() {
    if (d_.size() < 4 || std::memcmp(d_.data(), "TPF0", 4) != 0)
      fail(0, "missing TPF0 signature: not a binary form");
    pos_ = 4;
    Object o = object(1);
    if (pos_ != d_.size())
      fail(pos_, "trailing data after the root object (" + std::to_string(d_.size() - pos_) + " bytes)");
    return o;
  }

 private:
  std::span<const std::uint8_t> d_;
  std::shared_ptr<const std::vector<std::uint8_t>> owner_;
  std::size_t pos_ = 0;

  [[noreturn]] static void fail(std::size_t at, std::string msg) { throw ParseError(std::move(msg), at); }
  std::size_t left() const { return d_.size() - pos_; }

  // what names the thing being read, for the message; suffix is appended to it.
  void need(std::size_t n, const char* what, const char* suffix = "") {
    // Comparing with left() instead of adding n to pos_ avoids a sum that could overflow.
    if (left() < n)
      fail(pos_, std::string("truncated ") + what + suffix + " (needs " + std::to_string(n) + " bytes, " +
                     std::to_string(left()) + " left)");
  }
  std::uint8_t u8(const char* what, const char* suffix = "") {
    need(1, what, suffix);
    return d_[pos_++];
  }
  std::uint64_t le(std::size_t n, const char* what, const char* suffix = "") {
    need(n, what, suffix);
    std::uint64_t v = 0;
    // Little-endian: the first byte is the lowest, so 34 12 gives 0x1234. The shift limits n to 8.
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t(d_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }
  std::uint8_t peek(const char* what) {
    need(1, what);
    return d_[pos_];
  }
  // Checks a length field read at offset at against the bytes left.
  void fits(std::size_t at, std::uint64_t n, const char* what) {
    // By now pos_ is past the length field, so left() counts just the payload, while at still
    // points to the field that is wrong.
    if (n > left())
      fail(at, std::string(what) + " length " + std::to_string(n) + " past the end of data (" + std::to_string(left()) +
                   " bytes left)");
  }
  std::string bytesAsString(std::size_t at, std::uint64_t n, const char* what) {
    fits(at, n, what);
    std::string s(reinterpret_cast<const char*>(d_.data() + pos_), std::size_t(n));
    pos_ += std::size_t(n);
    return s;
  }
  std::string shortString(const char* what) {
    const std::size_t at = pos_;
    const std::uint8_t n = u8(what, " length");
    return bytesAsString(at, n, what);
  }
  // A short string that must be a name (dotted: parts joined by dots): refused here, at its
  // offset, when its bytes make none, as the text form could not write it. Empty passes
  // where it ends a list or leaves the name out.
  std::string name(const char* what, bool dotted, bool emptyAllowed = true) {
    const std::size_t at = pos_;
    std::string s = shortString(what);
    // A caller that passes emptyAllowed as false has an empty string tested like any other;
    // otherwise the caller must handle the empty result itself, as the end of a list or as a
    // missing name.
    if ((!s.empty() || !emptyAllowed) && !detail::isIdentifier(s, dotted))
      fail(at, std::string(what) + " " + base::quoted(s) + " is not an identifier");
    return s;
  }
  std::string longString(const char* what) {
    const std::size_t at = pos_;
    const std::uint64_t n = le(4, what, " length");
    return bytesAsString(at, n, what);
  }

  // The casts to signed types of the stored width extend the sign: an Int8 byte FF becomes -1, not
  // 255. The default branch takes eight bytes, so callers must pass a code that isIntegerCode
  // accepts.
  std::int64_t integerOfCode(std::uint8_t code) {
    switch (ValueType(code)) {
      case ValueType::Int8: return std::int8_t(le(1, "Int8 value"));
      case ValueType::Int16: return std::int16_t(le(2, "Int16 value"));
      case ValueType::Int32: return std::int32_t(le(4, "Int32 value"));
      default: return std::int64_t(le(8, "Int64 value"));
    }
  }

  double real64(const char* what) {
    const std::uint64_t bits = le(8, what);
    double r;
    // Copies the bits rather than converting the number, so every NaN pattern and signed zero
    // survives.
    std::memcpy(&r, &bits, sizeof r);
    return r;
  }

  // The items are checked by reading each one; the list keeps their bytes.
  ValueList list(int depth) {
    const std::size_t start = pos_;
    std::size_t count = 0;
    // Zero is also the code of Null, so a list cannot hold a null item. For the bytes 02 05 09 00
    // the loop reads Int8 5 and True, giving count 2 and length 3; the end byte is skipped
    // afterwards and is not part of the length.
    while (peek("list") != 0) {
      // The decoded value is dropped on purpose: the call checks the item and moves pos_ past it.
      // Later iteration decodes the same bytes again.
      value(depth + 1);
      ++count;
    }
    const std::size_t length = pos_ - start;
    ++pos_;
    // With an owner the view keeps the offset into the shared buffer; without one the bytes are
    // copied, since d_ does not own them, and the offset restarts at 0.
    if (owner_) return ValueList::view(owner_, start, length, count);
    auto copy = std::make_shared<std::vector<std::uint8_t>>(d_.begin() + std::ptrdiff_t(start),
                                                            d_.begin() + std::ptrdiff_t(start + length));
    return ValueList::view(std::move(copy), 0, length, count);
  }

 public:
  // depth is the nesting level of the container holding this value.
  Value value(int depth) {
    const std::size_t at = pos_;
    const std::uint8_t code = u8("value type");
    Value v;
    v.type = ValueType(code);
    switch (v.type) {
      case ValueType::Null:
        fail(at, "null value where a value is expected");
      case ValueType::List:
        // The limit is tested before recursing, which bounds the call stack. A property value of
        // the root has depth 1, so lists can nest 63 deep there before this fails.
        if (depth + 1 > kMaxDepth) fail(at, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        v.list = list(depth);
        break;
      case ValueType::Int8: case ValueType::Int16: case ValueType::Int32: case ValueType::Int64:
        v.integer = integerOfCode(code);
        break;
      case ValueType::Extended:
        need(10, "Extended value");
        // The raw bytes are what putValue writes back; real is derived from them for reading, so
        // changing real alone does not change the output.
        std::memcpy(v.extended, d_.data() + pos_, 10);
        pos_ += 10;
        v.real = detail::extendedToDouble(v.extended);
        break;
      case ValueType::String:
        v.text = shortString("string");
        break;
      case ValueType::Ident:
        v.text = name("identifier", true, false);
        break;
      case ValueType::False: case ValueType::True: case ValueType::Nil:
        break;
      case ValueType::Binary: {
        const std::size_t lenAt = pos_;
        const std::uint64_t n = le(4, "binary", " length");
        // The check has to come before assign, which would otherwise run its iterators past the
        // data. The offset passed is that of the length field.
        fits(lenAt, n, "binary");
        v.bytes.assign(d_.begin() + std::ptrdiff_t(pos_), d_.begin() + std::ptrdiff_t(pos_ + n));
        pos_ += std::size_t(n);
        break;
      }
      case ValueType::Set:
        for (;;) {
          std::string m = name("set member", true);
          // A zero length byte reads as an empty name and closes the set.
          if (m.empty()) break;
          v.set.push_back(std::move(m));
        }
        break;
      case ValueType::LString:
        v.text = longString("string");
        break;
      case ValueType::UTF8String:
        v.text = longString("UTF-8 string");
        break;
      case ValueType::WString:
        v.text = wideString(at);
        break;
      case ValueType::Collection:
        if (depth + 1 > kMaxDepth) fail(at, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        v.items = collection(depth);
        break;
      case ValueType::Single:
        v.real = detail::singleBitsToDouble(std::uint32_t(le(4, "Single value")));
        break;
      case ValueType::Currency:
        v.integer = std::int64_t(le(8, "Currency value"));
        break;
      case ValueType::Date:
        v.real = real64("Date value");
        break;
      case ValueType::Double:
        v.real = real64("Double value");
        break;
      default:
        fail(at, "unknown value type " + std::to_string(code));
    }
    return v;
  }
  // A WString's UTF-16 units (the value type at at), as UTF-8.
  std::string wideString(std::size_t at) {
    const std::uint64_t units = le(4, "wide string", " length");
    // units comes from 32 bits and is held in 64, so doubling it cannot overflow. The check also
    // caps the reserve below. The reported offset is at + 1 because the length follows the
    // one-byte type code.
    if (units * 2 > left())
      fail(at + 1, "wide string length " + std::to_string(units) + " past the end of data (" +
                       std::to_string(left()) + " bytes left)");
    std::vector<char32_t> cps;
    cps.reserve(std::size_t(units));
    // Each unit goes in as read, so a surrogate pair reaches encodeCodePoints as two entries.
    for (std::uint64_t i = 0; i < units; ++i, pos_ += 2) cps.push_back(char32_t(d_[pos_] | d_[pos_ + 1] << 8));
    return detail::encodeCodePoints(cps);
  }

  // A collection's items, each an optional order and a list of properties, up to a 0.
  std::vector<CollectionItem> collection(int depth) {
    std::vector<CollectionItem> items;
    for (;;) {
      // The byte is only peeked at because it has three possible meanings: 0 ends the collection,
      // an integer code starts the item's order, and anything else must be the list marker. The
      // bytes 02 03 01 00 00 are one item with order 3 and no properties, then the end.
      const std::uint8_t c = peek("collection");
      if (c == 0) { ++pos_; break; }
      // Tested after the end byte, so a collection of exactly 65536 items still reads and the next
      // one fails.
      if (items.size() == kMaxCollectionItems)
        fail(pos_, "a collection of more than " + std::to_string(kMaxCollectionItems) + " items");
      CollectionItem item;
      if (isIntegerCode(c)) {
        item.hasOrder = true;
        item.order.push_back(value(depth + 1));
      }
      const std::size_t listAt = pos_;
      if (u8("collection item") != std::uint8_t(ValueType::List))
        fail(listAt, "collection item does not start with a list marker");
      item.properties = properties(depth + 1);
      items.push_back(std::move(item));
    }
    return items;
  }

  std::size_t position() const { return pos_; }
  // Makes no check of its own: pos must be the start of a value inside the data.
  void seek(std::size_t pos) { pos_ = pos; }

 private:
  std::vector<Property> properties(int depth) {
    std::vector<Property> props;
    for (;;) {
      std::string propName = name("property name", true);
      // The terminator is a zero length byte, which reads as an empty name. It is consumed here,
      // so callers carry on right after the list.
      if (propName.empty()) break;
      Property p;
      p.name = std::move(propName);
      p.value = value(depth);
      props.push_back(std::move(p));
    }
    return props;
  }

  Object object(int depth) {
    const std::size_t at = pos_;
    if (depth > kMaxDepth) fail(at, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    Object o;
    const std::uint8_t first = peek("object");
    // The first byte is either a flags prefix or the length of the class name; a high nibble of F
    // marks the prefix. F2, for example, means flags 2, ChildPos, and an integer value follows
    // before the class name. Without the prefix nothing is consumed, and the byte is read again as
    // the length.
    if ((first & 0xF0) == 0xF0) {
      ++pos_;
      o.flags = first & 0x0F;
      if (o.flags & 0x08) fail(at, "unknown object flags " + std::to_string(first & 0x0F));
      if (o.flags & Object::ChildPos) {
        const std::size_t posAt = pos_;
        const std::uint8_t code = u8("child position");
        if (!isIntegerCode(code)) fail(posAt, "child position is not an integer");
        o.childPos = integerOfCode(code);
      }
    }
    const std::size_t classAt = pos_;
    o.className = name("class name", true);
    // name() lets an empty string through, so the class name needs this test of its own; an empty
    // object name is accepted.
    if (o.className.empty()) fail(classAt, "empty class name");
    o.name = name("object name", false);
    o.properties = properties(depth);
    while (peek("child list") != 0) o.children.push_back(object(depth + 1));
    // Skips the zero that ended the child loop. In the child list a zero cannot be confused with
    // an object, whose class name may not be empty.
    ++pos_;
    return o;
  }
};

// --- writer -------------------------------------------------------------------------------

[[noreturn]] void refuse(const std::string& what) { throw std::invalid_argument("writeBinary: " + what); }

// Writes the low n bytes, lowest first, the inverse of Reader::le. Negative numbers arrive in
// two's complement, so -2 in two bytes is FE FF. Higher bytes are dropped silently, hence the
// checkRange calls before it.
void put(std::vector<std::uint8_t>& out, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

void putShort(std::vector<std::uint8_t>& out, const std::string& s, const char* what) {
  if (s.size() > 255) refuse(std::string(what) + " longer than 255 bytes");
  out.push_back(std::uint8_t(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

void putLong(std::vector<std::uint8_t>& out, std::string_view s) {
  if (s.size() > 0xFFFFFFFFu) refuse("data longer than 4 GiB");
  put(out, s.size(), 4);
  out.insert(out.end(), s.begin(), s.end());
}

void checkRange(const Value& v, std::int64_t lo, std::int64_t hi) {
  if (v.integer < lo || v.integer > hi)
    refuse("integer " + std::to_string(v.integer) + " does not fit " + typeName(v.type));
}

void putValue(std::vector<std::uint8_t>& out, const Value& v, int depth);

void putProperties(std::vector<std::uint8_t>& out, const std::vector<Property>& props, int depth) {
  for (const Property& p : props) {
    // An empty name would be written as a single zero byte, which the reader takes as the end of
    // the list.
    if (p.name.empty()) refuse("empty property name");
    putShort(out, p.name, "property name");
    putValue(out, p.value, depth);
  }
  out.push_back(0);
}

void putValue(std::vector<std::uint8_t>& out, const Value& v, int depth) {
  // The type code goes out before the payload is checked, so when a refusal throws, out keeps the
  // bytes appended so far.
  out.push_back(std::uint8_t(v.type));
  switch (v.type) {
    case ValueType::Null:
      refuse("null value inside a form");
    case ValueType::List:
      if (depth + 1 > kMaxDepth) refuse("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
      for (const Value& item : v.list) putValue(out, item, depth + 1);
      out.push_back(0);
      break;
    case ValueType::Int8: checkRange(v, INT8_MIN, INT8_MAX); put(out, std::uint64_t(v.integer), 1); break;
    case ValueType::Int16: checkRange(v, INT16_MIN, INT16_MAX); put(out, std::uint64_t(v.integer), 2); break;
    case ValueType::Int32: checkRange(v, INT32_MIN, INT32_MAX); put(out, std::uint64_t(v.integer), 4); break;
    case ValueType::Int64: put(out, std::uint64_t(v.integer), 8); break;
    case ValueType::Extended: out.insert(out.end(), v.extended, v.extended + 10); break;
    case ValueType::String: putShort(out, v.text, "String value"); break;
    case ValueType::Ident:
      if (v.text.empty()) refuse("empty identifier");
      putShort(out, v.text, "identifier");
      break;
    case ValueType::False: case ValueType::True: case ValueType::Nil: break;
    case ValueType::Binary:
      putLong(out, std::string_view(reinterpret_cast<const char*>(v.bytes.data()), v.bytes.size()));
      break;
    case ValueType::Set:
      for (const std::string& m : v.set) {
        if (m.empty()) refuse("empty set member");
        putShort(out, m, "set member");
      }
      out.push_back(0);
      break;
    case ValueType::LString: case ValueType::UTF8String: putLong(out, v.text); break;
    case ValueType::Collection:
      if (depth + 1 > kMaxDepth) refuse("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
      for (const CollectionItem& item : v.items) {
        if (item.hasOrder) {
          // The reader recognises an order by its integer code alone; another type here would be
          // taken for a missing list marker.
          if (item.order.size() != 1 || !item.order[0].isInteger()) refuse("collection item order is not one integer");
          putValue(out, item.order[0], depth + 1);
        }
        out.push_back(std::uint8_t(ValueType::List));
        putProperties(out, item.properties, depth + 1);
      }
      out.push_back(0);
      break;
    case ValueType::Single: put(out, detail::doubleToSingleBits(v.real), 4); break;
    case ValueType::Currency: put(out, std::uint64_t(v.integer), 8); break;
    case ValueType::Date: case ValueType::Double: {
      std::uint64_t bits;
      std::memcpy(&bits, &v.real, sizeof bits);
      put(out, bits, 8);
      break;
    }
    case ValueType::WString: {
      std::vector<std::uint16_t> units;
      for (char32_t cp : detail::decodeLenient(v.text)) {
        if (cp >= 0x10000) {
          // Characters past FFFF become a surrogate pair. For 1F600, subtracting 10000 leaves
          // F600; its upper bits, 3D, give D83D and its low ten bits, 200, give DE00. The count
          // written below is of units, so this character counts as two.
          units.push_back(std::uint16_t(0xD800 + ((cp - 0x10000) >> 10)));
          units.push_back(std::uint16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
          units.push_back(std::uint16_t(cp));
        }
      }
      if (units.size() > 0xFFFFFFFFu) refuse("wide string too long");
      put(out, units.size(), 4);
      for (std::uint16_t u : units) put(out, u, 2);
      break;
    }
    default:
      refuse("unknown value type " + std::to_string(unsigned(v.type)));
  }
}

void putObject(std::vector<std::uint8_t>& out, const Object& o, int depth) {
  if (depth > kMaxDepth) refuse("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
  if (o.flags & ~0x07) refuse("unknown object flags");
  if (o.flags) {
    out.push_back(std::uint8_t(0xF0 | o.flags));
    // Value::Int yields one of the integer types, which is what the reader demands here. Without
    // the flag childPos is not written at all.
    if (o.flags & Object::ChildPos) putValue(out, Value::Int(o.childPos), depth);
  } else if (o.className.size() >= 0xF0) {
    // With no flags byte in front, a length of 240 (F0) or more would be read as flags. With one,
    // the length is the second field and names up to 255 bytes fit.
    refuse("class name of 240 bytes or more cannot be told from a flags byte");
  }
  if (o.className.empty()) refuse("empty class name");
  putShort(out, o.className, "class name");
  putShort(out, o.name, "object name");
  putProperties(out, o.properties, depth);
  for (const Object& c : o.children) putObject(out, c, depth + 1);
  out.push_back(0);
}

}  // namespace

Object readBinary(std::span<const std::uint8_t> data, std::vector<std::string>* warnings) {
  if (data.empty() || data[0] != 0xFF) return Reader(data).root();
  const detail::ResourceHeader h = detail::parseResourceHeader(data);
  const std::size_t present = data.size() - h.dataAt;
  // A size smaller than the data leaves bytes that belong to nothing; a larger one is read
  // when the form inside is whole (some designers' files say more than they hold).
  if (h.size < present) detail::resourceSizeMismatch(h, data.size());
  detail::resourceDataIsForm(data, h);
  Object root;
  try {
    root = Reader(data.subspan(h.dataAt)).root();
  } catch (const ParseError& e) {
    // With a header that promises more data than there is, the size is reported in preference to
    // the parse fault, which may be just a result of the missing bytes.
    if (h.size != present) detail::resourceSizeMismatch(h, data.size());
    // The inner reader counts from the start of the subspan: with dataAt 20, a fault at 4 is
    // reported at 24.
    throw ParseError(e.message, e.offset + h.dataAt);   // offsets count from the start of the file
  }
  if (h.size != present && warnings)
    warnings->push_back("offset " + std::to_string(h.sizeAt) + ": resource header: resource size " +
                        std::to_string(h.size) + " is larger than the " + std::to_string(present) +
                        " bytes after the header; the form in them is complete");
  return root;
}

std::vector<std::uint8_t> writeBinary(const Object& root) {
  std::vector<std::uint8_t> out{'T', 'P', 'F', '0'};
  putObject(out, root, 1);
  return out;
}

// Passing the buffer as its own owner makes nested lists share its bytes instead of copying them.
// pos must be at an item's type code, not at the end of the list, where the zero would fail as a
// null value. Depth starts at 0, below any level the item was first read at, so the nesting limit
// cannot refuse what passed before.
std::size_t decodeValue(const std::shared_ptr<const std::vector<std::uint8_t>>& buffer, std::size_t pos, Value& out) {
  Reader r(*buffer, buffer);
  r.seek(pos);
  out = r.value(0);
  return r.position();
}

void writeValue(std::vector<std::uint8_t>& out, const Value& v) {
  // putValue refuses Null, so the end-of-list byte is handled here. Other values start at depth 0,
  // as they have no container yet.
  if (v.type == ValueType::Null) {
    out.push_back(0);
    return;
  }
  putValue(out, v, 0);
}

bool isBinary(std::span<const std::uint8_t> data) { return detectForm(data) != Form::Text; }

std::vector<std::uint8_t> ObjectTextToBinary(std::string_view text) { return writeBinary(readText(text)); }

// No warnings vector is passed, so a resource header that declares too many bytes in front of a
// complete form is accepted without notice.
std::string ObjectBinaryToText(std::span<const std::uint8_t> data) { return writeText(readBinary(data)); }

}  // namespace vcl::dfm
