// Labeled and buttoned edits and colour boxes: their look at scale 1 and 2, their mouse and
// keyboard through real events. Their form descriptions: stdclasses_streaming_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless.h"
#include "pixels.h"
#include "vcl/access.h"
#include "vcl/automation/script.h"
#include "vcl/base/keys.h"
#include "vcl/checklst.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/imglist.h"
#include "vcl/menus.h"

using namespace vcl;
using namespace controls_test;
using testing_support::DamageCheck;
using testing_support::Pixel;
using testing_support::SavePng;

namespace {

// Four 16 x 16 images in one colour each: red, green, blue, grey.
constexpr unsigned kImageRgb[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080};

void FillImages(TImageList& list) {
  for (unsigned rgb : kImageRgb) list.Add(std::vector<std::uint32_t>(16 * 16, 0xFF000000u | rgb));
}

struct Fixture {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TImageList* images;
  TLabeledEdit* labeled;
  TButtonedEdit* buttoned;
  TColorBox* colors;
  TEdit* other;
  std::vector<std::string> events;

  explicit Fixture(int scale = 1) {
    session.backend().setDefaultScale(scale);
    session.setEventScale(scale);
    form.SetClientSize(320, 200);
    images = new TImageList(&form);
    images->SetName("Images");
    FillImages(*images);
    labeled = new TLabeledEdit(&form);
    labeled->SetName("Labeled");
    labeled->SetBounds(10, 30, 120, 21);
    labeled->SetParent(&form);
    labeled->EditLabel()->SetCaption("&Name");
    buttoned = new TButtonedEdit(&form);
    buttoned->SetName("Buttoned");
    buttoned->SetBounds(150, 30, 150, 22);
    buttoned->SetParent(&form);
    buttoned->SetImages(images);
    buttoned->RightButton()->SetImageIndex(0);
    buttoned->RightButton()->SetHotImageIndex(1);
    buttoned->RightButton()->SetPressedImageIndex(2);
    buttoned->RightButton()->SetVisible(true);
    buttoned->OnRightButtonClick = [this](TObject*) { events.push_back("right"); };
    buttoned->OnLeftButtonClick = [this](TObject*) { events.push_back("left"); };
    colors = new TColorBox(&form);
    colors->SetName("Colors");
    colors->SetBounds(10, 80, 150, 22);
    colors->SetParent(&form);
    colors->OnChange = [this](TObject*) { events.push_back("color " + std::to_string(colors->Selected())); };
    other = new TEdit(&form);
    other->SetBounds(180, 80, 100, 21);
    other->SetParent(&form);
    form.Show();
    session.pump();
  }
  // A device pixel at a logical point of the form's client area.
  unsigned At(int x, int y, int scale = 1) { return Pixel(&form, x * scale, y * scale); }
};

}  // namespace

// The label keeps its place beside the edit whichever side, after moves, caption changes and
// a change of spacing; it follows the edit's parent, visibility and enabled state.
TEST(LabeledEdit, TheLabelKeepsItsPlace) {
  Fixture t;
  TBoundLabel* l = t.labeled->EditLabel();
  EXPECT_EQ(l->Parent(), &t.form);
  EXPECT_EQ(l->FocusControl(), t.labeled);
  struct Case {
    TLabelPosition pos;
    int spacing;
  } cases[] = {{lpAbove, 3}, {lpBelow, 3}, {lpLeft, 5}, {lpRight, 0}};
  for (const Case& c : cases) {
    t.labeled->SetLabelPosition(c.pos);
    t.labeled->SetLabelSpacing(c.spacing);
    t.labeled->SetBounds(90, 60, 100, 21);
    l->SetCaption("A longer caption");  // a wider label moves on the left
    const int w = l->Width(), h = l->Height();
    TPoint want{90, 60 - h - c.spacing};
    if (c.pos == lpBelow) want = {90, 60 + 21 + c.spacing};
    if (c.pos == lpLeft) want = {90 - w - c.spacing, 60 + (21 - h) / 2};
    if (c.pos == lpRight) want = {90 + 100 + c.spacing, 60 + (21 - h) / 2};
    EXPECT_EQ(l->Left(), want.X) << c.pos;
    EXPECT_EQ(l->Top(), want.Y) << c.pos;
    l->SetCaption("&Name");
    EXPECT_EQ(DamageCheck(&t.form, "labelededit-place"), "") << c.pos;
  }
  t.labeled->SetVisible(false);
  EXPECT_FALSE(l->Visible());
  t.labeled->SetVisible(true);
  t.labeled->SetEnabled(false);
  EXPECT_FALSE(l->Enabled());
  t.labeled->SetEnabled(true);
  auto* panel = new TPanel(&t.form);
  panel->SetParent(&t.form);
  t.labeled->SetParent(panel);
  EXPECT_EQ(l->Parent(), panel);
  delete panel;  // takes the edit and its label with it
  EXPECT_EQ(t.form.FindComponent("Labeled"), nullptr);
  // Either may be the first its parent frees.
  for (bool editFirst : {false, true}) {
    auto* p = new TPanel(&t.form);
    p->SetParent(&t.form);
    auto* e = new TLabeledEdit(&t.form);
    e->SetParent(p);
    if (editFirst) e->SendToBack();
    else e->BringToFront();
    delete p;
  }
}

