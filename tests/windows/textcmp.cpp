// textcmp: compares two screenshots of the same screen painted by different text rasterisers
// (FreeType on Linux, GDI on Windows). Every pixel outside the text rectangles must be equal;
// the text rectangles come from the two programs' dumps: the bounds of each captioned control
// without children (labels, buttons) and, for a captioned container (a panel, which centres its
// caption), the band of text height across its middle.
//
//   textcmp A.png B.png A.json B.json [--diff OUT.png]
// Exit status: 0 equal outside the text, 1 they differ (said on stdout), 2 unusable input.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/gfx/codecs.h"

namespace {

// Just enough JSON for the dump: objects, arrays, strings, numbers, literals.
struct Value {
  // The kind says which of the members below holds the value. Bool has none: true and false both
  // parse to Bool, and the dump reader never needs to tell them apart.
  enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
  double number = 0;
  std::string text;
  std::vector<Value> items;
  std::map<std::string, Value> fields;
  // Gives null for a missing key and also for a value that is no object, since its map is empty.
  // The pointer is good only while this Value lives unchanged.
  const Value* field(const std::string& k) const {
    auto it = fields.find(k);
    return it == fields.end() ? nullptr : &it->second;
  }
};

// A recursive descent over one string with at_ as the shared cursor. It keeps a reference, so the
// string must outlive the parser.
class Parser {
 public:
  explicit Parser(const std::string& s) : s_(s) {}
  Value parse() {
    Value v = value(0);
    skip();
    if (at_ != s_.size()) throw std::runtime_error("JSON: text after the value");
    return v;
  }

