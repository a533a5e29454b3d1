// The lenient mode's stand-ins and counts.
#include "vcl/streaming/lenient.h"

#include "vcl/controls.h"
#include "vcl/streaming/placeholder.h"
#include "vcl/streaming/registry.h"

namespace vcl {

namespace {

// Picks a placeholder control or component for a stored object from its entries and surroundings,
// and sorts refused entries into unknown properties and refused values. Both tallies are keyed by
// stored class, then entry name, and the count methods sum them. Refused values and references
// also leave a note.
bool OwnVisualEntries(const dfm::Object& o) {
  static constexpr std::string_view kVisual[] = {"Width", "Height", "Align", "Anchors", "ClientWidth", "ClientHeight"};
  for (const dfm::Property& p : o.properties)
    for (std::string_view v : kVisual)
      if (SameText(p.name, v)) return true;
  return false;
}

bool LooksVisualAt(const dfm::Object& o, int depth) {
  if (OwnVisualEntries(o)) return true;
  // The root counts as depth 1. An object at the limit still has its own entries checked, but not
  // its children.
  if (depth >= dfm::kMaxDepth) return false;
  for (const dfm::Object& child : o.children)
    if (LooksVisualAt(child, depth + 1)) return true;
  return false;
}

// The class and the entry's first name, from the reader's place "Label.Entry.Sub".
std::string ClassOf(const TComponent& c) { return std::string(StoredClassOf(&c)); }

}  // namespace

bool LooksVisual(const dfm::Object& o) { return LooksVisualAt(o, 1); }

TComponent* TLenientRead::CreateStandIn(TComponent* owner, const dfm::Object& o, const TComponent* enclosing) const {
  RegisterPlaceholderClasses();
  if (dynamic_cast<const TControl*>(enclosing) || LooksVisual(o)) {
    auto* p = new TPlaceholderControl(owner);
    p->SetStoredClass(o.className);
    if (o.flags & dfm::Object::Inline) p->SetContainer(true);
    return p;
  }
  auto* p = new TPlaceholderComponent(owner);
  p->SetStoredClass(o.className);
  return p;
}

void TLenientRead::EntryRefused(const TComponent& c, std::string_view entry, const std::string& why) {
  const TClassInfo* info = ClassInfoOf(&c);
  const std::string name(entry);
  const std::size_t dot = name.find('.');
  // Only the part before the first dot is looked up: "Font.Size" searches for "Font". Without
  // class info the entry counts as unknown.
  const TPropInfo* p = info ? info->FindProperty(std::string_view(name).substr(0, dot)) : nullptr;
  // A dotted entry under a property that is no nested object is as unknown as a missing one.
  const bool known = p && (dot == std::string::npos || p->kind == TPropKind::Nested) &&
                     why.find(": unknown property") == std::string::npos;
  // This also depends on the wording ": unknown property" in why; rewording that message would
  // move such entries to refusedValues. Unknown entries are counted without a note.
  if (!known) {
    ++unknownProperties[ClassOf(c)][name];
    return;
  }
  ++refusedValues[ClassOf(c)][name];
  Note(why);
}

void TLenientRead::ReferenceRefused(const std::string& why) { Note(why); }

void TLenientRead::Note(const std::string& line) {
  // Lines past kMaxNotes are dropped, while the tallies keep counting.
  if (notes.size() < kMaxNotes) notes.push_back(line);
}

int TLenientRead::UnknownPropertyCount() const {
  int n = 0;
  for (const auto& [cls, props] : unknownProperties)
    for (const auto& [name, count] : props) n += count;
  return n;
}

int TLenientRead::RefusedValueCount() const {
  int n = 0;
  for (const auto& [cls, props] : refusedValues)
    for (const auto& [name, count] : props) n += count;
  return n;
}

}  // namespace vcl