// Alt with the label's accelerator focuses the edit, and the edit is named by its label.
TEST(LabeledEdit, TheAcceleratorFocusesTheEditAndNamesIt) {
  Fixture t;
  t.other->SetFocus();
  t.session.key(&t.form, 'N', ssAlt);
  EXPECT_TRUE(t.labeled->Focused());
  t.session.text(&t.form, U'x');
  EXPECT_EQ(t.labeled->Text(), "x");
}

// The text area ends where the right button begins; the button shows its image, the hot one
// under the pointer and the pressed one while held; a release over it clicks it. A left
// button shown later takes room at the left.
TEST(ButtonedEdit, ButtonsTakeRoomShowTheirStatesAndClick) {
  for (int scale : {1, 2}) {
    Fixture t(scale);
    // 150 wide: the frame of 2, the button of 16 + 4 at the right.
    const int bx = 150 + 2 + (146 - 20) + 10, by = 30 + 11;
    EXPECT_EQ(Hex(t.At(bx, by, scale)), Hex(0xFF0000)) << "the image";
    SavePng(&t.form, "buttonededit-" + std::to_string(scale));
    t.session.move(&t.form, bx, by);
    EXPECT_EQ(Hex(t.At(bx, by, scale)), Hex(0x00FF00)) << "hot";
    t.session.press(&t.form, bx, by);
    EXPECT_EQ(Hex(t.At(bx + 1, by + 1, scale)), Hex(0x0000FF)) << "pressed";
    t.session.release(&t.form, bx, by);
    EXPECT_EQ(t.events, std::vector<std::string>{"right"});
    t.session.move(&t.form, 200, 150);
    EXPECT_EQ(Hex(t.At(bx, by, scale)), Hex(0xFF0000)) << "cold again";
    // A press that leaves the button before its release does not click.
    t.session.press(&t.form, bx, by);
    t.session.move(&t.form, 200, 150);
    t.session.release(&t.form, 200, 150);
    EXPECT_EQ(t.events.size(), 1u);

    // Text typed up to the button never runs under it.
    t.session.click(&t.form, 160, by);
    EXPECT_TRUE(t.buttoned->Focused());
    for (int i = 0; i < 40; ++i) t.session.text(&t.form, U'W');
    EXPECT_LE(t.buttoned->CaretRect().Right, 150 - 20 - 4 + 1);
    EXPECT_EQ(Hex(t.At(bx, by, scale)), Hex(0xFF0000));

    t.buttoned->LeftButton()->SetImageIndex(3);
    t.buttoned->LeftButton()->SetVisible(true);
    t.session.pump();
    EXPECT_EQ(Hex(t.At(150 + 2 + 10, by, scale)), Hex(0x808080));
    t.session.click(&t.form, 150 + 2 + 10, by);
    EXPECT_EQ(t.events.back(), "left");
    EXPECT_EQ(DamageCheck(&t.form, "buttonededit"), "");
    SavePng(&t.form, "buttonededit-both-" + std::to_string(scale));
  }
}

