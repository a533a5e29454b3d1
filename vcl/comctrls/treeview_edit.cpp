// TTreeView's label editing: an edit over a node's text, opened by F2 or a slow second click,
// closed by Enter (keeps), Escape (drops) or the focus going (keeps).
#include <algorithm>

#include "vcl/base/scoped.h"
#include "vcl/comctrls.h"
#include "vcl/imglist.h"
#include "vcl/timers.h"

namespace vcl {

namespace {

// The edit: Enter and Escape end it, the focus going keeps what was typed.
class TTreeLabelEdit : public TEdit {
 public:
  explicit TTreeLabelEdit(TTreeView* tree) : TEdit(tree), FTree(tree) {
    SetTabStop(false);
    SetAutoSize(false);
    SetVisible(false);
    SetParent(tree);
  }
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override {
    if ((Key == VK_RETURN || Key == VK_ESCAPE) && (Shift & (ssCtrl | ssAlt)) == 0) {
      const bool cancel = Key == VK_ESCAPE;
      Key = 0;
      FTree->EndEditing(cancel);
      return;
    }
    TEdit::KeyDown(Key, Shift);
  }
  void KeyPress(char32_t& Key) override {
    if (Key == U'\r' || Key == 0x1B) Key = 0;
    else TEdit::KeyPress(Key);
  }
  void FocusChanged() override {
    TEdit::FocusChanged();
    if (!Focused() && FTree->IsEditing()) FTree->EndEditing(false);
  }

 private:
  TTreeView* FTree;
};
}  // namespace

long long TTreeView::TextLeft(const TTreeNode* n) const {
  long long x = static_cast<long long>(n->Level() + (FShowRoot ? 1 : 0)) * FIndent - FScrollX + ImagesWidth();
  if (n->FStateIndex >= 0)
    if (const auto* il = dynamic_cast<const TCustomImageList*>(StateImages())) x += il->Width();
  return x;
}

void TTreeView::StopEditTimer() {
  if (FEditTimer) LoopTimers().Stop(FEditTimer);
  FEditTimer = 0;
}

// A release over the node pressed while already selected waits out a double click, then edits.
void TTreeView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  TTreeNode* n = FClickedSelected;
  FClickedSelected = nullptr;
  if (Button != mbLeft || !n || FReadOnly || NodeAt(X, Y) != n || n != FSelected) return;
  StopEditTimer();
  FEditTimer = LoopTimers().Start(kSlowClickMs, [this, n] {
    StopEditTimer();
    if (n == FSelected && Focused()) EditNode(n);
  });
}

bool TTreeView::EditNode(TTreeNode* n) {
  if (!n || FReadOnly || FEditing == n || Loading()) return false;
  StopEditTimer();
  if (FEditing) EndEditing(false);
  bool allow = true;
  OnEditing(this, n, allow);
  if (!allow) return false;
  if (!FLabelEdit) FLabelEdit = new TTreeLabelEdit(this);
  MakeVisible(RowOf(n));
  FEditing = n;
  FLabelEdit->SetText(n->FText);
  PlaceLabelEdit();
  if (FLabelEdit->CanFocus()) FLabelEdit->SetFocus();
  FLabelEdit->SelectAll();
  return true;
}

// Kept: OnEdited sees the typed text and may change it, then the node takes it.
void TTreeView::EndEditing(bool Cancel) {
  if (!FEditing || FEndingEdit) return;
  base::ScopedChange ending(FEndingEdit, true);
  TTreeNode* n = FEditing;
  FEditing = nullptr;
  std::string s = FLabelEdit->Text();
  if (FLabelEdit->Focused() && CanFocus()) SetFocus();
  FLabelEdit->SetVisible(false);
  if (!Cancel) {
    OnEdited(this, n, s);
    n->SetText(s);
  }
  Invalidate();
}

// Over the node's text to the rows' right edge; hidden while the node's row is out of view.
void TTreeView::PlaceLabelEdit() {
  if (!FLabelEdit || !FEditing) return;
  const int row = RowOf(FEditing), rh = std::max(RowHeight(), 1);
  if (row < FTopRow || row >= FTopRow + PageRows()) {
    FLabelEdit->SetVisible(false);
    return;
  }
  const int x = static_cast<int>(std::clamp<long long>(TextLeft(FEditing), 0, 32767));
  const int w = std::max(TreeWidth() - x, 8);
  FLabelEdit->SetBounds(x, (row - FTopRow) * rh, w, rh);
  FLabelEdit->SetVisible(true);
}

}  // namespace vcl
