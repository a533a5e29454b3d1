// TTreeNode: one node of a tree view.
#include "vcl/comctrls.h"

namespace vcl {

TTreeNode::~TTreeNode() {
  // Children go first, deepest last out of the list, so that no destructor recursion follows
  // the depth of the tree beyond what the nodes' lists hold.
  while (!FChildren.empty()) FChildren.pop_back();
}

void TTreeNode::SetText(const std::string& v) {
  FText = v;
  if (FOwner && FOwner->FOwner) FOwner->FOwner->LayoutChanged();
}

int TTreeNode::Level() const {
  int l = 0;
  for (const TTreeNode* p = FParent; p; p = p->FParent) ++l;
  return l;
}

void TTreeNode::SetExpanded(bool v) {
  if (v == FExpanded) return;
  TTreeView* view = FOwner ? FOwner->FOwner : nullptr;
  if (view && !view->CanExpand(this, v)) return;
  FExpanded = v;
  if (view) view->NodesChanged();
}

void TTreeNode::Expand(bool recurse) {
  SetExpanded(true);
  if (!recurse) return;
  // Depth first without recursion: a tree as deep as its nodes allow costs no stack.
  std::vector<TTreeNode*> todo{this};
  while (!todo.empty()) {
    TTreeNode* n = todo.back();
    todo.pop_back();
    n->SetExpanded(true);
    for (auto& c : n->FChildren) todo.push_back(c.get());
  }
}

void TTreeNode::Collapse(bool recurse) {
  SetExpanded(false);
  if (!recurse) return;
  std::vector<TTreeNode*> todo{this};
  while (!todo.empty()) {
    TTreeNode* n = todo.back();
    todo.pop_back();
    n->SetExpanded(false);
    for (auto& c : n->FChildren) todo.push_back(c.get());
  }
}

}  // namespace vcl
