#pragma once
// What the component tests share: access to the component's parts, a shown form holding one
// component with its events recorded, page pictures and the page-list invariants.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "headless.h"
#include "outllook/outllook.h"

// The component's parts, reached through a test-only subclass: a member pointer named
// through it applies to any TOutBox.
struct TOutBoxTestAccess : TOutBox {
  static vcl::TScrollBox* Strip(const TOutBox* b) { return b->*&TOutBoxTestAccess::FStripBox; }
  static vcl::TPanel* Divider(const TOutBox* b) { return b->*&TOutBoxTestAccess::FDivider; }
  static vcl::TShape* Frame(const TOutBox* b) { return b->*&TOutBoxTestAccess::FFrame; }
  static PPageNode First(const TOutBox* b) { return b->*&TOutBoxTestAccess::FFirstPage; }
  static int PageCount(const TOutBox* b) { return b->*&TOutBoxTestAccess::FPageCount; }
  static bool Dragging(const TOutBox* b) { return b->*&TOutBoxTestAccess::FDragging; }
  static bool Painting(const TOutBox* b) { return b->*&TOutBoxTestAccess::FPainting; }
  static void RunLayoutVertical(TOutBox* b) { (b->*&TOutBoxTestAccess::LayoutVertical)(); }
  static void RunLayoutHorizontal(TOutBox* b) { (b->*&TOutBoxTestAccess::LayoutHorizontal)(); }
  static void DividerUp(TOutBox* b, int x, int y) {
    (b->*&TOutBoxTestAccess::DividerMouseUp)(Divider(b), vcl::mbLeft, 0, x, y);
  }
  static void DividerDown(TOutBox* b) { (b->*&TOutBoxTestAccess::DividerMouseDown)(Divider(b), vcl::mbLeft, 0, 0, 0); }
  static void DividerMove(TOutBox* b, int x, int y) { (b->*&TOutBoxTestAccess::DividerMouseMove)(Divider(b), 0, x, y); }
  static void ClickThumbnail(TOutBox* b, vcl::TObject* sender) {
    (b->*&TOutBoxTestAccess::ThumbnailMouseDown)(sender, vcl::mbLeft, 0, 0, 0);
  }
};

namespace outbox_test {

using Access = TOutBoxTestAccess;

struct Bounds {
  int left, top, width, height;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};
Bounds BoundsOf(const vcl::TControl* c);
std::ostream& operator<<(std::ostream& os, const Bounds& b);

// A 51 x 70 one-bit miniature page: a black frame and lines of "text"; variant changes the
// lines so that pages can be told apart in pixels.
std::unique_ptr<vcl::TPicture> PagePicture(int variant = 0);

// The thumbnails in list order.
std::vector<vcl::TImage*> Thumbnails(const TOutBox* b);
std::vector<int> Numbers(const TOutBox* b);
std::vector<vcl::TPoint> Places(const TOutBox* b);

// The page-list invariants: count, numbering 1..n, one thumbnail per node, each owned by
// the component, a child of the strip and bound to the click handler.
::testing::AssertionResult ListIsSound(const TOutBox* b);

// A form with client area w x h holding one component (aligned to fill it) with pages of
// 51 x 70, its two events recorded. The form is shown by Show().
struct OutBoxTest : ::testing::Test {
  testing_support::HeadlessSession session;
  vcl::TForm form{nullptr};
  TOutBox* box = nullptr;
  std::vector<int> changes;                   // OnChangePage's Pagina, in order
  std::vector<std::pair<int, int>> resizes;   // OnResize's (larg1, largh2), in order
  std::vector<std::unique_ptr<vcl::TPicture>> pictures;

  void Make(int w = 400, int h = 300);
  void Show();
  void AddPages(int n);
  // Events in the component's client coordinates.
  void Press(int x, int y, vcl::backend::Button b = vcl::backend::Button::Left);
  void MoveTo(int x, int y);
  void Release(int x, int y, vcl::backend::Button b = vcl::backend::Button::Left);
  // A click in the middle of a page's thumbnail, through the message loop.
  void ClickPage(int number);
  vcl::TScrollBox* strip() const { return Access::Strip(box); }
  vcl::TScrollBox* pageArea() const { return box->PageBox(); }
  vcl::TPanel* divider() const { return Access::Divider(box); }
  vcl::TShape* frame() const { return Access::Frame(box); }
  vcl::TImage* thumb(int number) const;
  long long presented() { return session.window(&form)->presentedPixels(); }
  std::string Damage(const std::string& name) { return testing_support::DamageCheck(&form, name); }
  void Clear() {
    changes.clear();
    resizes.clear();
  }
};

}  // namespace outbox_test
