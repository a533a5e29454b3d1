// TTreeView: nodes in rows with lines and buttons; keys, mouse and wheel.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/imglist.h"
#include "vcl/look.h"
#include "vcl/timers.h"

namespace vcl {

namespace {
constexpr int kTextGap = 2;   // around a node's text
constexpr int kButton = 9;    // a plus or minus button's side
}  // namespace

TTreeView::TTreeView(TComponent* AOwner) : TCustomControl(AOwner), FItems(std::make_unique<TTreeNodes>(this)) {
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque);
  SetColor(clWindow);
  SetParentColor(false);
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  for (TScrollBar** bar : {&FHBar, &FVBar}) {
    *bar = new TScrollBar(this);
    (*bar)->SetKind(bar == &FVBar ? sbVertical : sbHorizontal);
    (*bar)->SetTabStop(false);
    (*bar)->SetVisible(false);
    (*bar)->SetParent(this);
    (*bar)->OnScroll = [this](TObject* s, TScrollCode code, int& pos) { BarScrolled(s, code, pos); };
  }
}

TTreeView::~TTreeView() {
  StopEditTimer();
  FEditing = nullptr;
  FHBar->OnScroll = nullptr;
  FVBar->OnScroll = nullptr;
  FSelected = nullptr;
  FItems->FOwner = nullptr;
  FItems.reset();
}

gfx::Rect TTreeView::ClientArea() const {
  const int b = FBorderStyle == bsSingle ? 2 : 0;
  return gfx::Rect::fromXYWH(b, b, std::max(Width() - 2 * b, 0), std::max(Height() - 2 * b, 0));
}

void TTreeView::PaintNonClient(gfx::Painter& p) {
  if (FBorderStyle == bsSingle) look::SunkenEdge(p, gfx::Rect::fromXYWH(0, 0, Width(), Height()));
}

void TTreeView::SetBorderStyle(TBorderStyle v) {
  FBorderStyle = v;
  LayoutChanged();  // another client area: the bars are decided again
}

void TTreeView::SetIndent(int v) {
  FIndent = std::clamp(v, 0, 32767);
  UpdateBars();
  Invalidate();
}

// A row is as high as the text or the tallest image, whichever is more.
int TTreeView::RowHeight() const {
  int h = EffectiveFont().Handle()->lineHeight() + 2;
  for (TComponent* c : {Images(), StateImages()})
    if (const auto* il = dynamic_cast<const TCustomImageList*>(c)) h = std::max(h, il->Height() + 1);
  return h;
}

int TTreeView::PageRows() const { return std::max(TreeHeight() / std::max(RowHeight(), 1), 1); }

std::vector<TTreeNode*> TTreeView::ComputeVisible() const {
  std::vector<TTreeNode*> out;
  std::vector<TTreeNode*> todo;
  for (auto it = FItems->FRoots.rbegin(); it != FItems->FRoots.rend(); ++it) todo.push_back(it->get());
  while (!todo.empty()) {
    TTreeNode* n = todo.back();
    todo.pop_back();
    out.push_back(n);
    if (n->FExpanded)
      for (auto it = n->FChildren.rbegin(); it != n->FChildren.rend(); ++it) todo.push_back(it->get());
  }
  return out;
}

const std::vector<TTreeNode*>& TTreeView::VisibleNodes() const {
  if (!FVisibleValid) {
    FVisible = ComputeVisible();
    FVisibleValid = true;
  }
  return FVisible;
}

void TTreeView::CheckCaches(std::vector<std::string>& out) const {
  SettleBars();
  TCustomControl::CheckCaches(out);
  if (FVisibleValid && FVisible != ComputeVisible())
    out.push_back(Name() + " (TTreeView): the kept list of visible nodes differs from a new one");
  if (!Loading() && !FUpdatingBars && !(ShownBars() == ComputeBars()))
    out.push_back(Name() + " (TTreeView): the scroll bars differ from what the rows ask for");
}

// Nodes added, removed, expanded or renamed: the visible list and the bars are worked out
// again when next needed, so building or expanding a big tree costs no walk a node.
void TTreeView::NodesChanged() {
  if (FEditing) EndEditing(false);  // its row may have moved or gone
  FVisibleValid = false;
  FBarsPending = true;
  Invalidate();
}

