/*
 * Keeps the process-wide list of class descriptions and answers lookups by name, ignoring case.
 * Classes name their parent as text, and the link is looked up at each use, so parent and child
 * may be registered in either order. Property lists are merged along the parent chain on demand
 * and cached; a shared generation number, raised by each registration change, marks those caches
 * stale. Fields and methods are not merged but searched from the class upwards. Cursor names are
 * translated through a separate fixed table.
 */
#include "vcl/streaming/registry.h"

#include <algorithm>
#include <memory>

#include "vcl/controls.h"

namespace vcl {

namespace {

struct Registry {
  // Held by pointer so that a TClassInfo keeps its address when the vector grows.
  std::vector<std::unique_ptr<TClassInfo>> classes;
  // Starts at 1 because 0 in FResolvedGeneration means that nothing has been resolved yet.
  std::uint64_t generation = 1;
};

Registry& TheRegistry() {
  static Registry r;
  return r;
}

// Unlike FindClassInfo, this does not trigger RegisterVclClasses, so registration itself can use
// it.
TClassInfo* Lookup(std::string_view name) {
  for (auto& c : TheRegistry().classes)
    if (SameText(c->Name(), name)) return c.get();
  return nullptr;
}

struct CursorName {
  std::string_view name;
  int cursor;
};
constexpr CursorName kCursorNames[] = {
    {"crDefault", crDefault},   {"crNone", crNone},         {"crArrow", crArrow},
    {"crCross", crCross},       {"crIBeam", crIBeam},       {"crSize", -5},
    {"crSizeNESW", crSizeNESW}, {"crSizeNS", crSizeNS},     {"crSizeNWSE", crSizeNWSE},
    {"crSizeWE", crSizeWE},     {"crUpArrow", crUpArrow},   {"crHourGlass", crHourGlass},
    {"crDrag", crDrag},         {"crNoDrop", crNoDrop},     {"crHSplit", crHSplit},
    {"crVSplit", crVSplit},     {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait},
    {"crNo", crNo},             {"crAppStart", crAppStart}, {"crHelp", crHelp},
    {"crHandPoint", crHandPoint}, {"crSizeAll", crSizeAll},
};

}  // namespace

void ClassRegistryChanged() { ++TheRegistry().generation; }

TClassInfo& RegisterClassInfo(std::string_view name, std::string_view parent,
                              std::function<TComponent*(TComponent*)> create) {
  TClassInfo* info = Lookup(name);
  if (!info) {
    TheRegistry().classes.push_back(std::make_unique<TClassInfo>(std::string(name)));
    info = TheRegistry().classes.back().get();
  }
  // A class registered again reuses its object: pointers to it stay valid, but pointers to its old
  // entries do not.
  info->Reset();
  info->FParentName = std::string(parent);
  info->FCreate = std::move(create);
  // Descendants' cached lists may still point at the entries just cleared; the new generation
  // makes them rebuild before use.
  ClassRegistryChanged();
  return *info;
}

const TClassInfo* FindClassInfo(std::string_view name) {
  RegisterVclClasses();
  return Lookup(name);
}

std::vector<const TClassInfo*> RegisteredClasses() {
  RegisterVclClasses();
  std::vector<const TClassInfo*> all;
  for (auto& c : TheRegistry().classes) all.push_back(c.get());
  return all;
}

const TClassInfo* ClassInfoOf(const TPersistent* obj) { return obj ? FindClassInfo(obj->ClassName()) : nullptr; }

void TClassInfo::Reset() {
  FParentName.clear();
  FCreate = nullptr;
  FProps.clear();
  FFields.clear();
  FMethods.clear();
  FResolved.clear();
  FResolvedGeneration = 0;
}

const TClassInfo* TClassInfo::Parent() const {
  if (FParentName.empty()) return nullptr;
  const TClassInfo* p = Lookup(FParentName);
  // A class naming itself as parent counts as a root. Longer loops are possible, hence the limit
  // of 256 steps in the walks below.
  return p == this ? nullptr : p;
}

bool TClassInfo::InheritsFrom(std::string_view className) const {
  int guard = 0;
  for (const TClassInfo* c = this; c && guard < 256; c = c->Parent(), ++guard)
    if (SameText(c->Name(), className)) return true;
  return false;
}

// The reference stays the same, but its contents are rebuilt by the first call after a
// registration change, so do not register classes while iterating over it.
const std::vector<const TPropInfo*>& TClassInfo::Properties() const {
  const std::uint64_t gen = TheRegistry().generation;
  if (FResolvedGeneration == gen) return FResolved;
  // The chain from the root class down; a parent loop (a registration mistake) is cut.
  std::vector<const TClassInfo*> chain;
  for (const TClassInfo* c = this; c && chain.size() < 256; c = c->Parent()) {
    bool seen = false;
    for (const TClassInfo* s : chain) seen = seen || s == c;
    if (seen) break;
    chain.push_back(c);
  }
  std::vector<const TPropInfo*> list;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const TPropInfo& p : (*it)->FProps) {
      bool replaced = false;
      for (const TPropInfo*& q : list)
        if (SameText(q->name, p.name)) {
          // q refers to the list slot, so the nearer class's entry takes over the inherited
          // position and its own before is ignored.
          q = &p;
          replaced = true;
          break;
        }
      if (replaced) continue;
      auto at = list.end();
      if (!p.before.empty())
        at = std::find_if(list.begin(), list.end(), [&](const TPropInfo* q) { return SameText(q->name, p.before); });
      // Given Left, Align and a new Top placed before Align, the result is Left, Top, Align.
      // Several entries with the same before keep their declaration order, and an unknown name
      // there appends the entry.
      list.insert(at, &p);
    }
  }
  FResolved = std::move(list);
  FResolvedGeneration = gen;
  return FResolved;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
  for (const TPropInfo* p : Properties())
    if (SameText(p->name, name)) return p;
  return nullptr;
}

// The nearest declaration wins, so a class's own field hides an ancestor's of the same name.
const TFieldInfo* TClassInfo::FindField(std::string_view name) const {
  int guard = 0;
  for (const TClassInfo* c = this; c && guard < 256; c = c->Parent(), ++guard)
    for (const TFieldInfo& f : c->FFields)
      if (SameText(f.name, name)) return &f;
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
  int guard = 0;
  for (const TClassInfo* c = this; c && guard < 256; c = c->Parent(), ++guard)
    for (const TMethodInfo& m : c->FMethods)
      if (SameText(m.name, name)) return &m;
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(const TEventState& e, const TComponent* root) const {
  if (!e.assigned || !e.code) return nullptr;
  int guard = 0;
  for (const TClassInfo* c = this; c && guard < 256; c = c->Parent(), ++guard)
    for (const TMethodInfo& m : c->FMethods)
      if (m.code == *e.code && m.object(root) == e.data) return &m;
  return nullptr;
}

std::optional<int> IdentToCursor(std::string_view ident) {
  for (const CursorName& n : kCursorNames)
    if (SameText(n.name, ident)) return n.cursor;
  return std::nullopt;
}

std::optional<std::string_view> CursorToIdent(int cursor) {
  // Should two names share a number, the earlier one in the table is returned.
  for (const CursorName& n : kCursorNames)
    if (n.cursor == cursor) return n.name;
  return std::nullopt;
}

}  // namespace vcl
