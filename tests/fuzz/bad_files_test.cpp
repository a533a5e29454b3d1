// Broken form descriptions and pictures, one table: each gives its error (the message names
// what is wrong) or, where the data is usable, a safe result. Made by hand and from the
// fuzzers' finds; every case also goes through the fuzz target bodies.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "targets.h"
#include "vcl/base/files.h"
#include "vcl/forms.h"
#include "vcl/gfx/codecs.h"
#include "vcl/graphics.h"
#include "vcl/streaming/dfm.h"
#include "vcl/streaming/loader.h"

namespace {

namespace dfm = vcl::dfm;
using namespace std::literals;
using Bytes = std::vector<std::uint8_t>;

// What reads the data. Load: ReadComponentFromBytes into a form under a fresh owner.
enum class Reader { BinaryForm, TextForm, Bitmap, Png, Picture, Load };

// One row of the table. The name is only the trace label and need not be unique: "objects nested
// too deep" appears for both the binary and the text reader. The error is matched as a substring,
// so a row may give just the part of the message that matters, such as an offset or a length.
struct Bad {
  const char* name;
  Reader reader;
  Bytes data;
  const char* error;   // a part of the message; nullptr: it must read
};

// A plain literal becomes a string_view by its terminated length, so it ends at its first NUL.
// Data that must hold a NUL needs the sv suffix, as in the row "NUL in the text", or has the byte
// pushed on separately.
Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Appends the low n bytes of v, lowest first: put(b, 0x80000000, 4) adds 00 00 00 80.
void put(Bytes& b, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
// Writes a one-byte length and then the characters, so "TA" becomes 02 54 41. The length is cut to
// eight bits, which limits s to 255 characters if the two are to agree.
void putStr(Bytes& b, std::string_view s) {
  b.push_back(std::uint8_t(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

// "TPF0", an object A: TA and the start of its property list; then the given bytes.
Bytes form(const Bytes& rest) {
  // The class goes before the name, and the property list is left open. The caller's bytes must
  // close it: form({0, 0}) is a whole object, the first zero ending the properties and the second
  // the children. Anything less is a truncated object, and anything more is trailing data.
  Bytes b = bytes("TPF0");
  putStr(b, "TA");
  putStr(b, "A");
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}
// The value's bytes are taken raw, beginning with the value type, so a row can state a length that
// its data does not have. An empty list leaves a name with no value, to which a caller may append
// its own bytes.
Bytes prop(std::string_view name, std::initializer_list<int> value) {
  Bytes b;
  putStr(b, name);
  for (int x : value) b.push_back(std::uint8_t(x));
  return b;
}

// A good 4 x 2, 8 bpp bitmap with a 4-entry table (54 + 16 + 8 bytes), and copies with one
// field changed: 'BM' at 0, pixel offset at 10, header size at 14, width 18, height 22,
// planes 26, depth 28, compression 30, colours used 46.
Bytes goodBmp() {
  gfx::Bitmap b;
  // At 8 bits a pixel, a row of four pixels takes exactly four bytes and needs no padding. The
  // pixel data is therefore 8 bytes at offset 70, and the file 78 bytes long.
  b.bitsPerPixel = 8;
  b.image = gfx::Image{4, 2, {}};
  b.palette = {gfx::rgb(0, 0, 0), gfx::rgb(255, 0, 0), gfx::rgb(0, 255, 0), gfx::rgb(0, 0, 255)};
  for (int i = 0; i < 8; ++i) {
    // The indices run 0 to 3 twice, so each palette entry is used. A table shortened to two
    // entries then leaves indices 2 and 3 pointing past it, which the row "palette index past the
    // table" relies on. The image's pixels repeat the same colours, keeping both views of the
    // bitmap in agreement.
    b.indices.push_back(std::uint8_t(i % 4));
    b.image.pixels.push_back(b.palette[std::size_t(i % 4)]);
  }
  return gfx::encodeBmp(b);
}
// Overwrites n bytes at the offset, lowest first, and adjusts no other field, so the header
// contradicts the data in just one place. Two-byte fields need n = 2: writing the depth at 28 with
// four bytes would also overwrite the first half of the compression field at 30. The range must
// lie inside the 78 bytes, as nothing checks it.
Bytes bmpWith(std::size_t at, std::uint32_t v, int n = 4) {
  Bytes b = goodBmp();
  for (int i = 0; i < n; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
  return b;
}
// Meant for an n below the size, since resize would otherwise pad with zeros. Cutting the good
// bitmap to 77 bytes leaves 7 of its 8 pixel bytes, which is where "need 8 bytes, have 7" comes
// from.
Bytes cut(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

// A good 3 x 2 PNG with a chunk put in after its header (at byte 33): its length field as
// given (the data's length when none), its data and a checksum.
std::uint32_t crc32(const Bytes& b, std::size_t from) {
  // The CRC that PNG uses, computed bit by bit. The mask 0u - (c & 1) is all ones when the low bit
  // is set and zero otherwise, so the polynomial is applied without a branch. The from parameter
  // lets the caller leave out leading bytes.
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = from; i < b.size(); ++i) {
    c ^= b[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}
// A given length replaces only the length field; the data keeps its real size. A row can thus
// declare 2147483647 bytes while adding a few, and a reader that allocated by the declared length
// before checking the file would ask for 2 GiB.
Bytes pngWithChunk(std::string_view type, const Bytes& data, std::optional<std::uint32_t> length = {}) {
  const Bytes good = gfx::encodePng(gfx::Image{3, 2, std::vector<gfx::Color>(6, gfx::rgb(10, 200, 30))});
  Bytes chunk;
  const std::uint32_t n = length.value_or(std::uint32_t(data.size()));
  // PNG stores its numbers highest byte first, so this loop counts down and put, which writes the
  // lowest first, cannot be used.
  for (int i = 3; i >= 0; --i) chunk.push_back(std::uint8_t(n >> (8 * i)));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  // Starts at 4 because a chunk's checksum covers its type and data but not its length. It matches
  // the bytes really present, so a wrong checksum is not what makes a row fail.
  const std::uint32_t crc = crc32(chunk, 4);
  for (int i = 3; i >= 0; --i) chunk.push_back(std::uint8_t(crc >> (8 * i)));
  Bytes b = good;
  // Byte 33 is the end of the 8-byte signature and the 25-byte header chunk: 4 for the length, 4
  // for the type, 13 of data and 4 of checksum. The header chunk has to come first, and the
  // expected messages quote this offset.
  b.insert(b.begin() + 33, chunk.begin(), chunk.end());
  return b;
}

// A picture's stored data: class name, 4-byte length, the file.
Bytes picture(const Bytes& file, std::optional<std::uint32_t> length = {}) {
  // The length can be given apart from the file, like the chunk length above, to make it run past
  // the end. With none given it is the file's true size, so whatever is wrong then lies in the
  // bitmap itself.
  Bytes b;
  putStr(b, "TBitmap");
  put(b, length.value_or(std::uint32_t(file.size())), 4);
  b.insert(b.end(), file.begin(), file.end());
  return b;
}

std::string repeat(std::string_view s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}
Bytes oneProperty(const std::string& value) { return bytes("object A: TA\n  V = " + value + "\nend\n"); }

// A form description around the given lines, for loading into a TForm.
Bytes formText(const std::string& body) { return bytes("object Form1: TForm\n" + body + "end\n"); }
// Two uppercase digits a byte, high half first, as binary data is written between braces in a text
// description. The count is always even, so the odd-digits error cannot come from here.
std::string hex(const Bytes& b) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t x : b) {
    s += digits[x >> 4];
    s += digits[x & 15];
  }
  return s;
}
// Sends the picture through the whole loader instead of straight to TPicture, so the same fault is
// expected with the property's path in front: "Image1.Picture.Data: Picture data: ...".
Bytes imageWith(const Bytes& pictureData) {
  return formText("  object Image1: TImage\n    Picture.Data = {" + hex(pictureData) + "}\n  end\n");
}

// Inputs that need a loop or a length patched in are built first, and the rest are written in
// their rows. Every row owns its bytes, so the table can be returned by value.
std::vector<Bad> cases() {
  using R = Reader;
  // Each object takes 5 bytes, 3 for its class, 1 for the empty name and 1 for the empty property
  // list, and the next one follows as its child. The 65th starts at 4 + 64 * 5 = 324, the offset
  // in the expected message. A change to these bytes moves it.
  Bytes deepObjects = bytes("TPF0");
  for (int i = 0; i < 65; ++i) {
    putStr(deepObjects, "TA");
    deepObjects.push_back(0);   // unnamed
    deepObjects.push_back(0);   // no properties
  }
  Bytes deepLists = form(prop("L", {}));
  // Every byte opens a list inside the one before it. A reader that recursed without a limit would
  // go 100000 calls deep here, so the row tests that the limit stops it first.
  deepLists.insert(deepLists.end(), 100000, 1);
  Bytes deepCollections = form(prop("C", {}));
  for (int i = 0; i < 70; ++i) {
    deepCollections.push_back(14);   // a collection whose first item's first property is one
    deepCollections.push_back(1);
    // This name is the property whose value the next round supplies. The last round leaves a name
    // without a value, which is never reached because 70 levels exceed the limit of 64.
    putStr(deepCollections, "C");
  }
  Bytes wideLength = form(prop("W", {18}));
  // The length counts characters of two bytes. Doubled in 32 bits, 0x80000000 wraps to 0 and would
  // pass a check against the end of the data; the expected message requires the full 2147483648 to
  // be reported. Only four bytes of text follow.
  put(wideLength, 0x80000000u, 4);
  wideLength.insert(wideLength.end(), {0x41, 0, 0, 0});

  // Numbers in the expected messages follow from the bytes in the row. For "malformed binary", the
  // signature takes 4 bytes, "TForm" 6 and "Form1" 6, so the name Left has its length byte at
  // offset 16; a cut at 20 leaves 3 of its 4 letters. For the large bitmaps, byte 23 is the second
  // byte of the height, so 0x40 there gives 16384 and 0x20 gives 8192. The first is refused for
  // its size, the second only for its missing pixels.
  return {
      // Binary descriptions.
      {"text where binary is expected", R::BinaryForm, bytes("object A: TA\nend\n"), "missing TPF0 signature"},
      {"signature only", R::BinaryForm, bytes("TPF0"), "offset 4: truncated object"},
      {"truncated header", R::BinaryForm, bytes("TPF0\x06TFo"),
       "class name length 6 past the end of data (3 bytes left)"},
      {"long string length past the end", R::BinaryForm, form(prop("S", {12, 0xFF, 0xFF, 0xFF, 0xFF, 'a'})),
       "string length 4294967295 past the end"},
      {"binary length past the end", R::BinaryForm, form(prop("Picture.Data", {10, 0, 0, 0, 0x80, 0})),
       "binary length 2147483648 past the end"},
      {"wide string length past the end", R::BinaryForm, wideLength, "wide string length 2147483648 past the end"},
      {"unterminated set", R::BinaryForm, form(prop("Font.Style", {11, 6, 'f', 's', 'B', 'o', 'l', 'd'})),
       "truncated set member length"},
      {"unknown value type", R::BinaryForm, form(prop("V", {0x7F})), "unknown value type 127"},
      {"objects nested too deep", R::BinaryForm, deepObjects, "offset 324: nesting deeper than 64 levels"},
      {"name without a value", R::BinaryForm, form(prop("L", {})), "truncated value type"},
      {"lists nested 100000 deep", R::BinaryForm, deepLists, "nesting deeper than 64 levels"},
      {"collections nested too deep", R::BinaryForm, deepCollections, "nesting deeper than 64 levels"},
      {"trailing bytes", R::BinaryForm, form({0, 0, 'x'}), "trailing data after the root object (1 bytes)"},

      // Text descriptions.
      {"empty text", R::TextForm, {}, "line 1, column 1: unexpected end of text, expected object"},
      {"binary where text is expected", R::TextForm, form({0, 0}), "unexpected 'TPF0', expected object"},
      {"NUL in the text", R::TextForm, bytes("object A: TA\n  V = \0\nend\n"sv), "unexpected character #0"},
      {"unterminated string", R::TextForm, oneProperty("'abc"), "line 2, column 7: unterminated string"},
      {"unterminated object", R::TextForm, bytes("object A: TA\n  object B: TB\n"),
       "unterminated object B: TB (missing end)"},
      {"bad hex", R::TextForm, oneProperty("{0G}"), "bad hex digit 'G' in binary data"},
      {"odd hex", R::TextForm, oneProperty("{ABC}"), "odd number of hex digits"},
      {"unterminated binary", R::TextForm, bytes("object A: TA\n  V = {00FF"),
       "unterminated binary data (missing '}')"},
      {"absurd integer", R::TextForm, oneProperty("99999999999999999999"), "number out of range"},
      {"absurd float", R::TextForm, oneProperty("1e999999999"), "number out of range"},
      {"absurd character number", R::TextForm, oneProperty("#99999999999"), "character number out of range"},
      {"objects nested too deep", R::TextForm, bytes(repeat("object A: TA\n", 65)),
       "line 65, column 1: nesting deeper than 64 levels"},
      {"lists nested 100000 deep", R::TextForm, oneProperty(repeat("(", 100000)), "nesting deeper than 64 levels"},
      {"collections nested too deep", R::TextForm, oneProperty(repeat("<item C = ", 70)),
       "nesting deeper than 64 levels"},
      {"object keyword as an item's property (fuzz-form-text)", R::TextForm,
       bytes("object A: TA\n  C = <\n    item\n      inherited = 1\n    end>\nend\n"),
       "line 4, column 7: unexpected 'inherited', expected a property or end"},
      {"identifier too long", R::TextForm, oneProperty(std::string(300, 'x')), "identifier longer than 255 bytes"},

      // Bitmap files.
      {"empty file", R::Bitmap, {}, "BMP: truncated file (0 bytes"},
      {"truncated info header", R::Bitmap, cut(goodBmp(), 20), "truncated file (info header of 40 bytes, file has 20)"},
      {"wrong signature", R::Bitmap, bmpWith(0, 'M' | 'B' << 8, 2), "no 'BM' signature"},
      {"header size absurd", R::Bitmap, bmpWith(14, 0xFFFFFFFFu), "unsupported info header size 4294967295"},
      {"width absurd", R::Bitmap, bmpWith(18, INT_MAX), "image too large (2147483647x2"},
      {"height most negative", R::Bitmap, bmpWith(22, 0x80000000u), "image too large (4x2147483648"},
      {"width negative", R::Bitmap, bmpWith(18, std::uint32_t(-4)), "bad width -4"},
      {"largest sides, no pixels", R::Bitmap, [] { Bytes b = bmpWith(18, 16384); b[22] = 0; b[23] = 0x40; return b; }(),
       "image too large (16384x16384"},
      {"large sides, no pixels", R::Bitmap, [] { Bytes b = bmpWith(18, 8192); b[22] = 0; b[23] = 0x20; return b; }(),
       "pixel data too short for 8192x8192 at 8 bpp"},
      {"run-length at the wrong depth", R::Bitmap, bmpWith(30, 2), "unsupported compression 2 at 8 bpp"},
      {"embedded JPEG", R::Bitmap, bmpWith(30, 4), "unsupported compression 4"},
      {"2 bits per pixel", R::Bitmap, bmpWith(28, 2, 2), "unsupported bit depth 2"},
      {"palette of 257", R::Bitmap, bmpWith(46, 257), "bad palette size 257"},
      {"palette past the end", R::Bitmap, bmpWith(46, 200), "truncated palette (200 entries)"},
      {"pixel offset past the end", R::Bitmap, bmpWith(10, 0xFFFFFFFFu), "pixel data offset 4294967295 past the end"},
      {"pixel data cut", R::Bitmap, cut(goodBmp(), 77), "need 8 bytes, have 7"},
      {"palette index past the table", R::Bitmap, bmpWith(46, 2), nullptr},

      // PNG files: no chunk is read at a length the file does not hold; metadata the toolkit
      // does not use is skipped, however large or compressed.
      {"text chunk claiming 2 GiB", R::Png, pngWithChunk("tEXt", bytes("a\0b"), 0x7FFFFFFFu),
       "PNG: truncated file: the 'tEXt' chunk at byte 33 declares 2147483647 bytes"},
      {"compressed text claiming 2 GiB", R::Png, pngWithChunk("zTXt", bytes("a\0\0x"), 0x7FFFFFFFu),
       "the 'zTXt' chunk at byte 33 declares 2147483647 bytes"},
      {"international text claiming 2 GiB", R::Png, pngWithChunk("iTXt", bytes("a"), 0x7FFFFFFFu),
       "the 'iTXt' chunk at byte 33 declares 2147483647 bytes"},
      {"palette suggestion claiming 2 GiB", R::Png, pngWithChunk("sPLT", bytes("p\0\x08"), 0x7FFFFFFFu),
       "the 'sPLT' chunk at byte 33 declares 2147483647 bytes"},
      {"unknown chunk past the end, its name escaped", R::Png, pngWithChunk("a\x1B[b", {}, 1000),
       "the 'a\\x1B[b' chunk at byte 33 declares 1000 bytes"},
      {"a megabyte of text", R::Png, pngWithChunk("tEXt", [] { Bytes b = bytes("Comment"); b.push_back(0); b.resize(1 << 20, 'x'); return b; }()), nullptr},
      {"compressed text that is no zlib stream", R::Png, pngWithChunk("zTXt", bytes("k\0\0garbage")), nullptr},
      {"a broken colour profile", R::Png, pngWithChunk("iCCP", bytes("p\0\0garbage")), nullptr},

      // Pictures' stored data (Picture.Data in a description).
      {"empty picture data", R::Picture, {}, "Picture data is empty"},
      {"class name past the end", R::Picture, bytes("\x07TBit"), "class name runs past the end"},
      {"unknown graphic class", R::Picture, [] { Bytes b; putStr(b, "TJPEGImage"); put(b, 0, 4); return b; }(),
       "unknown graphic class 'TJPEGImage'"},
      {"bitmap length missing", R::Picture, bytes("\x07TBitmap\x01"), "bitmap length is missing"},
      {"bitmap length past the end", R::Picture, picture(goodBmp(), 0xFFFFFFFFu), "bitmap length runs past the end"},
      {"empty bitmap", R::Picture, picture({}), "Picture data: not a picture this program reads (BMP, PNG or JPEG): the data is an empty file"},
      {"broken bitmap inside", R::Picture, picture(bmpWith(30, 2)), "Picture data: BMP: unsupported compression 2"},
      {"bytes after the bitmap", R::Picture, [] { Bytes b = picture(goodBmp()); b.push_back(0); return b; }(), nullptr},
      {"palette index past the table", R::Picture, picture(bmpWith(46, 2)), nullptr},

      // Descriptions loaded into the registered classes.
      {"unknown class", R::Load, formText("  object X1: TNoSuchThing\n  end\n"), "X1: unknown class 'TNoSuchThing'"},
      {"unknown property", R::Load, formText("  Colr = clRed\n"), "Form1.Colr: unknown property"},
      {"unknown nested property", R::Load, formText("  Font.Colr = clRed\n"), "Form1.Font.Colr: unknown property"},
      {"property of a property that has none", R::Load, formText("  Width.Height = 1\n"),
       "Form1.Width.Height: unknown property"},
      {"wrong kind of value", R::Load, formText("  Width = 'wide'\n"),
       "Form1.Width: expected an integer, found a string"},
      {"value out of range", R::Load, formText("  Width = 9999999999\n"),
       "Form1.Width: the value 9999999999 is out of range"},
      {"unknown enumeration identifier", R::Load, formText("  object P: TPanel\n    Align = alNowhere\n  end\n"),
       "P.Align: unknown identifier 'alNowhere'"},
      {"unknown colour", R::Load, formText("  Color = clPlaid\n"), "Form1.Color: unknown colour 'clPlaid'"},
      {"unknown set member", R::Load, formText("  Font.Style = [fsBold, fsWavy]\n"),
       "Form1.Font.Style: unknown set member 'fsWavy'"},
      {"event naming no method", R::Load, formText("  OnCreate = FormCreate\n"),
       "Form1.OnCreate: TForm has no method 'FormCreate'"},
      {"description of another class", R::Load, bytes("object Form1: TForm1\nend\n"),
       "the description is for a TForm1, not a TForm"},
      {"two components of one name", R::Load, formText("  object P: TPanel\n  end\n  object P: TPanel\n  end\n"),
       "P: a component of this name already exists"},

            {"control inside a picture control", R::Load,
       formText("  object I: TImage\n    object P: TPanel\n    end\n  end\n"),
       "P: I (TImage) cannot hold controls"},
      {"inherited component that is not there", R::Load, formText("  inherited P: TPanel\n  end\n"),
       "P: no inherited component of this name"},
      {"broken bitmap in a picture", R::Load, imageWith(picture(bmpWith(30, 2))),
       "Image1.Picture.Data: Picture data: BMP: unsupported compression 2"},
      {"absurd bitmap in a picture", R::Load, imageWith(picture(bmpWith(18, INT_MAX))),
       "Image1.Picture.Data: Picture data: BMP: image too large"},
      {"unknown graphic in a picture", R::Load, imageWith([] { Bytes b; putStr(b,
       "TMetafile"); put(b, 0, 4); return b; }()),
       "Image1.Picture.Data: Picture data: unknown graphic class 'TMetafile'"},
      {"picture data that is no binary", R::Load, formText("  object I: TImage\n    Picture.Data = 'BM'\n  end\n"),
       "I.Picture.Data: expected binary data, found a string"},
      {"malformed text", R::Load, formText("  Caption = 'open\n"), "line 2, column 13: unterminated string"},
      {"malformed binary", R::Load, cut(dfm::ObjectTextToBinary("object Form1: TForm\n  Left = 1\nend\n"), 20),
       "offset 16: property name length 4 past the end of data (3 bytes left)"},
      {"a good picture", R::Load, imageWith(picture(goodBmp())), nullptr},
      {"a client area past the largest framebuffer", R::Load, formText("  ClientHeight = 16384\n  ClientWidth = 16384\n"),
       "Form1.ClientWidth: a client area of 16384 x 16384 pixels exceeds the largest framebuffer, 67108864 pixels"},
  };
}

// The message, or nothing when the data reads. Other exceptions escape.
std::optional<std::string> errorOf(Reader r, const Bytes& data) {
  // Each reader may fail only with its own error types. A handler returns the message if the type
  // suits the reader and otherwise rethrows, which leaves the function instead of trying the
  // handlers below, so the test reports a wrong kind of error even when the text would match.
  try {
    switch (r) {
      case Reader::BinaryForm: dfm::readBinary(data); break;
      case Reader::TextForm: dfm::readText(std::string(data.begin(), data.end())); break;
      case Reader::Bitmap: gfx::decodeBmp(data); break;
      case Reader::Png: gfx::decodePng(data); break;
      case Reader::Picture: vcl::TPicture().ReadData(data); break;
      case Reader::Load: {
        // The owner frees the form when the scope ends, also when the read throws halfway with
        // some components already made. A new owner for every row keeps one row's leftovers away
        // from the next.
        vcl::TComponent owner(nullptr);
        vcl::ReadComponentFromBytes(new vcl::TForm(&owner), data);
        break;
      }
    }
  } catch (const dfm::ParseError& e) {
    // Loading accepts this type too, because the description is parsed before any component is
    // set: malformed text or binary comes out as a ParseError, an unknown class or property as an
    // EReadError.
    if (r == Reader::BinaryForm || r == Reader::TextForm || r == Reader::Load) return e.what();
    throw;
  } catch (const vcl::EReadError& e) {
    if (r == Reader::Load) return e.what();
    throw;
  } catch (const gfx::CodecError& e) {
    if (r == Reader::Bitmap || r == Reader::Png) return e.what();
    throw;
  } catch (const vcl::EConvertError& e) {
    // Accepted from TPicture directly only. When the same data is loaded as a property, the loader
    // has to report it as an EReadError, or the row fails.
    if (r == Reader::Picture) return e.what();
    throw;
  }
  return std::nullopt;
}

TEST(BadFiles, EachGivesItsErrorOrASafeResult) {
  for (const Bad& c : cases()) {
    SCOPED_TRACE(c.name);
    // The handler is inside the loop, so an unexpected exception fails its own row and the rest of
    // the table still runs.
    try {
      const std::optional<std::string> error = errorOf(c.reader, c.data);
      // The message is dereferenced only when the expectation fails, that is, when there is one,
      // so an empty result is never read.
      if (!c.error)
        EXPECT_FALSE(error) << *error;
      else if (!error)
        ADD_FAILURE() << "read without an error";
      else
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
      // The fuzz targets' round trips hold for it too.
      switch (c.reader) {
        // The target bodies get the same broken data and have to deal with its errors themselves;
        // an exception leaving one of them is counted as a failure below.
        case Reader::BinaryForm: fuzz::formBinary(c.data); break;
        case Reader::TextForm: fuzz::formText(c.data); break;
        // One body serves all three picture readers and takes the bytes as they are, whether they
        // hold a bitmap, a PNG or a stored picture with its class name.
        case Reader::Bitmap: case Reader::Png: case Reader::Picture: fuzz::bitmap(c.data); break;
        case Reader::Load:
          // Load rows come in either form. A text row is also converted, so that both target
          // bodies see it.
          if (dfm::isBinary(c.data)) {
            fuzz::formBinary(c.data);
          } else {
            try {
              // The conversion itself throws on malformed text, as in the row with the open
              // string. That is expected here and only means there is no binary form to try; the
              // text body below still runs.
              fuzz::formBinary(dfm::ObjectTextToBinary(std::string(c.data.begin(), c.data.end())));
            } catch (const dfm::ParseError&) {
            }
            fuzz::formText(c.data);
          }
          break;
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << "wrong kind of error: " << e.what();
    }
  }
}

}  // namespace

namespace {

// Descriptions from files: devices and folders are refused by name before anything is read,
// a regular file loads.
TEST(BadFiles, DescriptionFilesAreRegularFilesOnly) {
  // Written by the test itself, so the one path that must load does not depend on a fixture. The
  // missing file's name is derived from it.
  const std::string good = std::string(OUTBOX_TEST_OUT) + "/bad-files-good.txt";
  vcl::base::writeFileAtomic(good, "object Form1: TForm\n  Caption = 'from a file'\nend\n");
  // /dev/zero never ends, so a loader that read first and checked afterwards would not return. The
  // null entry marks the file that has to load.
  const std::pair<std::string, const char*> cases[] = {
      {"/dev/zero", "/dev/zero: not a regular file"},
      {OUTBOX_TEST_OUT, OUTBOX_TEST_OUT ": not a regular file"},
      {good + ".missing", "cannot open '"},
      {good, nullptr},
  };
  for (const auto& [path, error] : cases) {
    SCOPED_TRACE(path);
    vcl::TComponent owner(nullptr);
    auto* form = new vcl::TForm(&owner);
    try {
      vcl::ReadComponentFromFile(form, path);
      // Fails when a path that should be refused loads after all; the pointer is null only for the
      // good file.
      EXPECT_FALSE(error);
      EXPECT_EQ(form->Caption(), "from a file");
    } catch (const vcl::EReadError& e) {
      // ASSERT rather than EXPECT, since it leaves the test when the good file is refused. The
      // next line would otherwise build a string from a null pointer.
      ASSERT_TRUE(error) << e.what();
      // Searching backwards from position 0 can match only at the start, so this asks that the
      // message begin with the text. The table above is looser and accepts it anywhere.
      EXPECT_EQ(std::string(e.what()).rfind(error, 0), 0u) << e.what();
    }
  }
}

}  // namespace
