/*
 * Ties components into ownership trees, finds them by name and frees them with their owner. An
 * owner keeps its children in one vector and each child remembers its slot, so a removal needs no
 * search and leaves a null that Compact later squeezes out. Name lookup scans that vector or uses
 * a map, which FindComponent builds and which insertions, renames and removals then update or
 * drop. Two smaller services share event names and hand an assignment from the target to its
 * source.
 */
#include "vcl/classes.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "vcl/base/text.h"

namespace vcl {

const std::string* InternName(std::string_view name) {
  static auto* names = new std::unordered_set<std::string>();  // never freed: bindings may outlive statics
  // A repeated name yields the existing element, and set elements stay put when the table grows,
  // so the pointer remains valid.
  return &*names->emplace(name).first;
}

void TPersistent::Assign(const TPersistent* Source) {
  if (Source) {
    // The source gets its turn when the target's class has no copy of its own; if it does not
    // override AssignTo either, the base version throws.
    Source->AssignTo(this);
    return;
  }
  throw EConvertError("Cannot assign nil to a " + std::string(ClassName()));
}

void TPersistent::AssignTo(TPersistent* Dest) const {
  throw EConvertError("Cannot assign a " + std::string(ClassName()) + " to a " + std::string(Dest->ClassName()));
}

TComponent::TComponent(TComponent* AOwner) {
  // Runs before any derived constructor, so the owner's Notification sees a component that is
  // still unnamed and only partly built.
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Set first, so that removing the children below sends no notifications and no lookup builds a
  // new index.
  FComponentState |= csDestroying;
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::SetName(const std::string& NewName) {
  // Names are identifiers: descriptions and code refer to components by them.
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("Component name " + base::quoted(NewName) + " is not a valid identifier");
  // The index key comes from FName, so the entry must go while the old name is still there.
  if (FOwner) FOwner->UnindexName(this);
  FName.set(NewName);
  if (FOwner) FOwner->IndexName(this);
}

namespace {
constexpr int kNameIndexFrom = 16;  // owners with fewer components look names up one by one

std::string LowerName(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}
}  // namespace

void TComponent::IndexName(TComponent* c) const {
  if (!FNameIndex || c->FName.get().empty()) return;
  auto [it, inserted] = FNameIndex->emplace(LowerName(c->FName.get()), c);
  // Among equal names the lowest slot wins, which is also what the plain scan in FindComponent
  // returns.
  if (!inserted && it->second->FOwnerIndex > c->FOwnerIndex) it->second = c;
}

void TComponent::UnindexName(const TComponent* c) const {
  if (!FNameIndex || c->FName.get().empty()) return;
  auto it = FNameIndex->find(LowerName(c->FName.get()));
  // Another component of the same name may come later in order: the next lookup rebuilds.
  if (it != FNameIndex->end() && it->second == c) FNameIndex.reset();
}

void TComponent::Compact() const {
  if (FHoles == 0) return;
  std::size_t j = 0;
  for (TComponent* c : FComponents)
    if (c) {
      // Slots A, null, C become A, C, and C's index drops from 2 to 1. Order is kept, so the name
      // index stays right.
      c->FOwnerIndex = static_cast<int>(j);
      FComponents[j++] = c;
    }
  FComponents.resize(j);
  FHoles = 0;
}

int TComponent::ComponentCount() const { return static_cast<int>(FComponents.size()) - FHoles; }

TComponent* TComponent::Components(int Index) const {
  Compact();
  if (Index < 0 || Index >= static_cast<int>(FComponents.size())) throw Exception("List index out of bounds");
  return FComponents[Index];
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  if (AName.empty()) return nullptr;
  if (!FNameIndex && ComponentCount() >= kNameIndexFrom && !(FComponentState & csDestroying)) {
    FNameIndex = std::make_unique<std::unordered_map<std::string, TComponent*>>();
    for (TComponent* c : FComponents)
      if (c) IndexName(c);
  }
  if (FNameIndex) {
    auto it = FNameIndex->find(LowerName(AName));
    return it == FNameIndex->end() ? nullptr : it->second;
  }
  for (TComponent* c : FComponents)
    if (c && SameText(c->FName.get(), AName)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner == this) return;
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  AComponent->FOwner = this;
  // Set before IndexName, which compares these positions.
  AComponent->FOwnerIndex = static_cast<int>(FComponents.size());
  FComponents.push_back(AComponent);
  IndexName(AComponent);
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  UnindexName(AComponent);
  int i = AComponent->FOwnerIndex;
  if (i >= 0 && i < static_cast<int>(FComponents.size()) && FComponents[i] == AComponent) {
    if (i == static_cast<int>(FComponents.size()) - 1) {
      FComponents.pop_back();
    } else {
      FComponents[i] = nullptr;
      ++FHoles;
      // Squeezing only when over half the slots are empty keeps the cost per removal constant on
      // average: 65 holes in 129 slots compact, in 130 they do not.
      if (FHoles > 64 && FHoles * 2 > static_cast<int>(FComponents.size())) Compact();
    }
  }
  while (!FComponents.empty() && FComponents.back() == nullptr) {
    FComponents.pop_back();
    --FHoles;
  }
  AComponent->FOwner = nullptr;
  AComponent->FOwnerIndex = -1;
  if (!(FComponentState & csDestroying)) Notification(AComponent, TOperation::opRemove);
}

void TComponent::DestroyComponents() {
  // The last created is freed first.
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    if (!c) {
      FComponents.pop_back();
      --FHoles;
      continue;
    }
    // Detached before the delete, so the child's destructor finds no owner to call back. The loop
    // reads the back again each time because that destructor may remove siblings.
    RemoveComponent(c);
    delete c;
  }
  FHoles = 0;
}

void TComponent::SetLoading(bool on) {
  if (on)
    FComponentState |= csLoading | csReading;
  else
    FComponentState &= static_cast<std::uint8_t>(~(csLoading | csReading));
}

void TComponent::Loaded() { SetLoading(false); }

void TComponent::Notification(TComponent*, TOperation) {}

}  // namespace vcl
