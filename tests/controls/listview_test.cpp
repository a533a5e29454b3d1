// List views and header controls through real events: selection by mouse and keys in every
// view style, the header's resize drag and clicks, editing in place, check boxes, the look at
// scale 1 and 2, a virtual list of a million rows, sorting, accessibility and the caches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "headless.h"
#include "pixels.h"
#include "vcl/access.h"
#include "vcl/automation/input.h"
#include "vcl/cachecheck.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/imglist.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace controls_test;

namespace {

constexpr int kOrigin = 12;  // the list's client origin in the form: at 10, inside a 2-pixel edge

// Build creates the list and AddImages the pictures, both owned by the form; On and Click then
// turn an item index into real mouse events, and log collects what the handlers report. session
// stands before form, so it is constructed first and destroyed last.
struct ListView : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TListView* list = nullptr;
  TImageList* small = nullptr;
  TImageList* large = nullptr;
  std::vector<std::string> log;

  // Has to run before the other helpers, which use list. The scale goes to both the form and the
  // session's events, so tests keep giving mouse positions in unscaled form coordinates.
  void Build(TViewStyle style, int items = 30, int scale = 1) {
    form.SetScale(scale);
    session.setEventScale(scale);
    form.SetClientSize(300, 220);
    list = new TListView(&form);
    list->SetName("List");
    list->SetBounds(10, 10, 280, 200);
    list->SetParent(&form);
    for (const char* caption : {"Name", "Size", "Kind"}) {
      TListColumn* c = list->Columns()->Add();
      c->SetCaption(caption);
      // The columns then span 0..100, 100..180 and 180..260 in the list's client coordinates; the
      // header and grid line tests pick their x positions from these numbers.
      c->SetWidth(caption[0] == 'N' ? 100 : 80);
    }
    list->Columns()->Items(1)->SetAlignment(taRightJustify);
    list->Items()->BeginUpdate();
    for (int i = 0; i < items; ++i) {
      TListItem* it = list->Items()->Add();
      it->SetCaption("Item " + std::to_string(i));
      // Sizes out of order but without repeats: 61 is prime, so the remainders differ for the
      // first 61 items. Item 1 gets 137, and item 28 gets 28 * 37 = 1036, remainder 60, hence 160,
      // the largest possible.
      it->SubItems()->Add(std::to_string(100 + (i * 37) % 61));
      it->SubItems()->Add(i % 2 ? "odd" : "even");
      // Even items take image 0 and odd items image 1, which AddImages fills with red and green in
      // that order.
      it->SetImageIndex(i % 2);
    }
    list->Items()->EndUpdate();
    list->SetViewStyle(style);
    // Attached after the items are filled in, so log holds selection changes made by the test, in
    // the form "select 2 on".
    list->OnSelectItem = [this](TObject*, TListItem* it, bool on) {
      log.push_back("select " + std::to_string(it->Index()) + (on ? " on" : " off"));
    };
    form.Show();
    session.pump();
  }
  // Two image lists: a red and a green square, small and large.
  void AddImages() {
    small = new TImageList(&form);
    small->SetName("Small");
    large = new TImageList(&form);
    large->SetName("Large");
    large->SetWidth(32);
    large->SetHeight(32);
    // Adds red first in both lists, so index 0 is red and index 1 green whichever list a view
    // style draws from. Each image is one solid colour, which lets a test count its pixels.
    for (TImageList* l : {small, large})
      for (std::uint32_t c : {0xFFFF0000u, 0xFF00C000u})
        l->Add(std::vector<std::uint32_t>(static_cast<std::size_t>(l->Width() * l->Height()), c));
    list->SetSmallImages(small);
    list->SetLargeImages(large);
    session.pump();
  }
  // A point on item i (form coordinates): its cell's middle, or in a report a little into the caption.
  TPoint On(int i) {
    // ItemRect follows the scroll position, so the item must be in view before its point is used.
    // In a report the middle of the row could lie in another column; 40 pixels in is still within
    // the 100-pixel caption column and clear of a check box at the left.
    const TRect r = list->ItemRect(i);
    const int x = list->ViewStyle() == vsReport ? r.Left + 40 : static_cast<int>(r.Left + r.Width() / 2);
    return {kOrigin + x, kOrigin + static_cast<int>(r.Top + r.Height() / 2)};
  }
  // Without modifiers the session's own press and release do the work. With them the two events
  // are built by hand and injected, because the shift state and the window id have to be set on
  // the event itself.
  void Click(int i, TShiftState shift = 0) {
    const TPoint p = On(i);
    session.move(&form, p.X, p.Y);
    if (!shift) {
      session.press(&form, p.X, p.Y);
      session.release(&form, p.X, p.Y);
    }
    for (auto type : {backend::EventType::MouseDown, backend::EventType::MouseUp}) {
      if (!shift) break;
      backend::Event e = automation::MouseEvent(type, p.X, p.Y);  // with the modifiers held
      e.shift = shift;
      e.window = form.Window()->id();
      session.backend().inject(e);
      session.pump();
    }
    // The pause also lets a pending caption edit start, as EditsACaptionInPlace shows, so clicking
    // an item that is already selected can leave an editor open.
    session.advance(600);  // no double click with the next
  }
  // The header sits at the top of the client area, so half its height below the origin is the
  // middle of its buttons.
  int HeaderY() { return kOrigin + list->CurrentLayout().headerH / 2; }
};

}  // namespace

