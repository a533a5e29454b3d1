// TListItem: one item of a list view.
#include "vcl/comctrls.h"

namespace vcl {

// Holds one list view item's data and passes its changes, focus and selection on to the view that
// owns the list. An item is either stored in the list, with FIndex at -1, or a loan standing for
// the row in FIndex. Setters go through Changed, which reaches the view for stored items and stops
// at once for loans. Edits to the sub-items take the same path through their OnChange.
TListItem::TListItem(TListItems* owner) : FOwner(owner), FSubItems(std::make_unique<TStringList>()) {
  FSubItems->OnChange = [this](TObject*) { Changed(ctText); };
}

// The handler captures this, so it is taken off before the members are destroyed.
TListItem::~TListItem() { FSubItems->OnChange = nullptr; }

TListView* TListItem::ListView() const { return FOwner ? FOwner->Owner() : nullptr; }

// A loan knows its row; a stored item is searched for in the list, which takes time in proportion
// to its length.
int TListItem::Index() const { return FIndex >= 0 ? FIndex : (FOwner ? FOwner->IndexOf(this) : -1); }

void TListItem::Changed(TItemChange what) {
  if (FIndex >= 0) return;  // a loan: the program's data changes, not the list
  if (TListView* v = ListView()) v->ItemChanged(this, what);
}

void TListItem::SetCaption(const std::string& v) {
  FCaption = v;
  Changed(ctText);
}

int TListItem::SubItemImages(int i) const {
  return i >= 0 && i < static_cast<int>(FSubItemImages.size()) ? FSubItemImages[static_cast<std::size_t>(i)] : -1;
}

void TListItem::SetSubItemImages(int i, int v) {
  if (i < 0 || i >= FSubItems->Count()) return;
  // The vector grows on demand and gaps read as -1: setting index 2 first gives -1, -1, v.
  if (static_cast<int>(FSubItemImages.size()) <= i) FSubItemImages.resize(static_cast<std::size_t>(i) + 1, -1);
  FSubItemImages[static_cast<std::size_t>(i)] = v;
  Changed(ctImage);
}

void TListItem::SetImageIndex(int v) {
  FImageIndex = v;
  Changed(ctImage);
}

void TListItem::SetChecked(bool v) {
  if (v == FChecked) return;
  FChecked = v;
  Changed(ctState);
}

bool TListItem::Selected() const {
  const TListView* v = ListView();
  // A loan is refilled for other rows, so its selection is asked of the view by row.
  if (FIndex >= 0) return v && v->IsSelected(FIndex);
  return FSelected;
}

void TListItem::SetSelected(bool v) {
  TListView* lv = ListView();
  const int i = Index();
  if (lv && i >= 0) lv->SetSel(i, v, true);
}

bool TListItem::Focused() const {
  const TListView* v = ListView();
  return v && v->ItemIndex() >= 0 && v->ItemIndex() == Index();
}

void TListItem::SetFocused(bool v) {
  TListView* lv = ListView();
  if (!lv) return;
  if (v) lv->SetItemIndex(Index());
  else if (Focused()) lv->SetItemIndex(-1);
}

void TListItem::MakeVisible() {
  if (TListView* v = ListView()) v->MakeIndexVisible(Index());
}

void TListItem::EditCaption() {
  if (TListView* v = ListView()) v->EditItem(Index());
}

void TListItem::Reset(int index) {
  FIndex = index;
  FCaption.clear();
  // The handler is off while the old strings are cleared, so emptying the loan reports nothing.
  FSubItems->OnChange = nullptr;
  FSubItems->Clear();
  FSubItems->OnChange = [this](TObject*) { Changed(ctText); };
  FSubItemImages.clear();
  FData = 0;
  FImageIndex = -1;
  FStateIndex = -1;
  FOverlayIndex = -1;
  FChecked = false;
}

}  // namespace vcl
