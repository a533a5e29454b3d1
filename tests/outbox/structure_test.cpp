// The component's parts after construction, the page-size setters, destruction and a
// construction that fails part-way.
#include <new>

#include "alloc_hook.h"
#include "outbox_support.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using namespace outbox_test;

namespace {

// A host control that counts its destructions and runs a probe while it goes.
struct CountingPanel : TPanel {
  explicit CountingPanel(TComponent* owner) : TPanel(owner) {}
  ~CountingPanel() override {
    ++destroyed;
    if (probe) probe();
  }
  static inline int destroyed = 0;
  std::function<void()> probe;
};

}  // namespace

TEST(Construction, TheNewComponentHasItsDefaultsAndItsFourParts) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  auto* box = new TOutBox(&form);

  EXPECT_EQ(box->CurrentPage(), -1);
  EXPECT_EQ(box->PaginaLarghezza(), 66);
  EXPECT_EQ(box->PaginaAltezza(), 93);
  EXPECT_EQ(box->Disposizione(), Verticale);
  EXPECT_EQ(box->Dimensione_Sx(), 100);
  EXPECT_EQ(Access::First(box), nullptr);
  EXPECT_EQ(Access::PageCount(box), 0);
  EXPECT_FALSE(Access::Dragging(box));
  EXPECT_FALSE(Access::Painting(box));
  EXPECT_FALSE(box->OnChangePage.Assigned());
  EXPECT_FALSE(box->OnResize.Assigned());
  EXPECT_FALSE(static_cast<TControl*>(box)->OnResize.Assigned());  // the base panel's, hidden
  EXPECT_EQ(box->Align(), alClient);
  EXPECT_TRUE(box->ParentColor());
  EXPECT_FALSE(box->Ctl3D());
  EXPECT_TRUE(box->ParentCtl3D());
  EXPECT_EQ(box->BorderStyle(), bsNone);
  EXPECT_EQ(box->BevelOuter(), bvRaised);

  // Owned in creation order; the strip, the page area and the divider are the children.
  ASSERT_EQ(box->ComponentCount(), 4);
  TScrollBox* strip = Access::Strip(box);
  TShape* frame = Access::Frame(box);
  TPanel* divider = Access::Divider(box);
  EXPECT_EQ(box->Components(0), strip);
  EXPECT_EQ(box->Components(1), box->PageBox());
  EXPECT_EQ(box->Components(2), frame);
  EXPECT_EQ(box->Components(3), divider);
  ASSERT_EQ(box->ControlCount(), 3);
  EXPECT_EQ(box->Controls(0), strip);
  EXPECT_EQ(box->Controls(1), box->PageBox());
  EXPECT_EQ(box->Controls(2), divider);

  struct Pane {
    const char* name;
    TScrollBox* box;
    TAlign align;
  } panes[] = {{"strip", strip, alLeft}, {"page area", box->PageBox(), alRight}};
  for (const Pane& p : panes) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(p.box->Visible());
    EXPECT_EQ(p.box->Color(), clAppWorkSpace);
    EXPECT_EQ(p.box->Align(), p.align);
    EXPECT_EQ(p.box->BorderStyle(), bsNone);
    EXPECT_FALSE(p.box->Ctl3D());
    EXPECT_TRUE(p.box->ParentCtl3D());
    EXPECT_EQ(p.box->Parent(), box);
  }

  // The frame: hidden, the strip's first child, a red outline filled white.
  EXPECT_FALSE(frame->Visible());
  EXPECT_EQ(BoundsOf(frame), (Bounds{-2, -2, 0, 0}));
  EXPECT_EQ(frame->Parent(), strip);
  EXPECT_EQ(strip->Controls(0), frame);
  EXPECT_EQ(frame->Pen()->Color(), clRed);
  EXPECT_EQ(frame->Pen()->Width(), 1);
  EXPECT_EQ(frame->Brush()->Color(), clWhite);
  EXPECT_EQ(frame->Brush()->Style(), bsSolid);
  EXPECT_EQ(frame->Shape(), stRectangle);

  // The divider: a plain raised panel with a splitter cursor and the three mouse handlers.
  EXPECT_TRUE(divider->Visible());
  EXPECT_EQ(divider->Cursor(), crHSplit);
  EXPECT_EQ(divider->Caption(), "");
  EXPECT_EQ(divider->BevelOuter(), bvRaised);
  EXPECT_EQ(divider->Color(), clBtnFace);
  EXPECT_TRUE(divider->OnMouseDown.Assigned());
  EXPECT_TRUE(divider->OnMouseMove.Assigned());
  EXPECT_TRUE(divider->OnMouseUp.Assigned());
  EXPECT_TRUE(divider->ControlStyle() & csCaptureMouse);

  // ParentColor: the component shows its parent's colour.
  form.SetColor(clTeal);
  box->SetParent(&form);
  EXPECT_EQ(box->Color(), clTeal);
}

// The component and its panes have the 3-D look off yet follow their parent's setting, so
// neither Ctl3D nor ParentCtl3D is written for them.
TEST(Construction, AWrittenFreshComponentHoldsNoThreeDEntry) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  auto* box = new TOutBox(&form);
  box->SetName("OutBox1");
  box->SetParent(&form);
  const std::string text = WriteComponentText(&form);
  EXPECT_NE(text.find("OutBox1"), std::string::npos);
  EXPECT_EQ(text.find("Ctl3D"), std::string::npos) << text;
}

