/*
 * Builds the component on a form, records its two events, drives it with simulated mouse input and
 * reads its page list back for comparison. The list functions walk the nodes from Access::First()
 * along Next, so their results follow list order and are empty when there are no pages. Make() has
 * to run before pages are added or the mouse is used, since those methods work on the `box` it
 * creates. Mouse positions are converted from the component's or a thumbnail's coordinates to the
 * form's before they reach the session.
 */
#include "outbox_support.h"

#include <algorithm>
#include <ostream>
#include <set>

namespace outbox_test {

using vcl::backend::Button;

Bounds BoundsOf(const vcl::TControl* c) { return Bounds{c->Left(), c->Top(), c->Width(), c->Height()}; }

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
}

// Variants 0 to 7 get 1 to 8 dots at the top. Variant 8 has one dot again, but its words are
// spaced differently from those of variant 0.
std::unique_ptr<vcl::TPicture> PagePicture(int variant) {
  auto pic = std::make_unique<vcl::TPicture>();
  vcl::TBitmap* b = pic->Bitmap();
  b->SetSize(51, 70, 1);
  auto line = [b](int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) b->SetPixel(x, y, vcl::clBlack);
  };
  for (int x = 0; x < 51; ++x) {
    b->SetPixel(x, 0, vcl::clBlack);
    b->SetPixel(x, 69, vcl::clBlack);
  }
  for (int y = 1; y < 69; ++y) {
    b->SetPixel(0, y, vcl::clBlack);
    b->SetPixel(50, y, vcl::clBlack);
  }
  // A title, then lines of words whose lengths depend on the variant.
  line(17, 32, 5);
  // The rows lie at y = 10, 14 and so on up to 62, above the frame's bottom line at 69.
  for (int row = 0; row < 14; ++row) {
    int y = 10 + row * 4;
    int x = 4;
    for (int word = 0; x < 46; ++word) {
      // Lengths run from 3 to 10, and `end` is capped at 46, short of the frame at 50. With
      // variant 0, row 0 begins with words at 4 to 7 and 9 to 17.
      int len = 3 + (row * 7 + word * 5 + variant * 3) % 8;
      int end = std::min(x + len, 46);
      line(x, end, y);
      x = end + 2 + (word + variant) % 3;
    }
  }
  // The variant's number as a row of dots in the top corner.
  for (int i = 0; i <= variant % 8; ++i) b->SetPixel(4 + 2 * i, 2, vcl::clBlack);
  return pic;
}

std::vector<vcl::TImage*> Thumbnails(const TOutBox* b) {
  std::vector<vcl::TImage*> out;
  for (PPageNode p = Access::First(b); p; p = p->Next) out.push_back(p->Image);
  return out;
}

std::vector<int> Numbers(const TOutBox* b) {
  std::vector<int> out;
  for (PPageNode p = Access::First(b); p; p = p->Next) out.push_back(p->Number);
  return out;
}

std::vector<vcl::TPoint> Places(const TOutBox* b) {
  std::vector<vcl::TPoint> out;
  for (PPageNode p = Access::First(b); p; p = p->Next) out.push_back({p->Image->Left(), p->Image->Top()});
  return out;
}

::testing::AssertionResult ListIsSound(const TOutBox* b) {
  std::set<const vcl::TImage*> seen;
  int n = 0;
  for (PPageNode p = Access::First(b); p; p = p->Next) {
    ++n;
    if (p->Number != n) return ::testing::AssertionFailure() << "node " << n << " is numbered " << p->Number;
    // A null thumbnail has to be caught here, as the checks that follow dereference it.
    if (!p->Image) return ::testing::AssertionFailure() << "node " << n << " has no thumbnail";
    if (!seen.insert(p->Image).second) return ::testing::AssertionFailure() << "node " << n << " shares a thumbnail";
    if (p->Image->Owner() != b) return ::testing::AssertionFailure() << "thumbnail " << n << " has another owner";
    if (p->Image->Parent() != Access::Strip(b))
      return ::testing::AssertionFailure() << "thumbnail " << n << " is not in the strip";
    if (!p->Image->OnMouseDown.Assigned())
      return ::testing::AssertionFailure() << "thumbnail " << n << " does not answer clicks";
  }
  if (n != Access::PageCount(b))
    return ::testing::AssertionFailure() << n << " nodes but a count of " << Access::PageCount(b);
  return ::testing::AssertionSuccess();
}

void OutBoxTest::Make(int w, int h) {
  form.SetClientSize(w, h);
  box = new TOutBox(&form);
  box->SetParent(&form);
  // The page size of the pictures, as a host sets it before adding pages.
  box->SetPaginaAltezza(70);
  box->SetPaginaLarghezza(51);
  // The handlers are attached after the page size is set, so nothing the setters might report is
  // recorded.
  box->OnChangePage = [this](vcl::TObject* sender, int page) {
    EXPECT_EQ(sender, box);
    changes.push_back(page);
  };
  box->OnResize = [this](vcl::TObject* sender, int a, int b) {
    EXPECT_EQ(sender, box);
    resizes.push_back({a, b});
  };
}

void OutBoxTest::Show() {
  form.Show();
  session.pump();
}

void OutBoxTest::AddPages(int n) {
  for (int i = 0; i < n; ++i) {
    // The number of pictures so far is the variant, so later calls go on where earlier ones
    // stopped: after three pages the next has variant 3.
    pictures.push_back(PagePicture(static_cast<int>(pictures.size())));
    box->AddPage(pictures.back().get());
  }
}

void OutBoxTest::Press(int x, int y, Button b) {
  vcl::TPoint p = box->ClientToForm({x, y});
  session.press(&form, p.X, p.Y, b);
}

void OutBoxTest::MoveTo(int x, int y) {
  vcl::TPoint p = box->ClientToForm({x, y});
  session.move(&form, p.X, p.Y);
}

void OutBoxTest::Release(int x, int y, Button b) {
  vcl::TPoint p = box->ClientToForm({x, y});
  session.release(&form, p.X, p.Y, b);
}

void OutBoxTest::ClickPage(int number) {
  vcl::TImage* t = thumb(number);
  // A failed ASSERT_NE leaves only this function; the calling test goes on without the click.
  ASSERT_NE(t, nullptr);
  vcl::TPoint p = t->ClientToForm({t->Width() / 2, t->Height() / 2});
  session.click(&form, p.X, p.Y);
}

vcl::TImage* OutBoxTest::thumb(int number) const {
  for (PPageNode p = Access::First(box); p; p = p->Next)
    if (p->Number == number) return p->Image;
  return nullptr;
}

}  // namespace outbox_test