void TTreeView::NodeGoing(TTreeNode* n) {
  // A node that goes (null: all of them) takes its edit with it, and the selection.
  for (const TTreeNode* p = FEditing; p; p = p->FParent)
    if (!n || p == n) {
      EndEditing(true);
      break;
    }
  if (FClickedSelected) FClickedSelected = nullptr, StopEditTimer();
  if (!FSelected) return;
  for (const TTreeNode* p = FSelected; p; p = p->FParent)
    if (!n || p == n) {
      FSelected = nullptr;
      return;
    }
}

int TTreeView::RowOf(const TTreeNode* n) const {
  const auto& v = VisibleNodes();
  auto it = std::find(v.begin(), v.end(), n);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void TTreeView::SetTopRow(int v) {
  SettleBars();
  const int rows = static_cast<int>(VisibleNodes().size());
  const int top = std::clamp(v, 0, std::max(rows - PageRows(), 0));
  if (top == FTopRow) return;
  FTopRow = top;
  PlaceLabelEdit();
  UpdateBars();
  Invalidate();
}

void TTreeView::Resize() {
  UpdateBars();
  SetTopRow(FTopRow);
  TCustomControl::Resize();
}

void TTreeView::Loaded() {
  TCustomControl::Loaded();
  UpdateBars();
}

void TTreeView::MakeVisible(int row) {
  SettleBars();
  if (row < 0) return;
  if (row < FTopRow) SetTopRow(row);
  else if (row >= FTopRow + PageRows()) SetTopRow(row - PageRows() + 1);
}

TTreeNode* TTreeView::NodeAt(int, int Y) const {
  if (Y < 0) return nullptr;
  const long long row = static_cast<long long>(FTopRow) + Y / std::max(RowHeight(), 1);
  const auto& v = VisibleNodes();
  return row < static_cast<long long>(v.size()) ? v[static_cast<std::size_t>(row)] : nullptr;
}

bool TTreeView::CanExpand(TTreeNode* n, bool expand) {
  bool allow = true;
  (expand ? OnExpanding : OnCollapsing)(this, n, allow);
  // A collapse that hides the selection moves it to the collapsed node.
  if (allow && !expand && FSelected)
    for (const TTreeNode* p = FSelected->FParent; p; p = p->FParent)
      if (p == n) {
        FSelected = n;
        break;
      }
  return allow;
}

void TTreeView::SetSelected(TTreeNode* n) {
  if (n == FSelected) return;
  FSelected = n;
  for (TTreeNode* p = n ? n->FParent : nullptr; p; p = p->FParent) p->SetExpanded(true);
  MakeVisible(RowOf(n));
  Invalidate();
}

void TTreeView::Select(TTreeNode* n) {
  if (!n || n == FSelected) return;
  bool allow = true;
  OnChanging(this, n, allow);
  if (!allow) return;
  SetSelected(n);
  OnChange(this, n);
}

// The indent of a node's row: one step a level, one more for the root's lines and buttons.
static long long RowIndent(const TTreeView& t, const TTreeNode* n) {
  return static_cast<long long>(n->Level() + (t.ShowRoot() ? 1 : 0)) * t.Indent();
}

int TTreeView::ImagesWidth() const {
  int w = 0;
  if (const auto* il = dynamic_cast<const TCustomImageList*>(Images())) w += il->Width();
  return w;
}

// Where a node's row ends, unscrolled: its indent, images and text.
long long TTreeView::RowWidth(const TTreeNode* n) const {
  long long w = RowIndent(*this, n) + ImagesWidth() + 2LL * kTextGap + EffectiveFont().Handle()->textWidth(n->FText);
  if (n->FStateIndex >= 0)
    if (const auto* il = dynamic_cast<const TCustomImageList*>(StateImages())) w += il->Width();
  return w;
}

long long TTreeView::WidestShown() const {
  const auto& v = VisibleNodes();
  const int rows = ClientHeight() / std::max(RowHeight(), 1) + 1;
  long long widest = 0;
  for (long long i = FTopRow; i < static_cast<long long>(v.size()) && i < static_cast<long long>(FTopRow) + rows; ++i)
    widest = std::max(widest, RowWidth(v[static_cast<std::size_t>(i)]));
  return widest;
}

void TTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  SettleBars();
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  TTreeNode* n = NodeAt(X, Y);
  if (!n) return;
  const long long indent = RowIndent(*this, n) - FScrollX;
  // The button's cell: the indent step just left of the text.
  if (n->HasChildren() && X < indent && X >= indent - FIndent && (FShowButtons || FShowRoot)) {
    n->SetExpanded(!n->Expanded());
    return;
  }
  // A press in the text of the node already selected may start an edit when it is let go;
  // the second press of a double click (the message loop tells it) edits nothing, and
  // expands or collapses a node that has children.
  StopEditTimer();
  const bool dbl = (Shift & ssDouble) != 0;
  FClickedSelected = n == FSelected && !dbl && X >= TextLeft(n) ? n : nullptr;
  Select(n);
  if (dbl && n->HasChildren()) n->SetExpanded(!n->Expanded());
}

