#include "outllook/outllook.h"

#include <memory>
#include <vector>

#include "vcl/base/scoped.h"

using vcl::WrapAdd;
using vcl::WrapSub;

namespace {
// In this file, so that every program that uses the component has it registered.
[[maybe_unused]] const bool kRegistered = (RegisterOutBox(), true);
}  // namespace

// One ThumbnailMouseDown in progress. While a node's SetCurrentPage runs (and with it the
// host's handler), RemovePage reports every node it unlinks here: when that is the node in
// hand, the walk goes on from its successor as it was at that moment; when it is the clicked
// thumbnail, the walk keeps comparing with the place where that thumbnail stood. The
// destructor marks the walk so that it returns without touching the component.
struct TOutBox::TWalk {
  PPageNode Current;   // the node whose SetCurrentPage is running
  bool CurrentGone;    // Current was removed meanwhile; go on from Next
  PPageNode Next;
  vcl::TControl* Sender;
  int SenderLeft, SenderTop;  // where the clicked thumbnail stood when last seen
  TWalk* Outer;
  bool Destroyed;
};

// ---- Construction and destruction ----------------------------------------------------------
TOutBox::TOutBox(vcl::TComponent* AOwner) : vcl::TPanel(AOwner) {
  try {
    FDimensione_Sx = 100;
    // Without a border the 3-D look shows nowhere: the own setting is off, and the parent's
    // is still followed, so a written description holds neither entry.
    SetCtl3D(false);
    SetParentCtl3D(true);
    SetBorderStyle(vcl::bsNone);
    SetAlign(vcl::alClient);
    SetParentColor(true);
    FFirstPage = nullptr;
    FDragging = false;
    // No pages, no frame yet and the arrangement still zero (Verticale): this only stores -1.
    SetCurrentPage(-1);
    FPageCount = 0;
    SetPaginaLarghezza(66);
    SetPaginaAltezza(93);

    FStripBox = new vcl::TScrollBox(this);
    FStripBox->SetBorderStyle(vcl::bsNone);
    FStripBox->SetCtl3D(false);
    FStripBox->SetParentCtl3D(true);
    FStripBox->SetParent(this);
    FStripBox->SetAlign(vcl::alLeft);
    FStripBox->SetVisible(true);
    FStripBox->SetColor(vcl::clAppWorkSpace);

    FPageBox = new vcl::TScrollBox(this);
    FPageBox->SetBorderStyle(vcl::bsNone);
    FPageBox->SetCtl3D(false);
    FPageBox->SetParentCtl3D(true);
    FPageBox->SetParent(this);
    FPageBox->SetAlign(vcl::alRight);
    FPageBox->SetVisible(true);
    FPageBox->SetColor(vcl::clAppWorkSpace);

    // The strip's first child, so that every thumbnail is drawn over it.
    FFrame = new vcl::TShape(this);
    FFrame->SetParent(FStripBox);
    FFrame->Pen()->SetColor(vcl::clRed);
    FFrame->SetLeft(-2);
    FFrame->SetTop(-2);
    FFrame->SetWidth(0);
    FFrame->SetHeight(0);
    FFrame->SetVisible(false);

    FDivider = new vcl::TPanel(this);
    FDivider->OnMouseDown = vcl::MakeEvent(this, &TOutBox::DividerMouseDown);
    FDivider->OnMouseUp = vcl::MakeEvent(this, &TOutBox::DividerMouseUp);
    FDivider->OnMouseMove = vcl::MakeEvent(this, &TOutBox::DividerMouseMove);
    FDivider->SetParent(this);
    FDivider->SetCaption("");
    FDivider->SetVisible(true);

    SetDisposizione(Verticale);
    FOnChangePage = nullptr;
    FOnResize = nullptr;
    FPainting = false;
  } catch (...) {
    // The partly built component is destroyed as a whole one would be, then the failure
    // goes on to whoever constructed it.
    Teardown();
    throw;
  }
}

TOutBox::~TOutBox() { Teardown(); }

void TOutBox::Teardown() noexcept {
  // No realignment, and no pane resize reported to anyone, while the parts go.
  SetDestroying();
  for (TWalk* w = FWalks; w; w = w->Outer) w->Destroyed = true;
  FWalks = nullptr;
  FDescribed = nullptr;
  PPageNode p = FFirstPage;
  FFirstPage = nullptr;
  while (p) {
    PPageNode next = p->Next;
    FreeNode(p);
    p = next;
  }
  FPageCount = 0;
  FFrame = nullptr;               // goes with the strip
  vcl::FreeAndNil(FStripBox);
  vcl::FreeAndNil(FPageBox);      // and with it whatever the host placed there
  vcl::FreeAndNil(FDivider);
}

