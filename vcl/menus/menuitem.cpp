// TMenuItem: a choice of a menu, and the tree of sub-items under it.
#include <algorithm>

#include "vcl/menus.h"

namespace vcl {

// Holds one menu entry and the ordered tree of entries below it, with FItems and FParent kept in
// step by Insert and Remove. Setters for shown properties ignore an equal value and otherwise end
// in Changed, which tells OnChange and then the menu found at the top of the parents. An action
// with a state overwrites the item's properties through ActionChanged, and an action gets the
// first chance to handle a click.
TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// The sub-items are freed here, deepest first and without recursion, so that a menu nested
// however deep is freed in bounded stack.
TMenuItem::~TMenuItem() {
  SetAction(nullptr);
  if (FParent) FParent->Remove(this);
  std::vector<TMenuItem*> all;
  for (TMenuItem* c : FItems) all.push_back(c);
  FItems.clear();
  // The vector grows while it is walked, so parents come before children: A holding B holding C
  // gives A, B, C, freed as C, B, A. With both links cut, each destructor finds no parent to leave
  // and no children to free.
  for (std::size_t i = 0; i < all.size(); ++i) {
    TMenuItem* c = all[i];
    c->FParent = nullptr;
    for (TMenuItem* g : c->FItems) all.push_back(g);
    c->FItems.clear();
  }
  for (auto it = all.rbegin(); it != all.rend(); ++it) delete *it;
}

void TMenuItem::Changed() {
  if (OnChange) OnChange(this);
  if (TMenu* m = GetParentMenu()) m->ItemChanged(this);
}

void TMenuItem::SetCaption(const std::string& v) {
  if (v == FCaption) return;
  FCaption = v;
  Changed();
}

void TMenuItem::SetChecked(bool v) {
  if (v == FChecked) return;
  FChecked = v;
  if (v && FRadioItem) UncheckSiblings();
  Changed();
}

void TMenuItem::SetRadioItem(bool v) {
  if (v == FRadioItem) return;
  FRadioItem = v;
  if (v && FChecked) UncheckSiblings();
  Changed();
}

void TMenuItem::SetGroupIndex(std::uint8_t v) {
  if (v == FGroupIndex) return;
  FGroupIndex = v;
  // The new group may already have a checked radio item, which gives way to this one.
  if (FRadioItem && FChecked) UncheckSiblings();
}

// One checked radio item per group among the siblings. While loading, every item comes
// with its own state, which is kept.
void TMenuItem::UncheckSiblings() {
  if (!FParent || Loading()) return;
  // With radio items A and C checked in groups 1 and 2, checking B in group 1 clears A and leaves
  // C.
  for (TMenuItem* s : FParent->FItems)
    if (s != this && s->FRadioItem && s->FGroupIndex == FGroupIndex && s->FChecked) {
      s->FChecked = false;
      s->Changed();
    }
}

void TMenuItem::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  Changed();
}

void TMenuItem::SetVisible(bool v) {
  if (v == FVisible) return;
  FVisible = v;
  Changed();
}

void TMenuItem::SetDefault(bool v) {
  if (v == FDefault) return;
  FDefault = v;
  Changed();
}

void TMenuItem::SetImageIndex(int v) {
  if (v == FImageIndex) return;
  FImageIndex = v;
  Changed();
}

void TMenuItem::SetShortCut(TShortCut v) {
  if (v == FShortCut) return;
  FShortCut = v;
  Changed();
}

void TMenuItem::SetAction(TBasicAction* a) {
  if (a == FAction) return;
  // RemoveClient needs the old action, so it runs before SetWatched replaces FAction. Setting null
  // keeps the values last copied.
  if (FAction) FAction->RemoveClient(this);
  SetWatched(&FAction, a);
  if (!a) return;
  a->AddClient(this);
  ActionChanged();
}

void TMenuItem::ActionChanged() {
  const TActionState* st = FAction ? FAction->State() : nullptr;
  if (!st) return;
  SetCaption(st->caption);
  SetHint(st->hint);
  SetImageIndex(st->imageIndex);
  SetShortCut(st->shortCut);
  SetEnabled(st->enabled);
  SetVisible(st->visible);
  if (st->checked != FChecked) {
    FChecked = st->checked;
    Changed();
  }
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (!Item) return;
  if (Index < 0 || Index > Count()) throw EListError("menu index " + std::to_string(Index) + " out of bounds");
  // Only an item with sub-items can be a parent of this one: a new leaf costs no walk up.
  if (Item == this || Item->Count() > 0)
    for (const TMenuItem* p = this; p; p = p->FParent)
      if (p == Item) throw EComponentError("a menu item cannot hold itself or its parents");
  if (Item->FParent) {
    // Removing the item shifts later positions down by one: in A, B, C, inserting A at 2 becomes
    // 1, which gives B, A, C.
    if (Item->FParent == this && IndexOf(Item) < Index) --Index;
    Item->FParent->Remove(Item);
  }
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  Changed();
}

// Searched from the end: the last items are the ones freed first.
void TMenuItem::Remove(TMenuItem* Item) {
  auto it = std::find(FItems.rbegin(), FItems.rend(), Item);
  if (it == FItems.rend()) return;
  // The base of a reverse iterator lies one past its element, so stepping on once first gives the
  // element itself.
  FItems.erase(std::next(it).base());
  Item->FParent = nullptr;
  Changed();
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* p = this;
  while (p->FParent) p = p->FParent;
  return p->FMenu;
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  // With an action, Checked is not toggled here; ActionChanged copies it from the action's state.
  if (FAutoCheck && !FAction) SetChecked(FRadioItem ? true : !FChecked);
  // OnClick also runs when there is an action but Execute returns false.
  if (FAction && FAction->Execute()) return;
  if (OnClick) OnClick(this);
}

TMenuItem* TMenuItem::FindShortCut(TShortCut s) {
  // Items without a shortcut hold 0 too and would otherwise match.
  if (s == scNone) return nullptr;
  // Pushing in reverse makes the stack pop in menu order, each item before its sub-items, so the
  // first match in that order wins.
  std::vector<TMenuItem*> todo(FItems.rbegin(), FItems.rend());
  while (!todo.empty()) {
    TMenuItem* i = todo.back();
    todo.pop_back();
    // Skipping here also leaves out everything under a hidden or disabled item.
    if (!i->FVisible || !i->FEnabled) continue;
    if (i->FShortCut == s) return i;
    todo.insert(todo.end(), i->FItems.rbegin(), i->FItems.rend());
  }
  return nullptr;
}

void TMenuItem::SetParentComponent(TComponent* AParent) {
  // A menu passes the item to its root item. A null parent fails both casts and is refused below.
  if (auto* m = dynamic_cast<TMenu*>(AParent)) return m->Items()->Add(this);
  if (auto* i = dynamic_cast<TMenuItem*>(AParent)) return i->Add(this);
  throw EComponentError("a menu item belongs in a menu or a menu item, not in a " +
                        std::string(AParent ? AParent->ClassName() : "nil"));
}

bool TMenuItem::PropertyFollowsAction(std::string_view name) const {
  if (!FAction || !FAction->State()) return false;
  // These are the properties ActionChanged copies, so the two must stay in step.
  for (std::string_view p : {"Caption", "Checked", "Enabled", "Hint", "ImageIndex", "ShortCut", "Visible"})
    if (p == name) return true;
  return false;
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& Proc) const {
  for (TMenuItem* c : FItems) Proc(c);
}

}  // namespace vcl