TEST_F(ListView, ReportSelectsByMouseAndKeys) {
  Build(vsReport);
  list->SetMultiSelect(true);
  Click(2);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(list->Selected()->Caption(), "Item 2");
  // One entry and no "off", since nothing was selected before the click.
  EXPECT_EQ(log, (std::vector<std::string>{"select 2 on"}));
  session.key(&form, VK_DOWN);
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(list->SelCount(), 1);
  session.key(&form, VK_DOWN, ssShift);
  session.key(&form, VK_DOWN, ssShift);
  // The plain Down left the anchor on item 3, and two extensions reach item 5: items 3, 4 and 5.
  EXPECT_EQ(list->SelCount(), 3) << "Shift extends from the anchor";
  EXPECT_TRUE(list->IsSelected(3) && list->IsSelected(5));
  Click(0, ssCtrl);
  // Items 0, 3, 4 and 5 are now selected, and item 0 has become the anchor.
  EXPECT_EQ(list->SelCount(), 4) << "Ctrl toggles one more";
  Click(8, ssShift);
  // The span 0 to 8 replaces the earlier selection; it is 9 items, with 3 to 5 not counted twice.
  EXPECT_EQ(list->SelCount(), 9) << "a Shift click spans from the Ctrl-clicked anchor";
  Click(1);
  EXPECT_EQ(list->SelCount(), 1) << "a plain click selects one";
  session.key(&form, 'A', ssCtrl);
  EXPECT_EQ(list->SelCount(), 30);
  session.key(&form, VK_END);
  EXPECT_EQ(list->ItemIndex(), 29);
  // The first row shown plus the rows that fit must reach past index 29, the last of the 30 items.
  EXPECT_GE(list->TopIndex() + list->VisibleRowCount(), 30) << "the focus is scrolled into view";
  EXPECT_TRUE(list->VertBar()->Visible());
  session.key(&form, VK_HOME);
  EXPECT_EQ(list->TopIndex(), 0);
  session.key(&form, VK_NEXT);
  // From item 0 at the top, Page Down goes to the last row of the page in view, not a full page
  // further.
  EXPECT_EQ(list->ItemIndex(), list->VisibleRowCount() - 1);
  // The characters build up one search text that ignores case. Among items 0 to 29 only "Item 12"
  // begins with all of it.
  for (char32_t c : std::u32string(U"item 12")) session.text(&form, c);
  EXPECT_EQ(list->ItemIndex(), 12) << "typing finds the caption typed so far";
  // Long enough for the typed text to be forgotten. The "i" then stands alone and matches every
  // caption, so landing on 13 shows that the search begins after item 12.
  session.advance(1500);
  session.text(&form, U'i');
  EXPECT_EQ(list->ItemIndex(), 13) << "after a pause a new search starts after the focus";
  // Without the focus the selection hides, or shows on the button face with HideSelection off.
  auto* other = new TEdit(&form);
  other->SetBounds(0, 200, 50, 20);
  other->SetParent(&form);
  other->SetFocus();
  session.pump();
  const TRect row = list->ItemRect(13);
  // A strip 40 pixels wide inside the caption column, in form coordinates, so the other columns do
  // not affect the counts.
  const gfx::Rect caption{kOrigin + row.Left + 20, kOrigin + row.Top, kOrigin + row.Left + 60, kOrigin + row.Bottom};
  EXPECT_EQ(CountColor(&form, caption, 0x000080), 0);
  EXPECT_LT(CountColor(&form, caption, kFace), 20) << "a few pixels of the text at most";
  list->SetHideSelection(false);
  session.pump();
  EXPECT_GT(CountColor(&form, caption, kFace), 100);
  EXPECT_EQ(testing_support::DamageCheck(&form, "listview-report-keys"), "");
}