// ---- Node records ---------------------------------------------------------------------------
// Nodes come from blocks of consecutive records: the walks over the list (to its end on every
// AddPage, twice on every RemovePage, once per paint) then read memory in order instead of
// chasing records scattered between the thumbnails' allocations.

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer each record is its own allocation, so that a walk touching a
// released node is reported.
PPageNode TOutBox::AllocNode() { return new TPageNode{nullptr, nullptr, 0}; }
void TOutBox::ReleaseNode(PPageNode Node) noexcept { delete Node; }
#else
namespace {
struct NodePool {
  static constexpr std::size_t kBlock = 1024;
  std::vector<std::unique_ptr<TPageNode[]>> blocks;
  std::size_t used = kBlock;       // records handed out from the newest block
  PPageNode free = nullptr;        // released records, linked through Next
};
NodePool& Pool() {
  static NodePool* pool = new NodePool();  // lives as long as any component may
  return *pool;
}
}  // namespace

PPageNode TOutBox::AllocNode() {
  NodePool& pool = Pool();
  PPageNode n;
  if (pool.free) {
    n = pool.free;
    pool.free = n->Next;
  } else {
    if (pool.used == NodePool::kBlock) {
      pool.blocks.push_back(std::make_unique<TPageNode[]>(NodePool::kBlock));  // may throw: nothing changed yet
      pool.used = 0;
    }
    n = &pool.blocks.back()[pool.used++];
  }
  *n = TPageNode{nullptr, nullptr, 0};
  return n;
}

void TOutBox::ReleaseNode(PPageNode Node) noexcept {
  NodePool& pool = Pool();
  Node->Image = nullptr;
  Node->Next = pool.free;
  pool.free = Node;
}
#endif

void TOutBox::FreeNode(PPageNode Node) {
  delete Node->Image;  // leaves the strip and the component's owned list
  ReleaseNode(Node);
}

// ---- Page size ------------------------------------------------------------------------------
void TOutBox::SetPaginaLarghezza(int Value) {
  if (Value < 1) Value = 3;
  FPaginaLarghezza = Value;
  Invalidate();
}

void TOutBox::SetPaginaAltezza(int Value) {
  if (Value < 1) Value = 3;
  FPaginaAltezza = Value;
  Invalidate();
}

// ---- Arrangement, strip size and divider ----------------------------------------------------
void TOutBox::SetDisposizione(PDisposizione Value) {
  FDisposizione = Value;
  switch (Value) {
    case Verticale:
      FStripBox->SetVisible(true);
      FPageBox->SetVisible(true);
      FDivider->SetVisible(true);
      FDivider->SetCursor(vcl::crHSplit);
      FStripBox->SetAlign(vcl::alLeft);
      FPageBox->SetAlign(vcl::alRight);
      break;
    case Orizzontale:
      FStripBox->SetVisible(true);
      FPageBox->SetVisible(true);
      FDivider->SetVisible(true);
      FDivider->SetCursor(vcl::crVSplit);
      FStripBox->SetAlign(vcl::alTop);
      FPageBox->SetAlign(vcl::alBottom);
      break;
    case Nessuna:
      FStripBox->SetVisible(false);
      FDivider->SetVisible(false);
      FPageBox->SetVisible(true);
      FPageBox->SetAlign(vcl::alClient);
      break;
  }
  Invalidate();
  if (FOnResize.Assigned()) FOnResize(this, FStripBox->Width(), FPageBox->Width());
}

void TOutBox::SetDimensione_Sx(int Value) {
  FDimensione_Sx = Value;
  if (FDisposizione == Verticale) {
    FDivider->SetLeft(Value);
    FStripBox->SetWidth(WrapSub(Value, 2));
    FPageBox->SetWidth(WrapSub(WrapSub(Width(), Value), 4));
  } else {
    FDivider->SetTop(Value);
    FStripBox->SetHeight(WrapSub(Value, 2));
    FPageBox->SetHeight(WrapSub(WrapSub(Height(), Value), 4));
  }
  Invalidate();
  // Widths in every arrangement, as this setter left them (the next paint changes them).
  if (FOnResize.Assigned()) FOnResize(this, FStripBox->Width(), FPageBox->Width());
}

