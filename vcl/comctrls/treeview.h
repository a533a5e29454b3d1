#pragma once
// The tree view of the common controls unit, included by vcl/comctrls.h.
//   TTreeNode   a node: its text, image indexes, children and expanded state
//   TTreeNodes  the nodes of a tree view, and their stored form (Items.Data)
//   TTreeView   the nodes drawn in rows with lines and buttons, keys and mouse
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// vcl/comctrls.h gives TComponentRef; it includes this header at its end.
#include "vcl/comctrls.h"
#include "vcl/controls.h"
#include "vcl/stdctrls.h"

namespace vcl {

class TTreeNodes;
class TTreeView;

class TTreeNode {
 public:
  TTreeNode(TTreeNodes* owner, TTreeNode* parent) : FOwner(owner), FParent(parent) {}
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;
  ~TTreeNode();

  const std::string& Text() const { return FText; }
  void SetText(const std::string& v);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v) { FImageIndex = v; }
  int SelectedIndex() const { return FSelectedIndex; }
  void SetSelectedIndex(int v) { FSelectedIndex = v; }
  int StateIndex() const { return FStateIndex; }
  void SetStateIndex(int v) { FStateIndex = v; }
  int OverlayIndex() const { return FOverlayIndex; }
  void SetOverlayIndex(int v) { FOverlayIndex = v; }
  TTreeNode* Parent() const { return FParent; }
  int Count() const { return static_cast<int>(FChildren.size()); }
  TTreeNode* Item(int i) const { return FChildren.at(static_cast<std::size_t>(i)).get(); }
  bool HasChildren() const { return !FChildren.empty(); }
  int Level() const;
  bool Expanded() const { return FExpanded; }
  // Through OnExpanding / OnCollapsing, which may refuse.
  void SetExpanded(bool v);
  void Expand(bool recurse);
  void Collapse(bool recurse);

 private:
  friend class TTreeNodes;
  friend class TTreeView;
  TTreeNodes* FOwner;
  TTreeNode* FParent;
  std::vector<std::unique_ptr<TTreeNode>> FChildren;
  std::string FText;
  int FImageIndex = 0, FSelectedIndex = 0, FStateIndex = -1, FOverlayIndex = -1;
  bool FExpanded = false;
};

// The nodes of a tree view. Stored as Items.Data: the number of top-level nodes (4 bytes),
// then each node depth first: its record's size (4 bytes), its image, selected, state and
// overlay indexes, a 4-byte data word and its number of children (4 bytes each), then its text
// as a short string (at most 255 bytes).
class TTreeNodes : public TPersistent {
  VCL_CLASS(TTreeNodes)
 public:
  static constexpr int kMaxNodes = 1 << 20;  // a description holds at most this many nodes
  static constexpr int kMaxDepth = 256;      // nor nests them deeper
  explicit TTreeNodes(TTreeView* owner) : FOwner(owner) {}
  ~TTreeNodes() override;
  TTreeView* Owner() const { return FOwner; }
  int Count() const { return FCount; }  // every node
  int RootCount() const { return static_cast<int>(FRoots.size()); }
  TTreeNode* Root(int i) const { return FRoots.at(static_cast<std::size_t>(i)).get(); }
  // A node at the end of sibling's level (the top level for null), or at the end of parent's children.
  TTreeNode* Add(TTreeNode* sibling, const std::string& text);
  TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
  void Delete(TTreeNode* node);
  void Clear();
  std::vector<std::uint8_t> WriteData() const;
  // Replaces the nodes; data that lies about its counts or sizes, nests deeper than kMaxDepth
  // or holds more than kMaxNodes nodes throws EReadError and leaves no nodes.
  void ReadData(std::span<const std::uint8_t> data);

 private:
  friend class TTreeNode;
  friend class TTreeView;
  void Changed();
  TTreeView* FOwner;
  std::vector<std::unique_ptr<TTreeNode>> FRoots;
  int FCount = 0;
};

using TTVChangingEvent = TEvent<TObject*, TTreeNode*, bool&>;
using TTVChangedEvent = TEvent<TObject*, TTreeNode*>;
using TTVExpandingEvent = TEvent<TObject*, TTreeNode*, bool&>;
using TTVEditingEvent = TEvent<TObject*, TTreeNode*, bool&>;
using TTVEditedEvent = TEvent<TObject*, TTreeNode*, std::string&>;

