// A list box's items: strings with their selection marks, sorted on demand.
#include <algorithm>

#include "vcl/stdctrls.h"

namespace vcl {

namespace {
// Case-insensitive in ASCII, byte order beyond it.
bool LessText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto low = [](char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    const unsigned char x = low(a[i]), y = low(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}
}  // namespace

const std::string& TListBoxStrings::Get(int Index) const {
  CheckIndex(Index, Count() - 1);
  return FItems[static_cast<std::size_t>(Index)].text;
}

void TListBoxStrings::Room() const {
  if (Count() >= kMaxItems) throw EStringListError("List box holds at most " + std::to_string(kMaxItems) + " items");
}

void TListBoxStrings::Put(int Index, const std::string& S) {
  CheckIndex(Index, Count() - 1);
  if (FSorted) {
    // The changed item moves to its sorted place, taking its selection with it.
    Item moved = FItems[static_cast<std::size_t>(Index)];
    moved.text = S;
    BeginUpdate();
    Delete(Index);
    const int at = SortedPlace(S);
    FItems.insert(FItems.begin() + at, std::move(moved));
    Changed();
    EndUpdate();
    return;
  }
  FItems[static_cast<std::size_t>(Index)].text = S;
  Changed();
}

// Unlike a sorted string list, a sorted list box takes an insertion at its sorted place.
void TListBoxStrings::Insert(int Index, const std::string& S) {
  if (FSorted) {
    Add(S);
    return;
  }
  CheckIndex(Index, Count());
  Room();
  FItems.insert(FItems.begin() + Index, Item{S, false, 0});
  Changed();
}

void TListBoxStrings::Delete(int Index) {
  CheckIndex(Index, Count() - 1);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TListBoxStrings::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  FItems.shrink_to_fit();
  Changed();
}

// After the last equal string, so that equal strings keep the order they came in.
int TListBoxStrings::SortedPlace(std::string_view s) const {
  auto it = std::upper_bound(FItems.begin(), FItems.end(), s,
                             [](std::string_view v, const Item& i) { return LessText(v, i.text); });
  return static_cast<int>(it - FItems.begin());
}

int TListBoxStrings::Add(const std::string& S) {
  Room();
  const int at = FSorted ? SortedPlace(S) : Count();
  FItems.insert(FItems.begin() + at, Item{S, false, 0});
  FAppended = at == Count() - 1;
  Changed();
  FAppended = false;
  return at;
}

void TListBoxStrings::Exchange(int Index1, int Index2) {
  CheckIndex(Index1, Count() - 1);
  CheckIndex(Index2, Count() - 1);
  std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
  Changed();
}

void TListBoxStrings::SetSorted(bool v) {
  if (v == FSorted) return;
  FSorted = v;
  if (!v) return;
  std::stable_sort(FItems.begin(), FItems.end(), [](const Item& a, const Item& b) { return LessText(a.text, b.text); });
  Changed();
}

int TListBoxStrings::FindPrefix(std::string_view prefix, int start) const {
  const int n = Count();
  if (n == 0 || prefix.empty()) return -1;
  start = std::clamp(start, 0, n - 1);
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    const std::string& t = FItems[static_cast<std::size_t>(i)].text;
    if (t.size() >= prefix.size() && base::sameText(std::string_view(t).substr(0, prefix.size()), prefix)) return i;
  }
  return -1;
}

void TListBoxStrings::Changed() {
  if (UpdateCount() == 0 && FChanged) FChanged();
}

void TListBoxStrings::SetUpdateState(bool Updating) {
  if (!Updating && FChanged) FChanged();
}

}  // namespace vcl
