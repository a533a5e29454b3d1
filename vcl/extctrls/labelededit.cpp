// An edit with a label that keeps its place beside it.
#include "vcl/extctrls.h"

namespace vcl {

// Keeps a label beside an edit by working out its place anew whenever either of the two changes.
// The edit's bounds, parent, position and spacing setters call PlaceLabel, which moves the label
// without changing its size, so the label's SetBounds does not ask for another placing. The edit
// owns the label but holds it through a watched pointer, so its methods test FLabel before using
// it.
TBoundLabel::TBoundLabel(TCustomLabeledEdit* AEdit) : TCustomLabel(AEdit), FEdit(AEdit) {
  SetName("SubLabel");
  SetFocusControl(AEdit);
}

void TBoundLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Compared before the base call, which replaces the old size.
  const bool resized = AWidth != Width() || AHeight != Height();
  TCustomLabel::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (resized) FEdit->PlaceLabel();
}

TCustomLabeledEdit::TCustomLabeledEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  FLabel = new TBoundLabel(this);
  // The label's parent may destroy it first.
  Watch(&FLabel);
  PlaceLabel();
}

TCustomLabeledEdit::~TCustomLabeledEdit() {
  TBoundLabel* l = FLabel;
  Unwatch(&FLabel);
  // Cleared before the delete, so a call back into the edit while the label goes finds none.
  FLabel = nullptr;
  delete l;
}

void TCustomLabeledEdit::SetLabelPosition(TLabelPosition v) {
  if (v > lpRight) return;
  FLabelPosition = v;
  PlaceLabel();
}

void TCustomLabeledEdit::SetLabelSpacing(int v) {
  FLabelSpacing = v;
  PlaceLabel();
}

// Above and below: flush with the edit's left edge; left and right: centred on its height.
void TCustomLabeledEdit::PlaceLabel() {
  // FLabel is still null while the label's own constructor runs, so a resize there places nothing.
  if (!FLabel || FPlacing) return;
  FPlacing = true;
  const int lw = FLabel->Width(), lh = FLabel->Height();
  // With the edit at top 100 and 21 high, a label 13 high and spacing 3, above gives 84 and left
  // or right gives 104.
  TPoint at{Left(), Top() - lh - FLabelSpacing};
  switch (FLabelPosition) {
    case lpAbove: break;
    case lpBelow: at = {Left(), Top() + Height() + FLabelSpacing}; break;
    case lpLeft: at = {Left() - lw - FLabelSpacing, Top() + (Height() - lh) / 2}; break;
    case lpRight: at = {Left() + Width() + FLabelSpacing, Top() + (Height() - lh) / 2}; break;
  }
  FLabel->SetBounds(at.X, at.Y, lw, lh);
  FPlacing = false;
}

void TCustomLabeledEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
  PlaceLabel();
}

void TCustomLabeledEdit::SetParent(TWinControl* AParent) {
  TCustomEdit::SetParent(AParent);
  if (!FLabel || Destroying()) return;
  FLabel->SetParent(AParent);
  FLabel->SetVisible(Visible());
  PlaceLabel();
}

void TCustomLabeledEdit::SetEnabled(bool v) {
  TCustomEdit::SetEnabled(v);
  if (FLabel) FLabel->SetEnabled(v);
}

void TCustomLabeledEdit::VisibleChanged() {
  TCustomEdit::VisibleChanged();
  if (FLabel) FLabel->SetVisible(Visible());
}

void TCustomLabeledEdit::Loaded() {
  TCustomEdit::Loaded();
  PlaceLabel();
}

}  // namespace vcl