// Rows of nodes below one another, each indented by Indent a level, with dotted lines
// (ShowLines), plus and minus buttons (ShowButtons) and lines from the top level (ShowRoot).
// Up, Down, Home, End, Page Up and Page Down select; Left collapses or goes to the parent,
// Right expands or goes to the first child; + expands, - collapses, * expands everything
// below; typing a letter selects the next node whose text starts with it. A click selects,
// a click on a button expands or collapses, the wheel scrolls. Only the rows shown are
// painted: the list of visible nodes is kept and checked against a new one. Scroll bars show
// as needed: the vertical one counts rows, the horizontal one pixels of the widest row shown.
// A node draws its state image (StateImages, StateIndex) and its image (Images: ImageIndex,
// SelectedIndex while selected) before its text. Unless ReadOnly, F2 or a second, slow click
// on the selected node's text edits it in place (OnEditing may refuse; OnEdited sees the new
// text and may change it); Enter or the focus going keeps the text, Escape drops it.
class TTreeView : public TCustomControl {
  VCL_CLASS(TTreeView)
 public:
  explicit TTreeView(TComponent* AOwner);
  ~TTreeView() override;
  TTreeNodes* Items() { return FItems.get(); }
  TTreeNode* Selected() const { return FSelected; }
  void SetSelected(TTreeNode* n);
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool v) { FShowButtons = v; Invalidate(); }
  bool ShowLines() const { return FShowLines; }
  void SetShowLines(bool v) { FShowLines = v; Invalidate(); }
  bool ShowRoot() const { return FShowRoot; }
  void SetShowRoot(bool v) { FShowRoot = v; LayoutChanged(); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool v) { FHideSelection = v; Invalidate(); }
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool v) { FRowSelect = v; Invalidate(); }
  int Indent() const { return FIndent; }
  void SetIndent(int v);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v);
  // References to image lists, resolved when drawn (anything else draws no image).
  TComponent* Images() const { return FImages.Get(this); }
  void SetImages(TComponent* v);
  TComponent* StateImages() const { return FStateImages.Get(this); }
  void SetStateImages(TComponent* v);
  int TopRow() const { return SettleBars(), FTopRow; }
  void SetTopRow(int v);
  // How far the rows are scrolled to the left, in pixels.
  int ScrollX() const { return SettleBars(), FScrollX; }
  void SetScrollX(int v);
  TScrollBar* HorzScrollBar() const { return SettleBars(), FHBar; }
  TScrollBar* VertScrollBar() const { return SettleBars(), FVBar; }
  int RowHeight() const;
  // The visible nodes, top to bottom, and the row of one (-1 when hidden).
  const std::vector<TTreeNode*>& VisibleNodes() const;
  int RowOf(const TTreeNode* n) const;
  TTreeNode* NodeAt(int X, int Y) const;

  // Label editing: the node being edited (null when none) and its edit.
  bool IsEditing() const { return FEditing != nullptr; }
  TTreeNode* EditingNode() const { return FEditing; }
  TEdit* LabelEditor() const { return FLabelEdit; }
  bool EditNode(TTreeNode* n);     // false when read-only or OnEditing refuses
  void EndEditing(bool Cancel);

  TTVChangingEvent OnChanging;
  TTVChangedEvent OnChange;
  TTVExpandingEvent OnExpanding, OnCollapsing;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;

  gfx::Rect ClientArea() const override;
  void PaintNonClient(gfx::Painter& p) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool MouseWheel(TShiftState Shift, int Notches, TPoint At, bool Horizontal) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void Loaded() override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override { Invalidate(); }
  void FontChanged() override {
    TCustomControl::FontChanged();
    LayoutChanged();  // rows of another height and width
  }
  void CheckCaches(std::vector<std::string>& out) const override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
  void Resize() override;

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  std::vector<TTreeNode*> ComputeVisible() const;
  void NodesChanged();  // the visible list is made again when next needed
  void NodeGoing(TTreeNode* n);
  bool CanExpand(TTreeNode* n, bool expand);
  void Select(TTreeNode* n);  // by the user: OnChanging, OnChange, into view
  void MakeVisible(int row);
  int PageRows() const;
  // Scroll bars: what they show worked out afresh (CheckCaches compares), and made so.
  struct BarState {
    bool vert = false, horz = false;
    int vpos = 0, vmax = 0, vpage = 0, hpos = 0, hmax = 0, hpage = 0;
    friend bool operator==(const BarState&, const BarState&) = default;
  };
  BarState ComputeBars() const;
  BarState ShownBars() const;
  void UpdateBars();
  // The bars and the scrolled place are settled state to a reader: a change to the nodes left
  // them due (FBarsPending), and the readers decide them first.
  void SettleBars() const {
    if (FBarsPending) const_cast<TTreeView*>(this)->UpdateBars();
  }
  void LayoutChanged() {
    FBarsPending = true;
    Invalidate();
  }
  void BarScrolled(TObject* Sender, TScrollCode Code, int& Pos);
  int TreeWidth() const;  // the client area less the bars that show
  int TreeHeight() const;
  long long WidestShown() const;  // the right end of the widest row in the window, unscrolled
  int ImagesWidth() const;        // the images before a node's text
  long long RowWidth(const TTreeNode* n) const;
  long long TextLeft(const TTreeNode* n) const;  // where a node's text starts, scrolled
  void PlaceLabelEdit();
  void StopEditTimer();
  std::unique_ptr<TTreeNodes> FItems;
  TEdit* FLabelEdit = nullptr;     // made on the first edit, a child of the tree
  TTreeNode* FEditing = nullptr;
  std::uint64_t FEditTimer = 0;    // a slow second click waits it out before editing
  TTreeNode* FClickedSelected = nullptr;  // pressed while already selected, in its text
  static constexpr int kSlowClickMs = 500;  // a slow second click waits this out before editing
  bool FEndingEdit = false;
  TScrollBar* FHBar = nullptr;
  TScrollBar* FVBar = nullptr;
  int FScrollX = 0;
  bool FUpdatingBars = false, FBarsPending = false;
  TComponentRef FImages, FStateImages;
  mutable std::vector<TTreeNode*> FVisible;
  mutable bool FVisibleValid = false;
  TTreeNode* FSelected = nullptr;
  int FIndent = 19;
  int FTopRow = 0;
  TBorderStyle FBorderStyle = bsSingle;
  bool FShowButtons = true, FShowLines = true, FShowRoot = true;
  bool FReadOnly = false, FHideSelection = true, FRowSelect = false;
};

}  // namespace vcl