// A disabled button shows its disabled image and takes no click; the drop-down menu opens
// under the button after its event.
TEST(ButtonedEdit, DisabledImageAndDropDownMenu) {
  Fixture t;
  const int bx = 150 + 2 + 126 + 10, by = 30 + 11;
  t.buttoned->RightButton()->SetDisabledImageIndex(3);
  t.buttoned->RightButton()->SetEnabled(false);
  t.session.pump();
  EXPECT_EQ(Hex(t.At(bx, by)), Hex(0x808080));
  t.session.click(&t.form, bx, by);
  EXPECT_TRUE(t.events.empty());
  t.buttoned->RightButton()->SetEnabled(true);
  auto* menu = new TPopupMenu(&t.form);
  auto* item = new TMenuItem(menu);
  item->SetCaption("Pick");
  menu->Items()->Add(item);
  bool opened = false;
  menu->OnPopup = [&](TObject*) { opened = true; };
  t.buttoned->RightButton()->SetDropDownMenu(menu);
  t.session.click(&t.form, bx, by);
  EXPECT_EQ(t.events, std::vector<std::string>{"right"});
  EXPECT_TRUE(opened);
  delete menu;
  EXPECT_EQ(t.buttoned->RightButton()->DropDownMenu(), nullptr) << "watched";
}

// The list holds the colours of its style, in order, with their names; Selected picks the
// item of its colour, or the custom item with cbCustomColor.
TEST(ColorBox, StylesMakeTheListAndSelectedFindsItsItem) {
  Fixture t;
  TColorBox* c = t.colors;
  EXPECT_EQ(c->ColorCount(), 16 + 4 + 25);
  EXPECT_EQ(c->ColorNames(0), "clBlack");
  EXPECT_EQ(c->ItemIndex(), 0) << "clBlack is chosen at first";
  c->SetSelected(clRed);
  EXPECT_EQ(c->ColorNames(c->ItemIndex()), "clRed");
  struct Case {
    TColorBoxStyle style;
    int count;
    std::string first;
    int other;
    std::string otherName;
  } cases[] = {
      {cbStandardColors, 16, "clBlack", 15, "clWhite"},
      {cbStandardColors | cbExtendedColors | cbPrettyNames, 20, "Black", 16, "Money Green"},
      {cbSystemColors | cbPrettyNames, 25, "Scroll Bar", 21, "3D Dk Shadow"},
      {cbIncludeNone | cbIncludeDefault | cbStandardColors, 18, "clNone", 1, "clDefault"},
      {cbCustomColor | cbStandardColors, 17, "Custom...", 12, "clYellow"},
  };
  for (const Case& k : cases) {
    c->SetStyle(k.style);
    EXPECT_EQ(c->ColorCount(), k.count) << k.first;
    EXPECT_EQ(c->ColorNames(0), k.first);
    EXPECT_EQ(c->ColorNames(k.other), k.otherName);
    if (k.style & cbStandardColors) {
      EXPECT_EQ(c->Selected(), clRed) << "kept across a change of style";
    }
  }
  c->SetStyle(cbStandardColors);
  c->SetSelected(clRed);
  c->SetStyle(cbCustomColor | cbStandardColors);
  c->SetSelected(0x123456);
  EXPECT_EQ(c->ItemIndex(), 0) << "the custom item holds it";
  EXPECT_EQ(c->Selected(), 0x123456);
  c->SetStyle(cbStandardColors);
  EXPECT_EQ(c->ItemIndex(), -1);
  EXPECT_EQ(c->Selected(), 0x123456);
  c->SetStyle(cbStandardColors | cbCustomColors);
  c->OnGetColors = [](TCustomColorBox*, std::vector<std::pair<std::string, TColor>>& own) {
    own.emplace_back("Brand", 0x3366CC);
  };
  c->SetStyle(cbStandardColors | cbCustomColors);
  EXPECT_EQ(c->ColorNames(16), "Brand");
  c->SetSelected(0x3366CC);
  EXPECT_EQ(c->ItemIndex(), 16);
}