TEST_F(ListView, ArrowsMoveInEveryViewStyle) {
  // The expected move is written in terms of the layout, so the table holds whatever number of
  // cells fits in a line. With 5 per line the start is item 11, and Down in vsIcon (1 line, 0
  // steps) must reach 16.
  struct Case {
    TViewStyle style;
    std::uint16_t key;
    int lines, steps;  // the move: lines * (cells in a line) + steps
  } cases[] = {
      {vsIcon, VK_RIGHT, 0, 1},      {vsIcon, VK_DOWN, 1, 0},      {vsIcon, VK_UP, -1, 0},
      {vsSmallIcon, VK_LEFT, 0, -1}, {vsSmallIcon, VK_DOWN, 1, 0}, {vsList, VK_DOWN, 0, 1},
      {vsList, VK_RIGHT, 1, 0},      {vsList, VK_UP, 0, -1},       {vsReport, VK_DOWN, 0, 1},
      {vsReport, VK_RIGHT, 0, 0},   {vsIcon, VK_RIGHT, 1, 0},     {vsIcon, VK_DOWN, 0, 1},
  };
  Build(vsIcon, 200);
  // The order of the cases matters: the arrangement changes on reaching the tenth index of twelve
  // and stays changed. That test compares addresses, so c has to be a reference into the array and
  // not a copy.
  for (const Case& c : cases) {
    // The last two: icons arranged in columns from the left.
    if (&c == &cases[std::size(cases) - 2]) list->IconOptions()->SetArrangement(iaLeft);
    list->SetViewStyle(c.style);
    session.pump();
    // Read after the pump, once the new style has been laid out; each style may fit a different
    // number of cells in a line.
    const int per = list->CurrentLayout().perLine;
    if (c.style != vsReport) {
      ASSERT_GT(per, 1) << "style " << int(c.style);
    }
    // The second cell of the third line leaves room on all sides: one line back is per + 1, one
    // step back is 2 * per, and 200 items leave more lines after it.
    const int start = 2 * per + 1;
    // Earlier cases may have scrolled the list, and Click aims at the place where the item is now.
    list->Items()->Item(start)->MakeVisible();
    session.pump();
    Click(start);
    ASSERT_EQ(list->ItemIndex(), start) << "a click finds the item in style " << int(c.style);
    session.key(&form, c.key);
    EXPECT_EQ(list->ItemIndex(), start + c.lines * per + c.steps) << "style " << int(c.style) << " key " << c.key;
    EXPECT_EQ(testing_support::DamageCheck(&form, "listview-arrows"), "") << int(c.style);
  }
  // A report's Right scrolls sideways instead.
  list->SetViewStyle(vsReport);
  // The columns now add up to 100 + 80 + 400 = 580 pixels, far wider than the list, so there is
  // something to scroll to.
  list->Columns()->Items(2)->SetWidth(400);
  session.key(&form, VK_RIGHT);
  EXPECT_EQ(list->ScrollX(), 8);
  EXPECT_TRUE(list->HorzBar()->Visible());
}

TEST_F(ListView, HeaderResizesByDragAndReportsColumnClicks) {
  Build(vsReport);
  list->OnColumnClick = [this](TObject*, TListColumn* c) {
    log.push_back("column " + std::to_string(c->Index()));
    // Sort by the size column, as numbers, largest first.
    list->CustomSort([](TListItem* a, TListItem* b, int col) {
      // Column 0 is the caption, so column n reads sub-item n - 1. Taking a from b puts the larger
      // number first: for 137 and 160 the result is positive or negative so that 160 leads.
      // std::stoi needs numeric text, which the size column has.
      return std::stoi(b->SubItems()->Get(col - 1)) - std::stoi(a->SubItems()->Get(col - 1));
    }, c->Index());
  };
  log.clear();
  const int edge = kOrigin + 100;
  // edge is 112 in the form, so edge - 1 is the last pixel of the first column, within the zone
  // that grabs its right edge.
  session.move(&form, edge - 1, HeaderY());
  EXPECT_EQ(list->Cursor(), crHSplit) << "the right edge of a column sizes it";
  session.press(&form, edge - 1, HeaderY());
  session.move(&form, edge + 39, HeaderY());
  // Checked before the release: the column follows the mouse during the drag. The mouse went 40
  // pixels, from edge - 1 to edge + 39, and 100 + 40 = 140.
  EXPECT_EQ(list->Columns()->Items(0)->Width(), 140);
  session.release(&form, edge + 39, HeaderY());
  EXPECT_EQ(list->ColumnLeft(1), 140);
  EXPECT_TRUE(log.empty()) << "a resize is no click";
  // Keeps the next click from pairing with the press that ended the drag.
  session.advance(600);
  // After the resize the second column spans 140 to 220 in the client area, so 180 is its middle
  // and away from both edges.
  session.click(&form, kOrigin + 180, HeaderY());
  EXPECT_EQ(log, (std::vector<std::string>{"column 1"}));
  // Item 28 has moved to the top, as its size of 160 is the largest.
  EXPECT_EQ(list->Items()->Item(0)->SubItems()->Get(0), "160");
  // A press dragged off its column clicks nothing; ColumnClick off makes the header inert.
  session.press(&form, kOrigin + 250, HeaderY());
  session.move(&form, kOrigin + 250, HeaderY() + 100);
  session.release(&form, kOrigin + 250, HeaderY() + 100);
  list->SetColumnClick(false);
  session.click(&form, kOrigin + 180, HeaderY());
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(testing_support::DamageCheck(&form, "listview-header"), "");
}

