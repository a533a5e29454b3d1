// Form descriptions: binary and text forms, their round trips and their errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/streaming/dfm.h"
#include "vcl/streaming/dialect.h"

namespace {

namespace dfm = vcl::dfm;
using Bytes = std::vector<std::uint8_t>;
using dfm::ValueType;

// Binary mode keeps CR LF pairs and high bytes as they are stored, which the byte-for-byte
// comparisons need. A file that cannot be opened records a failure and yields an empty string, so
// the caller goes on unless it checks for that itself.
std::string readFile(const std::string& name) {
  std::ifstream in(std::string(OUTBOX_TEST_DATA) + "/dfm/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Converting char to uint8_t works modulo 256, so '\xFF' becomes 0xFF whether char is signed or
// not.
Bytes toBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Little builder for hand-made binary forms.
struct B {
  Bytes b;
  // Keeps the low byte of each int, so enum values cast to int and literals such as 0xF6 can be
  // mixed in one list.
  B& raw(std::initializer_list<int> v) {
    for (int x : v) b.push_back(std::uint8_t(x));
    return *this;
  }
  // Writes a one-byte length and then the characters, the layout of names and short strings. The
  // length is cut to eight bits, so s must stay below 256 characters for the prefix to be true.
  B& str(std::string_view s) {
    b.push_back(std::uint8_t(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Adds characters without a length, for the signature and for data whose declared length is
  // meant to disagree with what follows.
  B& chars(std::string_view s) {
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Appends the low n bytes of v, least significant first: le(0x4000, 2) gives 00 40. A negative
  // number cast to uint64_t comes out as two's complement of the chosen width. n may be at most 8,
  // since a larger shift is undefined.
  B& le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    return *this;
  }
};

// "TPF0", a TForm1 named Form1, and the start of its property list.
B formHeader() {
  // No flags byte precedes the class name, so this is a plain object. Both its lists are still
  // open: a caller that wants a whole form adds one zero to end the properties and one to end the
  // children.
  B b;
  b.chars("TPF0").str("TForm1").str("Form1");
  return b;
}

// Finds the first property whose name matches exactly, case included. The reference points into o,
// so when o is a temporary the result has to be copied or used within the same expression, as the
// callers here do.
const dfm::Value& prop(const dfm::Object& o, const std::string& name) {
  for (const dfm::Property& p : o.properties)
    if (p.name == name) return p.value;
  // Throwing makes a missing property fail the test by name; a default value returned here could
  // be taken for a real one.
  throw std::runtime_error("no property " + name);
}

std::string oneProperty(const std::string& value) { return "object A: TA\n  V = " + value + "\nend\n"; }

// ------------------------------------------------------------------------------------------

TEST(DfmSample, RoundTripsTextBinaryTextAndBinaryTextBinaryByteForByte) {
  // The two files describe the same form, so each serves as the expected result of converting the
  // other.
  const std::string text = readFile("sample.txt");
  const std::string binText = readFile("sample.bin");
  const Bytes bin = toBytes(binText);
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(dfm::isBinary(bin));
  EXPECT_FALSE(dfm::isBinary(toBytes(text)));

  // The text must give exactly the stored bytes, so the choice of integer and string types is
  // tested along with the values.
  const Bytes fromText = dfm::ObjectTextToBinary(text);
  EXPECT_EQ(fromText, bin);
  EXPECT_EQ(dfm::ObjectBinaryToText(fromText), text);
  EXPECT_EQ(dfm::ObjectTextToBinary(dfm::ObjectBinaryToText(bin)), bin);

  // Tree comparisons come on top of the byte comparisons: the readers of both forms must build
  // equal objects, not merely ones that happen to be written alike.
  const dfm::Object o = dfm::readBinary(bin);
  EXPECT_EQ(dfm::readText(text), o);
  EXPECT_EQ(dfm::readBinary(dfm::writeBinary(o)), o);
}

// Guards the sample itself. The round trip above proves something about a value type only if the
// sample contains one, so this walks the whole tree and collects the types and flags it meets.
TEST(DfmSample, HoldsEveryValueTypeAndObjectKindTheTextFormMakes) {
  const dfm::Object root = dfm::readText(readFile("sample.txt"));
  std::set<ValueType> types;
  std::set<int> flags;
  bool unnamed = false;
  // A std::function is used because the lambda calls itself: list items and the properties of
  // collection items may hold further lists and collections.
  std::function<void(const dfm::Value&)> value = [&](const dfm::Value& v) {
    types.insert(v.type);
    for (const dfm::Value& item : v.list) value(item);
    for (const dfm::CollectionItem& item : v.items)
      for (const dfm::Property& p : item.properties) value(p.value);
  };
  std::function<void(const dfm::Object&)> object = [&](const dfm::Object& o) {
    // Whole flag combinations are collected, not single bits, so the check below tells an inline
    // object with a position from one without.
    flags.insert(o.flags);
    unnamed = unnamed || o.name.empty();
    for (const dfm::Property& p : o.properties) value(p.value);
    for (const dfm::Object& c : o.children) object(c);
  };
  object(root);
  // UTF8String and Double are not in this set; hand-made binary forms cover them further down.
  // Comparing for equality also fails when a type turns up that is not listed, so a change to the
  // sample may need a change here.
  const std::set<ValueType> expected{
      ValueType::List,   ValueType::Int8,    ValueType::Int16,  ValueType::Int32,      ValueType::Int64,
      ValueType::Extended, ValueType::String, ValueType::Ident, ValueType::False,     ValueType::True,
      ValueType::Binary, ValueType::Set,     ValueType::LString, ValueType::Nil,      ValueType::Collection,
      ValueType::Single, ValueType::Currency, ValueType::Date,  ValueType::WString};
  EXPECT_EQ(types, expected);
  EXPECT_EQ(flags, (std::set<int>{0, dfm::Object::Inherited | dfm::Object::ChildPos,
                                  dfm::Object::Inline | dfm::Object::ChildPos}));
  EXPECT_TRUE(unnamed);

  // The values mean what the text says.
  EXPECT_EQ(prop(root, "Caption").text, "It's a form");
  // The escapes #13#10 and #9 are control characters in the value, not text.
  EXPECT_EQ(prop(root, "Hint").text, "line one\r\nline two\ttab");
  EXPECT_EQ(prop(root, "Title").text, "caf\xC3\xA9");
  // Wide strings too are held as UTF-8 in text: this character takes four bytes here and two
  // UTF-16 units in the binary form.
  EXPECT_EQ(prop(root, "Emoji").text, "smile \xF0\x9F\x98\x80");
  EXPECT_EQ(prop(root, "Notes").type, ValueType::LString);
  // Above 255 characters the one-byte length of String no longer suffices, which is why the value
  // is an LString.
  EXPECT_GT(prop(root, "Notes").text.size(), 255u);
  EXPECT_EQ(prop(root, "Options.Font.Name").text, "Tahoma");
  EXPECT_EQ(prop(root, "DataSource").text, "DataModule1.Source1");
  // The members are compared as a vector, so their order counts as well as their names.
  EXPECT_EQ(prop(root, "Anchors").set, (std::vector<std::string>{"akLeft", "akTop", "akRight", "akBottom"}));
  // 1.5, 0.75 and 45000.5 are sums of powers of two, so exact comparison is right for them.
  EXPECT_EQ(prop(root, "Ratio").real, 1.5);
  EXPECT_EQ(prop(root, "Opacity").real, 0.75);
  // Currency is an integer count of ten-thousandths: 125000 stands for 12.5, and the -1 below for
  // -0.0001.
  EXPECT_EQ(prop(root, "Price").integer, 125000);
  EXPECT_EQ(prop(root, "Debt").integer, -1);
  EXPECT_EQ(prop(root, "Stamp").real, 45000.5);
  const Bytes& pic = prop(root, "Picture.Data").bytes;
  // Must be an ASSERT, because the next check takes an iterator 14 bytes into the data.
  ASSERT_EQ(pic.size(), 82u);
  // The length 14 is passed explicitly because the literal contains zero bytes, at which a plain C
  // string would end. The sizes agree: 1 + 7 bytes of class name, 4 bytes holding 0x46 = 70, and
  // 70 bytes of data make 82.
  EXPECT_EQ(Bytes(pic.begin(), pic.begin() + 14), toBytes(std::string("\x07TBitmap\x46\0\0\0BM", 14)));
  const dfm::Value& columns = prop(root, "Columns");
  ASSERT_EQ(columns.items.size(), 2u);
  EXPECT_FALSE(columns.items[0].hasOrder);
  // Stops the test before order.at(0) is called on an item that has no order.
  ASSERT_TRUE(columns.items[1].hasOrder);
  EXPECT_EQ(columns.items[1].order.at(0).integer, 3);
  ASSERT_EQ(root.children.size(), 3u);
  EXPECT_EQ(root.children[1].childPos, 2);
  EXPECT_TRUE(root.children[0].children.at(0).name.empty());
}

// The round trips would still pass if reader and writer shared the same mistake, so here the bytes
// are spelled out by hand and the conversion is checked in both directions.
TEST(DfmBinary, WritesTheExpectedBytes) {
  const std::string text =
      "object Form1: TForm1\n"
      "  Left = 147\n"
      "  Font.Height = -11\n"
      "  Font.Style = [fsBold, fsItalic]\n"
      "  Caption = 'it''s'\n"
      "  OnCreate = FormCreate\n"
      "  inline Frame: TFrame1 [2]\n"
      "  end\n"
      "end\n";
  B want = formHeader();
  // 147 is above 127 and so needs an Int16: type 3, then 93 00.
  want.str("Left").raw({3, 0x93, 0x00});
  // -11 fits an Int8: type 2, then 256 - 11 = 245 = 0xF5. The dotted name is stored as one string.
  want.str("Font.Height").raw({2, 0xF5});
  // A set has no count. Its members are short strings, and an empty one ends it, which is the
  // final zero.
  want.str("Font.Style").raw({11}).str("fsBold").str("fsItalic").raw({0});
  // The doubled quote belongs to the text form; the binary form holds four characters with a
  // single quote.
  want.str("Caption").raw({6}).str("it's");
  want.str("OnCreate").raw({7}).str("FormCreate");
  want.raw({0});                                   // end of the form's properties
  // The high half F marks a prefix byte and the low half 6 combines the inline and position flags.
  // The position follows as an ordinary value, here Int8 (2) holding 2. Then come the class name
  // and the object name, in the opposite order to the text, and two zeros that end the empty
  // property and child lists.
  want.raw({0xF6, 2, 2}).str("TFrame1").str("Frame").raw({0, 0});
  want.raw({0});                                   // end of the form's children
  EXPECT_EQ(dfm::ObjectTextToBinary(text), want.b);
  EXPECT_EQ(dfm::ObjectBinaryToText(want.b), text);
}

TEST(DfmBinary, IntegersTakeTheSmallestTypeAtEachBoundary) {
  struct Case {
    std::int64_t v;
    ValueType type;
    int size;
  };
  // Held in 64 bits so that i32min - 1 and i32max + 1 in the table do not overflow.
  const std::int64_t i32min = std::numeric_limits<std::int32_t>::min();
  const std::int64_t i32max = std::numeric_limits<std::int32_t>::max();
  // Each limit appears with its neighbour on the other side: 127 is an Int8 and 128 an Int16,
  // -32768 an Int16 and -32769 an Int32.
  const Case cases[] = {
      {0, ValueType::Int8, 1},           {-129, ValueType::Int16, 2},      {-128, ValueType::Int8, 1},
      {127, ValueType::Int8, 1},         {128, ValueType::Int16, 2},       {-32769, ValueType::Int32, 4},
      {-32768, ValueType::Int16, 2},     {32767, ValueType::Int16, 2},     {32768, ValueType::Int32, 4},
      {i32min, ValueType::Int32, 4},     {i32max, ValueType::Int32, 4},    {i32min - 1, ValueType::Int64, 8},
      {i32max + 1, ValueType::Int64, 8}, {INT64_MIN, ValueType::Int64, 8}, {INT64_MAX, ValueType::Int64, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    const dfm::Value v = dfm::Value::Int(c.v);
    EXPECT_EQ(v.type, c.type);
    Bytes got;
    dfm::writeValue(got, v);
    B want;
    // The expected bytes are the low c.size bytes of the two's complement value: -129 as an Int16
    // is 7F FF.
    want.raw({int(c.type)}).le(std::uint64_t(c.v), c.size);
    EXPECT_EQ(got, want.b);

    // The same number now goes through the text form, where the reader has to choose the type
    // itself. INT64_MIN is the hard case, because its digits without the sign exceed INT64_MAX.
    const std::string text = oneProperty(std::to_string(c.v));
    const Bytes bin = dfm::ObjectTextToBinary(text);
    const dfm::Value back = prop(dfm::readBinary(bin), "V");
    EXPECT_EQ(back.type, c.type);
    EXPECT_EQ(back.integer, c.v);
    EXPECT_EQ(dfm::ObjectBinaryToText(bin), text);
  }
}

TEST(DfmBinary, KeepsTypesAndBitsTheTextFormWouldNormalise) {
  // UTF8String, Double, an Int16 holding a small number, lone and paired surrogates, a
  // signalling-NaN Single, a NaN Extended, a collection item with an Int32 order.
  B b = formHeader();
  // Type 20 has a four-byte length that counts bytes, so the two bytes are one character.
  b.str("U").raw({20}).le(2, 4).raw({0xC3, 0xA9});
  b.str("D").raw({21}).le(0x3FB999999999999Aull, 8);   // 0.1
  // Value::Int(5) would make an Int8. The reader must keep the stored Int16, or writing the form
  // again would shorten it.
  b.str("I").raw({3}).le(5, 2);
  // The length of a wide string counts UTF-16 units, not bytes: 4 units are 8 bytes. D800 stands
  // alone because 'x' follows it, while D83D DE00 is a valid pair.
  b.str("W").raw({18}).le(4, 4).le(0xD800, 2).le('x', 2).le(0xD83D, 2).le(0xDE00, 2);
  // Converting this to double and back usually sets the quiet bit and gives 7FC00001, so the
  // writer cannot rely on the real field alone to return the same bytes.
  b.str("S").raw({15}).le(0x7F800001, 4);
  b.str("E").raw({5}).le(0xC000000000000001ull, 8).le(0x7FFF, 2);
  // Type 14 opens the collection. The item has the order value 7 as an Int32 (type 4), then 1
  // opens its property list, X is an Int8 of 1, and a zero ends the item. The last zero ends the
  // collection.
  b.str("C").raw({14}).raw({4}).le(7, 4).raw({1}).str("X").raw({2, 1, 0}).raw({0});
  b.str("Z").raw({16}).le(std::uint64_t(-5), 8);
  b.raw({0, 0});
  const dfm::Object o = dfm::readBinary(b.b);
  // The strict check: types, NaN bits and lone surrogates must all come back byte for byte. The
  // lines after it test how the values look to a caller.
  EXPECT_EQ(dfm::writeBinary(o), b.b);
  EXPECT_EQ(prop(o, "U").text, "\xC3\xA9");
  EXPECT_EQ(prop(o, "D").real, 0.1);
  EXPECT_EQ(prop(o, "I").type, ValueType::Int16);
  // The lone surrogate is kept as the three bytes ED A0 80, which strict UTF-8 forbids, and the
  // pair becomes one four-byte character. Replacing the lone one with a substitute would lose the
  // original unit.
  EXPECT_EQ(prop(o, "W").text, "\xED\xA0\x80x\xF0\x9F\x98\x80");
  // A NaN is unequal to itself, so EXPECT_EQ could not be used here.
  EXPECT_TRUE(std::isnan(prop(o, "S").real));
  EXPECT_TRUE(std::isnan(prop(o, "E").real));
  EXPECT_EQ(prop(o, "C").items.at(0).order.at(0).type, ValueType::Int32);
  EXPECT_EQ(prop(o, "Z").integer, -5);
}

TEST(DfmValue, ExtendedKeepsItsRawBytesAndANearDouble) {
  // Lays out the ten bytes of an extended: the 64-bit mantissa, least significant byte first, then
  // 16 bits holding the exponent and, on top, the sign.
  const auto ext = [](std::uint64_t mant, unsigned se) {
    std::vector<std::uint8_t> r;
    for (int i = 0; i < 8; ++i) r.push_back(std::uint8_t(mant >> (8 * i)));
    r.push_back(std::uint8_t(se));
    r.push_back(std::uint8_t(se >> 8));
    return r;
  };
  const auto bytesOf = [](const dfm::Value& v) { return std::vector<std::uint8_t>(v.extended, v.extended + 10); };

  // Text floats are read with the full 64-bit mantissa, not through a double.
  const dfm::Value tenth = prop(dfm::readText(oneProperty("0.1")), "V");
  // The mantissa ends in CCCD, so all 64 bits are significant. A value that had passed through a
  // double would end in D000, as Value::Real(0.1) does below. The exponent field 0x3FFB is 16383 -
  // 4, since 0.1 is 1.6 / 16.
  EXPECT_EQ(bytesOf(tenth), ext(0xCCCCCCCCCCCCCCCDull, 0x3FFB));
  EXPECT_EQ(tenth.real, 0.1);
  // The extended format stores the leading 1 of the mantissa, so 1.5 is binary 1.1 =
  // C000000000000000. The sign bit turns the exponent field 3FFF into BFFF.
  EXPECT_EQ(bytesOf(prop(dfm::readText(oneProperty("-1.5")), "V")), ext(0xC000000000000000ull, 0xBFFF));

  // Value::Real is exact: a double, even a denormal one, fits an extended.
  EXPECT_EQ(bytesOf(dfm::Value::Real(0.1)), ext(0xCCCCCCCCCCCCD000ull, 0x3FFB));
  const double tiny = std::numeric_limits<double>::denorm_min();
  // The smallest denormal double is 2^-1074. The wider exponent range of an extended holds it as a
  // normal number: mantissa exactly 1, exponent field 16383 - 1074.
  EXPECT_EQ(bytesOf(dfm::Value::Real(tiny)), ext(0x8000000000000000ull, 0x3FFF - 1074));
  // Looks at the byte with the sign bit, because -0.0 == 0.0 and a comparison of numbers would not
  // notice a lost sign.
  EXPECT_EQ(dfm::Value::Real(-0.0).extended[9], 0x80);

  // Binary -> real approximation, and extended denormals survive the text form.
  B b = formHeader();
  b.str("A").raw({5}).le(0xC000000000000000ull, 8).le(0x4000, 2);   // 3.0
  b.str("B").raw({5}).le(1, 8).le(0, 2);                             // smallest extended denormal
  b.raw({0, 0});
  const dfm::Object o = dfm::readBinary(b.b);
  EXPECT_EQ(prop(o, "A").real, 3.0);
  // The value is far below the smallest double, so real rounds to zero. The ten raw bytes still
  // hold it, which is how it survives the trip through text checked next.
  EXPECT_EQ(prop(o, "B").real, 0.0);
  EXPECT_EQ(dfm::ObjectTextToBinary(dfm::ObjectBinaryToText(b.b)), b.b);
}

TEST(DfmText, ReadsTheLooserForms) {
  // Builds the expected value by hand, because Value::Str makes a byte string and would not
  // compare equal to a wide one.
  const auto wide = [](std::string s) {
    dfm::Value v;
    v.type = ValueType::WString;
    v.text = std::move(s);
    return v;
  };
  // Currency uses the integer argument, Single and Date the real one; the unused field stays zero,
  // as it does in a value the reader makes.
  const auto typed = [](ValueType t, std::int64_t i, double r) {
    dfm::Value v;
    v.type = t;
    v.integer = i;
    v.real = r;
    return v;
  };
  dfm::Value nil;
  nil.type = ValueType::Nil;
  struct Case {
    const char* text;
    dfm::Value want;
  };
  // Hex numbers may fill all 64 bits, so sixteen F digits mean -1. The suffixes c, s and d choose
  // Currency, Single and Date in either case. A currency value is scaled by 10000 (2c is 20000),
  // and decimals past the fourth are accepted while they are zeros: 1.50000c is 15000, whereas
  // 1.00001c is an error further down.
  const Case cases[] = {
      {"$FF", dfm::Value::Int(255)},
      {"-$10", dfm::Value::Int(-16)},
      {"$FFFFFFFFFFFFFFFF", dfm::Value::Int(-1)},
      {"'a'#13#10'b'", dfm::Value::Str("a\r\nb")},
      {"'ab' +\n    'cd'+#33", dfm::Value::Str("abcd!")},
      {"#$41#66''''", dfm::Value::Str("AB'")},
      {"#55357#56832", wide("\xF0\x9F\x98\x80")},   // a surrogate pair makes one character
      {"TRUE", dfm::Value::Bool(true)},
      {"false", dfm::Value::Bool(false)},
      {"NIL", nil},
      {"Form2.Button1", dfm::Value::Identifier("Form2.Button1")},
      {"[ a ,b ]", dfm::Value::SetOf({"a", "b"})},
      {"1.5E3", dfm::Value::Real(1500)},
      {"2c", typed(ValueType::Currency, 20000, 0)},
      {"-1.2345c", typed(ValueType::Currency, -12345, 0)},
      {"1e2C", typed(ValueType::Currency, 1000000, 0)},
      {"1.50000c", typed(ValueType::Currency, 15000, 0)},
      {"1.5S", typed(ValueType::Single, 0, 1.5)},
      {"3d", typed(ValueType::Date, 0, 3.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(prop(dfm::readText(oneProperty(c.text)), "V"), c.want);
  }
  // Windows line ends, a byte-order mark and free spacing.
  const dfm::Object o = dfm::readText("\xEF\xBB\xBFOBJECT  A :TA[ 3 ]\r\n  L=(1 2)\r\n  C = < ITEM [ 1 ] X=1 End >\r\nEND");
  // Keywords are accepted in any case, and the position in brackets needs no space before it.
  EXPECT_EQ(o.name, "A");
  EXPECT_EQ(o.childPos, 3);
  // List items are separated by blanks alone, unlike set members, which need commas.
  EXPECT_EQ(prop(o, "L").list.size(), 2u);
  EXPECT_EQ(prop(o, "C").items.at(0).order.at(0).integer, 1);
}

TEST(DfmText, WriterSplitsStringsAndNamesCharactersByCodePoint) {
  dfm::Object o;
  o.className = "TA";
  o.name = "A";
  // 63 letters then CR LF: the piece boundary falls between the two #n.
  o.properties.push_back({"Split", dfm::Value::Str(std::string(63, 'x') + "\r\n'")});
  // These are the same word in two encodings. The writer passes both through as raw bytes, so the
  // expected text contains one string that is not valid UTF-8.
  o.properties.push_back({"Utf8", dfm::Value::Str("caf\xC3\xA9")});     // valid UTF-8 bytes
  o.properties.push_back({"Latin", dfm::Value::Str("caf\xE9")});        // a stray byte
  // The text has no suffix for a Double, so it is written with enough digits for an extended and
  // reads back as a plain float with the same value.
  o.properties.push_back({"Dbl", [] {
                            dfm::Value v;
                            v.type = ValueType::Double;
                            v.real = 0.1;
                            return v;
                          }()});
  dfm::Value lst;
  lst.type = ValueType::List;
  // 33 bytes are one more than the 32 that fit on a line of hex, so the wrap is exercised with a
  // single byte left over.
  lst.list.push_back(dfm::Value::Bin(Bytes(33, 0xAB)));
  o.properties.push_back({"Blob", lst});
  dfm::Object child;
  child.className = "TB";
  // Only one keyword can be written, and inline wins over inherited. The child also has no name,
  // so its class stands without a colon.
  child.flags = dfm::Object::Inline | dfm::Object::Inherited;
  o.children.push_back(child);
  // A string is cut into pieces of 64 characters: 63 letters and #13 fill the first and #10 starts
  // the second. A string that needs more than one piece begins on a line of its own.
  const std::string want =
      "object A: TA\n"
      "  Split =\n"
      "    '" + std::string(63, 'x') + "'#13 +\n"
      "    #10''''\n"
      "  Utf8 = 'caf\xC3\xA9'\n"
      "  Latin = 'caf\xE9'\n"
      "  Dbl = 0.10000000000000000555\n"
      "  Blob = (\n"
      "    {\n"
      "      ABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABAB\n"
      "      AB})\n"
      "  inline TB\n"
      "  end\n"
      "end\n";
  const std::string got = dfm::writeText(o);
  EXPECT_EQ(got, want);
  // Strings come back with their bytes; the text itself is stable.
  const dfm::Object back = dfm::readText(got);
  EXPECT_EQ(prop(back, "Utf8").type, ValueType::String);
  EXPECT_EQ(prop(back, "Utf8").text, "caf\xC3\xA9");
  EXPECT_EQ(prop(back, "Latin").text, "caf\xE9");
  EXPECT_EQ(prop(back, "Dbl").real, 0.1);
  // The tree read back is not compared with o, since the Double and the child's inherited flag do
  // not survive the text form. What must hold is that writing it again gives the same text.
  EXPECT_EQ(dfm::writeText(back), got);
  EXPECT_EQ(dfm::ObjectBinaryToText(dfm::writeBinary(back)), got);
}

// message is a fragment that must occur in the error text; offset must match exactly and counts
// from the first byte of the data.
struct BinaryCase {
  const char* name;
  Bytes data;
  const char* message;
  std::size_t offset;
};

std::vector<BinaryCase> brokenBinaries() {
  std::vector<BinaryCase> cases;
  // Takes the builder by const reference so that a whole case can be built in the call, and copies
  // its bytes into the case.
  const auto add = [&](const char* name, const B& b, const char* msg, std::size_t off) {
    cases.push_back({name, b.b, msg, off});
  };
  // Offsets: "TPF0" 4 + "\6TForm1" 7 + "\5Form1" 6 = 17; "\4Left" ends at 22.
  add("empty", B{}, "missing TPF0 signature", 0);
  add("wrong signature", B{}.chars("TPF1").str("TForm1").str("Form1").raw({0, 0}), "missing TPF0 signature", 0);
  // The type byte is at 22 and the value starts at 23; the error points at the start of the value,
  // not at the place where the data ran out.
  add("truncated value", formHeader().str("Left").raw({4, 0x93, 0}), "truncated Int32 value (needs 4 bytes, 2 left)",
      23);
  add("truncated extended", formHeader().str("X").raw({5, 1, 2, 3}), "truncated Extended value", 20);
  add("no value type", formHeader().str("Left"), "truncated value type", 22);
  // Both numbers are 22 by chance: one is the type that was read, the other the offset it was read
  // from.
  add("unknown value type", formHeader().str("Left").raw({22, 0, 0, 0}), "unknown value type 22", 22);
  add("string length past the end", formHeader().str("Left").raw({6, 200}).chars("abc"),
      "string length 200 past the end of data (3 bytes left)", 23);
  // The declared length has to be compared with the bytes that remain before memory is reserved,
  // or six bytes of input could ask for four gigabytes.
  add("long string length past the end", formHeader().str("Left").raw({12}).le(0xFFFFFFFF, 4).chars("ab"),
      "string length 4294967295 past the end", 23);
  add("binary length past the end", formHeader().str("Left").raw({10}).le(0x7FFFFFFF, 4).raw({0, 0}),
      "binary length 2147483647 past the end", 23);
  // The length counts two-byte units, so 4294967295 of them are 8589934590 bytes. Doubled in 32
  // bits, the number would wrap round.
  add("wide string length past the end", formHeader().str("Left").raw({18}).le(0xFFFFFFFF, 4).raw({0, 0}),
      "wide string length 4294967295 past the end", 23);
  add("class name past the end", B{}.chars("TPF0").raw({9}).chars("TFo"), "class name length 9 past the end", 4);
  // The list has one member and no empty string to end it. After 17 bytes of header, 2 of name, 1
  // of type and 7 of member, the next length is missing at 27.
  add("unterminated set", formHeader().str("S").raw({11}).str("fsBold"), "truncated set member length", 27);
  add("unterminated children", formHeader().raw({0}), "truncated child list", 18);
  add("null value", formHeader().str("N").raw({0}), "null value", 19);
  // The item starts with an order value (2, 1 at offsets 20 and 21), after which a list must open.
  // Type 6 stands there instead.
  add("collection item without list", formHeader().str("C").raw({14, 2, 1, 6}), "does not start with a list", 22);
  add("child position not an integer", B{}.chars("TPF0").raw({0xF2, 6, 1, 'x'}), "child position is not an integer",
      5);
  // F8 has the mark of a prefix byte, but sets a bit outside the three known flags.
  add("unknown flags", B{}.chars("TPF0").raw({0xF8}).str("TA").raw({0, 0, 0}), "unknown object flags", 4);
  add("empty class name", B{}.chars("TPF0").raw({0, 0, 0, 0}), "empty class name", 4);
  // Names that the text form could not write are refused where they stand, escaped.
  add("class name with an escape", B{}.chars("TPF0").str("T\x1B[2J").str("A").raw({0, 0}),
      "class name 'T\\x1B[2J' is not an identifier", 4);
  add("object name with a blank", B{}.chars("TPF0").str("TForm1").str("Form 1").raw({0, 0}),
      "object name 'Form 1' is not an identifier", 11);
  // The literal is split because \x takes as many hex digits as follow: "\x01ft" would be read as
  // \x1F and a t.
  add("property name with a control byte", formHeader().str("Le\x01" "ft").raw({2, 1, 0, 0}),
      "property name 'Le\\x01ft' is not an identifier", 17);
  add("identifier value with a bell", formHeader().str("Color").raw({7}).str("cl\x07Red").raw({0, 0}),
      "identifier 'cl\\x07Red' is not an identifier", 24);
  add("empty identifier value", formHeader().str("Color").raw({7, 0, 0, 0}), "identifier '' is not an identifier", 24);
  add("set member with a blank", formHeader().str("S").raw({11}).str("fs Bold").raw({0, 0, 0}),
      "set member 'fs Bold' is not an identifier", 20);
  add("trailing data", formHeader().raw({0, 0, 0x55}), "trailing data after the root object", 19);
  {
    B deep;   // 65 nested object headers of 5 bytes each; the 65th starts at 4 + 64 * 5
    deep.chars("TPF0");
    // The two zeros are an empty name and the end of the properties. The child list stays open, so
    // the next header is read as a child and the depth grows by one.
    for (int i = 0; i < 65; ++i) deep.str("TA").raw({0, 0});
    add("objects nested too deep", deep, "nesting deeper than 64 levels", 324);
  }
  {
    B deep = formHeader();   // the form is level 1, so the 64th list is level 65
    deep.str("L");
    // Type 1 opens a list and the next 1 is its first item, again a list. The 64 type bytes stand
    // at offsets 19 to 82, and the last is the one refused.
    for (int i = 0; i < 64; ++i) deep.raw({1});
    add("lists nested too deep", deep, "nesting deeper than 64 levels", 19 + 63);
  }
  // Resource headers: 0xFF, type 10, "TFORM1\0" (3..9), flags (10, 11), size (12..15), data at 16.
  const Bytes form = formHeader().raw({0, 0}).b;   // a whole form of 19 bytes
  // The size is a parameter and is not computed from the data, so that a case can declare a size
  // that does not match.
  const auto header = [](std::uint64_t size) { return B{}.raw({0xFF, 10, 0}).chars("TFORM1").raw({0, 0x30, 0x10}).le(size, 4); };
  add("resource header cut after 0xFF", B{}.raw({0xFF}), "truncated resource type", 1);
  add("resource type not RCDATA", B{}.raw({0xFF, 11, 0}).chars("TFORM1").raw({0}), "resource type 11 is not RCDATA (10)",
      1);
  add("resource name not terminated", B{}.raw({0xFF, 10, 0}).chars("TFORM1"), "resource name not terminated", 3);
  // The name ends at offset 9, so the flags and size should take bytes 10 to 15; only 30 10 01 are
  // there.
  add("resource header cut in its size", B{}.raw({0xFF, 10, 0}).chars("TFORM1").raw({0, 0x30, 0x10, 1}),
      "truncated resource flags and size (needs 6 bytes, 3 left)", 10);
  // The form inside is one byte short. The error is about the size, not about the truncated form,
  // unlike the case of a complete form, which is accepted with a warning.
  add("resource size past the end, the form inside cut", header(1000).chars(std::string(form.begin(), form.end() - 1)),
      "resource size 1000 does not match the 18 bytes after the header", 12);
  add("resource of size 0", header(0).chars(std::string(form.begin(), form.end())),
      "the resource holds no form (its size is 0)", 12);
  // A size smaller than the data is an error although the form is whole; tolerance exists in the
  // other direction only.
  add("resource size short of the end", header(18).chars(std::string(form.begin(), form.end())),
      "resource size 18 does not match the 19 bytes", 12);
  add("resource data not a form", header(4).chars("TPF1"), "resource data does not start with TPF0", 16);
  // FF also begins a resource header, so a UTF-16 mark has to be recognised before the next bytes
  // are taken for a resource type.
  add("UTF-16 text", B{}.raw({0xFF, 0xFE, 'o', 0}), "UTF-16 text, which is not read", 0);
  // Here the size is right, 20 for 19 bytes of form and one extra, so the error comes from the
  // form itself. Its offset still counts from the start of the file, header included.
  add("broken form behind a resource header", header(20).chars(std::string(form.begin(), form.end())).raw({0x55}),
      "trailing data after the root object", 16 + 19);
  return cases;
}

// A resource header that declares more than the file holds, before a form that is whole: read,
// with a warning that says so.
TEST(DfmResource, ASizePastTheEndBeforeAWholeFormReadsWithAWarning) {
  const dfm::Object sample = dfm::readText(readFile("sample.txt"));
  Bytes file = dfm::withResourceHeader(dfm::writeBinary(sample), sample.className);
  // The size field follows FF and the type (3 bytes), the name, its terminating zero and two bytes
  // of flags: 3 + 6 + 1 + 2 = 12 for a six-letter class name.
  const std::size_t sizeAt = 3 + sample.className.size() + 1 + 2;
  // The size field's own four bytes are not part of the data it describes.
  const std::size_t present = file.size() - sizeAt - 4;
  const std::uint32_t declared = std::uint32_t(present + 40);  // 40 bytes more than follow
  for (int i = 0; i < 4; ++i) file[sizeAt + std::size_t(i)] = std::uint8_t(declared >> (8 * i));
  std::vector<std::string> warnings;
  // Starts as a different form, so the check after the call proves that readDescription set it.
  dfm::Form form = dfm::Form::Text;
  EXPECT_EQ(dfm::readDescription(file, &form, {}, &warnings), sample);
  EXPECT_EQ(form, dfm::Form::ResourceBinary);
  // An ASSERT, since the next check reads warnings[0].
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "offset " + std::to_string(sizeAt) + ": resource header: resource size " +
                             std::to_string(present + 40) + " is larger than the " + std::to_string(present) +
                             " bytes after the header; the form in them is complete");
  EXPECT_EQ(dfm::readBinary(file), sample) << "read without a place for warnings too";
}

TEST(DfmErrors, BrokenBinaryFormsSayWhatAndWhere) {
  for (const BinaryCase& c : brokenBinaries()) {
    SCOPED_TRACE(c.name);
    try {
      dfm::readBinary(c.data);
      // Reached when nothing was thrown. It records the failure and lets the loop go on; an
      // exception of another type is not caught here and ends the test as failed.
      ADD_FAILURE() << "no error";
    } catch (const dfm::ParseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(e.offset, c.offset) << e.what();
      // rfind with position 0 can match at the very start only, so this tests for a prefix.
      EXPECT_EQ(std::string(e.what()).rfind("offset " + std::to_string(c.offset) + ": ", 0), 0u) << e.what();
    }
  }
  // Exactly at the depth limit is fine.
  B ok;
  // 64 nested headers, then 64 zeros to close their child lists: one level fewer than the case
  // that fails.
  ok.chars("TPF0");
  for (int i = 0; i < 64; ++i) ok.str("TA").raw({0, 0});
  for (int i = 0; i < 64; ++i) ok.raw({0});
  EXPECT_NO_THROW(dfm::readBinary(ok.b));
}

TEST(DfmErrors, BrokenTextFormsSayWhatAndWhere) {
  std::string deep;
  for (int i = 0; i < 65; ++i) deep += std::string(std::size_t(2 * i), ' ') + "object A: TA\n";
  // The object is level 1, so the 64th parenthesis is level 65. It stands at column 6 + 64 = 70.
  std::string lists = "object A: TA\n  L = ";
  for (int i = 0; i < 64; ++i) lists += "(";
  struct Case {
    std::string text;
    const char* message;
    std::size_t line, column;
  };
  // Things left open are reported where they begin: the quote, brace, parenthesis or object
  // keyword. An odd count of hex digits is reported at the closing brace, where it becomes known.
  // Range cases sit just past a limit: 922337203685477.5808c is 2^63 ten-thousandths, one more
  // than an int64 holds, and #1114112 is 0x110000, one past the last Unicode character.
  const Case cases[] = {
      {"object A: TA\n  Caption = 'abc\nend\n", "unterminated string", 2, 13},
      {"object A: TA\n  Caption = 'abc", "unterminated string", 2, 13},
      {"object A: TA\n  Left = 1\n", "unterminated object A: TA (missing end)", 1, 1},
      {"object A: TA\n  object TB\n  end\n", "unterminated object A: TA (missing end)", 1, 1},
      {"object A: TA\n  D = {\n    0G}\nend\n", "bad hex digit 'G' in binary data", 3, 6},
      {"object A: TA\n  D = {ABC}\nend\n", "odd number of hex digits in binary data", 2, 11},
      {"object A: TA\n  D = {AB\n", "unterminated binary data", 2, 7},
      {"object A: TA\n  Left 1\nend\n", "unexpected '1', expected '='", 2, 8},
      {"object A: TA\n  Left = )\nend\n", "unexpected ')', expected a value", 2, 10},
      {"thing A: TA\nend\n", "expected object, inherited or inline", 1, 1},
      {"object A: TA\nend\nend\n", "unexpected 'end' after the root object", 3, 1},
      {"object A: TA\n  object TB\n  end\n  Left = 1\nend\n", "property Left after a child object", 4, 3},
      {"object A: TA\n  L = (1\n", "unterminated list", 2, 7},
      {"object A: TA\n  C = <item\n", "unterminated collection item", 2, 8},
      {"object A: TA\n  C = <X>\nend\n", "expected item or '>'", 2, 8},
      {"object A: TA\n  S = [a b]\nend\n", "expected ',' or ']'", 2, 10},
      {"object A: TA\n  S = 'a' + 1\nend\n", "expected a string after '+'", 2, 13},
      {deep, "nesting deeper than 64 levels", 65, 129},
      {lists, "nesting deeper than 64 levels", 2, 70},
      {oneProperty("9223372036854775808"), "number out of range", 2, 7},
      {oneProperty("-9223372036854775809"), "number out of range", 2, 7},
      {oneProperty("$10000000000000000"), "number out of range", 2, 7},
      {oneProperty("1e5000"), "number out of range", 2, 7},
      {oneProperty("1e39s"), "number out of range", 2, 7},
      {oneProperty("922337203685477.5808c"), "number out of range", 2, 7},
      {oneProperty("1.00001c"), "more than 4 decimal places", 2, 7},
      {oneProperty("'a'#1114112"), "character number out of range", 2, 10},
      {oneProperty("12ab"), "bad number '12ab'", 2, 7},
      {oneProperty("1.e5"), "bad number", 2, 7},
      {"object A: TA [1.5]\nend\n", "expected an integer", 1, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      dfm::readText(c.text);
      ADD_FAILURE() << "no error";
    } catch (const dfm::ParseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(e.line, c.line) << e.what();
      EXPECT_EQ(e.column, c.column) << e.what();
      const std::string where = "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
      EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
    }
  }
}

// Every truncation and many single-byte changes of the samples give a result or a ParseError,
// never another exception (a huge allocation, an out-of-range access caught by at()).
TEST(DfmErrors, DamagedSamplesFailCleanly) {
  const Bytes bin = toBytes(readFile("sample.bin"));
  for (std::size_t n = 0; n < bin.size(); ++n)
    EXPECT_THROW(dfm::readBinary(std::span(bin.data(), n)), dfm::ParseError) << n;
  for (std::size_t i = 0; i < bin.size(); ++i) {
    // The outcome is left open because some changes, such as a different letter in a string, still
    // give a valid form. What fails the test is an exception other than ParseError, which the
    // handler lets through.
    for (std::uint8_t x : {0x00, 0xFF, 0x7F, 0xF2}) {
      Bytes d = bin;
      d[i] = x;
      try {
        dfm::readBinary(d);
      } catch (const dfm::ParseError&) {
      }
    }
  }
  const std::string text = readFile("sample.txt");
  for (std::size_t i = 0; i < text.size(); i += 2) {
    // Characters that open or break a token, so one change can swallow the rest of the text into a
    // string or a block of binary data.
    for (char x : {'\'', '#', '(', '{', '\n'}) {
      std::string d = text;
      d[i] = x;
      try {
        dfm::readText(d);
      } catch (const dfm::ParseError&) {
      }
    }
  }
  // Stops before the text that lacks just its final line end, since that one is still complete.
  // The shorter prefixes are cut before the root's last end and must be refused, so here a missing
  // error counts as a failure.
  for (std::size_t n = 0; n + 1 < text.size(); n += 3) {
    try {
      dfm::readText(std::string_view(text).substr(0, n));
      ADD_FAILURE() << "truncated at " << n;
    } catch (const dfm::ParseError&) {
    }
  }
}

TEST(DfmWriters, RefuseTreesTheFormCannotHold) {
  // Wraps one value in a minimal object, so that the value or its name is the only thing the
  // writer can object to.
  const auto with = [](dfm::Value v, std::string name = "V") {
    dfm::Object o;
    o.className = "TA";
    o.properties.push_back({std::move(name), std::move(v)});
    return o;
  };
  // The type and the number are separate fields and can be made to disagree. The writer has to
  // check the range: cutting 300 to one byte would store 44.
  dfm::Value int8 = dfm::Value::Int(1);
  int8.integer = 300;
  dfm::Value shortStr;
  shortStr.type = ValueType::String;
  shortStr.text = std::string(256, 'a');
  // 240 is 0xF0. As the length byte of a class name it would look like the prefix byte that
  // carries the flags, so class names have a lower limit than other names.
  dfm::Object longClass;
  longClass.className = std::string(240, 'T');
  dfm::Object deep;
  deep.className = "TA";
  // Each turn puts the tree so far inside a new object: 64 turns around the first make 65 levels,
  // one too many. deep has been moved from when it is assigned again, which is allowed.
  for (int i = 0; i < 64; ++i) {
    dfm::Object outer;
    outer.className = "TA";
    outer.children.push_back(std::move(deep));
    deep = std::move(outer);
  }
  EXPECT_THROW(dfm::writeBinary(with(int8)), std::invalid_argument);
  EXPECT_THROW(dfm::writeBinary(with(shortStr)), std::invalid_argument);
  // A default Value has no type set, and there is nothing to write for it.
  EXPECT_THROW(dfm::writeBinary(with(dfm::Value{})), std::invalid_argument);
  EXPECT_THROW(dfm::writeBinary(with(dfm::Value::Int(1), std::string(256, 'P'))), std::invalid_argument);
  EXPECT_THROW(dfm::writeBinary(longClass), std::invalid_argument);
  EXPECT_THROW(dfm::writeBinary(deep), std::invalid_argument);

  EXPECT_THROW(dfm::writeText(with(dfm::Value::Identifier("not one"))), std::invalid_argument);
  // Read back, the word True would become a boolean and not an identifier, so the writer refuses
  // it.
  EXPECT_THROW(dfm::writeText(with(dfm::Value::Identifier("True"))), std::invalid_argument);
  // The binary form can hold a NaN, but there is no number in the text form that stands for it.
  EXPECT_THROW(dfm::writeText(with(dfm::Value::Real(std::nan("")))), std::invalid_argument);
  // The reader takes keywords in any case, so a property called End would close the object early.
  EXPECT_THROW(dfm::writeText(with(dfm::Value::Int(1), "End")), std::invalid_argument);
  EXPECT_THROW(dfm::writeText(with(dfm::Value::SetOf({"a b"}))), std::invalid_argument);
  EXPECT_THROW(dfm::writeText(deep), std::invalid_argument);
}

// Lists keep their items encoded: a long list costs about its binary size, nested lists read
// from a list share its bytes, and a list changed after copying leaves the copy alone.
TEST(DfmValue, ListsHoldTheirItemsEncodedAndDecodeThemInOrder) {
  // The inner list is an Int16 and a one-letter string, small enough that its encoded size can be
  // counted by hand below.
  dfm::Value inner;
  inner.type = ValueType::List;
  inner.list.push_back(dfm::Value::Int(-300));
  inner.list.push_back(dfm::Value::Str("x"));
  dfm::Value outer;
  outer.type = ValueType::List;
  for (int i = 0; i < 100000; ++i) outer.list.push_back(dfm::Value::Bool(i % 2 == 0));
  outer.list.push_back(inner);
  outer.list.push_back(dfm::Value::Bin(Bytes{1, 2, 3}));
  EXPECT_EQ(outer.list.size(), 100002u);
  // A boolean is its type byte alone, hence 100000. The inner list takes 1 for its type, 3 for the
  // Int16, 2 + 1 for the string and 1 for its end. The binary value takes 5 for type and length
  // and 3 for its data. The outer list's own type and end are not counted.
  EXPECT_EQ(outer.list.encoded().size(), 100000u + 1 + 3 + 2 + 1 + 1 + 5 + 3);

  std::size_t n = 0;
  for (const dfm::Value& v : outer.list) {
    if (n < 100000) {
      ASSERT_EQ(v.type, n % 2 == 0 ? ValueType::True : ValueType::False) << n;
    }
    ++n;
  }
  EXPECT_EQ(n, 100002u);
  // Items differ in size, so the iterator is advanced one step at a time to reach the item behind
  // the booleans.
  auto it = outer.list.begin();
  for (int i = 0; i < 100000; ++i) ++it;
  EXPECT_EQ(*it, inner);
  std::vector<dfm::Value> innerItems(it->list.begin(), it->list.end());
  ASSERT_EQ(innerItems.size(), 2u);
  EXPECT_EQ(innerItems[0].type, ValueType::Int16);
  EXPECT_EQ(innerItems[0].integer, -300);
  EXPECT_EQ(innerItems[1].text, "x");

  dfm::Value copy = outer;
  // A push on the copy must not show through in the original, even if the two share storage until
  // then.
  copy.list.push_back(dfm::Value::Bool(true));
  EXPECT_EQ(outer.list.size(), 100002u);
  EXPECT_FALSE(copy == outer);
  dfm::Value nested = *it;        // shares the outer list's bytes
  nested.list.push_back(dfm::Value::Int(1));
  EXPECT_EQ(*it, inner);          // unchanged by the push on the copy
  EXPECT_EQ(nested.list.size(), 3u);

  // Read back from both forms, the list is the same and writes the same bytes again.
  dfm::Object o;
  o.className = "TA";
  o.properties.push_back({"L", outer});
  const Bytes bin = dfm::writeBinary(o);
  EXPECT_EQ(dfm::readBinary(bin), o);
  EXPECT_EQ(dfm::writeBinary(dfm::readBinary(bin)), bin);
  EXPECT_EQ(dfm::readText(dfm::writeText(o)), o);

  dfm::Value bad;
  bad.type = ValueType::Int8;
  bad.integer = 1000;
  // Items are encoded as they are pushed, so a value that cannot be written is refused here and
  // not later by writeBinary.
  EXPECT_THROW(outer.list.push_back(bad), std::invalid_argument);
  EXPECT_THROW(outer.list.push_back(dfm::Value{}), std::invalid_argument);
  // The refused pushes must leave the list as it was, without half an item at its end.
  EXPECT_EQ(outer.list.size(), 100002u);
}

// A binary form behind a resource header reads wherever a binary form does; the form is told
// by the first bytes, and an error names the form it was read as.
TEST(DfmResource, ResourceHeaderFilesReadLikeBinaryFormsAndWriteTheSameBytes) {
  const dfm::Object sample = dfm::readText(readFile("sample.txt"));
  const Bytes bin = dfm::writeBinary(sample);
  const Bytes file = dfm::withResourceHeader(bin, sample.className);
  // The header is built by hand and not taken from withResourceHeader. The class name appears in
  // it in capitals, and the size is that of the form alone.
  B head;
  head.raw({0xFF, 0x0A, 0x00}).chars("TFORM1").raw({0x00, 0x30, 0x10}).le(bin.size(), 4);
  ASSERT_GT(file.size(), head.b.size());
  EXPECT_EQ(Bytes(file.begin(), file.begin() + std::ptrdiff_t(head.b.size())), head.b);
  EXPECT_EQ(Bytes(file.begin() + std::ptrdiff_t(head.b.size()), file.end()), bin);

  // Set to a value that differs from the expected one. The two reads below reuse the variable, and
  // each expects another form than the one before it.
  dfm::Form form = dfm::Form::Text;
  EXPECT_EQ(dfm::readDescription(file, &form), sample);
  EXPECT_EQ(form, dfm::Form::ResourceBinary);
  EXPECT_EQ(dfm::readBinary(file), sample);
  EXPECT_TRUE(dfm::isBinary(file));
  EXPECT_EQ(dfm::ObjectBinaryToText(file), dfm::ObjectBinaryToText(bin));
  dfm::readDescription(bin, &form);
  EXPECT_EQ(form, dfm::Form::Binary);
  dfm::readDescription(toBytes(readFile("sample.txt")), &form);
  EXPECT_EQ(form, dfm::Form::Text);

  // Turns the error into a string so that whole messages can be compared; a read that succeeds
  // gives "no error", which matches none of the checks.
  const auto message = [](const Bytes& data) {
    try {
      dfm::readDescription(data);
    } catch (const dfm::ParseError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  const Bytes cut(file.begin(), file.end() - 1);
  EXPECT_EQ(message(cut), "read as binary with resource header: offset 12: resource header: resource size " +
                              std::to_string(bin.size()) + " does not match the " + std::to_string(bin.size() - 1) +
                              " bytes after the header");
  // The two bytes after FF are read as the type, low byte first: 'o' is 6F and 'b' is 62, so
  // 0x626F = 25199.
  EXPECT_EQ(message(toBytes("\xFF" "object")), "read as binary with resource header: offset 1: resource header: "
                                               "resource type 25199 is not RCDATA (10)");
  // The first 20 bytes keep the signature, so the data still counts as binary and the message
  // names that form.
  EXPECT_EQ(message(Bytes(bin.begin(), bin.begin() + 20)).rfind("read as binary: offset ", 0), 0u);
  EXPECT_EQ(message(toBytes("object A: TA\n")).rfind("read as text: line 1, column 1: unterminated object", 0), 0u);
}

// Strings are bytes: what each input reads as, how it is written (raw bytes by default, #n
// with escapeHighBytes), and that both texts read back to the same value.
TEST(DfmText, StringsKeepTheirBytesAndOnlyCharactersPast255MakeThemWide) {
  const auto str = [](std::string bytes) { return dfm::Value::Str(std::move(bytes)); };
  const auto typed = [](ValueType t, std::string text) {
    dfm::Value v;
    v.type = t;
    v.text = std::move(text);
    return v;
  };
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string prefix, value;  // prefix goes before the text (a byte-order mark)
    dfm::Value want;
    std::string raw, escaped;   // as written back
  };
  // A byte-order mark makes text with non-ASCII characters wide, even where they are all below
  // 256; without it the bytes stay a String. A single #n above 255 makes the whole string wide.
  // Its bytes are then decoded as UTF-8 where they are valid, and a stray byte stands for the
  // character with its number: in the mixed case C3 A9, E9 and #233 all become U+00E9.
  const Case cases[] = {
      {"ASCII", "", "'It''s'", str("It's"), "'It''s'", "'It''s'"},
      {"single-byte code page", "", "'\xCF\xF0\xE8'", str("\xCF\xF0\xE8"), "'\xCF\xF0\xE8'", "#207#240#232"},
      {"#n up to 255 are bytes", "", "#207#240'x'#255", str("\xCF\xF0x\xFF"), "'\xCF\xF0x\xFF'", "#207#240'x'#255"},
      {"UTF-8 without the mark", "", "'caf\xC3\xA9'", str("caf\xC3\xA9"), "'caf\xC3\xA9'", "'caf'#195#169"},
      {"UTF-8 with the mark", bom, "'\xD0\x9F\xD1\x80'", typed(ValueType::WString, "\xD0\x9F\xD1\x80"), "#1055#1088",
       "#1055#1088"},
      {"the mark, ASCII only", bom, "'abc'#33", str("abc!"), "'abc!'", "'abc!'"},
      {"the mark, all below 256", bom, "'caf\xC3\xA9'", typed(ValueType::WString, "caf\xC3\xA9"), "'caf\xE9'",
       "'caf'#233"},
      {"#n above 255", "", "'a'#1055", typed(ValueType::WString, "a\xD0\x9F"), "'a'#1055", "'a'#1055"},
      {"mixed: UTF-8, a stray byte and #n", "", "'\xC3\xA9\xE9'#8364#233",
       typed(ValueType::WString, "\xC3\xA9\xC3\xA9\xE2\x82\xAC\xC3\xA9"), "#233#233#8364#233", "#233#233#8364#233"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const dfm::Object o = dfm::readText(c.prefix + oneProperty(c.value));
    EXPECT_EQ(prop(o, "V"), c.want);
    // Both texts come from the same object; the option changes how high bytes are spelled, not the
    // value.
    const std::string raw = dfm::writeText(o), escaped = dfm::writeText(o, {.escapeHighBytes = true});
    EXPECT_EQ(raw, oneProperty(c.raw));
    EXPECT_EQ(escaped, oneProperty(c.escaped));
    // Written text reads back with the same bytes (a WString of characters below 256 as the
    // String of those characters), and both texts are stable.
    for (const std::string& text : {raw, escaped}) {
      const dfm::Value back = prop(dfm::readText(text), "V");
      // A wide string of characters below 256 is written as single bytes or small #n, which read
      // back as a String. The types then differ, so the characters are compared: the byte E9 and
      // the stored C3 A9 are both U+00E9.
      if (c.want.type == ValueType::WString && back.type == ValueType::String)
        EXPECT_EQ(back.utf8(), c.want.text);
      else
        EXPECT_EQ(back, c.want);
      // The escaped text, too, is written again without the option, so it must turn into the raw
      // one.
      EXPECT_EQ(dfm::writeText(dfm::readText(text)), raw);
    }
    // Through the binary form nothing changes.
    EXPECT_EQ(dfm::readBinary(dfm::writeBinary(o)), o);
  }
  // Where the target asks for it, Unicode text goes into a UTF8String, written by its bytes.
  const dfm::Object u = dfm::readText(bom + oneProperty("'caf\xC3\xA9'#8364"), {.utf8Strings = true});
  // The mark and the character #8364 would otherwise make this a WString; utf8Strings replaces
  // that type.
  EXPECT_EQ(prop(u, "V"), typed(ValueType::UTF8String, "caf\xC3\xA9\xE2\x82\xAC"));
  EXPECT_EQ(dfm::writeText(u), oneProperty("'caf\xC3\xA9\xE2\x82\xAC'"));
  // The characters a UTF-8 program takes from a byte string.
  EXPECT_EQ(str("caf\xC3\xA9").utf8(), "caf\xC3\xA9");
  // A byte that is not valid UTF-8 is taken as the character with its number, so this gives the
  // same result as the string that was UTF-8 already.
  EXPECT_EQ(str("caf\xE9").utf8(), "caf\xC3\xA9");
}

// Random trees: whatever the writer produces reads back to the same text, through the binary
// form as well.
TEST(DfmText, WriterOutputRoundTripsForRandomTrees) {
  // The fixed seed makes a failing round come up again on the next run. An added or removed draw
  // shifts the ones after it and so changes the trees.
  std::mt19937_64 rng(20240611);
  // Gives 0 to n - 1; n must not be zero.
  const auto pick = [&](std::uint64_t n) { return rng() % n; };
  const auto name = [&] {
    std::string s(1, char('A' + pick(26)));
    for (std::uint64_t i = pick(8); i > 0; --i) s += "abcdefghijklmnopqrstuvwxyz0123456789_"[pick(37)];
    return s;
  };
  std::function<dfm::Value(int)> value = [&](int depth) -> dfm::Value {
    dfm::Value v;
    // Cases 11 and up are the list and the collection. Leaving them out below depth 3 ends the
    // recursion.
    switch (pick(depth > 3 ? 11 : 13)) {
      // Shifting a random number right by 0 to 63 bits gives numbers of every size, so the small
      // integer types occur as often as they should and not almost never.
      case 0: return dfm::Value::Int(std::int64_t(rng()) >> pick(64));
      case 1: {
        // A third of the strings may be up to 299 characters long, enough to pass the 255 of a
        // short string and to be split into several pieces of text.
        std::string s(pick(3) == 0 ? pick(300) : pick(20), ' ');
        for (char& c : s) c = char(pick(4) ? ' ' + pick(95) : pick(256));   // quotes, controls, stray bytes
        return dfm::Value::Str(s);
      }
      case 2: {
        std::uint8_t e[10];
        // The top bit is the stored leading 1 of an extended; setting it keeps the number normal.
        const std::uint64_t mant = rng() | (1ull << 63);
        std::memcpy(e, &mant, 8);
        // The exponent runs from 1 to 7FFE. 0 would be a denormal, and 7FFF an infinity or NaN,
        // which the text form cannot express.
        const unsigned se = unsigned(1 + pick(0x7FFE)) | (pick(2) ? 0x8000u : 0u);
        e[8] = std::uint8_t(se);
        e[9] = std::uint8_t(se >> 8);
        v.type = ValueType::Extended;
        std::memcpy(v.extended, e, 10);
        return v;
      }
      // The cast to float rounds the number first, so real holds a value that a Single can store
      // exactly.
      case 3: v.type = ValueType::Single; v.real = float(std::ldexp(double(rng() % 100000), int(pick(60)) - 30)); return v;
      case 4: v.type = ValueType::Date; v.real = double(rng() % 100000) / 7; return v;
      case 5: v.type = ValueType::Currency; v.integer = std::int64_t(rng()); return v;
      case 6: return dfm::Value::Identifier(name() + (pick(2) ? "." + name() : ""));
      case 7: return dfm::Value::Bool(pick(2));
      // name() is called once, so the set holds the same member up to three times. Repeated
      // members and the empty set both have to survive.
      case 8: return dfm::Value::SetOf(std::vector<std::string>(pick(4), name()));
      case 9: {
        Bytes b(pick(80));
        for (auto& x : b) x = std::uint8_t(rng());
        return dfm::Value::Bin(b);
      }
      case 10: {
        v.type = ValueType::WString;
        // Up to 89 characters, so some of these strings pass the 64 at which the writer starts a
        // new piece.
        for (std::uint64_t i = pick(90); i > 0; --i) {
          // Lone surrogates too: a high one followed by a low one is a pair.
          const char* const cps[] = {"a", "'", "\x7F", "\xC3\xA9", "\xE2\x82\xAC", "\xED\xA0\x80", "\xED\xB0\x80",
                                     "\xF0\x9F\x98\x80"};
          v.text += cps[pick(8)];
        }
        return v;
      }
      case 11: {
        v.type = ValueType::List;
        // A list may be empty, since pick(4) can give zero, and its items are one level deeper
        // than the list.
        for (std::uint64_t i = pick(4); i > 0; --i) v.list.push_back(value(depth + 1));
        return v;
      }
      default: {
        v.type = ValueType::Collection;
        for (std::uint64_t i = pick(3); i > 0; --i) {
          dfm::CollectionItem item;
          // The order is optional, so items with and without one are mixed in the same collection.
          if (pick(2)) {
            item.hasOrder = true;
            item.order.push_back(dfm::Value::Int(std::int64_t(pick(1000))));
          }
          for (std::uint64_t k = pick(3); k > 0; --k) item.properties.push_back({name(), value(depth + 1)});
          v.items.push_back(std::move(item));
        }
        return v;
      }
    }
  };
  std::function<dfm::Object(int)> object = [&](int depth) {
    dfm::Object o;
    // pick(8) covers the three flag bits, and bit 0 is cleared again in about half of the objects,
    // so it is set in about a quarter of them.
    o.flags = std::uint8_t(pick(8) & ~(pick(2) ? 0 : 1));
    // Set whether or not the position flag is. From -50 to 99949 it needs an Int8, Int16 or Int32.
    o.childPos = std::int64_t(pick(100000)) - 50;
    o.className = "T" + name();
    if (pick(4)) o.name = name();
    for (std::uint64_t i = pick(6); i > 0; --i) o.properties.push_back({name() + (pick(3) ? "" : "." + name()), value(0)});
    // Children are made down to depth 4, which keeps the tree far from the limit of 64 levels.
    if (depth < 4)
      for (std::uint64_t i = pick(3); i > 0; --i) o.children.push_back(object(depth + 1));
    return o;
  };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const dfm::Object o = object(0);
    const std::string text = dfm::writeText(o);
    const dfm::Object back = dfm::readText(text);
    // The texts are compared, not the trees, because the text does not hold everything in o: a
    // position without its flag, for example, or two surrogates drawn one after the other, which
    // become one character.
    ASSERT_EQ(dfm::writeText(back), text);
    const Bytes bin = dfm::writeBinary(back);
    ASSERT_EQ(dfm::ObjectBinaryToText(bin), text);
    // back came from text and holds nothing the binary form would lose, so here the trees
    // themselves must be equal.
    ASSERT_EQ(dfm::readBinary(bin), back);
    // The tree as it was generated goes straight to binary, without the text form evening it out
    // first. Comparing bytes again leaves aside fields that are not written.
    const Bytes direct = dfm::writeBinary(o);   // the original tree's binary round trip
    ASSERT_EQ(dfm::writeBinary(dfm::readBinary(direct)), direct);
  }
}

}  // namespace

// The same name can belong to both toolkits, so the place of an entry matters: ClientWidth stays
// on the form and goes from the panel, and of the scroll bar's entries Page goes while Position
// stays.
TEST(SiblingDialect, OnlyTheSiblingToolkitsOwnEntriesAreDropped) {
  const auto tree = vcl::dfm::readText(
      "object F: TF\n  ClientWidth = 300\n  LCLVersion = '2.2'\n  HorzScrollBar.Page = 5\n"
      "  HorzScrollBar.Position = 7\n  object P: TPanel\n    ClientWidth = 90\n    BorderSpacing.Left = 6\n"
      "    AnchorSideTop.Control = F\n    Caption = 'x'\n  end\nend\n");
  auto dropped = tree;
  std::map<std::string, int> counts;
  // The five are LCLVersion, HorzScrollBar.Page and, on the panel, ClientWidth, BorderSpacing.Left
  // and AnchorSideTop.Control. The entries are removed from the tree passed in, hence the copy
  // above.
  EXPECT_EQ(vcl::dfm::DropSiblingDialect(dropped, &counts), 5u);
  EXPECT_EQ(vcl::dfm::writeText(dropped),
            "object F: TF\n  ClientWidth = 300\n  HorzScrollBar.Position = 7\n  object P: TPanel\n"
            "    Caption = 'x'\n  end\nend\n");
  // Counts are kept under the part of the name before the first dot, so HorzScrollBar.Page is
  // counted as HorzScrollBar.
  EXPECT_EQ(counts, (std::map<std::string, int>{{"AnchorSideTop", 1}, {"BorderSpacing", 1}, {"ClientWidth", 1},
                                                {"HorzScrollBar", 1}, {"LCLVersion", 1}}));
  // The ending decides, in capitals as well, and the folders before the name do not matter.
  EXPECT_TRUE(vcl::dfm::IsSiblingFormFile("a/b/Main.LFM"));
  EXPECT_FALSE(vcl::dfm::IsSiblingFormFile("main.dfm"));
}
