// corpus-load: loads form descriptions into the registered classes and says what stops each.
// A description that does not load has the entry or the object that stopped it taken out and
// is loaded again, until it loads or a stop is met that names no entry or object; so every
// class and property that a file lacks is listed, not only the first. A .lfm file is read
// without the entries only the sibling toolkit has (vcl/streaming/dialect.h).
//
// Output, one line each, tab-separated:
//   file   PATH  loads|stops|unreadable
//   class  PATH  TClass                 (the object of that class taken out, its children with it)
//   prop   PATH  TClass.Entry           (unknown property, taken out)
//   value  PATH  TClass.Entry  message  (a value the entry does not take, taken out)
//   other  PATH  message                (the stop that ended the tries)
#include <cstdio>
#include <string>
#include <vector>

#include "dfmconv_classes.h"
#include "dfmconv_files.h"
#include "vcl/streaming/dialect.h"
#include "vcl/streaming/loader.h"

namespace {

using vcl::dfm::Object;

constexpr int kMaxTries = 4000;

// The object a loader message starts with ("Panel3.Colr: ..."): by name, else by class.
Object* FindLabelled(Object& o, std::string_view label, Object*& parent) {
  for (Object& c : o.children) {
    if (c.name == label || (c.name.empty() && c.className == label)) {
      parent = &o;
      return &c;
    }
    if (Object* f = FindLabelled(c, label, parent)) return f;
  }
  return nullptr;
}

// The tab-free form of a message, for one line of output.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n') c = ' ';
  return s;
}

// Takes out what the message names; false when it names nothing that can be taken out.
bool TakeOut(Object& root, const std::string& path, const std::string& message) {
  const std::size_t colon = message.find(": ");
  if (colon == std::string::npos) return false;
  const std::string where = message.substr(0, colon), what = message.substr(colon + 2);
  const std::size_t dot = where.find('.');
  const std::string label = where.substr(0, dot);
  Object* parent = nullptr;
  Object* o = (label == root.name || root.name.empty()) && dot != std::string::npos ? &root : nullptr;
  if (!o) o = FindLabelled(root, label, parent);
  if (!o) return false;
  if (dot == std::string::npos) {
    if (!parent || what.rfind("unknown class '", 0) != 0) return false;
    std::printf("class\t%s\t%s\n", path.c_str(), o->className.c_str());
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it)
      if (&*it == o) {
        parent->children.erase(it);
        break;
      }
    return true;
  }
  // The stored entry the place begins with: "Font.Charset" or "Panels[2].Colour" of Panels.
  const std::string entry = where.substr(dot + 1);
  const std::string cls = o == &root ? "TForm" : o->className;
  for (auto it = o->properties.begin(); it != o->properties.end(); ++it) {
    const std::string& n = it->name;
    if (entry != n && entry.rfind(n + "[", 0) != 0 && entry.rfind(n + ".", 0) != 0) continue;
    if (what == "unknown property")
      std::printf("prop\t%s\t%s.%s\n", path.c_str(), cls.c_str(), OneLine(entry).c_str());
    else
      std::printf("value\t%s\t%s.%s\t%s\n", path.c_str(), cls.c_str(), OneLine(entry).c_str(), OneLine(what).c_str());
    o->properties.erase(it);
    return true;
  }
  return false;
}

void Load(const std::string& path) {
  Object desc;
  try {
    const std::string data = dfmconv::readInput(path);
    desc = vcl::dfm::readDescription({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
    // A file of the sibling toolkit is read without the entries only that toolkit has.
    if (vcl::dfm::IsSiblingFormFile(path)) vcl::dfm::DropSiblingDialect(desc);
  } catch (const std::exception& e) {
    std::printf("file\t%s\tunreadable\nother\t%s\t%s\n", path.c_str(), path.c_str(), OneLine(e.what()).c_str());
    return;
  }
  for (int tries = 0; tries < kMaxTries; ++tries) {
    try {
      dfmconv::loadIntoClasses(desc);
      std::printf("file\t%s\t%s\n", path.c_str(), tries == 0 ? "loads" : "stops");
      return;
    } catch (const std::exception& e) {
      if (!TakeOut(desc, path, e.what())) {
        std::printf("other\t%s\t%s\nfile\t%s\tstops\n", path.c_str(), OneLine(e.what()).c_str(), path.c_str());
        return;
      }
    }
  }
  std::printf("other\t%s\tmore than %d stops\nfile\t%s\tstops\n", path.c_str(), kMaxTries, path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: corpus-load FILE...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) Load(argv[i]);
  return 0;
}
