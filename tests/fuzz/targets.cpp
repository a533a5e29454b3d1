#include "targets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/forms.h"
#include "vcl/gfx/codecs.h"
#include "vcl/gfx/font.h"
#include "vcl/gfx/painter.h"
#include "vcl/gfx/text/layout.h"
#include "vcl/graphics.h"
#include "vcl/streaming/dfm.h"
#include "vcl/streaming/lenient.h"
#include "vcl/streaming/loader.h"
#include "vcl/streaming/placeholder.h"
#include "vcl/streaming/registry.h"
#include "outllook/outllook.h"

namespace fuzz {
namespace {

namespace dfm = vcl::dfm;
using Bytes = std::vector<std::uint8_t>;

[[noreturn]] void broken(const char* target, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", target, what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Where two texts part, for the message.
std::string difference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const auto around = [i](const std::string& s) { return s.substr(i < 20 ? 0 : i - 20, 60); };
  return "they differ at byte " + std::to_string(i) + ": [" + around(a) + "] vs [" + around(b) + "]";
}

// A tree the binary writer accepts must read back as the same tree.
void checkBinaryRoundTrip(const char* target, const dfm::Object& tree) {
  Bytes bin;
  try {
    bin = dfm::writeBinary(tree);
  } catch (const std::invalid_argument&) {
    return;   // a tree the binary form cannot hold (a class name of 240 bytes or more)
  }
  dfm::Object back;
  try {
    back = dfm::readBinary(bin);
  } catch (const dfm::ParseError& e) {
    broken(target, std::string("writeBinary output does not read back: ") + e.what());
  }
  if (!(back == tree)) broken(target, "writeBinary -> readBinary gives another tree");
}

// Text the text writer produced reads back, and writing that gives the same text again.
void checkTextIsStable(const char* target, const std::string& text) {
  dfm::Object again;
  try {
    again = dfm::readText(text);
  } catch (const dfm::ParseError& e) {
    broken(target, std::string("writeText output does not read back: ") + e.what());
  }
  std::string second;
  try {
    second = dfm::writeText(again);
  } catch (const std::invalid_argument& e) {
    broken(target, std::string("writeText refuses what it wrote: ") + e.what());
  }
  if (second != text)
    broken(target, "writeText -> readText -> writeText changes the text; " + difference(text, second));
}

bool sameBitmap(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  return a.image.width == b.image.width && a.image.height == b.image.height && a.image.pixels == b.image.pixels &&
         a.image.alpha == b.image.alpha &&
         a.bitsPerPixel == b.bitsPerPixel && a.palette == b.palette && a.indices == b.indices &&
         a.xPelsPerMeter == b.xPelsPerMeter && a.yPelsPerMeter == b.yPelsPerMeter;
}

// What a picture holds after ReadData, written and read again, must be the same bitmap.
void checkPictureRoundTrip(const char* target, const vcl::TPicture& pic) {
  const auto* bmp = dynamic_cast<const vcl::TBitmap*>(pic.Graphic());
  const Bytes stored = pic.WriteData();
  vcl::TPicture back;
  try {
    back.ReadData(stored);
  } catch (const vcl::EConvertError& e) {
    broken(target, std::string("TPicture::WriteData output does not read back: ") + e.what());
  }
  const auto* bmp2 = dynamic_cast<const vcl::TBitmap*>(back.Graphic());
  if (!bmp) {
    if (back.Graphic()) broken(target, "an empty picture reads back with a graphic");
    return;
  }
  if (!bmp2 || !bmp->Data() || !bmp2->Data() || !sameBitmap(*bmp->Data(), *bmp2->Data()))
    broken(target, "TPicture::WriteData -> ReadData gives another bitmap");
}

// Whether reading back what a loaded component wrote must give the very same description
// at the first reload (the regression fuzz-form-binary/scroll-bar-detour once broke this: a
// layout that went through a horizontal scroll bar while loading left an alClient sibling
// short by the bar's height).
constexpr bool kFirstReloadExact = true;

// Where two written descriptions part, for the message: as text where they have one.
std::string describedDifference(const Bytes& a, const Bytes& b) {
  try {
    return difference(dfm::ObjectBinaryToText(a), dfm::ObjectBinaryToText(b));
  } catch (const std::exception&) {
    return difference(std::string(a.begin(), a.end()), std::string(b.begin(), b.end()));
  }
}

void ensureRegistered() {
  static const bool registered = [] {
    vcl::RegisterVclClasses();
    RegisterOutBox();
    return true;
  }();
  (void)registered;
}

// Builds the description into components of the registered classes, under a fresh owner
// that is destroyed afterwards (and with it everything read). The root is made from the
// description's class when that is registered; a root class that is not (the demo's form
// class is not linked in) is read into a plain form, so that what lies below it is reached.
// What loaded is written; that must load into a fresh root of the same class and write the
// same description again.
// The lenient read takes what it can: placeholders and counts, and no error but the reader's.
void loadLenient(const dfm::Object& tree) {
  ensureRegistered();
  vcl::RegisterPlaceholderClasses();
  dfm::Object plain = tree;
  plain.className.clear();
  vcl::TLenientRead lenient;
  vcl::TForm root(nullptr);
  try {
    vcl::ReadComponent(&root, plain, vcl::ReadOptions{.lenient = &lenient});
  } catch (const vcl::EReadError&) {
  }
}

void load(std::span<const std::uint8_t> data, const dfm::Object& tree) {
  const char* target = "fuzz-form-binary";
  ensureRegistered();
  const vcl::TClassInfo* info = vcl::FindClassInfo(tree.className);
  const bool known = info && info->CanCreate();
  const auto makeRoot = [&](vcl::TComponent* owner) -> vcl::TComponent* {
    return known ? info->Create(owner) : new vcl::TForm(owner);
  };
  Bytes written;
  {
    vcl::TComponent owner(nullptr);
    vcl::TComponent* root = makeRoot(&owner);
    try {
      if (known) {
        vcl::ReadComponentFromBytes(root, data);
      } else {
        dfm::Object plain = tree;
        plain.className.clear();
        vcl::ReadComponent(root, plain);
      }
    } catch (const vcl::EReadError&) {
      return;
    }
    try {
      written = vcl::WriteComponentBinary(root);
    } catch (const std::exception& e) {
      broken(target, std::string("a loaded component cannot be written: ") + e.what());
    }
  }
  const auto reload = [&](const Bytes& description) {
    vcl::TComponent owner(nullptr);
    vcl::TComponent* again = makeRoot(&owner);
    try {
      vcl::ReadComponentFromBytes(again, description);
      return vcl::WriteComponentBinary(again);
    } catch (const std::exception& e) {
      broken(target, std::string("the description written from a loaded component does not load: ") + e.what());
    }
  };
  const Bytes second = reload(written);
  if (second == written) return;
  if (kFirstReloadExact)
    broken(target, "a loaded component written, read and written again gives another description; " +
                       describedDifference(written, second));
  const Bytes third = reload(second);
  if (third != second)
    broken(target, "a description written from a reloaded component changes at the next reload; " +
                       describedDifference(second, third));
}

}  // namespace

void formBinary(std::span<const std::uint8_t> data) {
  const char* target = "fuzz-form-binary";
  dfm::Object tree;
  try {
    tree = dfm::readBinary(data);
  } catch (const dfm::ParseError&) {
    return;
  }
  checkBinaryRoundTrip(target, tree);
  std::string text;
  try {
    text = dfm::writeText(tree);
  } catch (const std::invalid_argument&) {
    // no text form for it (a NaN, a name that is no identifier)
  }
  if (!text.empty()) checkTextIsStable(target, text);
  load(data, tree);
  loadLenient(tree);
}

void formText(std::span<const std::uint8_t> data) {
  const char* target = "fuzz-form-text";
  const std::string_view input(reinterpret_cast<const char*>(data.data()), data.size());
  dfm::Object tree;
  try {
    tree = dfm::readText(input);
  } catch (const dfm::ParseError&) {
    return;
  }
  std::string text;
  try {
    text = dfm::writeText(tree);
  } catch (const std::invalid_argument& e) {
    broken(target, std::string("writeText refuses what readText read: ") + e.what());
  }
  checkBinaryRoundTrip(target, tree);
  Bytes bin;
  try {
    bin = dfm::writeBinary(tree);
  } catch (const std::invalid_argument&) {
  }
  if (!bin.empty()) {
    std::string viaBinary;
    try {
      viaBinary = dfm::writeText(dfm::readBinary(bin));
    } catch (const std::exception& e) {
      broken(target, std::string("text -> binary -> text fails: ") + e.what());
    }
    if (viaBinary != text) broken(target, "text -> binary -> text changes the text; " + difference(text, viaBinary));
  }
  checkTextIsStable(target, text);
}

void bitmap(std::span<const std::uint8_t> data) {
  const char* target = "fuzz-bitmap";
  bool decoded = false;
  gfx::Bitmap bmp, held;  // held: as a picture keeps it, with indices only where needed
  try {
    bmp = gfx::decodePicture(data);
    held = gfx::decodePicture(data, /*keepIndices=*/false);
    decoded = true;
  } catch (const gfx::CodecError&) {
  }
  if (decoded) {
    Bytes file;
    try {
      file = gfx::encodeBmp(bmp);
    } catch (const gfx::CodecError& e) {
      broken(target, std::string("encodeBmp refuses what decodeBmp gave: ") + e.what());
    }
    gfx::Bitmap back;
    try {
      back = gfx::decodeBmp(file);
    } catch (const gfx::CodecError& e) {
      broken(target, std::string("encodeBmp output does not decode: ") + e.what());
    }
    if (!sameBitmap(bmp, back)) broken(target, "encodeBmp -> decodeBmp gives another bitmap");
    if (held.image.pixels != bmp.image.pixels) broken(target, "a picture held without indices has other pixels");
    if (gfx::encodeBmp(held) != file) broken(target, "a picture held without indices is written otherwise");
  }

  // The input as a picture's stored data (class name, length, file).
  {
    vcl::TPicture pic;
    bool read = false;
    try {
      pic.ReadData(data);
      read = true;
    } catch (const vcl::EConvertError&) {
    }
    if (read) checkPictureRoundTrip(target, pic);
  }

  // The input as the file inside a picture's stored data, which goes through TBitmap::LoadFromBytes.
  if (data.size() <= 0xFFFFFFFFu) {
    Bytes stored = {7, 'T', 'B', 'i', 't', 'm', 'a', 'p'};
    for (int i = 0; i < 4; ++i) stored.push_back(static_cast<std::uint8_t>(data.size() >> (8 * i)));
    stored.insert(stored.end(), data.begin(), data.end());
    vcl::TPicture pic;
    bool read = false;
    try {
      pic.ReadData(stored);
      read = true;
    } catch (const vcl::EConvertError& e) {
      if (decoded) broken(target, std::string("TPicture::ReadData refuses a picture decodePicture reads: ") + e.what());
    }
    if (read) {
      const auto* b = dynamic_cast<const vcl::TBitmap*>(pic.Graphic());
      if (!decoded) broken(target, "TPicture::ReadData accepts a picture decodePicture refuses");
      if (!b || !b->Data() || !sameBitmap(*b->Data(), held))
        broken(target, "TPicture holds another bitmap than decodePicture gave");
      checkPictureRoundTrip(target, pic);
    }
  }
}

}  // namespace fuzz

