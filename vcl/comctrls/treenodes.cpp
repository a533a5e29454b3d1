// TTreeNodes: the nodes of a tree view and their stored form.
#include <algorithm>
#include <cstring>

#include "vcl/comctrls.h"

namespace vcl {

namespace {

constexpr std::size_t kFixed = 6 * 4;  // four indexes, the data word, the child count

// Lowest byte first, whatever the machine's own order: 300 becomes 2C 01 00 00 in hex.
void PutInt(std::vector<std::uint8_t>& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Reads back what PutInt wrote. Its position must not pass the end of the data, since the
// subtraction in Left and Int is unsigned and would wrap to a huge count.
struct Cursor {
  std::span<const std::uint8_t> data;
  std::size_t at = 0;
  std::int32_t Int() {
    if (data.size() - at < 4) throw Exception("Items.Data: the node data ends in the middle of a node");
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(data[at + i]) << (8 * i);
    at += 4;
    return static_cast<std::int32_t>(u);
  }
  std::size_t Left() const { return data.size() - at; }
};

}  // namespace

TTreeNodes::~TTreeNodes() { Clear(); }

void TTreeNodes::Changed() {
  if (FOwner) FOwner->NodesChanged();
}

// The new node goes to the end of the list that holds sibling, not directly after it. A null
// sibling adds a root.
TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
  return AddChild(sibling ? sibling->FParent : nullptr, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
  auto node = std::make_unique<TTreeNode>(this, parent);
  node->FText = text;
  // Taken before the move below, which leaves node empty. The tree owns the node; callers get a
  // plain pointer.
  TTreeNode* n = node.get();
  (parent ? parent->FChildren : FRoots).push_back(std::move(node));
  ++FCount;
  Changed();
  return n;
}

// Walks the whole subtree first, so that the view hears of each node while it still exists, and
// counts them for FCount. Erasing the one pointer then frees the node with everything under it.
void TTreeNodes::Delete(TTreeNode* node) {
  if (!node) return;
  int gone = 0;
  std::vector<TTreeNode*> todo{node};
  while (!todo.empty()) {
    TTreeNode* n = todo.back();
    todo.pop_back();
    ++gone;
    if (FOwner) FOwner->NodeGoing(n);
    for (auto& c : n->FChildren) todo.push_back(c.get());
  }
  auto& list = node->FParent ? node->FParent->FChildren : FRoots;
  auto it = std::find_if(list.begin(), list.end(), [node](const auto& p) { return p.get() == node; });
  if (it != list.end()) list.erase(it);
  FCount -= gone;
  Changed();
}

void TTreeNodes::Clear() {
  // A null node stands for all of them here; the view is told before the roots are freed.
  if (FOwner) FOwner->NodeGoing(nullptr);
  FRoots.clear();
  FCount = 0;
  Changed();
}

// Writes the root count, then one record per node: its size, six integers, a length byte and the
// text. The child count in each record is what lets ReadData rebuild the nesting.
std::vector<std::uint8_t> TTreeNodes::WriteData() const {
  std::vector<std::uint8_t> out;
  PutInt(out, RootCount());
  // Depth first, iteratively: each node before its children.
  std::vector<const TTreeNode*> todo;
  // Pushed in reverse, so that the first root is popped, and so written, first; the children below
  // are handled the same way.
  for (auto it = FRoots.rbegin(); it != FRoots.rend(); ++it) todo.push_back(it->get());
  while (!todo.empty()) {
    const TTreeNode* n = todo.back();
    todo.pop_back();
    // The length has a single byte, so text beyond 255 bytes is cut off.
    const std::size_t len = std::min<std::size_t>(n->FText.size(), 255);
    // The size leaves out its own four bytes: a node with the text "ab" stores 24 + 1 + 2 = 27.
    PutInt(out, static_cast<std::int32_t>(kFixed + 1 + len));
    PutInt(out, n->FImageIndex);
    PutInt(out, n->FSelectedIndex);
    PutInt(out, n->FStateIndex);
    PutInt(out, n->FOverlayIndex);
    PutInt(out, 0);
    PutInt(out, n->Count());
    out.push_back(static_cast<std::uint8_t>(len));
    out.insert(out.end(), n->FText.begin(), n->FText.begin() + static_cast<std::ptrdiff_t>(len));
    for (auto it = n->FChildren.rbegin(); it != n->FChildren.rend(); ++it) todo.push_back(it->get());
  }
  return out;
}

// Replaces all nodes with those in the data. The stack holds one entry for each open level, so
// nesting costs no recursion; bad data ends in an exception and an empty tree.
void TTreeNodes::ReadData(std::span<const std::uint8_t> data) {
  Clear();
  Cursor c{data};
  // Every node takes at least 29 bytes: a count that the bytes cannot hold is refused before
  // anything is made for it.
  constexpr std::size_t kMinNode = 4 + kFixed + 1;
  auto checkCount = [&](std::int32_t n, std::size_t already) {
    if (n < 0) throw Exception("Items.Data: a negative node count");
    // With 60 bytes left, at most 60 / 29 = 2 nodes can follow.
    if (static_cast<std::size_t>(n) > c.Left() / kMinNode)
      throw Exception("Items.Data: " + std::to_string(n) + " nodes declared, more than the data holds");
    if (already + static_cast<std::size_t>(n) > static_cast<std::size_t>(kMaxNodes))
      throw Exception("Items.Data: more than " + std::to_string(kMaxNodes) + " nodes");
  };
  struct Level {
    // Null for the level of the roots.
    TTreeNode* parent;
    // Nodes still to be read at this level; at 0 the level is closed and reading goes on with its
    // parent's next sibling.
    std::int32_t left;
  };
  try {
    const std::int32_t roots = c.Int();
    std::size_t declared = 0;
    checkCount(roots, declared);
    declared += static_cast<std::size_t>(roots);
    std::vector<Level> stack{{nullptr, roots}};
    while (!stack.empty()) {
      if (stack.back().left == 0) {
        stack.pop_back();
        continue;
      }
      --stack.back().left;
      const std::int32_t size = c.Int();
      // Valid sizes run from 25, an empty text, to 280, a text of 255 bytes. Having the whole
      // record present covers the reads of its fields below.
      if (size < static_cast<std::int32_t>(kFixed + 1) || size > static_cast<std::int32_t>(kFixed + 256) ||
          static_cast<std::size_t>(size) > c.Left())
        throw Exception("Items.Data: a node record of " + std::to_string(size) + " bytes");
      const std::size_t start = c.at;
      auto node = std::make_unique<TTreeNode>(this, stack.back().parent);
      node->FImageIndex = c.Int();
      node->FSelectedIndex = c.Int();
      node->FStateIndex = c.Int();
      node->FOverlayIndex = c.Int();
      c.Int();  // the data word: a pointer when it was written, meaningless now
      const std::int32_t children = c.Int();
      const std::size_t len = data[c.at++];
      // The length byte must agree with the record size: a size of 27 requires a length of 2. This
      // also keeps the text within the bytes checked above.
      if (start + kFixed + 1 + len != start + static_cast<std::size_t>(size))
        throw Exception("Items.Data: a node's text does not fill its record");
      node->FText.assign(reinterpret_cast<const char*>(data.data() + c.at), len);
      c.at += len;
      checkCount(children, declared);
      // Children count as soon as they are declared, so the limit on the total holds before they
      // are built.
      declared += static_cast<std::size_t>(children);
      TTreeNode* n = node.get();
      (stack.back().parent ? stack.back().parent->FChildren : FRoots).push_back(std::move(node));
      ++FCount;
      if (children > 0) {
        if (static_cast<int>(stack.size()) > kMaxDepth)
          throw Exception("Items.Data: nodes nested deeper than " + std::to_string(kMaxDepth) + " levels");
        stack.push_back({n, children});
      }
    }
    if (c.Left() != 0) throw Exception("Items.Data: " + std::to_string(c.Left()) + " bytes after the last node");
  } catch (...) {
    // Drops the nodes read so far, so that callers do not see half a tree, then passes the
    // exception on.
    Clear();
    throw;
  }
  // The nodes were linked in directly rather than through AddChild, so the view gets one notice
  // for the finished tree instead of one for each node.
  Changed();
}

}  // namespace vcl
