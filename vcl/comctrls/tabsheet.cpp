// TTabSheet: a page of a page control.
#include <algorithm>

#include "vcl/comctrls.h"

namespace vcl {

// A page belongs to the page control that is its parent: SetParent does the moving, and
// SetPageControl is just another way into it. Changes to the caption, image or tab visibility are
// passed on through TabsChanged.
TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csDoubleClicks | csSetCaption);
  // A page shows only while it is its page control's active page.
  SetVisible(false);
}

TTabSheet::~TTabSheet() {
  if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  // The old page control lets go of the page before the parent changes, and the new one takes it
  // in after.
  if (FPageControl) FPageControl->RemovePage(this);
  TCustomControl::SetParent(AParent);
  if (auto* pc = dynamic_cast<TPageControl*>(AParent)) pc->InsertPage(this);
}

void TTabSheet::SetPageControl(TPageControl* v) { SetParent(v); }

int TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& pages = FPageControl->FPages;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int v) {
  if (FPageControl) FPageControl->MovePage(this, v);
}

// Counts the visible tabs before this page, so hidden ones leave no gap: with the second of three
// pages hidden, the third has PageIndex 2 but TabIndex 1.
int TTabSheet::TabIndex() const {
  if (!FPageControl || !FTabVisible) return -1;
  int i = 0;
  for (const TTabSheet* p : FPageControl->FPages) {
    if (p == this) return i;
    if (p->FTabVisible) ++i;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool v) {
  if (FTabVisible == v) return;
  FTabVisible = v;
  if (FPageControl) FPageControl->TabsChanged();
}

void TTabSheet::SetImageIndex(int v) {
  if (v == FImageIndex) return;
  FImageIndex = v;
  if (FPageControl) FPageControl->TabsChanged();
}

void TTabSheet::TextChanged() {
  if (FPageControl) FPageControl->TabsChanged();
  TCustomControl::TextChanged();
}

void TTabSheet::VisibleChanged() {
  TCustomControl::VisibleChanged();
  // A page being destroyed fires neither OnShow nor OnHide.
  if (Destroying()) return;
  if (Visible())
    OnShow(this);
  else
    OnHide(this);
}

}  // namespace vcl
