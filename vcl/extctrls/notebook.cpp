// TNotebook and TPage: a stack of pages of which one shows.
#include <algorithm>

#include "vcl/extctrls.h"

namespace vcl {

// The notebook's Pages: its pages' captions, live.
class TNotebookPages : public TStrings {
 public:
  explicit TNotebookPages(TNotebook& nb) : FBook(nb) {}
  int Count() const override { return FBook.PageCount(); }
  const std::string& Get(int Index) const override { return FBook.Page(Index)->Caption(); }
  void Put(int Index, const std::string& S) override { FBook.Page(Index)->SetCaption(S); }
  void Insert(int Index, const std::string& S) override {
    // An index equal to Count appends. AddPage would clamp a bad index silently, so it is refused
    // here.
    if (Index < 0 || Index > Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    FBook.AddPage(S, Index);
  }
  // The page's destructor takes it out of the notebook through RemovePage, so the list needs no
  // update here.
  void Delete(int Index) override { delete FBook.Page(Index); }
  void Clear() override {
    while (Count() > 0) delete FBook.Page(Count() - 1);
  }

 private:
  TNotebook& FBook;
};

TPage::TPage(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque);
  SetAlign(alClient);
  // Pages start hidden; ShowActivePage shows the one at FPageIndex.
  SetVisible(false);
}

TPage::~TPage() {
  if (FNotebook) FNotebook->RemovePage(this);
}

void TPage::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  // The old notebook is left before the parent changes and the new one joined after, so a page is
  // listed in one notebook at a time.
  if (FNotebook) FNotebook->RemovePage(this);
  TCustomControl::SetParent(AParent);
  if (auto* nb = dynamic_cast<TNotebook*>(AParent)) nb->InsertPage(this);
}

void TPage::TextChanged() {
  TCustomControl::TextChanged();
  // A renamed default page counts as an ordinary one, so loading no longer replaces it.
  if (FNotebook && FNotebook->FDefault == this && Caption() != "Default") FNotebook->FDefault = nullptr;
}

void TPage::Paint() {
  TCanvas& c = *Canvas();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(ClientRect());
}

TNotebook::TNotebook(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque);
  SetBounds(0, 0, 150, 150);
  SetColor(clBtnFace);
  SetParentColor(true);
  FAccess = std::make_unique<TNotebookPages>(*this);
  // The page is the form's (or the notebook's, without an owner), so descriptions write it.
  FDefault = AddPage("Default", 0);
}

TNotebook::~TNotebook() {
  // Pages may be destroyed after this, and without the back pointer their destructors do not call
  // into a notebook that is gone.
  for (TPage* p : FPages) p->FNotebook = nullptr;
  FPages.clear();
}

TPage* TNotebook::Page(int Index) const {
  if (Index < 0 || Index >= PageCount()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FPages[static_cast<std::size_t>(Index)];
}

TPage* TNotebook::AddPage(const std::string& caption, int index) {
  auto* page = new TPage(Owner() ? Owner() : this);
  page->SetCaption(caption);
  page->SetParent(this);
  // InsertPage put it last; move it to its place.
  auto it = std::find(FPages.begin(), FPages.end(), page);
  // Erased first, so PageCount below leaves out the new page: among three others, index 1 puts it
  // second and index 9 puts it last.
  FPages.erase(it);
  FPages.insert(FPages.begin() + std::clamp(index, 0, PageCount()), page);
  // The move can change which page stands at FPageIndex, so visibility is worked out again.
  ShowActivePage();
  return page;
}

void TNotebook::InsertPage(TPage* page) {
  // The first page a description brings replaces the one the constructor made.
  if (Loading() && FDefault && FDefault != page) {
    TPage* d = FDefault;
    // Cleared before the delete, whose destructor comes back through RemovePage; while loading,
    // that leaves FPageIndex as it was read.
    FDefault = nullptr;
    delete d;
  }
  // Outside loading, a second page makes the default one ordinary, so it stays.
  if (page != FDefault && FPages.size() == 1 && FPages[0] == FDefault) FDefault = nullptr;
  page->FNotebook = this;
  FPages.push_back(page);
  ShowActivePage();
}

void TNotebook::RemovePage(TPage* page) {
  auto it = std::find(FPages.begin(), FPages.end(), page);
  // A page that is not listed is ignored.
  if (it == FPages.end()) return;
  const int i = static_cast<int>(it - FPages.begin());
  FPages.erase(it);
  page->FNotebook = nullptr;
  if (FDefault == page) FDefault = nullptr;
  // While loading, the index may refer to pages still to come, so it is not adjusted.
  if (Destroying() || Loading()) return;
  // With four pages and 2 active, removing 0 gives 1, the same page; removing 2 keeps 2, now the
  // next page. Removing the last page while it is active steps back to the one before, and an
  // empty notebook ends at 0.
  if (i < FPageIndex || FPageIndex >= PageCount()) FPageIndex = std::max(FPageIndex - 1, 0);
  ShowActivePage();
}

void TNotebook::SetPageIndex(int v) {
  if (Loading()) {
    FPageIndex = v;  // the pages come after it
    return;
  }
  if (v < 0 || v >= PageCount() || v == FPageIndex) return;
  FPageIndex = v;
  // The pages switch before the event, so its handler sees the new one showing.
  ShowActivePage();
  OnPageChanged(this);
}

std::string TNotebook::ActivePage() const {
  return FPageIndex >= 0 && FPageIndex < PageCount() ? FPages[static_cast<std::size_t>(FPageIndex)]->Caption() : "";
}

void TNotebook::SetActivePage(const std::string& caption) {
  // The first page whose caption matches wins; without a match the active page stays.
  for (int i = 0; i < PageCount(); ++i)
    if (SameText(FPages[static_cast<std::size_t>(i)]->Caption(), caption)) return SetPageIndex(i);
}

// The active page visible, the others hidden; a page that hides takes the focus out with it.
void TNotebook::ShowActivePage() {
  if (Loading() || Destroying()) return;
  // The others are hidden before the active page is shown, so two never show together.
  for (int i = 0; i < PageCount(); ++i) {
    TPage* p = FPages[static_cast<std::size_t>(i)];
    if (i != FPageIndex) p->SetVisible(false);
  }
  if (FPageIndex >= 0 && FPageIndex < PageCount()) {
    TPage* p = FPages[static_cast<std::size_t>(FPageIndex)];
    p->SetVisible(true);  // one page shows: their order among the children stays the stored one
  }
}

void TNotebook::Loaded() {
  TCustomControl::Loaded();
  // SetPageIndex stores any value while loading; now that the pages are there, one out of range
  // becomes 0.
  if (FPageIndex < 0 || FPageIndex >= PageCount()) FPageIndex = 0;
  ShowActivePage();
}

void TNotebook::CheckCaches(std::vector<std::string>& out) const {
  TCustomControl::CheckCaches(out);
  // ShowActivePage does nothing while loading, so visibility need not match the index yet.
  if (Loading()) return;
  for (int i = 0; i < PageCount(); ++i)
    if (FPages[static_cast<std::size_t>(i)]->Visible() != (i == FPageIndex))
      out.push_back(Name() + ": page " + std::to_string(i) + (i == FPageIndex ? " is active but hidden" : " shows but is not active"));
}

void TNotebook::Paint() {
  TCanvas& c = *Canvas();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(ClientRect());
}

}  // namespace vcl
