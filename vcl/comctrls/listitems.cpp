// TListItems: the items of a list view, or a virtual list's row count.
#include <algorithm>

#include "vcl/comctrls.h"

namespace vcl {

// Owns the items of a list view, or for a virtual list just a row count and one reusable item.
// Count and Item choose between the two by asking the view. Changes tell the view which index is
// affected and then call Changed, which BeginUpdate and EndUpdate hold back and merge into one.
// The destructor drops the owner first so that items being destroyed find no view to call.
TListItems::~TListItems() {
  FOwner = nullptr;
  FItems.clear();
}

int TListItems::Count() const {
  if (FOwner && FOwner->Virtual()) return FOwnerCount;
  return static_cast<int>(FItems.size());
}

void TListItems::SetCount(int v) {
  if (v < 0 || v > kMaxOwnerDataCount)
    throw Exception("TListItems.Count: " + std::to_string(v) + " rows, more than a virtual list holds");
  FOwnerCount = v;
  Changed();
}

TListItem* TListItems::Item(int i) const {
  if (i < 0 || i >= Count()) throw Exception("List index out of bounds (" + std::to_string(i) + ")");
  if (FOwner && FOwner->Virtual()) {
    if (!FLoan) FLoan = std::make_unique<TListItem>(const_cast<TListItems*>(this));
    // One loan serves each row, so a pointer from an earlier call now shows row i. The reset keeps
    // the last row's data from showing through where OnData sets nothing.
    FLoan->Reset(i);
    FOwner->OnData(FOwner, FLoan.get());
    return FLoan.get();
  }
  return FItems[static_cast<std::size_t>(i)].get();
}

TListItem* TListItems::Add() { return Insert(static_cast<int>(FItems.size())); }

TListItem* TListItems::Insert(int Index) {
  if (FItems.size() >= static_cast<std::size_t>(kMaxItems))
    throw Exception("TListItems: more than " + std::to_string(kMaxItems) + " items");
  Index = std::clamp(Index, 0, static_cast<int>(FItems.size()));
  auto item = std::make_unique<TListItem>(this);
  TListItem* p = item.get();
  FItems.insert(FItems.begin() + Index, std::move(item));
  // The view shifts its focus and anchor before Changed, which may sort and lay out by them.
  if (FOwner) FOwner->ItemInserted(Index);
  Changed();
  return p;
}

void TListItems::Delete(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FItems.size())) return;
  // The view is told while the item still exists, so it can end an edit on it and adjust its
  // indexes.
  if (FOwner) FOwner->ItemGoing(Index);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TListItems::Clear() {
  if (FOwner) FOwner->ItemGoing(-1);
  FItems.clear();
  Changed();
}

void TListItems::BeginUpdate() { ++FUpdate; }

void TListItems::EndUpdate() {
  // Calls nest, and the outermost one reports. An EndUpdate without a BeginUpdate does nothing.
  if (FUpdate > 0 && --FUpdate == 0 && FPending) {
    FPending = false;
    Changed();
  }
}

void TListItems::Changed() {
  if (FUpdate > 0) {
    FPending = true;
    return;
  }
  if (FOwner) FOwner->ItemsChanged();
}

int TListItems::IndexOf(const TListItem* item) const {
  if (item && item->FIndex >= 0) return item->FIndex;
  // From the end: an item just added is found at once.
  for (std::size_t i = FItems.size(); i-- > 0;)
    if (FItems[i].get() == item) return static_cast<int>(i);
  return -1;
}

}  // namespace vcl