TEST_F(ListView, EditsACaptionInPlace) {
  Build(vsReport);
  // The old caption is read from the item and the new one from s, so the entry "edited Item 3 ->
  // X" also shows that the handler runs before the item takes the new text.
  list->OnEdited = [this](TObject*, TListItem* it, std::string& s) { log.push_back("edited " + it->Caption() + " -> " + s); };
  bool allow = true;
  // allow is captured by reference, so the test can change the answer later without a new handler.
  list->OnEditing = [&](TObject*, TListItem*, bool& a) { a = allow; };
  list->OnDblClick = [this](TObject*) { log.push_back("double click"); };
  Click(3);
  // Drops the "select 3 on" entry, so the later comparison sees edits alone.
  log.clear();
  session.key(&form, VK_F2);
  ASSERT_TRUE(list->IsEditing());
  EXPECT_EQ(list->Editor()->Text(), "Item 3");
  EXPECT_TRUE(list->Editor()->Focused());
  testing_support::SavePng(&form, "listview-editing");
  EXPECT_EQ(list->Editor()->Top(), list->ItemRect(3).Top - 1) << "over the item's caption";
  session.text(&form, U'X');
  session.key(&form, VK_RETURN);
  EXPECT_FALSE(list->IsEditing());
  // One typed letter replaced "Item 3" entirely, so the editor opens with its text selected.
  EXPECT_EQ(list->Items()->Item(3)->Caption(), "X");
  EXPECT_TRUE(list->Focused());
  session.key(&form, VK_F2);
  session.text(&form, U'Y');
  session.key(&form, VK_ESCAPE);
  EXPECT_EQ(list->Items()->Item(3)->Caption(), "X") << "Escape cancels";
  // Still a single entry: the cancelled edit did not reach OnEdited.
  EXPECT_EQ(log, (std::vector<std::string>{"edited Item 3 -> X"}));
  // A slow second click on the selected item edits; a double click does not.
  const TPoint p = On(3);
  // Item 3 is already selected, so this click arms the edit. It must wait, because a second click
  // could still turn it into a double click.
  session.click(&form, p.X, p.Y);
  EXPECT_FALSE(list->IsEditing()) << "not before the double-click time has passed";
  session.advance(600);
  EXPECT_TRUE(list->IsEditing());
  session.key(&form, VK_ESCAPE);
  session.advance(600);
  // The first of the two clicks arms the edit again and the second cancels it, so nothing opens
  // even after the full wait.
  session.click(&form, p.X, p.Y);
  session.click(&form, p.X, p.Y);
  session.advance(600);
  EXPECT_FALSE(list->IsEditing());
  EXPECT_EQ(log.back(), "double click");
  // OnEditing and ReadOnly refuse.
  allow = false;
  session.key(&form, VK_F2);
  EXPECT_FALSE(list->IsEditing());
  // Editing is allowed again by the handler, so the refusal that follows comes from ReadOnly
  // alone.
  allow = true;
  list->SetReadOnly(true);
  session.key(&form, VK_F2);
  EXPECT_FALSE(list->IsEditing());
  EXPECT_EQ(testing_support::DamageCheck(&form, "listview-edit"), "");
}

TEST_F(ListView, CheckBoxesToggleBySpaceAndByClick) {
  Build(vsReport);
  list->SetCheckboxes(true);
  std::vector<int> changed;
  list->OnChange = [&](TObject*, TListItem* it, TItemChange what) {
    // Other kinds of change are left out; selection may still add entries, which is why the check
    // below searches for item 1 and does not compare the whole vector.
    if (what == ctState) changed.push_back(it->Index());
  };
  session.pump();
  const TRect r = list->ItemRect(1);
  // 6 pixels from the left is inside the box, which the pixel counts at the end look for from 4
  // pixels in.
  session.click(&form, kOrigin + r.Left + 6, kOrigin + r.Top + static_cast<int>(r.Height() / 2));
  EXPECT_TRUE(list->Items()->Item(1)->Checked());
  EXPECT_EQ(list->ItemIndex(), -1) << "the box toggles without selecting";
  session.advance(600);
  Click(4);
  // Space acts on the focused item, here item 4 after the click, and a second press undoes the
  // first.
  session.key(&form, VK_SPACE);
  EXPECT_TRUE(list->Items()->Item(4)->Checked());
  session.key(&form, VK_SPACE);
  EXPECT_FALSE(list->Items()->Item(4)->Checked());
  EXPECT_NE(std::find(changed.begin(), changed.end(), 1), changed.end());
  testing_support::SavePng(&form, "listview-checkboxes");
  // The tick: dark pixels inside item 1's box, none inside item 0's.
  EXPECT_GT(CountDark(&form, gfx::Rect::fromXYWH(kOrigin + 4, kOrigin + list->ItemRect(1).Top + 1, 9, list->RowHeight() - 2)), 5);
  // A 7 by 7 area inside the frame of the unchecked box, so the frame's own dark lines are not
  // counted.
  EXPECT_EQ(CountDark(&form, gfx::Rect::fromXYWH(kOrigin + 5, kOrigin + list->ItemRect(0).Top + 3, 7, 7)), 0);
  EXPECT_EQ(testing_support::DamageCheck(&form, "listview-checks"), "");
}

