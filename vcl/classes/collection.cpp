// TCollection and TCollectionItem: owned lists of persistent items (status panels, columns).
#include <algorithm>
#include <iterator>

#include "vcl/classes.h"

namespace vcl {

// ---- TCollectionItem -----------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

TCollectionItem::~TCollectionItem() {
  // The item unlinks itself, so a plain delete is enough for Delete, Clear and the collection's
  // destructor.
  if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value) {
  if (Value == FCollection) return;
  // The old collection is left first, while FCollection still names it; InsertItem overwrites that
  // pointer. The item also gets a new ID from the collection it joins.
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) Value->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& items = FCollection->FItems;
  return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value) {
  if (FCollection) FCollection->MoveItem(this, Value);
}

std::string TCollectionItem::DisplayName() const { return std::string(ClassName()); }

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection) FCollection->Changed(AllItems ? nullptr : this);
}

// ---- TCollection ---------------------------------------------------------------------------

TCollection::TCollection(TPersistent* AOwner, std::string_view ItemClassName, ItemFactory Factory)
    : FOwner(AOwner), FItemClassName(ItemClassName), FFactory(std::move(Factory)) {}

TCollection::~TCollection() {
  FUpdateCount = 1;  // no notifications while the items go
  OnUpdate = nullptr;
  while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<std::size_t>(Index)];
}

// The item joins while its base part is being built; the owner is told once it is whole, so
// that what it reads of the item is of the item's own class.
TCollectionItem* TCollection::Add() {
  BeginUpdate();
  TCollectionItem* item = nullptr;
  try {
    // Nothing is pushed here: the TCollectionItem constructor puts the item in through
    // SetCollection.
    item = FFactory(this);
  } catch (...) {
    // The count has to drop on failure too, or later changes would stay pending.
    EndUpdate();
    throw;
  }
  EndUpdate();
  return item;
}

TCollectionItem* TCollection::Insert(int Index) {
  // Index may equal Count(), which leaves the new item at the end.
  if (Index < 0 || Index > Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  // Add's own update pair nests in this one, so adding and moving lead to a single
  // Update(nullptr).
  BeginUpdate();
  TCollectionItem* item = Add();
  item->SetIndex(Index);
  EndUpdate();
  return item;
}

void TCollection::Delete(int Index) { delete Items(Index); }

void TCollection::Clear() {
  if (FItems.empty()) return;
  // Each delete reaches RemoveItem, which shortens FItems and so ends the loop.
  BeginUpdate();
  while (!FItems.empty()) delete FItems.back();
  FItems.shrink_to_fit();
  EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int ID) const {
  for (TCollectionItem* item : FItems)
    if (item->FID == ID) return item;
  return nullptr;
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0 && FPendingAll) {
    // Cleared before the call, so that an empty BeginUpdate and EndUpdate pair inside a handler
    // does not report the same change again.
    FPendingAll = false;
    Update(nullptr);
  }
}

void TCollection::Assign(const TPersistent* Source) {
  const auto* src = dynamic_cast<const TCollection*>(Source);
  if (!src) return TPersistent::Assign(Source);
  // Clear would otherwise free the very items about to be copied.
  if (src == this) return;
  BeginUpdate();
  Clear();
  // The copies take fresh IDs from FNextID, not those of their sources.
  for (TCollectionItem* item : src->FItems) Add()->Assign(item);
  EndUpdate();
}

void TCollection::Update(TCollectionItem* Item) {
  if (OnUpdate) OnUpdate(Item);
}

void TCollection::InsertItem(TCollectionItem* Item) {
  // List, back pointer and ID are all set before Changed, since outside an update it notifies at
  // once.
  FItems.push_back(Item);
  Item->FCollection = this;
  Item->FID = FNextID++;
  Changed(nullptr);
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  // Searched from the back: a collection being cleared frees its items from there.
  auto it = std::find(FItems.rbegin(), FItems.rend(), Item);
  if (it == FItems.rend()) return;
  // A reverse iterator's base lies one past its element, so the next one's base is the element
  // itself. For the last of three items, base is end and this erases index 2.
  FItems.erase(std::next(it).base());
  Item->FCollection = nullptr;
  Changed(nullptr);
}

void TCollection::MoveItem(TCollectionItem* Item, int NewIndex) {
  const int cur = Item->Index();
  // Out-of-range targets go to the nearest end: among three items, 10 becomes 2 and -4 becomes 0.
  NewIndex = std::clamp(NewIndex, 0, Count() - 1);
  if (cur < 0 || cur == NewIndex) return;
  FItems.erase(FItems.begin() + cur);
  // NewIndex is the place after removal: moving A to 2 in A B C D gives B C A D.
  FItems.insert(FItems.begin() + NewIndex, Item);
  Changed(nullptr);
}

void TCollection::Changed(TCollectionItem* Item) {
  if (FUpdateCount > 0) {
    // Which item changed is not kept; EndUpdate reports the whole collection.
    FPendingAll = true;
    return;
  }
  Update(Item);
}

}  // namespace vcl