// ---- the text engine ----
namespace fuzz {
namespace {

// The geometry a caret and a selection stand on holds for any text: stops ascending from 0
// to the size, every x inside the line, hit tests landing on stops, spans in order, words
// between stops, a paragraph's lines covering the text in order.
void checkLine(const gfx::text::Line& line) {
  const std::string& s = line.text();
  const auto& stops = line.stops();
  if (stops.empty() || stops.front() != 0 || stops.back() != s.size()) broken("fuzz-text", "stops do not span the text");
  for (std::size_t i = 1; i < stops.size(); ++i)
    if (stops[i] <= stops[i - 1]) broken("fuzz-text", "stops not ascending");
  const auto isStop = [&](std::size_t o) { return std::binary_search(stops.begin(), stops.end(), o); };
  const int w = line.advance();
  for (std::size_t o : stops) {
    const gfx::text::CaretX x = line.caretX(o);
    if (x.before < 0 || x.after < 0 || x.before > w || x.after > w) broken("fuzz-text", "caret outside the line");
    if (!isStop(line.nextStop(o)) || !isStop(line.previousStop(o))) broken("fuzz-text", "moving left a stop");
    const auto word = line.wordAt(o);
    if (word.first > word.second || word.second > s.size()) broken("fuzz-text", "word outside the text");
    if (line.nextWordStart(o) < o && line.nextWordStart(o) != s.size()) broken("fuzz-text", "next word behind");
    if (line.previousWordStart(o) > o) broken("fuzz-text", "previous word ahead");
  }
  for (int x = -2; x <= w + 2; x += 1 + w / 64)
    if (!isStop(line.stopAt(x))) broken("fuzz-text", "hit test off the stops");
  const auto spans = line.rangeSpans(0, s.size() / 2);
  for (std::size_t i = 0; i < spans.size(); ++i)
    if (spans[i].left > spans[i].right || (i > 0 && spans[i].left <= spans[i - 1].right))
      broken("fuzz-text", "range spans out of order");
}

}  // namespace

void text(std::span<const std::uint8_t> data) {
  if (data.size() > 16384) return;
  const std::string_view s(reinterpret_cast<const char*>(data.data()), data.size());
  const auto font = gfx::Font::get(gfx::FontKey{"MS Sans Serif", 11});
  gfx::Framebuffer fb(64, 16, gfx::rgb(255, 255, 255));
  gfx::Painter painter(fb, 2);
  for (auto dir : {gfx::text::Direction::LeftToRight, gfx::text::Direction::RightToLeft, gfx::text::Direction::Auto}) {
    const auto line = gfx::text::Line::makeUncached(*font, s, gfx::text::Options{dir});
    checkLine(*line);
    painter.drawLine(*line, -3, 0, gfx::rgb(0, 0, 0));
  }
  const gfx::text::Paragraph p(*font, s, 40);
  std::size_t at = 0;
  for (const auto& l : p.lines()) {
    if (l.begin != at || l.end < l.begin || l.next < l.end || l.next > s.size()) broken("fuzz-text", "lines do not cover the text");
    at = l.next;
  }
  if (at != s.size()) broken("fuzz-text", "lines end before the text");
}

}  // namespace fuzz