void TOutBox::DividerMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { FDragging = true; }

void TOutBox::DividerMouseMove(vcl::TObject*, vcl::TShiftState, int X, int Y) {
  if (!FDragging) return;
  // Only the divider follows the pointer; the panes wait for the release.
  if (FDisposizione == Verticale) {
    const int p = WrapAdd(X, FDivider->Left());
    FDimensione_Sx = p;
    FDivider->SetLeft(p);
  } else {
    const int p = WrapAdd(Y, FDivider->Top());
    FDimensione_Sx = p;
    FDivider->SetTop(p);
  }
}

void TOutBox::DividerMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int X, int Y) {
  FDragging = false;
  const int h = WrapAdd(X, FDivider->Left());
  const int v = WrapAdd(Y, FDivider->Top());
  if (FDisposizione == Verticale) SetDimensione_Sx(h);
  // Tested again: an OnResize handler may have changed the arrangement meanwhile.
  if (FDisposizione == Orizzontale) SetDimensione_Sx(v);
}

// ---- Current page ---------------------------------------------------------------------------
void TOutBox::SetCurrentPage(int Value) {
  FCurrentPage = Value;
  if (FDisposizione == Nessuna) {
    if (FFrame) FFrame->SetVisible(false);
    if (FOnChangePage.Assigned() && !FPainting) FOnChangePage(this, FCurrentPage);
    return;
  }
  for (PPageNode p = FFirstPage; p; p = p->Next) {
    if (p->Number != Value) continue;
    FFrame->SetLeft(WrapSub(p->Image->Left(), 2));
    FFrame->SetTop(WrapSub(p->Image->Top(), 2));
    FFrame->SetWidth(WrapAdd(p->Image->Width(), 4));
    FFrame->SetHeight(WrapAdd(p->Image->Height(), 4));
    FFrame->SetVisible(true);
    // Reported from a paint too: the host hears of the same page again after every layout.
    if (FOnChangePage.Assigned()) FOnChangePage(this, FCurrentPage);
    return;
  }
  // No page has that number: frame and event stay as they are.
}

void TOutBox::ThumbnailMouseDown(vcl::TObject* Sender, vcl::TMouseButton, vcl::TShiftState, int, int) {
  auto* clicked = dynamic_cast<vcl::TControl*>(Sender);
  if (!clicked) return;
  // Matched by position, not identity: every page whose thumbnail stands where the clicked
  // one stands becomes current in turn. A handler may remove pages (even the clicked one) or
  // free the component; the walk record keeps the walk off freed nodes.
  TWalk walk{nullptr, false, nullptr, clicked, clicked->Left(), clicked->Top(), FWalks, false};
  FWalks = &walk;
  try {
    PPageNode p = FFirstPage;
    while (p) {
      if (walk.Sender) {
        walk.SenderLeft = walk.Sender->Left();
        walk.SenderTop = walk.Sender->Top();
      }
      if (p->Image->Left() == walk.SenderLeft && p->Image->Top() == walk.SenderTop) {
        walk.Current = p;
        walk.CurrentGone = false;
        SetCurrentPage(p->Number);
        if (walk.Destroyed) return;
        walk.Current = nullptr;
        if (walk.CurrentGone) {
          p = walk.Next;
          continue;
        }
      }
      p = p->Next;
    }
  } catch (...) {
    if (!walk.Destroyed) FWalks = walk.Outer;
    throw;
  }
  FWalks = walk.Outer;
}

void TOutBox::Unlinked(PPageNode Node) noexcept {
  if (FDescribed == Node) FDescribed = nullptr;
  for (TWalk* w = FWalks; w; w = w->Outer) {
    if (!w->CurrentGone && w->Current == Node) {
      w->CurrentGone = true;
      w->Next = Node->Next;
    } else if (w->CurrentGone && w->Next == Node) {
      w->Next = Node->Next;
    }
    if (w->Sender == Node->Image) w->Sender = nullptr;
  }
}