TEST_F(ListView, EachViewStyleLooksRightAtScaleOneAndTwo) {
  const unsigned kNavy = 0x000080, kGreen = 0x00C000;
  for (int scale : {1, 2}) {
    for (TViewStyle style : {vsIcon, vsSmallIcon, vsList, vsReport}) {
      SCOPED_TRACE("scale " + std::to_string(scale) + " style " + std::to_string(style));
      // Frees the list and image lists of the previous pass, which the form owns. The fixture's
      // pointers to them are stale until Build and AddImages set them again.
      form.DestroyComponents();
      Build(style, 30, scale);
      AddImages();
      list->SetGridLines(true);
      list->Items()->Item(2)->SetCaption("A caption too long for one line");
      // Item 1 is odd, so it shows the green image, and being selected it has the highlight; item
      // 0 serves as the unselected red one.
      Click(1);
      const std::string name = "listview-" + std::to_string(style) + "-s" + std::to_string(scale);
      testing_support::SavePng(&form, name);
      const TRect r = list->ItemRect(1);
      // From the list's client coordinates to device pixels: the origin is added before scaling,
      // so client x 0 lies at 12 at scale 1 and at 24 at scale 2.
      auto dev = [&](const TRect& x) {
        return gfx::Rect{scale * (kOrigin + x.Left), scale * (kOrigin + x.Top), scale * (kOrigin + x.Right),
                         scale * (kOrigin + x.Bottom)};
      };
      // Pixel counts grow with the area, so the limits are multiplied by the scale twice: 20 at
      // scale 1 and 80 at scale 2.
      EXPECT_GT(CountColor(&form, dev(r), kNavy), 20 * scale * scale) << "the selected caption on the highlight";
      EXPECT_GT(CountColor(&form, dev(r), kGreen), 100 * scale * scale) << "item 1's image";
      EXPECT_GT(CountColor(&form, dev(list->ItemRect(0)), kRed), 100 * scale * scale) << "item 0's image";
      EXPECT_EQ(CountColor(&form, dev(list->ItemRect(0)), kNavy), 0);
      if (style == vsIcon) {
        // A caption wider than its cell wraps into a second line under the first.
        const TRect c2 = list->ItemRect(2);
        // For example, a cell 68 high leaves 68 - 32 - 10 = 26 for text, so 13 for a line. The
        // second line then starts 32 + 4 + 1 + 13 = 50 below the top of the cell.
        const int lineH = (list->CurrentLayout().cellH - 32 - 10) / 2;  // the cell: image, gaps, two lines
        const int second = c2.Top + 32 + 4 + 1 + lineH;
        EXPECT_GT(CountDark(&form, dev(TRect{c2.Left, second, c2.Right, second + lineH})), 10 * scale * scale);
      }
      if (style == vsReport) {
        // A raised header button, grid lines between the rows.
        EXPECT_EQ(Hex(testing_support::Pixel(&form, scale * (kOrigin + 1), scale * kOrigin)), Hex(kWhite));
        EXPECT_EQ(Hex(testing_support::Pixel(&form, scale * (kOrigin + 50), scale * (kOrigin + 4))), Hex(kFace));
        // The grid line is the last pixel row of an item, so it is looked for one pixel above the
        // bottom of item 3.
        const int gy = kOrigin + list->ItemRect(3).Bottom - 1;
        EXPECT_EQ(Hex(testing_support::Pixel(&form, scale * (kOrigin + 150), scale * gy)), Hex(kFace));
      }
      EXPECT_EQ(testing_support::DamageCheck(&form, name + "-damage"), "");
    }
  }
}