bool TTreeView::MouseWheel(TShiftState, int Notches, TPoint, bool Horizontal) {
  SettleBars();
  if (Horizontal) {
    SetScrollX(static_cast<int>(std::clamp<long long>(static_cast<long long>(FScrollX) + 16LL * Notches, 0, INT32_MAX)));
    return true;
  }
  SetTopRow(static_cast<int>(std::clamp<long long>(static_cast<long long>(FTopRow) + 3LL * Notches, 0, INT32_MAX)));
  return true;
}

void TTreeView::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  SettleBars();
  TCustomControl::KeyDown(Key, Shift);
  if (Shift & (ssAlt | ssCtrl)) return;
  const auto& v = VisibleNodes();
  if (v.empty()) return;
  const int row = FSelected ? RowOf(FSelected) : -1;
  const int last = static_cast<int>(v.size()) - 1;
  auto at = [&](long long r) { return v[static_cast<std::size_t>(std::clamp<long long>(r, 0, last))]; };
  switch (Key) {
    case VK_F2: if (FSelected) EditNode(FSelected); break;
    case VK_UP: Select(at(row - 1)); break;
    case VK_DOWN: Select(at(row + 1)); break;
    case VK_PRIOR: Select(at(row - PageRows())); break;
    case VK_NEXT: Select(at(row + PageRows())); break;
    case VK_HOME: Select(v.front()); break;
    case VK_END: Select(v.back()); break;
    case VK_LEFT:
      if (FSelected && FSelected->Expanded()) FSelected->SetExpanded(false);
      else if (FSelected && FSelected->FParent) Select(FSelected->FParent);
      break;
    case VK_RIGHT:
      if (FSelected && FSelected->HasChildren() && !FSelected->Expanded()) FSelected->SetExpanded(true);
      else if (FSelected && FSelected->Expanded()) Select(FSelected->Item(0));
      break;
    case VK_ADD: if (FSelected) FSelected->SetExpanded(true); break;
    case VK_SUBTRACT: if (FSelected) FSelected->SetExpanded(false); break;
    case VK_MULTIPLY: if (FSelected) FSelected->Expand(true); break;
    default: return;
  }
  Key = 0;
}

void TTreeView::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  if (Key < U'!' || Key > U'~') return;
  // The next visible node after the selected one whose text starts with the letter.
  const auto& v = VisibleNodes();
  const int n = static_cast<int>(v.size());
  if (n == 0) return;
  auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
  const int from = FSelected ? RowOf(FSelected) : -1;
  for (int k = 1; k <= n; ++k) {
    TTreeNode* cand = v[static_cast<std::size_t>((from + k + n) % n)];
    if (!cand->FText.empty() && lower(static_cast<unsigned char>(cand->FText[0])) == lower(Key)) {
      Select(cand);
      break;
    }
  }
  Key = 0;
}