// ---- Page list ------------------------------------------------------------------------------
void TOutBox::AddPage(const vcl::TPicture* APicture) {
  // The walk to the end: the component keeps no reference to the last node.
  PPageNode last = FFirstPage;
  if (last)
    while (last->Next) last = last->Next;
  PPageNode node = AllocNode();
  ++FPageCount;
  try {
    node->Image = new vcl::TImage(this);
    node->Image->SetParent(FStripBox);
    node->Image->SetHeight(FPaginaAltezza);
    node->Image->SetWidth(FPaginaLarghezza);
    if (!FThumbnailClick.Assigned()) FThumbnailClick = vcl::MakeEvent(this, &TOutBox::ThumbnailMouseDown);
    node->Image->OnMouseDown = FThumbnailClick;
    node->Image->Picture()->Assign(APicture);  // its own copy
  } catch (...) {
    // Nothing of the page survives, so count and numbering stay as they were.
    --FPageCount;
    FreeNode(node);
    throw;
  }
  node->Number = FPageCount;
  node->Next = nullptr;
  if (!FFirstPage)
    FFirstPage = node;
  else
    last->Next = node;
  if (FPageCount == 1) SetCurrentPage(1);
  // No position: the thumbnail waits at the strip's corner for the next paint.
  Invalidate();
}

void TOutBox::RemovePage(int APage) {
  if (FPageCount == 0 || !FFirstPage) return;
  bool removed = false;
  if (FFirstPage->Number == APage) {
    PPageNode node = FFirstPage;
    FFirstPage = node->Next;
    --FPageCount;
    Unlinked(node);
    FreeNode(node);
    removed = true;
  } else {
    for (PPageNode prev = FFirstPage, p = prev->Next; p; prev = p, p = p->Next) {
      if (p->Number != APage) continue;
      prev->Next = p->Next;
      Unlinked(p);
      FreeNode(p);
      --FPageCount;
      removed = true;
      break;
    }
  }
  if (!removed) return;
  for (PPageNode p = FFirstPage; p; p = p->Next)
    if (p->Number >= APage) --p->Number;
  // The last page becomes current, whichever page went.
  SetCurrentPage(FPageCount);
  Invalidate();
}

// ---- Paint and layout -----------------------------------------------------------------------
void TOutBox::Paint() {
  vcl::TPanel::Paint();
  vcl::base::ScopedChange painting(FPainting, true);
  if (FDragging) return;
  if (FDisposizione == Verticale)
    LayoutVertical();
  else if (FDisposizione == Orizzontale)
    LayoutHorizontal();
  // The frame follows its thumbnail to where the layout put it.
  SetCurrentPage(FCurrentPage);
}

// One move instead of Left then Top: the same place, one notice to the strip. A thumbnail
// already in place is left alone without a call, so that a paint that changes nothing reads
// only each thumbnail's position.
void TOutBox::PlaceThumbnail(vcl::TImage* image, int x, int y) {
  if (image->Left() != x || image->Top() != y) image->SetBounds(x, y, image->Width(), image->Height());
}

void TOutBox::LayoutVertical() {
  FStripBox->SetWidth(WrapSub(FDimensione_Sx, 1));
  FPageBox->SetWidth(WrapSub(WrapSub(Width(), FDimensione_Sx), 1));
  FDivider->SetWidth(4);
  FDivider->SetHeight(Height());
  FDivider->SetTop(0);
  FDivider->SetLeft(FDimensione_Sx);
  int x = 10;
  int y = WrapSub(10, FStripBox->VertScrollBar()->Position());
  bool rowStarted = false;
  for (PPageNode p = FFirstPage; p; p = p->Next) {
    // Read for every thumbnail: a scroll bar that comes or goes while thumbnails move
    // changes the width the later ones wrap against.
    const int clientWidth = FStripBox->ClientWidth();
    if (rowStarted && clientWidth <= WrapAdd(x, FPaginaLarghezza)) {
      x = 10;
      y = WrapAdd(y, WrapAdd(FPaginaAltezza, 10));
      rowStarted = false;
    }
    PlaceThumbnail(p->Image, x, y);
    rowStarted = true;
    x = WrapAdd(x, WrapAdd(FPaginaLarghezza, 10));
  }
}

void TOutBox::LayoutHorizontal() {
  FStripBox->SetHeight(WrapSub(FDimensione_Sx, 1));
  FPageBox->SetHeight(WrapSub(WrapSub(Height(), FDimensione_Sx), 1));
  FDivider->SetHeight(4);
  FDivider->SetWidth(Width());
  FDivider->SetLeft(0);
  FDivider->SetTop(FDimensione_Sx);
  int x = WrapSub(10, FStripBox->HorzScrollBar()->Position());
  for (PPageNode p = FFirstPage; p; p = p->Next) {
    PlaceThumbnail(p->Image, x, 10);
    x = WrapAdd(x, WrapAdd(FPaginaLarghezza, 10));
  }
}
