// Reading the text form of form descriptions into the tree of dfm.h. The rules of the form
// are described at the head of dfm_text_write.cpp; the reader also takes the looser forms
// noted there.
#include <string>
#include <utility>

#include "vcl/base/text.h"
#include "vcl/streaming/dfm.h"
#include "vcl/streaming/dfm_internal.h"
#include "vcl/streaming/dfm_text_scanner.h"

namespace vcl::dfm {
namespace {

using detail::isDigit;
using detail::isIdentStart;

// The structure of the text form over the scanner's tokens: objects, properties, values,
// lists, sets and collections.
class Parser : detail::TextScanner {
 public:
  using TextScanner::TextScanner;

  // The whole text must be one object: anything but whitespace after its end is an error. Depth
  // starts at 1, the level the writer also gives the root.
  Object root() {
    skipWs();
    Object o = object(1);
    skipWs();
    if (!eof()) fail(p_, "unexpected " + found() + " after the root object");
    return o;
  }

 private:
  // Reads from the keyword through the matching end and recurses for children. The start offset is
  // kept so that an error found much later, such as a missing end, still points at the keyword.
  Object object(int depth) {
    const std::size_t start = p_;
    const std::string kw = ident("object, inherited or inline");
    Object o;
    if (base::sameText(kw, "inherited"))
      o.flags = Object::Inherited;
    else if (base::sameText(kw, "inline"))
      o.flags = Object::Inline;
    else if (!base::sameText(kw, "object"))
      fail(start, "unexpected " + base::quoted(kw) + ", expected object, inherited or inline");
    // Tested before anything nested is read, so recursion stops at kMaxDepth however the input
    // goes on. Lists and collections draw on the same count.
    if (depth > kMaxDepth) tooDeep(start);
    skipWs();
    const std::size_t nameAt = p_;
    std::string first = ident("a class name");
    skipWs();
    // Only the character after the first identifier tells a name from a class: in `object Button1:
    // TButton` the first word is the name, in `object TButton` it is the class. ident() takes
    // dots, which a class may have but a name may not, hence the check here.
    if (cur() == ':') {
      if (!detail::isIdentifier(first, false)) fail(nameAt, "object name " + base::quoted(first) + " has a dot");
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
        // Rewinds to the keyword, because object() reads it itself to set the flags.
        p_ = wordAt;
        o.children.push_back(object(depth + 1));
        continue;
      }
      // The tree keeps properties and children in separate lists, so an order that mixes them
      // could not be kept; the writer puts properties first.
      if (!o.children.empty()) fail(wordAt, "property " + w + " after a child object");
      o.properties.push_back(property(w, depth));
    }
    return o;
  }

  // The caller has already consumed the name, since it had to read the word to tell a property
  // from end. What is left is `= value`.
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
    // cur() gives a NUL character at the end of the text, so eof() is what tells the end from a
    // NUL byte in the text.
    if (eof()) fail(p_, "unexpected end of text, expected a value");
    // The first character decides the kind of value. The helpers called from here expect the
    // cursor to be still on it.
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
        // Items need no separator but whitespace: `(1 2 3)` gives three values, while a comma
        // fails in the nested call.
        v.list.push_back(value(depth + 1));
      }
      ++p_;
      return v;
    }
    if (c == '<') return collection(depth);
    if (c == '{') return binary();
    fail(start, "unexpected " + found() + ", expected a value");
  }

  Value set() {
    ++p_;
    Value v;
    v.type = ValueType::Set;
    skipWs();
    // The empty set is taken first because the loop below demands a member on each pass, which
    // also refuses a trailing comma as in `[a,]`.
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
      if (!base::sameText(w, "item")) fail(itemAt, "unexpected " + base::quoted(w) + ", expected item or '>'");
      // Tested before the item is read, so exactly kMaxCollectionItems items pass and the next one
      // fails at its own item word.
      if (v.items.size() == kMaxCollectionItems)
        fail(itemAt, "a collection of more than " + std::to_string(kMaxCollectionItems) + " items");
      CollectionItem item;
      skipWs();
      if (cur() == '[') {
        ++p_;
        skipWs();
        item.hasOrder = true;
        // The order is kept as a list of one integer, the shape the writer insists on when it
        // writes `item [3]`.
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
          fail(nameAt, "unexpected " + base::quoted(name) + ", expected a property or end");
        // Item properties lie one level inside the collection: in a collection of the root object
        // they are read at depth 2, and a list among them counts as level 3.
        item.properties.push_back(property(name, depth + 1));
      }
      v.items.push_back(std::move(item));
    }
  }
};

}  // namespace

Object readText(std::string_view text, const TextReadOptions& options) { return Parser(text, options).root(); }

}  // namespace vcl::dfm
