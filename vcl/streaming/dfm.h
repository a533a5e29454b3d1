#pragma once
// Form descriptions as data: a tree of objects and property values, read from and written to
// the classic binary ("TPF0") and text forms. Knows no classes; the loader in loader.h binds
// the tree to registered classes.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vcl::dfm {

enum class ValueType : std::uint8_t {
  Null = 0, List = 1, Int8 = 2, Int16 = 3, Int32 = 4, Extended = 5, String = 6, Ident = 7,
  False = 8, True = 9, Binary = 10, Set = 11, LString = 12, Nil = 13, Collection = 14,
  Single = 15, Currency = 16, Date = 17, WString = 18, Int64 = 19, UTF8String = 20, Double = 21,
};

struct Value;
struct Property;

// The items of a List value, kept in their binary encoding: a False costs one byte and every
// item about what it takes in the binary form, however many there are. Items are decoded one
// at a time as they are iterated; copies share the bytes (a push_back copies them first).
class ValueList {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = const Value*;
    using reference = const Value&;
    iterator();
    iterator(const ValueList& list, std::size_t pos);
    iterator(const iterator& o);
    iterator& operator=(const iterator& o);
    ~iterator();
    const Value& operator*() const { return *current_; }
    const Value* operator->() const { return current_.get(); }
    iterator& operator++();
    bool operator==(const iterator& o) const { return pos_ == o.pos_; }

   private:
    void decode();
    const ValueList* list_ = nullptr;
    std::size_t pos_ = 0;    // offset of the current item in the list's bytes
    std::size_t next_ = 0;   // offset of the item after it
    std::unique_ptr<Value> current_;
  };

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Encodes v; throws std::invalid_argument for a value the binary form cannot hold.
  void push_back(const Value& v);
  iterator begin() const { return iterator(*this, 0); }
  iterator end() const;
  // The items as the binary form stores them, without the list's end byte.
  std::span<const std::uint8_t> encoded() const;
  // A list over bytes [offset, offset + length) of buffer holding count encoded items, which
  // the caller has checked.
  static ValueList view(std::shared_ptr<const std::vector<std::uint8_t>> buffer, std::size_t offset,
                        std::size_t length, std::size_t count);
  friend bool operator==(const ValueList& a, const ValueList& b);

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::size_t offset_ = 0, length_ = 0, count_ = 0;
};

struct CollectionItem {
  bool hasOrder = false;
  std::vector<Value> order;        // at most one integer value when hasOrder
  std::vector<Property> properties;
};

struct Value {
  ValueType type = ValueType::Null;
  std::int64_t integer = 0;                 // Int8/16/32/64; Currency as raw 64-bit (value * 10000)
  double real = 0;                          // Single/Double/Date, and Extended converted
  std::uint8_t extended[10] = {};           // Extended: the raw 80-bit bytes, kept for exact round trips
  std::string text;                         // String/LString/UTF8String/Ident (bytes); WString as UTF-8
  std::vector<std::string> set;             // Set members, in stored order
  ValueList list;                           // List items
  std::vector<CollectionItem> items;        // Collection items
  std::vector<std::uint8_t> bytes;          // Binary

  static Value Int(std::int64_t v);         // smallest integer type that holds v
  static Value Str(std::string s);          // String, or LString past 255 bytes
  static Value Identifier(std::string s);
  static Value Bool(bool b);
  static Value Bin(std::vector<std::uint8_t> b);
  static Value SetOf(std::vector<std::string> members);
  static Value Real(double v);              // Extended holding v exactly (raw bytes and real)
  bool isInteger() const;
  bool isString() const;                    // String, LString, UTF8String, WString
  // A string's characters as UTF-8, for a program whose strings are UTF-8: WString and
  // UTF8String as they are; the bytes of String and LString as UTF-8 where valid, each
  // stray byte as the character of its number.
  std::string utf8() const;
};

struct Property {
  std::string name;                         // dotted for nested properties: "Font.Height"
  Value value;
};

struct Object {
  enum Flags : std::uint8_t { Inherited = 1, ChildPos = 2, Inline = 4 };
  std::uint8_t flags = 0;
  std::int64_t childPos = 0;                // meaningful with ChildPos
  std::string className;
  std::string name;                         // may be empty
  std::vector<Property> properties;
  std::vector<Object> children;
};

// Equality of what the binary form stores: the payload that belongs to the type (Extended by
// its 10 raw bytes, Single/Double/Date by the bits of real), so NaNs compare equal to themselves;
// an Object's childPos counts only with the ChildPos flag.
bool operator==(const Value& a, const Value& b);
bool operator==(const Property& a, const Property& b);
bool operator==(const CollectionItem& a, const CollectionItem& b);
bool operator==(const Object& a, const Object& b);