TEST(Construction, PageSizesBelowOneBecomeThree) {
  struct Case {
    int written, read;
  } cases[] = {{0, 3}, {-7, 3}, {1, 1}, {500, 500}, {INT_MIN, 3}, {INT_MAX, INT_MAX}};
  TOutBox box(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    box.SetPaginaLarghezza(c.written);
    EXPECT_EQ(box.PaginaLarghezza(), c.read);
    box.SetPaginaAltezza(c.written);
    EXPECT_EQ(box.PaginaAltezza(), c.read);
  }
}

struct PageSize : OutBoxTest {};

TEST_F(PageSize, ASizeWriteOnlyAsksForARepaintAndResizesNoThumbnail) {
  Make();
  AddPages(2);
  Show();
  Clear();
  const Bounds before = BoundsOf(thumb(2));
  ASSERT_TRUE(box->InvalidRegion().empty());
  box->SetPaginaLarghezza(30);
  box->SetPaginaAltezza(40);
  EXPECT_FALSE(box->InvalidRegion().empty());
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(resizes.empty());
  EXPECT_EQ(BoundsOf(thumb(2)), before);
  session.pump();
  EXPECT_EQ(thumb(2)->Width(), 51);  // the size it was given when it was added
  EXPECT_EQ(thumb(2)->Height(), 70);
  EXPECT_EQ(Damage("pagesize"), "");
}

struct Destruction : OutBoxTest {};

TEST_F(Destruction, FreesThumbnailsThenTheStripWithTheFrameThenThePageAreaWithItsContentThenTheDivider) {
  Make();
  AddPages(3);
  Show();
  ASSERT_EQ(box->ComponentCount(), 4 + 3);

  // A probe inside the strip, destroyed with it, and two host controls in the page area.
  CountingPanel::destroyed = 0;
  auto* inStrip = new CountingPanel(&form);
  inStrip->SetParent(strip());
  auto* content1 = new CountingPanel(&form);
  content1->SetParent(box->PageBox());
  auto* content2 = new CountingPanel(&form);
  content2->SetParent(box->PageBox());
  int ownedWhenStripWent = -1, ownedWhenContentWent = -1, framesAliveWhenStripWent = -1;
  TShape* theFrame = frame();
  TScrollBox* theStrip = strip();
  inStrip->probe = [&] {
    ownedWhenStripWent = box->ComponentCount();
    framesAliveWhenStripWent = theFrame->Parent() == theStrip ? 1 : 0;
  };
  content1->probe = [&] { ownedWhenContentWent = box->ComponentCount(); };
  std::vector<std::uint32_t> picturePixels;
  for (auto& pic : pictures) picturePixels.push_back(static_cast<std::uint32_t>(pic->Bitmap()->Pixel(4, 10)));

  const int formOwned = form.ComponentCount();
  delete box;
  box = nullptr;

  EXPECT_EQ(CountingPanel::destroyed, 3);
  // When the strip went, the three thumbnails were already gone and the frame was still in it.
  EXPECT_EQ(ownedWhenStripWent, 4);  // strip, page area, frame, divider
  EXPECT_EQ(framesAliveWhenStripWent, 1);
  // When the host's content went, only the page area and the divider were left.
  EXPECT_EQ(ownedWhenContentWent, 2);
  EXPECT_EQ(form.ComponentCount(), formOwned - 4);  // the component and the three host panels
  EXPECT_EQ(form.ControlCount(), 0);
  // The host's pictures are untouched.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    EXPECT_EQ(static_cast<std::uint32_t>(pictures[i]->Bitmap()->Pixel(4, 10)), picturePixels[i]);
  EXPECT_EQ(Damage("destroyed"), "");
}

TEST_F(Destruction, TheOwnerFreesTheComponentWithItsPages) {
  CountingPanel::destroyed = 0;
  {
    TForm owner(nullptr);
    auto* b = new TOutBox(&owner);
    b->SetParent(&owner);
    for (int i = 0; i < 4; ++i) b->AddPage(PagePicture(i).get());
    (new CountingPanel(&owner))->SetParent(b->PageBox());
    owner.Show();
    session.pump();
  }
  EXPECT_EQ(CountingPanel::destroyed, 1);
}

TEST(ConstructionFailure, EveryAllocationThatFailsLeavesNothingBehindAndReachesTheCaller) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  delete new TOutBox(&form);  // first use of every container the construction fills
  int failures = 0;
  for (long n = 0;; ++n) {
    ASSERT_LT(n, 100000);
    const int owned = form.ComponentCount();
    const long live = alloc_hook::Live();
    alloc_hook::FailAfter(n);
    TOutBox* b = nullptr;
    bool threw = false;
    try {
      b = new TOutBox(&form);
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    const bool fired = alloc_hook::Fired();
    alloc_hook::Disarm();
    if (!threw) {
      delete b;
      if (!fired) break;  // every allocation has had its turn
      continue;           // a failure the library absorbs (a sort without its buffer)
    }
    ++failures;
    EXPECT_TRUE(fired);
    EXPECT_EQ(form.ComponentCount(), owned) << "failure at allocation " << n;
    EXPECT_EQ(alloc_hook::Live(), live) << "failure at allocation " << n;
  }
  EXPECT_GT(failures, 10);
  EXPECT_EQ(form.ComponentCount(), 0);
}
