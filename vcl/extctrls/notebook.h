#pragma once
// TNotebook and its TPage children: a stack of pages of which one shows. Included from
// vcl/extctrls.h.
#include <memory>
#include <string>
#include <vector>

#include "vcl/controls.h"

namespace vcl {

class TNotebook;

// A page of a notebook: it fills the notebook and shows while it is the active page.
class TPage : public TCustomControl {
  VCL_CLASS(TPage)
 public:
  explicit TPage(TComponent* AOwner);
  ~TPage() override;
  TNotebook* Notebook() const { return FNotebook; }
  void SetParent(TWinControl* AParent) override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
  void TextChanged() override;

 private:
  friend class TNotebook;
  TNotebook* FNotebook = nullptr;
};

// Pages stacked in the notebook's client area; only the page at PageIndex is visible, so only
// its controls show and take the focus. A new notebook has one page, 'Default'; a notebook
// read from a description has the pages the description gives. Pages lists their captions:
// adding a string adds a page, deleting one frees its page, changing one renames it.
// ActivePage is the active page's caption; setting it shows the first page of that caption.
class TNotebook : public TCustomControl {
  VCL_CLASS(TNotebook)
 public:
  explicit TNotebook(TComponent* AOwner);
  ~TNotebook() override;
  TStrings* Pages() { return FAccess.get(); }
  int PageCount() const { return static_cast<int>(FPages.size()); }
  TPage* Page(int Index) const;
  int PageIndex() const { return FPageIndex; }
  void SetPageIndex(int v);  // out of range: ignored
  std::string ActivePage() const;
  void SetActivePage(const std::string& caption);
  TNotifyEvent OnPageChanged;

  void Loaded() override;
  void CheckCaches(std::vector<std::string>& out) const override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  friend class TPage;
  friend class TNotebookPages;
  TPage* AddPage(const std::string& caption, int index);
  void InsertPage(TPage* page);
  void RemovePage(TPage* page);
  void ShowActivePage();
  std::vector<TPage*> FPages;
  std::unique_ptr<TStrings> FAccess;
  TPage* FDefault = nullptr;  // the page the constructor made, while nothing else was added
  int FPageIndex = 0;
};

}  // namespace vcl
