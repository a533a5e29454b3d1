// TPageControl: tabs for its pages, one page shown at a time.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/forms.h"

namespace vcl {

// Keeps an ordered list of pages and shows the active one under the tabs. Page indexes count every
// page, while tab numbers count those with TabVisible set, and ShownPage translates a tab number
// into a page. Changes of the active page pass through SetActivePage, which swaps visibility and
// moves the focus. While a description is being read it just records the page, and Loaded applies
// the result. FPages and each page's FPageControl must be changed together.
TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}

TPageControl::~TPageControl() {
  // The pages go with the other children after this; they no longer belong to it.
  for (TTabSheet* p : FPages) p->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

TTabSheet* TPageControl::Pages(int Index) const {
  if (Index < 0 || Index >= PageCount()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FPages[static_cast<std::size_t>(Index)];
}

// The page goes to the end of the list and must not be in it yet. Inserting does not make it
// active, so it stays hidden until it is selected.
void TPageControl::InsertPage(TTabSheet* page) {
  FPages.push_back(page);
  page->FPageControl = this;
  page->SetVisible(page == FActivePage);
  const TRect r = DisplayRect();
  page->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* page) {
  auto it = std::find(FPages.begin(), FPages.end(), page);
  if (it == FPages.end()) return;
  // The neighbour is looked up before the erase, because FindNextPage starts from the page's place
  // in the list. Removing the last of three moves on to the first.
  TTabSheet* next = page == FActivePage ? FindNextPage(page, true, true) : FActivePage;
  // The search wraps round and can return the page itself when no other tab is visible.
  if (next == page) next = nullptr;
  FPages.erase(it);
  page->FPageControl = nullptr;
  if (page == FActivePage) {
    // Cleared first so that SetActivePage does not treat the removed page as the old one and hide
    // it.
    FActivePage = nullptr;
    if (!Destroying()) SetActivePage(next);
  }
  if (!Destroying()) TabsChanged();
}

void TPageControl::MovePage(TTabSheet* page, int index) {
  auto it = std::find(FPages.begin(), FPages.end(), page);
  if (it == FPages.end()) return;
  FPages.erase(it);
  // The index counts places after the removal, so the end is allowed: moving A to 2 in A, B, C
  // gives B, C, A.
  index = std::clamp(index, 0, PageCount());
  FPages.insert(FPages.begin() + index, page);
  TabsChanged();
}

int TPageControl::TabCount() const {
  return static_cast<int>(std::count_if(FPages.begin(), FPages.end(), [](const TTabSheet* p) { return p->TabVisible(); }));
}

TTabSheet* TPageControl::ShownPage(int tab) const {
  for (TTabSheet* p : FPages)
    if (p->TabVisible() && tab-- == 0) return p;
  return nullptr;
}

std::string TPageControl::TabCaption(int i) const {
  const TTabSheet* p = ShownPage(i);
  return p ? p->Caption() : std::string();
}

int TPageControl::SelectedTab() const { return FActivePage ? FActivePage->TabIndex() : -1; }

// A number without a tab gives null, which leaves no page active.
void TPageControl::SelectTab(int i) { SetActivePage(ShownPage(i)); }

int TPageControl::TabImageIndex(int i) const {
  const TTabSheet* p = ShownPage(i);
  return p ? p->ImageIndex() : -1;
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int v) { SetActivePage(v >= 0 && v < PageCount() ? FPages[v] : nullptr); }

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->FPageControl != this) return;
  if (page == FActivePage) return;
  TTabSheet* old = FActivePage;
  TCustomForm* form = ParentForm();
  // Worked out before any page is hidden, since hiding one may change the form's active control.
  const bool focusInside = form && old && form->ActiveControl() && old->ContainsControl(form->ActiveControl());
  FActivePage = page;
  if (Loading()) {  // shown once the description is read
    TabsChanged();
    return;
  }
  if (page) {
    // The new page is shown before the old one is hidden, so there is no moment without a page.
    page->BringToFront();
    page->SetVisible(true);
  }
  if (old) old->SetVisible(false);
  // The focus leaves a page that goes: to the new page's first control, else to the tabs.
  if (focusInside && form->Shown()) {
    TWinControl* to = page ? page->FindNextControl(nullptr, true, true, false) : nullptr;
    if (!to && CanFocus()) to = this;
    if (to && to->CanFocus()) to->SetFocus();
  }
  TabsChanged();
}

void TPageControl::ShowActivePage() {
  // Sets every page, since SetActivePage leaves visibility alone while loading.
  for (TTabSheet* p : FPages) p->SetVisible(p == FActivePage);
}

void TPageControl::PlacePages() {
  const TRect r = DisplayRect();
  for (TTabSheet* p : FPages) p->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

void TPageControl::TabsLaidOut() { PlacePages(); }

void TPageControl::Loaded() {
  TCustomTabControl::Loaded();
  ShowActivePage();
  TabsChanged();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* cur, bool forward, bool checkTabVisible) const {
  const int n = PageCount();
  if (n == 0) return nullptr;
  auto it = std::find(FPages.begin(), FPages.end(), cur);
  // For a page not in the list the start is chosen so that the first step lands on the first page
  // going forward, or on the last going back.
  int start = it == FPages.end() ? (forward ? n - 1 : 0) : static_cast<int>(it - FPages.begin());
  int i = start;
  do {
    i = forward ? (i + 1) % n : (i + n - 1) % n;
    if (!checkTabVisible || FPages[i]->TabVisible()) return FPages[i];
  } while (i != start);
  // The loop tests the starting page last, so null means that no page at all qualifies.
  return nullptr;
}

void TPageControl::SelectNextPage(bool forward) {
  TTabSheet* next = FindNextPage(FActivePage, forward, true);
  // CanChange is asked only when there is another page to go to, and Change follows the switch.
  // SetActivePage itself calls neither.
  if (!next || next == FActivePage || !CanChange()) return;
  SetActivePage(next);
  Change();
}

void TPageControl::CheckCaches(std::vector<std::string>& out) const {
  TCustomTabControl::CheckCaches(out);
  int pages = 0;
  ForEachChild([&](TControl* c) {
    if (auto* p = dynamic_cast<TTabSheet*>(c)) {
      ++pages;
      if (p->FPageControl != this || std::find(FPages.begin(), FPages.end(), p) == FPages.end())
        out.push_back(Name() + ": page " + p->Name() + " is a child but not among the pages");
    }
  });
  // Catches the opposite case too, a listed page that is no longer a child, which the loop over
  // the children cannot see.
  if (pages != PageCount()) out.push_back(Name() + ": the page list does not match the pages among the children");
}

}  // namespace vcl