// The arrow keys and the drop-down list choose a colour; the swatch shows it.
TEST(ColorBox, KeysAndTheListChooseAndTheSwatchShows) {
  for (int scale : {1, 2}) {
    Fixture t(scale);
    TColorBox* c = t.colors;
    c->SetSelected(clRed);
    c->SetFocus();
    t.session.pump();
    // The swatch: two pixels in from the item, which starts inside the frame.
    EXPECT_EQ(Hex(t.At(10 + 2 + 2 + 5, 80 + 11, scale)), Hex(0xFF0000));
    SavePng(&t.form, "colorbox-" + std::to_string(scale));
    t.session.key(&t.form, VK_DOWN);
    EXPECT_EQ(c->Selected(), clLime);
    EXPECT_EQ(Hex(t.At(10 + 2 + 2 + 5, 80 + 11, scale)), Hex(0x00FF00));
    t.session.key(&t.form, VK_DOWN, ssAlt);
    ASSERT_TRUE(c->DroppedDown());
    SavePng(script::ComposeScreen(&t.form), "colorbox-list-" + std::to_string(scale));
    t.session.key(&t.form, VK_DOWN);
    t.session.key(&t.form, VK_RETURN);
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(c->Selected(), clYellow);
    EXPECT_EQ(t.events.back(), "color " + std::to_string(clYellow));
    EXPECT_EQ(DamageCheck(&t.form, "colorbox"), "");
  }
}

namespace {

// A check list box of five items at (10, 10), 150 x 100, focused.
struct CheckFixture {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TCheckListBox* list;
  int checks = 0;

  explicit CheckFixture(int scale = 1) {
    session.backend().setDefaultScale(scale);
    session.setEventScale(scale);
    form.SetClientSize(200, 140);
    list = new TCheckListBox(&form);
    list->SetName("Checks");
    list->SetBounds(10, 10, 150, 100);
    list->SetParent(&form);
    for (const char* s : {"Delta", "Alpha", "Echo", "Bravo", "Charlie"}) list->Items()->Add(s);
    list->OnClickCheck = [this](TObject*) { ++checks; };
    form.Show();
    list->SetFocus();
    session.pump();
  }
  // The middle of item i's box, and a point on its text, in the form's client coordinates.
  TPoint Box(int i) const {
    const TRect b = TCustomCheckListBox::BoxRect(list->ItemRect(i));
    return TPoint{10 + 2 + b.Left + 6, 10 + 2 + b.Top + 6};
  }
  TPoint Text(int i) const { return TPoint{Box(i).X + 40, Box(i).Y}; }
};

}  // namespace

