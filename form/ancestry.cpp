// Inherited forms and inline frames merged over their ancestors' descriptions.
#include "form/ancestry.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "vcl/base/files.h"
#include "vcl/classes.h"

namespace formview {

namespace fs = std::filesystem;
using vcl::dfm::Object;

namespace {

constexpr std::size_t kMaxSourceBytes = std::size_t{4} << 20;  // a unit source read for its class line

// Used to fold names before they go into sets, so that later lookups ignore case. toupper is
// undefined for a negative char, hence the cast to unsigned char.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Walks the tree below o, leaving out o's own name. names receives every named component, while
// introduced receives those without the Inherited flag, which FindByNames uses to tell a form that
// brings a component in from one that merely overrides it.
void CollectNames(const Object& o, std::set<std::string>& names, std::set<std::string>& introduced, int depth) {
  if (depth > vcl::dfm::kMaxDepth) return;
  for (const Object& c : o.children) {
    if (!c.name.empty()) names.insert(Upper(c.name));
    if (!c.name.empty() && !(c.flags & Object::Inherited)) introduced.insert(Upper(c.name));
    CollectNames(c, names, introduced, depth + 1);
  }
}

// The names of the components a derived description marks as inherited.
void CollectInherited(const Object& o, std::set<std::string>& names, int depth) {
  if (depth > vcl::dfm::kMaxDepth) return;
  for (const Object& c : o.children) {
    if ((c.flags & Object::Inherited) && !c.name.empty()) names.insert(Upper(c.name));
    CollectInherited(c, names, depth + 1);
  }
}

// Counts o itself too: a frame holding three plain components counts as 4.
std::size_t CountObjects(const Object& o) {
  std::size_t n = 1;
  for (const Object& c : o.children) n += CountObjects(c);
  return n;
}

// Takes the object named name out of the tree under o; false when there is none.
bool Extract(Object& o, const std::string& name, Object& out, int depth) {
  if (depth > vcl::dfm::kMaxDepth) return false;
  // Each child is compared before its own subtree is searched, so the first match in document
  // order wins. The function returns straight after the erase, because the indexes of the
  // following siblings have shifted by then. When nothing matches, out stays as it was.
  for (std::size_t i = 0; i < o.children.size(); ++i) {
    if (vcl::SameText(o.children[i].name, name)) {
      out = std::move(o.children[i]);
      o.children.erase(o.children.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    if (Extract(o.children[i], name, out, depth + 1)) return true;
  }
  return false;
}

void SetProperty(Object& o, const vcl::dfm::Property& p) {
  // An existing value is replaced where it stands, so the ancestor's property order survives; a
  // property the ancestor lacks goes to the end.
  for (vcl::dfm::Property& q : o.properties)
    if (vcl::SameText(q.name, p.name)) {
      q.value = p.value;
      return;
    }
  o.properties.push_back(p);
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// Components of frames placed more than once share their names: the later ones get a suffix.
void RenameDuplicates(Object& root, std::vector<std::string>& notes) {
  std::set<std::string> seen;
  int renamed = 0;
  std::string first;
  // The lambda receives itself as a parameter because it cannot refer to its own name in order to
  // recurse.
  auto walk = [&](auto&& self, Object& o, int depth) -> void {
    if (depth > vcl::dfm::kMaxDepth) return;
    for (Object& c : o.children) {
      if (!c.name.empty() && !seen.insert(Upper(c.name)).second) {
        // With three components called Button1, the first keeps its name, the second becomes
        // Button1_2, and the third finds _2 taken and becomes Button1_3. A component met later
        // that was already called Button1_2 becomes Button1_2_2.
        for (int k = 2;; ++k) {
          std::string candidate = c.name + "_" + std::to_string(k);
          if (seen.insert(Upper(candidate)).second) {
            if (renamed++ == 0) first = c.name + " as " + candidate;
            c.name = std::move(candidate);
            break;
          }
        }
      }
      self(self, c, depth + 1);
    }
  };
  walk(walk, root, 1);
  if (renamed)
    notes.push_back(std::to_string(renamed) + " component name(s) repeated by frames renamed (" + first + ", ...)");
}

}  // namespace

bool IsFormFile(const std::string& path) {
  const std::string ext = Upper(fs::path(path).extension().string());
  return ext == ".DFM" || ext == ".LFM" || ext == ".XFM";
}

std::vector<std::string> FormFilesIn(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // The error_code overloads end the loop instead of throwing, so a folder that cannot be opened
  // gives an empty list.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code tec;
    if (it->is_regular_file(tec) && IsFormFile(it->path().string())) out.push_back(it->path().string());
  }
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// ---- Catalog ------------------------------------------------------------------------------

void Catalog::AddFile(const std::string& path) {
  // The file is only queued here and is parsed at the first lookup. Its whole folder is added
  // next, since ancestors and frames often lie beside the form.
  if (FKnown.insert(path).second) FPending.push_back(path);
  std::string folder = fs::path(path).parent_path().string();
  AddFolder(folder.empty() ? "." : folder);
}

void Catalog::AddFolder(const std::string& folder) {
  // The trailing slash marks folder keys apart from the file paths kept in the same set. A folder
  // is listed once, so files that appear in it afterwards are not picked up by a second call.
  if (!FKnown.insert(folder + "/").second) return;
  for (const std::string& f : FormFilesIn(folder))
    if (FKnown.insert(f).second) FPending.push_back(f);
}

void Catalog::AddSearchFolder(const std::string& folder) {
  // AddFolder alone makes the files visible to FindClass; FSearch additionally lets FindByNames
  // accept candidates from this folder.
  FSearch.insert(fs::path(folder).lexically_normal().string());
  AddFolder(folder);
}

const Catalog::Entry* Catalog::Load(const std::string& path) {
  // The entry is created before the file is read and stays even if reading fails. A damaged file
  // is thus tried once, and its null description is what the lookups test to pass over it.
  auto [it, fresh] = FEntries.try_emplace(path);
  Entry& e = it->second;
  if (!fresh) return &e;
  e.path = path;
  try {
    const std::string bytes = vcl::base::readFile(path, vcl::base::kMaxDescriptionBytes);
    auto desc = std::make_shared<Object>(vcl::dfm::readDescription(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    e.rootClass = desc->className;
    CollectNames(*desc, e.names, e.introduced, 1);
    e.description = std::move(desc);
  } catch (const std::exception&) {
    // A damaged file is no ancestor; it is reported where it is opened itself.
  }
  return &e;
}

void Catalog::IndexAll() {
  std::vector<std::string> pending = std::move(FPending);
  FPending.clear();
  for (const std::string& p : pending) Load(p);
}

const Catalog::Entry* Catalog::FindClass(std::string_view className) {
  IndexAll();
  for (const auto& [path, e] : FEntries)
    if (e.description && vcl::SameText(e.rootClass, className)) return &e;
  return nullptr;
}

const Catalog::Entry* Catalog::FindByNames(const std::set<std::string>& names, const std::string& path) {
  IndexAll();
  const fs::path folder = fs::path(path).parent_path().lexically_normal();
  const auto nearby = [&](const std::string& p) {
    const fs::path f = fs::path(p).parent_path().lexically_normal();
    return f == folder || FSearch.count(f.string());
  };
  // The first pass accepts only forms that introduce all the wanted names themselves; the second
  // also accepts forms that inherit some of them. names must not be empty, because an empty set is
  // included in every candidate.
  for (const bool made : {true, false}) {
    const Entry* best = nullptr;
    for (const auto& [p, e] : FEntries) {
      if (!e.description || p == path || !nearby(p)) continue;
      const std::set<std::string>& has = made ? e.introduced : e.names;
      // std::includes needs both ranges sorted alike, which holds because both are sets of
      // upper-cased names.
      if (!std::includes(has.begin(), has.end(), names.begin(), names.end())) continue;
      // The closest fit wins: of two candidates with 5 and 9 names, the one with 5 is taken. On a
      // tie the earlier one stays.
      if (!best || e.names.size() < best->names.size()) best = &e;
    }
    if (best) return best;
  }
  return nullptr;
}

std::string Catalog::AncestorFromSource(const std::string& path, std::string_view className) {
  if (className.empty()) return {};
  const std::string want = Upper(className);
  for (const char* ext : {".pas", ".pp", ".PAS"}) {
    std::string text;
    try {
      text = vcl::base::readFile(fs::path(path).replace_extension(ext).string(), kMaxSourceBytes);
    } catch (const std::exception&) {
      continue;
    }
    // Upper-casing goes byte by byte and keeps the length, so an offset found in up is valid in
    // text, from which the name is returned in its original spelling.
    const std::string up = Upper(text);
    for (std::size_t at = up.find(want); at != std::string::npos; at = up.find(want, at + 1)) {
      // Rejects a match that is the tail of a longer identifier. A longer name on the right fails
      // at the "=" test below.
      if (at > 0 && IsIdentChar(up[at - 1])) continue;
      std::size_t i = at + want.size();
      auto skip = [&] { while (i < up.size() && std::isspace(static_cast<unsigned char>(up[i]))) ++i; };
      auto take = [&](std::string_view word) {
        skip();
        if (up.compare(i, word.size(), word) != 0) return false;
        i += word.size();
        return true;
      };
      // For TForm2, "TForm2 = class(TForm1)" yields TForm1. A forward declaration "TForm2 =
      // class;" fails at the parenthesis and the search moves on to the next occurrence.
      if (!take("=") || !take("CLASS") || !take("(")) continue;
      skip();
      const std::size_t start = i;
      while (i < up.size() && IsIdentChar(up[i])) ++i;
      if (i > start) return text.substr(start, i - start);
    }
  }
  return {};
}

// ---- Ancestry -----------------------------------------------------------------------------

struct Ancestry::Work {
  std::vector<std::string>& notes;
  std::vector<std::string> chain;  // paths being resolved, outermost first
  std::size_t objects = 0;
};

void Ancestry::Resolve(Object& desc, const std::string& path, std::vector<std::string>& notes) {
  // The chain starts with the form's own path, so an ancestor or frame that leads back to it is
  // recognised as a cycle.
  Work w{notes, {path}, 0};
  desc = ResolveRoot(desc, path, w);
  // Renaming has to come last: merging matches inherited components by name, and the cached
  // ancestor trees must keep their original names.
  RenameDuplicates(desc, notes);
}

std::shared_ptr<const Object> Ancestry::Resolved(const Catalog::Entry& entry, Work& w) {
  // A tree is resolved once and then shared as const, so its notes are not repeated on later uses.
  if (auto it = FResolved.find(entry.path); it != FResolved.end()) return it->second;
  if (std::find(w.chain.begin(), w.chain.end(), entry.path) != w.chain.end()) {
    std::string cycle;
    for (const std::string& p : w.chain) cycle += FileName(p) + " -> ";
    w.notes.push_back("ancestors form a cycle (" + cycle + FileName(entry.path) + "); left out");
    return nullptr;
  }
  if (static_cast<int>(w.chain.size()) >= kMaxChain) {
    w.notes.push_back(entry.rootClass + ": more than " + std::to_string(kMaxChain) +
                      " ancestors and frames inside one another; the deeper ones left out");
    return nullptr;
  }
  w.chain.push_back(entry.path);
  // The path is on the chain only while its own tree is being resolved. The same frame placed
  // twice side by side is therefore no cycle.
  auto r = std::make_shared<const Object>(ResolveRoot(*entry.description, entry.path, w));
  w.chain.pop_back();
  FResolved[entry.path] = r;
  return r;
}

Object Ancestry::ResolveRoot(const Object& desc, const std::string& path, Work& w) {
  if (desc.flags & Object::Inherited) {
    const Catalog::Entry* entry = nullptr;
    // The unit source names the ancestor outright, so it is asked first. Matching by component
    // names is the fallback, also when the named class has no description in the catalog.
    const std::string named = Catalog::AncestorFromSource(path, desc.className);
    if (!named.empty()) entry = FCatalog.FindClass(named);
    if (!entry) {
      std::set<std::string> names;
      CollectInherited(desc, names, 1);
      if (!names.empty()) entry = FCatalog.FindByNames(names, path);
    }
    std::shared_ptr<const Object> base = entry ? Resolved(*entry, w) : nullptr;
    if (base) return MergeOver(*base, desc, path, w, 1);
    // When an entry was found but gave no base, Resolved has already noted the reason.
    if (!entry)
      w.notes.push_back(desc.className + " inherits from " + (named.empty() ? std::string("a form") : named) +
                        " whose description is not found; shown without it");
  }
  Object out = desc;
  out.flags = 0;
  ExpandChildren(out, path, w, 1);
  return out;
}

void Ancestry::ExpandChildren(Object& o, const std::string& path, Work& w, int depth) {
  if (depth > vcl::dfm::kMaxDepth) return;
  for (Object& c : o.children) {
    if (c.flags & Object::Inline) {
      const Catalog::Entry* entry = FCatalog.FindClass(c.className);
      std::shared_ptr<const Object> base = entry ? Resolved(*entry, w) : nullptr;
      // The frame's full size is checked before merging, so an oversized frame is left out whole
      // rather than cut off midway.
      if (base && w.objects + CountObjects(*base) > kMaxObjects) {
        w.notes.push_back(c.name + ": the frame " + c.className + " would pass " + std::to_string(kMaxObjects) +
                          " objects; shown without its contents");
        base = nullptr;
      } else if (!base && !entry) {
        w.notes.push_back(c.name + ": the frame " + c.className + " is not found; shown without its contents");
      }
      if (base) {
        w.objects += CountObjects(*base);
        c = MergeOver(*base, c, path, w, depth + 1);
        c.flags = Object::Inline;  // a frame with its contents: the reader shows it as a plain container
        // The frame's contents are already expanded, by Resolved for the base and by MergeOver for
        // the additions. Descending again would merge nested frames a second time, since they keep
        // their Inline flag.
        continue;
      }
    }
    // Plain components arrive here, and so do frames without a usable base, which go on as
    // ordinary containers with the children listed in the form itself.
    c.flags = 0;
    ++w.objects;
    ExpandChildren(c, path, w, depth + 1);
  }
}

Object Ancestry::MergeOver(const Object& base, const Object& over, const std::string& path, Work& w, int depth) {
  // Works on a copy, because base may be a cached tree shared by other forms.
  Object out = base;
  out.flags = base.flags & Object::Inline;
  if (!over.name.empty()) out.name = over.name;
  out.className = over.className;
  for (const vcl::dfm::Property& p : over.properties) SetProperty(out, p);
  if (depth > vcl::dfm::kMaxDepth) return out;
  for (const Object& child : over.children) {
    if (child.flags & Object::Inherited) {
      // Direct children are tried first, so a component that kept its parent is merged in place
      // and keeps its position among its siblings.
      auto here = std::find_if(out.children.begin(), out.children.end(),
                               [&](const Object& o) { return vcl::SameText(o.name, child.name); });
      if (here != out.children.end()) {
        *here = MergeOver(*here, child, path, w, depth + 1);
        continue;
      }
      Object moved;
      // If the ancestor has Button1 inside Panel1 and the derived form lists it directly under the
      // root, it is taken out of Panel1 and appended here with its inherited properties.
      if (Extract(out, child.name, moved, depth + 1)) {  // the derived form gave it another parent
        out.children.push_back(MergeOver(moved, child, path, w, depth + 1));
        continue;
      }
      w.notes.push_back(child.name + ": inherited, but not in the ancestor's description");
    }
    Object added = child;
    // Inline is kept, so that ExpandChildren still recognises an added frame.
    added.flags &= ~(Object::Inherited | Object::ChildPos);
    // ExpandChildren treats only the children of the object it is given, so the addition is
    // wrapped in a temporary parent to be expanded itself.
    Object holder;
    holder.children.push_back(std::move(added));
    ExpandChildren(holder, path, w, depth);
    Object& made = holder.children.front();
    // With three children present, position 1 inserts between the first and second, while 3 or
    // more appends. Positions count children added earlier in this loop. The flag is read from
    // child because the copy has lost it.
    if ((child.flags & Object::ChildPos) && child.childPos >= 0 &&
        static_cast<std::size_t>(child.childPos) < out.children.size())
      out.children.insert(out.children.begin() + static_cast<std::ptrdiff_t>(child.childPos), std::move(made));
    else
      out.children.push_back(std::move(made));
  }
  return out;
}

}  // namespace formview
