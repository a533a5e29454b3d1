#pragma once
// TOutBox: a page browser panel. A strip of page thumbnails, a page area where the host puts
// the content of the current page, and a 4-pixel divider between them that the user drags.
// The red frame marks the current page; clicking a thumbnail makes its page current and
// reports it through OnChangePage. Panes and thumbnails are placed only when the component
// paints.
#include <cstdint>

#include "vcl/classes.h"
#include "vcl/controls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"

// Where the strip stands: on the left, on top, or nowhere.
enum PDisposizione : std::uint8_t { Verticale = 0, Orizzontale = 1, Nessuna = 2 };

// (Sender, Pagina): the page just made current.
using TProcedureChangePage = vcl::TEvent<vcl::TObject*, int>;
// (Sender, larg1, largh2): the widths of the strip and of the page area.
using TProcedureResizePage = vcl::TEvent<vcl::TObject*, int, int>;

// One page: its thumbnail (owned by the component, child of the strip), the next page's node
// (null at the last page) and its 1-based number.
struct TPageNode {
  vcl::TImage* Image;
  TPageNode* Next;
  int Number;
};
using PPageNode = TPageNode*;

// Makes TOutBox known to the form-description reader and writer. Runs by itself when the
// program starts, in every program linked with outllook (a description that names TOutBox
// needs no call); calling it again does nothing.
void RegisterOutBox();

class TOutBox : public vcl::TPanel {
  VCL_CLASS(TOutBox)

 protected:
  // Every field starts zeroed; the constructor relies on that before it creates anything.
  vcl::TScrollBox* FStripBox = nullptr;
  vcl::TPanel* FDivider = nullptr;
  int FDimensione_Sx = 0;
  bool FDragging = false;
  PPageNode FFirstPage = nullptr;
  vcl::TShape* FFrame = nullptr;
  int FCurrentPage = 0;
  int FPageCount = 0;
  TProcedureChangePage FOnChangePage;
  TProcedureResizePage FOnResize;
  int FPaginaLarghezza = 0;
  int FPaginaAltezza = 0;
  PDisposizione FDisposizione = Verticale;
  bool FPainting = false;
  vcl::TScrollBox* FPageBox = nullptr;

  // The thumbnail walks in progress (a click can nest another through the message loop), so
  // that a removal or the destruction of the component inside a handler never leaves a walk
  // holding a freed node.
  struct TWalk;
  TWalk* FWalks = nullptr;
  // The thumbnails' click binding, made once and shared by every thumbnail (one binding
  // instead of one per page).
  vcl::TMouseEvent FThumbnailClick;
  // The page whose thumbnail was described last: a walk over the thumbnails in order finds
  // each next one at once. Cleared when that page leaves the list.
  mutable PPageNode FDescribed = nullptr;

 public:
  explicit TOutBox(vcl::TComponent* AOwner);
  ~TOutBox() override;

  // Stored properties.
  int CurrentPage() const { return FCurrentPage; }
  void SetCurrentPage(int Value);
  int PaginaLarghezza() const { return FPaginaLarghezza; }
  void SetPaginaLarghezza(int Value);
  int PaginaAltezza() const { return FPaginaAltezza; }
  void SetPaginaAltezza(int Value);
  PDisposizione Disposizione() const { return FDisposizione; }
  void SetDisposizione(PDisposizione Value);
  int Dimensione_Sx() const { return FDimensione_Sx; }
  void SetDimensione_Sx(int Value);

  // The page area, where the host places its page content.
  vcl::TScrollBox* PageBox() const { return FPageBox; }

  // Appends a page whose thumbnail shows a copy of APicture (null: a blank thumbnail).
  void AddPage(const vcl::TPicture* APicture);
  // Removes page APage and closes the numbering; the last page becomes current.
  void RemovePage(int APage);

  // Accessibility: the strip is a list of the pages ("Page 3", selected when current, its
  // select action a click), the page area a scroll pane, the divider a splitter whose value is
  // the strip size; the frame is left out.
  void DescribeAccessibleInside(vcl::access::Description& d) const override;

  // The two events, assigned by the host as fields. OnResize takes the place of the base
  // panel's notify event of that name, which stays unassigned: a change of the component's
  // own size reports nothing, only the arrangement and strip-size setters do.
  TProcedureChangePage& OnChangePage = FOnChangePage;
  TProcedureResizePage& OnResize = FOnResize;

 protected:
  void Paint() override;
  void FreeNode(PPageNode Node);
  void LayoutVertical();
  void LayoutHorizontal();
  void DividerMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  void DividerMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void DividerMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  void ThumbnailMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);

 private:
  // The destruction steps; also run on a component whose construction failed part-way.
  void Teardown() noexcept;
  // The node records' memory (a pool of consecutive records).
  static PPageNode AllocNode();
  static void ReleaseNode(PPageNode Node) noexcept;
  // A node leaves the list: walks in progress step over it.
  void Unlinked(PPageNode Node) noexcept;
};