TEST_F(ListView, VirtualMillionRowsCostTheRowsOnScreen) {
  Build(vsReport, 0);
  // Counts the calls of OnData, the measure of cost in this test; it is set back to 0 before each
  // part that has its own limit.
  long long asked = 0;
  list->SetOwnerData(true);
  list->SetMultiSelect(true);
  list->OnData = [&](TObject*, TListItem* it) {
    ++asked;
    it->SetCaption("Row " + std::to_string(it->Index()));
    it->SubItems()->Add(std::to_string(it->Index() % 97));
  };
  // Typing in a virtual list asks this handler where the text is, instead of reading a million
  // captions. For other text found stays as it was passed in.
  list->OnDataFind = [&](TObject*, const std::string& s, int, int& found) {
    if (s == "7") found = 777777;
  };
  list->Items()->SetCount(1'000'000);
  session.pump();
  // Two rows more than fit completely, to allow for a partly shown row and some slack in the
  // limits below.
  const long long page = list->VisibleRowCount() + 2;
  EXPECT_LE(asked, page) << "the first paint asks for the rows on screen";
  asked = 0;
  session.key(&form, VK_END);
  EXPECT_EQ(list->ItemIndex(), 999'999);
  EXPECT_EQ(list->TopIndex(), 1'000'000 - list->VisibleRowCount());
  // The focus is on the last row, so extending to the first covers all 1,000,000, and the call
  // limit after it shows that this is done without asking for them.
  session.key(&form, VK_HOME, ssShift);
  EXPECT_EQ(list->SelCount(), 1'000'000) << "one range";
  EXPECT_LE(asked, 4 * page);
  session.wheel(&form, 100, 100, 10);
  // Ten wheel steps from the top at three rows a step.
  EXPECT_EQ(list->TopIndex(), 30);
  const TRect bar = list->VertBar()->BoundsRect();
  // 8 pixels in from the bar's left and up from its bottom is a point inside the arrow button at
  // its lower end.
  session.click(&form, kOrigin + bar.Left + 8, kOrigin + bar.Bottom - 8);
  EXPECT_EQ(list->TopIndex(), 31) << "the bar's down arrow scrolls a row";
  session.text(&form, U'7');
  EXPECT_EQ(list->ItemIndex(), 777777);
  // Row 3 belonged to the full selection made above, so it proves that the old range was dropped.
  EXPECT_FALSE(list->IsSelected(3)) << "the search selects the found row alone";
  EXPECT_THROW(list->Items()->SetCount(TListItems::kMaxOwnerDataCount + 1), Exception);
  asked = 0;
  EXPECT_EQ(testing_support::DamageCheck(&form, "listview-virtual"), "");
  EXPECT_LE(asked, 3 * page) << "a full repaint too";
}

TEST_F(ListView, CustomDrawItemCanTakeOverAnItem) {
  Build(vsReport, 5);
  list->OnCustomDrawItem = [](TListView* v, TListItem* it, TCustomDrawState, bool& defaultDraw) {
    // Leaving defaultDraw untouched lets the list draw the other rows itself.
    if (it->Index() != 2) return;
    v->Canvas()->Brush()->SetColor(clRed);
    v->Canvas()->FillRect(v->ItemRect(2));
    defaultDraw = false;
  };
  // The first paint came before the handler was set, so the rows must be painted again for it to
  // be called.
  list->Invalidate();
  session.pump();
  const TRect r = list->ItemRect(2);
  const gfx::Rect row{kOrigin + r.Left, kOrigin + r.Top, kOrigin + 200, kOrigin + r.Bottom};
  // Every pixel has to be red: any text or background drawn after the handler would lower the
  // count. The strip ends at 200, within the 260 pixels of the columns.
  EXPECT_EQ(CountColor(&form, row, kRed), static_cast<int>(row.area()));
  EXPECT_GT(CountDark(&form, row.translated(0, static_cast<int>(r.Height()))), 20) << "the next row is drawn as usual";
  EXPECT_EQ(testing_support::DamageCheck(&form, "listview-customdraw"), "");
}

TEST_F(ListView, SortingKeepsItemsInOrder) {
  Build(vsList, 0);
  list->SetSortType(stText);
  // Add inserts an item before it has a caption, so it is setting the caption that has to put it
  // in its sorted place.
  for (const char* s : {"pear", "Apple", "fig"}) list->Items()->Add()->SetCaption(s);
  auto order = [&] {
    std::string o;
    for (int i = 0; i < list->Items()->Count(); ++i) o += list->Items()->Item(i)->Caption() + " ";
    return o;
  };
  EXPECT_EQ(order(), "Apple fig pear ");
  // Focuses "pear" at index 2. Renaming "Apple" sends that item to the end and "pear" moves up to
  // index 1, so a focus kept as a bare index would now be on "zucchini".
  list->SetItemIndex(2);
  list->Items()->Item(0)->SetCaption("zucchini");
  EXPECT_EQ(order(), "fig pear zucchini ");
  EXPECT_EQ(list->ItemFocused()->Caption(), "pear") << "the focus stays on its item";
  // Comparing b with a reverses the order, so the result cannot be mistaken for that of the
  // built-in text sort.
  list->OnCompare = [](TObject*, TListItem* a, TListItem* b, int, int& r) { r = b->Caption().compare(a->Caption()); };
  list->AlphaSort();
  EXPECT_EQ(order(), "zucchini pear fig ");
}

TEST_F(ListView, DescribesItselfAsAListOrATable) {
  Build(vsReport, 5);
  list->SetCheckboxes(true);
  Click(1);
  access::Description d = access::Describe(*list);
  EXPECT_EQ(d.role, access::Role::Table);
  // Three column headers come first and then the rows, so item i is part 3 + i: part 4 is item 1
  // and part 5 is item 2.
  ASSERT_GE(d.parts.size(), 3u + 5u);
  EXPECT_EQ(d.parts[0].role, access::Role::ColumnHeader);
  EXPECT_EQ(d.parts[1].name, "Size");
  EXPECT_EQ(d.parts[4].role, access::Role::TableCell);
  EXPECT_EQ(d.parts[4].text->text, "Item 1, 137, odd");
  EXPECT_TRUE(d.parts[4].states.Has(access::State::Selected));
  ASSERT_TRUE(d.parts[5].FindAction("toggle"));
  d.parts[5].FindAction("toggle")->run();
  EXPECT_TRUE(list->Items()->Item(2)->Checked());
  list->SetViewStyle(vsIcon);
  d = access::Describe(*list);
  EXPECT_EQ(d.role, access::Role::List);
  // Icons have no column headers, so here part i is item i.
  ASSERT_EQ(d.parts.size(), 5u);
  EXPECT_EQ(d.parts[0].role, access::Role::ListItem);
  d.parts[3].FindAction("select")->run();
  EXPECT_EQ(list->ItemIndex(), 3);
}

// Random steps through every style, real and virtual, the caches compared with fresh
// computations after each. OUTBOX_LISTVIEW_SOAK_STEPS and OUTBOX_LISTVIEW_SOAK_SEED run a longer
// or another walk on demand.
TEST_F(ListView, CachesHoldThroughRandomSteps) {
  Build(vsReport, 40);
  list->SetMultiSelect(true);
  list->OnData = [](TObject*, TListItem* it) { it->SetCaption("v" + std::to_string(it->Index())); };
  const char* seed = std::getenv("OUTBOX_LISTVIEW_SOAK_SEED");
  // A fixed default seed lets a failing walk be repeated; the step number in the message tells how
  // far to run it.
  std::mt19937 rng(seed ? static_cast<unsigned>(std::atoi(seed)) : 7u);
  const std::uint16_t keys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_NEXT, VK_PRIOR, VK_SPACE};
  const char* env = std::getenv("OUTBOX_LISTVIEW_SOAK_STEPS");
  // std::atoi gives 0 for text that is not a number, and then no step runs.
  const int steps = env ? std::atoi(env) : 300;
  // Gives 0 to n - 1 and needs n of at least 1, as it takes a remainder; this is why deleting
  // checks first that there are items.
  auto r = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int step = 0; step < steps; ++step) {
    const int what = r(14);
    switch (what) {
      case 0: list->SetViewStyle(static_cast<TViewStyle>(r(4))); break;
      case 1: if (!list->OwnerData()) list->Items()->Add()->SetCaption(std::string(r(30), 'w')); break;
      case 2: if (!list->OwnerData() && list->Items()->Count() > 0) list->Items()->Delete(r(list->Items()->Count())); break;
      case 3: {
        TListColumn* c = list->Columns()->Items(r(3));
        if (r(3) == 0) c->SetAutoSize(!c->AutoSize());  // its width then follows the list's
        else c->SetWidth(r(200));
        break;
      }
      case 4: session.resize(&form, 150 + r(300), 100 + r(200)); break;
      case 5: list->SetBounds(10, 10, 60 + r(250), 40 + r(200)); break;
      case 6: session.wheel(&form, 30, 30, r(7) - 3, r(2) == 0); break;
      case 7: session.click(&form, kOrigin + r(250), kOrigin + r(190)); break;
      case 8: {  // a drag on the header row
        const int x = kOrigin + r(250);
        session.press(&form, x, kOrigin + 4);
        // The offset, from -40 to 39, is drawn anew for the release, so the button can come up at
        // another place than the last move.
        session.move(&form, x + r(80) - 40, kOrigin + 4);
        session.release(&form, x + r(80) - 40, kOrigin + 4);
        break;
      }
      case 9:
        list->SetOwnerData(!list->OwnerData());
        // Tries both short lists, which may be empty, and a million rows, so the caches meet
        // sudden changes of count in both directions.
        if (list->OwnerData()) list->Items()->SetCount(r(2) ? r(50) : 1'000'000);
        break;
      case 10: list->SetCheckboxes(!list->Checkboxes()); break;
      case 11: list->SetShowColumnHeaders(!list->ShowColumnHeaders()); break;
      // The second key closes the editor if F2 opened one, by cancelling or by accepting.
      case 12: session.key(&form, VK_F2); session.key(&form, r(2) ? VK_ESCAPE : VK_RETURN); break;
      // Value 13 ends here. The 9 is the length of keys and has to change with it.
      default: session.key(&form, keys[r(9)], r(3) == 0 ? ssShift : 0); break;
    }
    const auto diffs = CheckCaches(form);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty result.
    ASSERT_TRUE(diffs.empty()) << "step " << step << " (" << what << "): " << diffs.front();
    // The pixel comparison runs at steps 0, 50, 100 and so on, while the caches are checked after
    // every step.
    if (step % 50 == 0) {
      ASSERT_EQ(testing_support::DamageCheck(&form, "listview-soak"), "") << "step " << step;
    }
  }
  EXPECT_EQ(testing_support::DamageCheck(&form, "listview-soak"), "");
}

