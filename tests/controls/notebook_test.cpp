// Notebooks: one page shows at a time, its controls alone take the focus; Pages adds, renames
// and frees pages; PageIndex and ActivePage; descriptions text -> binary -> text byte for byte,
// the constructor's page replaced by the pages a description brings.
#include <gtest/gtest.h>

#include "headless.h"
#include "pixels.h"
#include "vcl/access/description.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using namespace controls_test;

namespace {

// A form class of its own, so that a description can name it and bind an event to one of its
// methods. The counter shows whether reading a description fires that event.
class TBookHolder : public TForm {
  VCL_CLASS(TBookHolder)
 public:
  explicit TBookHolder(TComponent* o) : TForm(o) {}
  void BookPageChanged(TObject*) { ++changes; }
  int changes = 0;
};

// Must run before a description is read: the reader finds TBookHolder and BookPageChanged by the
// names registered here.
void RegisterHolder() {
  RegisterVclClasses();
  RegisterClass<TBookHolder, TForm>().Method(VCL_MEMBER(TBookHolder, BookPageChanged));
}

// A view, not a copy, so the string must outlive its use. The temporary made from kBookForm lives
// until the end of the full expression, which covers the whole read call.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

TEST(Notebook, OnlyTheActivePageShowsAndTakesTheFocus) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(240, 160);
  auto* book = new TNotebook(&form);
  book->SetBounds(10, 10, 200, 120);
  book->SetParent(&form);
  ASSERT_EQ(book->PageCount(), 1);
  EXPECT_EQ(book->ActivePage(), "Default");
  book->Pages()->Add("Second");
  book->Pages()->Add("Third");
  int changes = 0;
  book->OnPageChanged = [&](TObject*) { ++changes; };
  // A coloured panel and a button on the first two pages.
  TButton* buttons[2] = {};
  const TColor colours[] = {clRed, clBlue};
  // Only two of the three pages get controls; the third stays empty for the bare face colour
  // checked later.
  for (int i = 0; i < 2; ++i) {
    auto* p = new TPanel(&form);
    p->SetBounds(20, 20, 60, 30);
    p->SetColor(colours[i]);
    p->SetParent(book->Page(i));
    buttons[i] = new TButton(&form);
    buttons[i]->SetBounds(100, 20, 60, 25);
    buttons[i]->SetParent(book->Page(i));
  }
  form.Show();
  session.pump();
  EXPECT_TRUE(buttons[0]->Focused());
  EXPECT_EQ(book->Page(0)->BoundsRect(), (TRect{0, 0, 200, 120})) << "a page fills the notebook";
  // The notebook sits at (10, 10), so this is point (40, 30) of the page, inside the panel that
  // covers x 20 to 80 and y 20 to 50. The same point is read again after each page change.
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 10 + 40, 10 + 30)), Hex(kRed));
  session.key(&form, VK_TAB);
  EXPECT_TRUE(buttons[0]->Focused()) << "the hidden page's button takes no focus";
  book->SetPageIndex(1);
  session.pump();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(book->Page(0)->Visible());
  EXPECT_TRUE(book->Page(1)->Visible());
  EXPECT_FALSE(buttons[0]->Focused()) << "the focus left with its page";
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 10 + 40, 10 + 30)), Hex(0x0000FF));
  session.key(&form, VK_TAB);
  EXPECT_TRUE(buttons[1]->Focused());
  // With three pages index 7 is ignored, and 1 is already the active page, so neither call raises
  // OnPageChanged.
  book->SetPageIndex(7);
  book->SetPageIndex(1);
  EXPECT_EQ(changes, 1) << "out of range or unchanged: nothing";
  // Pages are found by name without regard to case: "third" selects "Third".
  book->SetActivePage("third");
  EXPECT_EQ(book->PageIndex(), 2);
  access::Description d;
  book->DescribeAccessible(d);
  EXPECT_EQ(d.role, access::Role::Panel);
  EXPECT_EQ(d.name, "Third") << "a notebook is named after its active page";
  session.pump();
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 10 + 40, 10 + 30)), Hex(kFace)) << "an empty page";
  testing_support::SavePng(&form, "notebook");
  // Pages renames and frees pages; the active one keeps its place.
  book->Pages()->Put(0, "First");
  EXPECT_EQ(book->Page(0)->Caption(), "First");
  // Deleting a page before the active one moves the index from 2 to 1, so that the same page stays
  // active.
  book->Pages()->Delete(1);
  EXPECT_EQ(book->PageCount(), 2);
  EXPECT_EQ(book->ActivePage(), "Third");
  EXPECT_EQ(book->PageIndex(), 1);
  book->Pages()->Clear();
  EXPECT_EQ(book->PageCount(), 0);
  EXPECT_EQ(book->ActivePage(), "");
  // The first page added to an emptied notebook becomes the visible one without PageIndex being
  // set.
  book->Pages()->Add("Again");
  EXPECT_TRUE(book->Page(0)->Visible());
  session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&form, "notebook"), "");
}

// Compared byte for byte with the writer's output, so property order, the two-space indents and
// the final newline all matter. PageIndex = 1 stands before the pages it refers to, so it can take
// effect only once they have been read. The pages have no names and no width or height.
const char* const kBookForm = R"(object BookHolder: TBookHolder
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  Caption = 'Book'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object Book: TNotebook
    Left = 8
    Top = 8
    Width = 200
    Height = 120
    PageIndex = 1
    TabOrder = 0
    OnPageChanged = BookPageChanged
    object TPage
      Left = 0
      Top = 0
      Caption = 'First'
      object Ok: TButton
        Left = 10
        Top = 10
        Width = 75
        Height = 25
        Caption = 'OK'
        TabOrder = 0
      end
    end
    object TPage
      Left = 0
      Top = 0
      Caption = 'Second'
    end
  end
end
)";

TEST(Notebook, DescriptionsRoundTripAndReplaceTheDefaultPage) {
  RegisterHolder();
  TBookHolder a(nullptr), b(nullptr);
  // The same reader takes both forms: text here, and below the binary written from a. Writing b as
  // text again closes the circle, so a value lost in either format shows up as a difference from
  // kBookForm.
  ReadComponentFromBytes(&a, Bytes(kBookForm));
  auto* book = static_cast<TNotebook*>(a.FindComponent("Book"));
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->PageCount(), 2) << "the description's pages, not the constructor's";
  EXPECT_EQ(book->ActivePage(), "Second");
  EXPECT_TRUE(book->Page(1)->Visible());
  EXPECT_FALSE(book->Page(0)->Visible());
  EXPECT_EQ(a.changes, 0) << "reading changes no page";
  EXPECT_EQ(WriteComponentText(&a), kBookForm);
  ReadComponentFromBytes(&b, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&b), kBookForm);
  // A notebook made in code writes its default page.
  TBookHolder c(nullptr);
  c.SetName("BookHolder");
  auto* fresh = new TNotebook(&c);
  fresh->SetName("Fresh");
  fresh->SetParent(&c);
  const std::string text = WriteComponentText(&c);
  // The indent of four spaces is two levels, the form and then the notebook, so the text matches
  // only a page nested inside Fresh.
  EXPECT_NE(text.find("    object TPage\n      Left = 0\n      Top = 0\n      Caption = 'Default'\n    end\n"),
            std::string::npos)
      << text;
}