void TTreeView::Paint() {
  SettleBars();  // a bar that comes or goes here asks for another paint
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(ClientRect());
  const auto& v = VisibleNodes();
  const int rh = std::max(RowHeight(), 1), w = TreeWidth();
  const auto* images = dynamic_cast<const TCustomImageList*>(Images());
  const auto* stateImages = dynamic_cast<const TCustomImageList*>(StateImages());
  const gfx::Color line = ColorToRGB(clBtnShadow), ink = ColorToRGB(clWindowText);
  const bool showSel = FSelected && (Focused() || !FHideSelection);
  // Only the rows in the window are drawn: the cost follows the window's height.
  const int rows = TreeHeight() / rh + 1;
  for (int r = 0; r < rows; ++r) {
    const long long index = static_cast<long long>(FTopRow) + r;
    if (index >= static_cast<long long>(v.size())) break;
    const TTreeNode* n = v[static_cast<std::size_t>(index)];
    const int y = r * rh, mid = y + rh / 2;
    const int indent = static_cast<int>(std::clamp<long long>(RowIndent(*this, n) - FScrollX, -32768, 32767));
    if (FShowLines && (n->FParent || FShowRoot)) {
      // The line into the node, its part of its parent's line, and the lines of its ancestors
      // that go on below it.
      const int x = indent - FIndent / 2 - 1;
      for (int k = x + 2; k < indent; k += 2) p.setPixel(k, mid, line);
      const auto& sib = n->FParent ? n->FParent->FChildren : FItems->FRoots;
      const bool lastChild = !sib.empty() && sib.back().get() == n;
      const bool firstRoot = !n->FParent && !FItems->FRoots.empty() && FItems->FRoots.front().get() == n;
      for (int k = firstRoot ? mid : y; k < (lastChild ? mid : y + rh); k += 1)
        if (((k + x) & 1) == 0) p.setPixel(x, k, line);
      int ax = x;
      for (const TTreeNode* a = n->FParent; a; a = a->FParent) {
        ax -= FIndent;
        const auto& as = a->FParent ? a->FParent->FChildren : FItems->FRoots;
        if (!(a->FParent || FShowRoot)) break;
        if (!as.empty() && as.back().get() != a)
          for (int k = y; k < y + rh; ++k)
            if (((k + ax) & 1) == 0) p.setPixel(ax, k, line);
      }
    }
    if (FShowButtons && n->HasChildren() && (n->FParent || FShowRoot)) {
      const int bx = indent - FIndent / 2 - 1 - kButton / 2, by = mid - kButton / 2;
      const gfx::Rect b = gfx::Rect::fromXYWH(bx, by, kButton, kButton);
      p.fillRect(b, ColorToRGB(clWindow));
      p.frameRect(b, line);
      p.drawHLine(bx + 2, bx + kButton - 3, mid, ink);
      if (!n->FExpanded) p.drawVLine(bx + kButton / 2, by + 2, by + kButton - 3, ink);
    }
    const int tw = c.TextWidth(n->FText);
    const bool selected = showSel && n == FSelected;
    int ix = indent;
    if (stateImages && n->FStateIndex >= 0) {
      stateImages->Draw(c, ix, y + (rh - stateImages->Height()) / 2, n->FStateIndex);
      ix += stateImages->Width();
    }
    if (images) {
      images->Draw(c, ix, y + (rh - images->Height()) / 2, n == FSelected ? n->FSelectedIndex : n->FImageIndex);
      ix += images->Width();
    }
    const int tx = ix + kTextGap;
    if (selected) {
      const gfx::Rect box = FRowSelect ? gfx::Rect{0, y, w, y + rh} : gfx::Rect{ix, y, tx + tw + kTextGap, y + rh};
      p.fillRect(box, ColorToRGB(Focused() ? clHighlight : clBtnFace));
      if (Focused()) look::FocusRect(p, box, ColorToRGB(clHighlight) ^ 0xFFFFFFu);
    }
    c.Brush()->SetStyle(bsClear);
    c.Font()->SetColor(selected && Focused() ? clHighlightText : clWindowText);
    c.TextOut(tx, y + 1, n->FText);
  }
  if (FVBar->Visible() && FHBar->Visible())
    p.fillRect(gfx::Rect{w, TreeHeight(), ClientWidth(), ClientHeight()}, ColorToRGB(clBtnFace));
}

}  // namespace vcl
