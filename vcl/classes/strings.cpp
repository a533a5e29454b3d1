// TStrings, the list of strings behind Items and Lines, and TStringList, which holds them.
#include <algorithm>

#include "vcl/classes.h"

namespace vcl {

namespace {

// Only A to Z are folded; bytes of multi-byte UTF-8 characters pass through unchanged.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int CompareAscii(std::string_view a, std::string_view b, bool caseSensitive) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so that bytes from 0x80 up sort after ASCII whether or not plain char
    // is signed.
    const auto x = static_cast<unsigned char>(caseSensitive ? a[i] : LowerAscii(a[i]));
    const auto y = static_cast<unsigned char>(caseSensitive ? b[i] : LowerAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // With an equal common part the shorter string comes first: "ab" against "abc" gives -1.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// ---- TStrings ------------------------------------------------------------------------------

void TStrings::CheckIndex(int Index, int Limit) const {
  // Limit is inclusive: Count() - 1 for an existing string, Count() for an insertion point. On an
  // empty list the former is -1 and refuses every index.
  if (Index < 0 || Index > Limit) throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

int TStrings::Add(const std::string& S) {
  const int at = Count();
  Insert(at, S);
  return at;
}

void TStrings::AddStrings(const TStrings& Source) {
  if (&Source == this) {
    // A copy is needed because each Add raises Count(), and a loop over the list itself would
    // never reach its end.
    const std::vector<std::string> copy = Source.ToVector();
    BeginUpdate();
    for (const std::string& s : copy) Add(s);
    EndUpdate();
    return;
  }
  BeginUpdate();
  for (int i = 0; i < Source.Count(); ++i) Add(Source.Get(i));
  EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2) {
  CheckIndex(Index1, Count() - 1);
  CheckIndex(Index2, Count() - 1);
  // Held by value, as the first Put overwrites this string.
  const std::string a = Get(Index1);
  BeginUpdate();
  Put(Index1, Get(Index2));
  Put(Index2, a);
  EndUpdate();
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex, Count() - 1);
  CheckIndex(NewIndex, Count() - 1);
  const std::string s = Get(CurIndex);
  BeginUpdate();
  Delete(CurIndex);
  // NewIndex counts after the removal: Move(0, 2) on a b c d gives b c a d.
  Insert(NewIndex, s);
  EndUpdate();
}

// This search ignores ASCII case; TStringList overrides it to follow its own setting.
int TStrings::IndexOf(std::string_view S) const {
  for (int i = 0; i < Count(); ++i)
    if (CompareAscii(Get(i), S, false) == 0) return i;
  return -1;
}

// Equality is byte for byte, so strings that differ only in case are different here even where
// IndexOf matches them.
bool TStrings::Equals(const TStrings& Other) const {
  if (Count() != Other.Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (Get(i) != Other.Get(i)) return false;
  return true;
}

std::string TStrings::Text() const {
  std::string out;
  for (int i = 0; i < Count(); ++i) {
    out += Get(i);
    // The last string gets a break too, so a list of one empty string differs from an empty list,
    // and SetText restores both.
    out += sLineBreak;
  }
  return out;
}

void TStrings::SetText(std::string_view Value) {
  BeginUpdate();
  Clear();
  std::size_t start = 0;
  while (start < Value.size()) {
    std::size_t end = start;
    while (end < Value.size() && Value[end] != '\r' && Value[end] != '\n') ++end;
    Add(std::string(Value.substr(start, end - start)));
    // Steps over one break, taking CR LF as a single one. In "a\r\n\r\nb" the first string ends at
    // 1 and the next starts at 3, giving "a", "" and "b". A break at the very end adds no empty
    // string.
    if (end < Value.size() && Value[end++] == '\r' && end < Value.size() && Value[end] == '\n') ++end;
    start = end;
  }
  EndUpdate();
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) out.push_back(Get(i));
  return out;
}

void TStrings::BeginUpdate() {
  // Only the outermost call reports, and the count is already 1 by then.
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (FUpdateCount == 0) return;
  // The count is back at zero before the report, so changes made by a handler are reported in
  // their own right.
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(const TPersistent* Source) {
  if (const auto* s = dynamic_cast<const TStrings*>(Source)) {
    if (s == this) return;
    BeginUpdate();
    Clear();
    AddStrings(*s);
    EndUpdate();
    return;
  }
  TPersistent::Assign(Source);
}

// ---- TStringList ---------------------------------------------------------------------------

int TStringList::Compare(std::string_view A, std::string_view B) const { return CompareAscii(A, B, FCaseSensitive); }

const std::string& TStringList::Get(int Index) const {
  CheckIndex(Index, Count() - 1);
  return FList[static_cast<std::size_t>(Index)];
}

void TStringList::Put(int Index, const std::string& S) {
  // Writing at a chosen place could break the order that Find's binary search relies on.
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(Index, Count() - 1);
  Changing();
  FList[static_cast<std::size_t>(Index)] = S;
  Changed();
}

void TStringList::Insert(int Index, const std::string& S) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(Index, Count());
  Changing();
  FList.insert(FList.begin() + Index, S);
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index, Count() - 1);
  Changing();
  FList.erase(FList.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  FList.clear();
  FList.shrink_to_fit();
  Changed();
}

int TStringList::Add(const std::string& S) {
  // FDuplicates is consulted only on a sorted list; an unsorted one appends whatever comes.
  if (!FSorted) return TStrings::Add(S);
  int at = 0;
  // When nothing matches, at is still set, to the place that keeps the order. When duplicates are
  // accepted, the new string goes in ahead of its equals.
  if (Find(S, at)) {
    if (FDuplicates == dupIgnore) return at;
    if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates");
  }
  Changing();
  FList.insert(FList.begin() + at, S);
  Changed();
  return at;
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1, Count() - 1);
  CheckIndex(Index2, Count() - 1);
  Changing();
  // Swapped in place, without the string copies and the two Put calls of the base version.
  std::swap(FList[static_cast<std::size_t>(Index1)], FList[static_cast<std::size_t>(Index2)]);
  Changed();
}

int TStringList::IndexOf(std::string_view S) const {
  if (!FSorted) {
    for (std::size_t i = 0; i < FList.size(); ++i)
      if (Compare(FList[i], S) == 0) return static_cast<int>(i);
    return -1;
  }
  int at = 0;
  return Find(S, at) ? at : -1;
}

// The list must already be in Compare's order. Index is set even on failure: looking for "c" in
// "b", "d" gives 1 and false.
bool TStringList::Find(std::string_view S, int& Index) const {
  // The first of equal strings, so that IndexOf and Add agree on a list with duplicates.
  auto it = std::lower_bound(FList.begin(), FList.end(), S,
                             [this](const std::string& a, std::string_view b) { return Compare(a, b) < 0; });
  Index = static_cast<int>(it - FList.begin());
  return it != FList.end() && Compare(*it, S) == 0;
}

void TStringList::Sort() {
  Changing();
  // Stable, so equal strings keep their relative order: without case sensitivity "b", "A", "a"
  // becomes "A", "a", "b".
  std::stable_sort(FList.begin(), FList.end(),
                   [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // Sorted before the flag is set, so that Add and IndexOf do not search by halves in an unordered
  // list. Turning the flag off leaves the order as it is.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  // The order depends on the case rule: "B" precedes "a" with case sensitivity and follows it
  // without, so the old order would mislead Find.
  if (FSorted) Sort();
}

void TStringList::Changing() {
  // Silent within an update, where SetUpdateState reports once at each end instead.
  if (UpdateCount() == 0) OnChanging(this);
}

void TStringList::Changed() {
  if (UpdateCount() == 0) OnChange(this);
}

void TStringList::SetUpdateState(bool Updating) {
  // Both events fire for an outermost update pair even if nothing changed between its ends.
  if (Updating)
    OnChanging(this);
  else
    OnChange(this);
}

}  // namespace vcl