// Thrown for malformed input. what() reads "offset N: ..." for the binary form and
// "line L, column C: ..." for the text form.
class ParseError : public std::runtime_error {
 public:
  ParseError(std::string message, std::size_t offset_or_line, std::size_t column = 0, bool text = false);
  // The same fault with what() prefixed: "read as binary: offset 4: ...".
  ParseError(const ParseError& fault, std::string_view prefix);
  std::string message;      // without the place
  std::size_t offset = 0;   // binary: byte offset of the fault
  std::size_t line = 0;     // text: 1-based
  std::size_t column = 0;   // text: 1-based
};

constexpr int kMaxDepth = 64;   // nesting of objects, lists and collections (the root object is level 1)
// Items of one collection value: a description that holds more is refused, since each item
// costs far more read than its two bytes of binary form.
constexpr std::size_t kMaxCollectionItems = std::size_t{1} << 16;

// Readers throw ParseError. Writers throw std::invalid_argument for a tree the form cannot
// hold (a name longer than 255 bytes, an integer that does not fit its type, an identifier
// that is not one, a non-finite float in the text form, nesting deeper than kMaxDepth).
//
// Strings are bytes: a quoted run's raw bytes and `#n` up to 255 read as those bytes into a
// String (LString past 255 bytes), unchanged; a `#n` above 255 makes the string Unicode
// text. A text that begins with a UTF-8 byte-order mark holds Unicode characters. A string
// of Unicode text with characters past 127 is a WString (UTF8String with utf8Strings);
// raw bytes in it are read as UTF-8 where valid, each stray byte as the character of its
// number, and `#n` is the character n.
struct TextReadOptions {
  bool utf8Strings = false;
};
// String, LString and UTF8String values are written by their bytes: printable ASCII quoted,
// control bytes as `#n`, bytes of 128 and above as they are (as `#n` with escapeHighBytes).
// A WString whose characters all fall below 256 is written as the bytes of those
// characters (it reads back as a String of them); one with a character past 255 is written
// by character, every one outside printable ASCII as `#n` (it reads back as a WString).
struct TextWriteOptions {
  bool escapeHighBytes = false;
};
// "TPF0" or a resource header; no trailing bytes. A resource header that declares more bytes
// than follow, before a complete form, adds a warning (when warnings is given) and reads.
Object readBinary(std::span<const std::uint8_t> data, std::vector<std::string>* warnings = nullptr);
std::vector<std::uint8_t> writeBinary(const Object& root);
Object readText(std::string_view text, const TextReadOptions& options = {});
std::string writeText(const Object& root, const TextWriteOptions& options = {});

// The standard conversions.
std::vector<std::uint8_t> ObjectTextToBinary(std::string_view text);
std::string ObjectBinaryToText(std::span<const std::uint8_t> data);
bool isBinary(std::span<const std::uint8_t> data);       // starts with "TPF0" or a resource header's 0xFF

// A binary form saved as a file may have a 16-bit resource header in front of "TPF0": 0xFF,
// the type 10 (RCDATA) as 16 bits, the name zero-terminated (the root's class name in upper
// case), 16 bits of flags, the 32-bit size of the data, then the data.
enum class Form { Text, Binary, ResourceBinary };
Form detectForm(std::span<const std::uint8_t> data);     // by the first bytes
const char* formName(Form form);                          // "text", "binary", "binary with resource header"
// The "TPF0" data behind a resource header; ParseError (at a file offset) for a broken header
// or a size that is not the data's.
std::span<const std::uint8_t> resourceData(std::span<const std::uint8_t> file);
std::vector<std::uint8_t> withResourceHeader(std::span<const std::uint8_t> data, std::string_view className);
// Reads either form, told by its first bytes; a ParseError names the form assumed
// ("read as binary with resource header: offset 3: ...").
Object readDescription(std::span<const std::uint8_t> data, Form* form = nullptr, const TextReadOptions& options = {},
                       std::vector<std::string>* warnings = nullptr);

// Low-level helpers for readers and writers elsewhere (the loader writes values one by one).
// A Null value writes the single 0 byte that ends a list.
void writeValue(std::vector<std::uint8_t>& out, const Value& v);
// Decodes the value at offset pos of checked bytes (a ValueList's); returns the offset after it.
std::size_t decodeValue(const std::shared_ptr<const std::vector<std::uint8_t>>& buffer, std::size_t pos, Value& out);

}  // namespace vcl::dfm