 private:
  void skip() {
    while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
  }
  // Skips white space and throws at the end of the text, so after it returns the byte at at_
  // exists and callers may step over it.
  char peek() {
    skip();
    if (at_ >= s_.size()) throw std::runtime_error("JSON: unexpected end");
    return s_[at_];
  }
  void expect(char c) {
    if (peek() != c) throw std::runtime_error(std::string("JSON: expected '") + c + "' at byte " + std::to_string(at_));
    ++at_;
  }
  // Reads bytes directly instead of through peek(), which would drop the spaces inside a caption.
  // An unclosed string runs to the end and fails in the last expect().
  std::string string() {
    expect('"');
    std::string out;
    while (at_ < s_.size() && s_[at_] != '"') {
      if (s_[at_] == '\\' && at_ + 1 < s_.size()) {
        ++at_;
        if (s_[at_] == 'u') {
          // The cursor is on the 'u', so 5 passes it and its four digits. The limit keeps at_
          // within the text when the escape is cut short.
          at_ = std::min(s_.size(), at_ + 5);
          out.push_back('?');  // the names and captions compared here need no escapes
          continue;
        }
        const char e = s_[at_];
        out.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
      } else {
        out.push_back(s_[at_]);
      }
      ++at_;
    }
    expect('"');
    return out;
  }
  Value value(int depth) {
    // Bounds the recursion, and so the stack, on deeply nested input: depth 64 is still read, 65
    // throws.
    if (depth > 64) throw std::runtime_error("JSON: nested too deeply");
    Value v;
    const char c = peek();
    if (c == '{') {
      v.kind = Value::Object;
      ++at_;
      // The empty object is handled here because the loop demands a key first; for the same reason
      // a comma before the closing brace is an error.
      if (peek() == '}') return ++at_, v;
      for (;;) {
        std::string k = string();
        expect(':');
        v.fields[k] = value(depth + 1);
        if (peek() == ',') {
          ++at_;
          continue;
        }
        expect('}');
        return v;
      }
    }
    if (c == '[') {
      v.kind = Value::Array;
      ++at_;
      if (peek() == ']') return ++at_, v;
      for (;;) {
        // After a comma another value is required: in "[1,]" the bracket reaches std::stod, which
        // throws.
        v.items.push_back(value(depth + 1));
        if (peek() == ',') {
          ++at_;
          continue;
        }
        expect(']');
        return v;
      }
    }
    if (c == '"') {
      v.kind = Value::String;
      v.text = string();
      return v;
    }
    for (const char* lit : {"true", "false", "null"})
      if (s_.compare(at_, std::string(lit).size(), lit) == 0) {
        at_ += std::string(lit).size();
        v.kind = lit[0] == 'n' ? Value::Null : Value::Bool;
        return v;
      }
    std::size_t used = 0;
    v.kind = Value::Number;
    // At most 32 bytes are copied, not the whole rest of the dump for each number. For "120,..."
    // used becomes 3 and the cursor stops at the comma. Text that starts no number throws.
    v.number = std::stod(s_.substr(at_, 32), &used);
    at_ += used;
    return v;
  }
  const std::string& s_;
  std::size_t at_ = 0;
};

// A missing or non-numeric field counts as 0; fractions are cut off towards zero.
int num(const Value& v, const char* k) {
  const Value* f = v.field(k);
  return f && f->kind == Value::Number ? static_cast<int>(f->number) : 0;
}

// The text rectangles of the tree under node, whose client origin is at (ox, oy).
void textRects(const Value& node, int ox, int oy, bool root, std::vector<gfx::Rect>& out) {
  // The root's own left and top are ignored, so its client area starts at the picture's (0, 0).
  // Below it offsets add up: a label at (5, 6) in a panel at (10, 20) lies at (15, 26).
  const int x = root ? 0 : ox + num(node, "left"), y = root ? 0 : oy + num(node, "top");
  const int w = num(node, "width"), h = num(node, "height");
  const Value* children = node.field("children");
  const bool parent = children && children->kind == Value::Array && !children->items.empty();
  const Value* caption = node.field("caption");
  const Value* cls = node.field("class");
  // The root's caption and that of a TOutBox give no rectangle, so those pixels stay in the
  // comparison; their children are still visited.
  const bool drawsCaption = !root && caption && !caption->text.empty() && !(cls && cls->text == "TOutBox");
  if (drawsCaption) {
    if (parent) {
      // The band is 18 pixels high: a panel at y = 100 with height 40 has mid = 120 and masks rows
      // 111 to 128.
      const int mid = y + h / 2;
      out.push_back(gfx::Rect{x, mid - 9, x + w, mid + 9});
    } else {
      out.push_back(gfx::Rect{x, y, x + w, y + h});
    }
  }
  if (parent)
    for (const Value& c : children->items) textRects(c, x, y, false, out);
}

std::vector<gfx::Rect> rectsOf(const std::string& dumpFile) {
  const std::vector<std::uint8_t> bytes = gfx::readFile(dumpFile);
  const std::string text(bytes.begin(), bytes.end());
  // The temporary parser refers to text, which lives on to the end of the function; the returned
  // tree owns its strings.
  const Value dump = Parser(text).parse();
  const Value* tree = dump.field("tree");
  if (!tree) throw std::runtime_error(dumpFile + ": no tree");
  std::vector<gfx::Rect> out;
  textRects(*tree, 0, 0, true, out);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 7) {
    std::fputs("usage: textcmp A.png B.png A.json B.json [--diff OUT.png]\n", stderr);
    return 2;
  }
  try {
    const gfx::Image a = gfx::decodePng(gfx::readFile(argv[1]));
    const gfx::Image b = gfx::decodePng(gfx::readFile(argv[2]));
    // Different sizes count as a difference, status 1, and end the run before the dumps are read.
    if (a.width != b.width || a.height != b.height) {
      std::printf("textcmp: %dx%d against %dx%d\n", a.width, a.height, b.width, b.height);
      return 1;
    }
    // Both dumps' rectangles apply, so a control that only one program reports is masked in both
    // pictures.
    std::vector<gfx::Rect> masks = rectsOf(argv[3]);
    for (const gfx::Rect& r : rectsOf(argv[4])) masks.push_back(r);
    gfx::Image diff = a;
    long long compared = 0, differ = 0;
    int fx = -1, fy = -1;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        bool text = false;
        // Right and bottom are exclusive. A pixel under several rectangles is still left out just
        // once.
        for (const gfx::Rect& r : masks) text = text || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
        if (text) {
          diff.pixels[static_cast<std::size_t>(y) * a.width + x] = gfx::rgb(0, 0, 255);
          continue;
        }
        ++compared;
        // The top byte, alpha, is ignored; only the colour channels must agree.
        if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) {
          if (differ++ == 0) fx = x, fy = y;
          diff.pixels[static_cast<std::size_t>(y) * a.width + x] = gfx::rgb(255, 0, 255);
        }
      }
    // Written before the verdicts below, so the picture exists for failing runs too: blue for
    // masked, magenta for differing, the first screenshot elsewhere.
    if (argc == 7) gfx::writeFile(argv[6], gfx::encodePng(diff));
    const long long all = static_cast<long long>(a.width) * a.height;
    std::printf("textcmp: %zu text rectangles, %lld of %lld pixels compared\n", masks.size(), compared, all);
    // At least 70 % of the pixels must have been compared; otherwise large masks could make any
    // two screens pass.
    if (compared * 10 < all * 7) {
      std::printf("textcmp: the text rectangles cover too much of the screen\n");
      return 1;
    }
    if (differ) {
      std::printf("textcmp: %lld pixels differ outside the text, first at (%d, %d): %06X against %06X\n", differ, fx,
                  fy, a.pixel(fx, fy) & 0xFFFFFF, b.pixel(fx, fy) & 0xFFFFFF);
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "textcmp: %s\n", e.what());
    return 2;
  }
}
