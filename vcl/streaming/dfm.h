#pragma once
// Form descriptions as data: a tree of objects and property values, read from and written to
// the classic binary ("TPF0") and text forms. Knows no classes; the loader in loader.h binds
// the tree to registered classes.
#include <cstdint>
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
  std::vector<Value> list;                  // List items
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
  std::size_t offset = 0;   // binary: byte offset of the fault
  std::size_t line = 0;     // text: 1-based
  std::size_t column = 0;   // text: 1-based
};

constexpr int kMaxDepth = 64;   // nesting of objects, lists and collections (the root object is level 1)

// Readers throw ParseError. Writers throw std::invalid_argument for a tree the form cannot
// hold (a name longer than 255 bytes, an integer that does not fit its type, an identifier
// that is not one, a non-finite float in the text form, nesting deeper than kMaxDepth).
Object readBinary(std::span<const std::uint8_t> data);   // expects the "TPF0" signature; no trailing bytes
std::vector<std::uint8_t> writeBinary(const Object& root);
Object readText(std::string_view text);
std::string writeText(const Object& root);

// The standard conversions.
std::vector<std::uint8_t> ObjectTextToBinary(std::string_view text);
std::string ObjectBinaryToText(std::span<const std::uint8_t> data);
bool isBinary(std::span<const std::uint8_t> data);       // starts with "TPF0"

// Low-level helpers for readers and writers elsewhere (the loader writes values one by one).
// A Null value writes the single 0 byte that ends a list.
void writeValue(std::vector<std::uint8_t>& out, const Value& v);

}  // namespace vcl::dfm