// ---- Header control ---------------------------------------------------------------------------

TEST(HeaderControl, SectionsResizeWithinLimitsAndClick) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(300, 100);
  auto* h = new THeaderControl(&form);
  h->SetParent(&form);
  // The sections start 50 pixels wide, so they span 0 to 50, 50 to 100 and 100 to 150.
  for (const char* t : {"One", "Two", "Three"}) h->Sections()->Add()->SetText(t);
  h->Sections()->Items(0)->SetMaxWidth(90);
  h->Sections()->Items(1)->SetAllowClick(false);
  std::vector<std::string> log;
  h->OnSectionClick = [&](THeaderControl*, THeaderSection* s) { log.push_back("click " + s->Text()); };
  h->OnSectionResize = [&](THeaderControl*, THeaderSection* s) { log.push_back("resize " + std::to_string(s->Width())); };
  h->OnSectionTrack = [&](THeaderControl*, THeaderSection*, int w, TSectionTrackState st) {
    log.push_back("track " + std::to_string(st) + " " + std::to_string(w));
  };
  form.Show();
  session.pump();
  EXPECT_EQ(h->Align(), alTop);
  session.move(&form, 49, 8);
  EXPECT_EQ(h->Cursor(), crHSplit);
  session.move(&form, 25, 8);
  EXPECT_EQ(h->Cursor(), crDefault);
  session.press(&form, 49, 8);
  session.move(&form, 69, 8);
  session.move(&form, 200, 8);
  session.release(&form, 200, 8);
  EXPECT_EQ(h->Sections()->Items(0)->Width(), 90) << "kept within MaxWidth";
  EXPECT_EQ(h->Sections()->Items(1)->Left(), 90);
  // The press at 49 reports the starting width, 50. The move to 69 adds 20, and the move to 200
  // would give 201 but is held at 90. OnSectionResize comes once, after the last track.
  EXPECT_EQ(log, (std::vector<std::string>{"track 0 50", "track 1 70", "track 1 90", "track 2 90", "resize 90"}));
  log.clear();
  // "Three" now spans 140 to 190, so 170 is inside it, and pixel 141 on the top row lies on its
  // frame.
  session.press(&form, 170, 8);
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 141, 0)), Hex(kShadow)) << "a pressed section is framed flat";
  testing_support::SavePng(&form, "header-pressed");
  session.release(&form, 170, 8);
  session.click(&form, 110, 8);  // Two: AllowClick off
  EXPECT_EQ(log, (std::vector<std::string>{"click Three"}));
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 141, 0)), Hex(kWhite)) << "raised again";
  access::Description d = access::Describe(*h);
  EXPECT_EQ(d.role, access::Role::Header);
  ASSERT_EQ(d.parts.size(), 3u);
  EXPECT_EQ(d.parts[2].name, "Three");
  // AllowClick off also takes the action away from accessibility, so "Two" cannot be clicked that
  // way either.
  EXPECT_FALSE(d.parts[1].FindAction("click"));
  // DragReorder: a press dragged onto another section moves it there, and clicks nothing.
  h->SetDragReorder(true);
  // The press on "One" is well away from its edge at 90, so it starts a reorder and not a resize.
  session.press(&form, 20, 8);
  session.move(&form, 170, 8);
  session.release(&form, 170, 8);
  EXPECT_EQ(h->Sections()->Items(2)->Text(), "One");
  EXPECT_EQ(h->Sections()->Items(0)->Left(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"click Three"}));
  form.SetScale(2);
  session.pump();
  testing_support::SavePng(&form, "header-scale2");
  // "Two" is now first and 50 wide, so at scale 2 its last device pixel is 2 * 50 - 1 = 99.
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * 50 - 1, 20)), Hex(kBlack)) << "a section's dark right edge";
  EXPECT_EQ(testing_support::DamageCheck(&form, "header"), "");
}