// A press on the box toggles the item, on the text only selects it; Space toggles the
// focused item; greyed comes between with AllowGrayed; disabled items and headers keep their
// state. OnClickCheck follows every toggle by the user.
TEST(CheckListBox, BoxesToggleByMouseAndSpace) {
  CheckFixture t;
  TCheckListBox* l = t.list;
  t.session.click(&t.form, t.Text(1).X, t.Text(1).Y);
  EXPECT_EQ(l->ItemIndex(), 1);
  EXPECT_FALSE(l->Checked(1));
  t.session.click(&t.form, t.Box(2).X, t.Box(2).Y);
  EXPECT_EQ(l->ItemIndex(), 2);
  EXPECT_TRUE(l->Checked(2));
  t.session.key(&t.form, VK_SPACE);
  t.session.text(&t.form, U' ');
  EXPECT_FALSE(l->Checked(2));
  EXPECT_EQ(l->ItemIndex(), 2) << "the space is not typed to find";
  l->SetAllowGrayed(true);
  std::vector<TCheckBoxState> seen;
  for (int i = 0; i < 3; ++i) {
    t.session.key(&t.form, VK_SPACE);
    seen.push_back(l->State(2));
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
  EXPECT_EQ(t.checks, 5);
  l->SetItemEnabled(3, false);
  l->SetHeader(4, true);
  t.session.click(&t.form, t.Box(3).X, t.Box(3).Y);
  t.session.click(&t.form, t.Box(4).X, t.Box(4).Y);
  EXPECT_FALSE(l->Checked(3));
  EXPECT_FALSE(l->Checked(4));
  EXPECT_EQ(t.checks, 5);
  EXPECT_EQ(DamageCheck(&t.form, "checklistbox"), "");
}

// The states belong to their items: inserting, deleting and sorting carries them along.
TEST(CheckListBox, StatesMoveWithTheirItems) {
  CheckFixture t;
  TCheckListBox* l = t.list;
  l->SetChecked(0, true);           // Delta
  l->SetState(3, cbGrayed);         // Bravo
  l->SetItemEnabled(4, false);      // Charlie
  l->Items()->Insert(0, "Zulu");
  EXPECT_TRUE(l->Checked(1));
  l->Items()->Delete(2);            // Alpha
  EXPECT_EQ(l->Items()->Get(2), "Echo");
  EXPECT_EQ(l->State(2), cbUnchecked);
  l->SetSorted(true);               // Bravo Charlie Delta Echo Zulu
  ASSERT_EQ(l->Items()->Get(0), "Bravo");
  EXPECT_EQ(l->State(0), cbGrayed);
  EXPECT_FALSE(l->ItemEnabled(1));
  EXPECT_TRUE(l->Checked(2));
  EXPECT_FALSE(l->Checked(3));
  EXPECT_EQ(t.checks, 0) << "code changes run no OnClickCheck";
  EXPECT_THROW(l->Checked(5), EStringListError);
}

// The tick in a checked box, grey in a greyed one, nothing in a clear one; the header row in
// its colours.
TEST(CheckListBox, BoxesAtScaleOneAndTwo) {
  for (int scale : {1, 2}) {
    CheckFixture t(scale);
    t.list->SetChecked(0, true);
    t.list->SetState(1, cbGrayed);
    t.list->SetHeader(3, true);
    t.list->SetItemIndex(2);
    t.session.pump();
    SavePng(&t.form, "checklistbox-" + std::to_string(scale));
    // Column 3 of the tick, rows 6..8 of the box: (box left + 3 + 3, box top + 6 + 1).
    auto tick = [&](int i) {
      const TRect b = TCustomCheckListBox::BoxRect(t.list->ItemRect(i));
      return Pixel(&t.form, (10 + 2 + b.Left + 6) * scale, (10 + 2 + b.Top + 7) * scale);
    };
    EXPECT_EQ(Hex(tick(0)), Hex(0x000000));
    EXPECT_EQ(Hex(tick(1)), Hex(0x808080));
    EXPECT_EQ(Hex(tick(2)), Hex(0xFFFFFF));
    const TRect h = t.list->ItemRect(3);
    EXPECT_EQ(Hex(Pixel(&t.form, (10 + 2 + h.Right - 3) * scale, (10 + 2 + h.Top + 1) * scale)), Hex(0xFFFFE1))
        << "the header's background, clInfoBk";
  }
}

// Links parsed from the caption; what is not a well-formed link stays text.
TEST(LinkLabel, MarkupParsesLinksAndKeepsTheRestAsText) {
  struct Case {
    const char* caption;
    const char* plain;
    std::vector<std::string> targets;
  } cases[] = {
      {R"(Go <a href="https://example.org/a?b=1">here</a> now)", "Go here now", {"https://example.org/a?b=1"}},
      {R"(<A HREF='x'>one</A><a id=help>two</a>)", "onetwo", {"x", "help"}},
      {"<a>bare</a>", "bare", {""}},
      {"<a href=\"x\">open", "<a href=\"x\">open", {}},           // never closed
      {"a < b and <ab>c</a>", "a < b and <ab>c</a>", {}},        // no tag
      {"<a href=\"x>y\">t</a>", "<a href=\"x>y\">t</a>", {}},    // a quote left open at '>'
      {"</a><a href=x>t</a>", "</a>t", {"x"}},
      {"<a href=x><a href=y>t</a></a>", "<a href=y>t</a>", {"x"}},  // the inner tag is the link's text
  };
  for (const Case& k : cases) {
    const TLinkMarkup m = ParseLinkMarkup(k.caption);
    EXPECT_EQ(m.PlainText(), k.plain) << k.caption;
    std::vector<std::string> targets;
    for (const auto& l : m.links) targets.push_back(l.target);
    EXPECT_EQ(targets, k.targets) << k.caption;
  }
  EXPECT_EQ(ParseLinkMarkup("<a id=x>t</a>").links.at(0).type, sltID);
  // Long runs of unclosed tags and stray brackets are read in one pass.
  std::string hostile;
  for (int i = 0; i < 100000; ++i) hostile += "<a href='x'><<a ";
  const TLinkMarkup m = ParseLinkMarkup(hostile);
  EXPECT_TRUE(m.links.empty());
  EXPECT_EQ(m.PlainText(), hostile);
  std::string many;
  for (int i = 0; i < 3000; ++i) many += "<a>x</a>";
  EXPECT_EQ(ParseLinkMarkup(many).links.size(), kMaxLinks);
}

namespace {

struct LinkFixture {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TEdit* before;
  TLinkLabel* link;
  TEdit* after;
  std::vector<std::string> clicks;

  explicit LinkFixture(int scale = 1) {
    session.backend().setDefaultScale(scale);
    session.setEventScale(scale);
    form.SetClientSize(260, 90);
    before = new TEdit(&form);
    before->SetBounds(10, 10, 60, 21);
    before->SetParent(&form);
    link = new TLinkLabel(&form);
    link->SetName("Link");
    link->SetLeft(10);
    link->SetTop(40);
    link->SetParent(&form);
    link->SetCaption(R"(Visit <a href="https://example.org">our site</a> or <a id="help">help</a>.)");
    link->OnLinkClick = [this](TObject*, const std::string& target, TSysLinkType type) {
      clicks.push_back(target + (type == sltID ? " id" : " url"));
    };
    after = new TEdit(&form);
    after->SetBounds(10, 60, 60, 21);
    after->SetParent(&form);
    form.Show();
    before->SetFocus();
    session.pump();
  }
  TPoint LinkPoint(int i) const {
    const TRect r = link->LinkRects(i).at(0);
    return TPoint{10 + r.Left + 3, 40 + r.Top + static_cast<int>(r.Height() / 2)};
  }
};

}  // namespace

// A click on a link tells the program which; the link under the pointer is hot; Tab moves
// through the links and then on; Enter and Space choose the focused one. The label opens
// nothing itself.
TEST(LinkLabel, MouseAndKeysChooseLinks) {
  for (int scale : {1, 2}) {
    LinkFixture t(scale);
    ASSERT_EQ(t.link->LinkCount(), 2);
    EXPECT_GT(t.link->Width(), 60) << "sized to its text";
    const TPoint p0 = t.LinkPoint(0);
    auto inkIn = [&](int i, unsigned rgb) {
      const TRect r = t.link->LinkRects(i).at(0);
      return CountColor(&t.form, gfx::Rect{(10 + r.Left) * scale, (40 + r.Top) * scale, (10 + r.Right) * scale,
                                           (40 + r.Bottom) * scale}, rgb);
    };
    EXPECT_GT(inkIn(0, 0x0000FF), 0) << "links in the link colour";
    EXPECT_EQ(inkIn(0, 0xFF0000), 0);
    t.session.move(&t.form, p0.X, p0.Y);
    EXPECT_EQ(t.link->HotLink(), 0);
    EXPECT_GT(inkIn(0, 0xFF0000), 0) << "the hot link in the hot colour";
    SavePng(&t.form, "linklabel-hot-" + std::to_string(scale));
    t.session.click(&t.form, p0.X, p0.Y);
    EXPECT_EQ(t.clicks, std::vector<std::string>{"https://example.org url"});
    t.session.move(&t.form, 200, 80);
    EXPECT_EQ(t.link->HotLink(), -1);

    t.before->SetFocus();
    t.session.key(&t.form, VK_TAB);
    ASSERT_TRUE(t.link->Focused());
    EXPECT_EQ(t.link->FocusedLink(), 0);
    t.session.key(&t.form, VK_TAB);
    EXPECT_TRUE(t.link->Focused());
    EXPECT_EQ(t.link->FocusedLink(), 1);
    SavePng(&t.form, "linklabel-focus-" + std::to_string(scale));
    t.session.key(&t.form, VK_RETURN);
    t.session.key(&t.form, VK_SPACE);
    EXPECT_EQ(t.clicks.back(), "help id");
    EXPECT_EQ(t.clicks.size(), 3u);
    t.session.key(&t.form, VK_TAB, ssShift);
    EXPECT_EQ(t.link->FocusedLink(), 0);
    t.session.key(&t.form, VK_TAB);
    t.session.key(&t.form, VK_TAB);
    EXPECT_TRUE(t.after->Focused()) << "past the last link the focus moves on";
    EXPECT_EQ(DamageCheck(&t.form, "linklabel"), "");
  }
}

// The items' images (the selected one for the chosen item) beside their captions, indented;
// the box's items follow ItemsEx; keys and the list choose.
TEST(ComboBoxEx, ItemsWithImagesFollowItemsExAndChoose) {
  for (int scale : {1, 2}) {
    testing_support::HeadlessSession session;
    session.backend().setDefaultScale(scale);
    session.setEventScale(scale);
    TForm form(nullptr);
    form.SetClientSize(220, 160);
    auto* first = new TEdit(&form);  // takes the focus when the form shows
    first->SetBounds(10, 130, 60, 21);
    first->SetParent(&form);
    auto* images = new TImageList(&form);
    FillImages(*images);
    auto* cx = new TComboBoxEx(&form);
    cx->SetBounds(10, 10, 160, 22);
    cx->SetParent(&form);
    cx->SetStyle(csExDropDownList);
    cx->SetImages(images);
    const struct {
      const char* caption;
      int image, selected, indent;
    } items[] = {{"Red", 0, 1, -1}, {"Blue", 2, -1, 1}, {"Grey", 3, -1, 2}};
    for (const auto& it : items) {
      TComboExItem* i = cx->ItemsEx()->Add();
      i->SetCaption(it.caption);
      i->SetImageIndex(it.image);
      i->SetSelectedImageIndex(it.selected);
      i->SetIndent(it.indent);
    }
    ASSERT_EQ(cx->Items()->Count(), 3);
    std::vector<std::string> chosen;
    cx->OnSelect = [&](TObject*) { chosen.push_back(cx->Text()); };
    form.Show();
    cx->SetItemIndex(0);
    session.pump();
    // The chosen item's image: 2 in from the item, which starts inside the frame.
    const int ix = 10 + 2 + 2 + 8, iy = 10 + 11;
    EXPECT_EQ(Hex(Pixel(&form, ix * scale, iy * scale)), Hex(0xFF0000));
    cx->SetFocus();
    session.pump();
    EXPECT_EQ(Hex(Pixel(&form, ix * scale, iy * scale)), Hex(0x00FF00)) << "focused: selected, its selected image";
    session.key(&form, VK_DOWN);
    EXPECT_EQ(cx->Text(), "Blue");
    EXPECT_EQ(Hex(Pixel(&form, (ix + 10) * scale, iy * scale)), Hex(0x0000FF)) << "indented one step";
    session.key(&form, VK_DOWN, ssAlt);
    ASSERT_TRUE(cx->DroppedDown());
    SavePng(script::ComposeScreen(&form), "comboboxex-list-" + std::to_string(scale));
    session.key(&form, VK_DOWN);
    session.key(&form, VK_RETURN);
    EXPECT_EQ(cx->Text(), "Grey");
    EXPECT_EQ(chosen, (std::vector<std::string>{"Blue", "Grey"}));
    cx->ItemsEx()->Items(2)->SetCaption("Gray");
    EXPECT_EQ(cx->Items()->Get(2), "Gray");
    cx->ItemsEx()->Delete(0);
    EXPECT_EQ(cx->Items()->Count(), 2);
    EXPECT_EQ(cx->Items()->Get(0), "Blue");
    EXPECT_EQ(DamageCheck(&form, "comboboxex"), "");
  }
}

// What each class tells assistive tools: the labeled edit is named by its label, the buttons
// are push buttons that click, the colour box says its colour, check list items are check
// boxes that toggle, links are parts that follow, the extended combo box's value is its item.
TEST(StdClassesAccess, EachClassDescribesItself) {
  Fixture t;
  access::Description d = access::Describe(*t.labeled);
  EXPECT_EQ(d.role, access::Role::Text);
  EXPECT_EQ(d.name, "Name");
  d = access::Describe(*t.buttoned->RightButton()->Glyph());
  EXPECT_EQ(d.role, access::Role::PushButton);
  ASSERT_TRUE(d.FindAction("click"));
  d.FindAction("click")->run();
  EXPECT_EQ(t.events, std::vector<std::string>{"right"});
  t.colors->SetSelected(clRed);
  EXPECT_EQ(access::Describe(*t.colors).description, "#FF0000");

  auto* checks = new TCheckListBox(&t.form);
  checks->SetBounds(10, 120, 100, 60);
  checks->SetParent(&t.form);
  checks->Items()->Add("One");
  checks->Items()->Add("Two");
  checks->SetChecked(1, true);
  t.session.pump();
  d = access::Describe(*checks);
  ASSERT_EQ(d.parts.size(), 2u);
  EXPECT_EQ(d.parts[1].role, access::Role::CheckBox);
  EXPECT_TRUE(d.parts[1].states.Has(access::State::Checked));
  ASSERT_TRUE(d.parts[0].FindAction("toggle"));
  d.parts[0].FindAction("toggle")->run();
  EXPECT_TRUE(checks->Checked(0));

  auto* link = new TLinkLabel(&t.form);
  link->SetBounds(120, 120, 100, 20);
  link->SetParent(&t.form);
  link->SetCaption("See <a href=\"u\">this</a>");
  std::string followed;
  link->OnLinkClick = [&](TObject*, const std::string& target, TSysLinkType) { followed = target; };
  d = access::Describe(*link);
  EXPECT_EQ(d.name, "See this");
  ASSERT_EQ(d.parts.size(), 1u);
  EXPECT_EQ(d.parts[0].name, "this");
  d.parts[0].FindAction("click")->run();
  EXPECT_EQ(followed, "u");

  auto* cx = new TComboBoxEx(&t.form);
  cx->SetParent(&t.form);
  cx->ItemsEx()->Add()->SetCaption("a");
  cx->ItemsEx()->Add()->SetCaption("b");
  d = access::Describe(*cx);
  ASSERT_TRUE(d.value);
  d.value->set(1);
  EXPECT_EQ(cx->Text(), "b");
}

// With an edit part the chosen item's image stands before the text, which starts after it;
// csExNoEditImage takes it away.
TEST(ComboBoxEx, TheEditPartShowsTheChosenImage) {
  for (int scale : {1, 2}) {
    testing_support::HeadlessSession session;
    session.backend().setDefaultScale(scale);
    session.setEventScale(scale);
    TForm form(nullptr);
    form.SetClientSize(200, 60);
    auto* images = new TImageList(&form);
    FillImages(*images);
    auto* cx = new TComboBoxEx(&form);
    cx->SetBounds(10, 10, 160, 22);
    cx->SetParent(&form);
    cx->SetImages(images);
    TComboExItem* item = cx->ItemsEx()->Add();
    item->SetCaption("Blue");
    item->SetImageIndex(2);
    form.Show();
    cx->SetItemIndex(0);
    session.pump();
    SavePng(&form, "comboboxex-edit-" + std::to_string(scale));
    const int ix = 10 + 2 + 1 + 2 + 8, iy = 10 + 11;
    EXPECT_EQ(Hex(Pixel(&form, ix * scale, iy * scale)), Hex(0x0000FF));
    const gfx::Rect beforeText{(10 + 2) * scale, (10 + 4) * scale, (10 + 2 + 1 + 20) * scale, (10 + 18) * scale};
    EXPECT_EQ(CountDark(&form, beforeText), 0) << "the text starts after the image";
    // A press just after the image puts the caret at the text's start.
    session.click(&form, 10 + 2 + 1 + 20 + 1, iy);
    EXPECT_EQ(cx->SelStart(), 0);
    cx->SetStyleEx(csExNoEditImage);
    session.pump();
    EXPECT_NE(Hex(Pixel(&form, ix * scale, iy * scale)), Hex(0x0000FF));
    EXPECT_EQ(DamageCheck(&form, "comboboxex-edit"), "");
  }
}
