// List boxes and combo boxes through the real loop on the headless backend: keys, mouse,
// wheel, the drop-down list opened and chosen from by mouse and by keyboard, the look at
// scale 1 and 2, the variable-height cache against its oracle, very long lists. Their form
// descriptions: lists_streaming_test.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "headless.h"
#include "pixels.h"
#include "vcl/access.h"
#include "vcl/automation/input.h"
#include "vcl/automation/script.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/stdctrls/combo_dropdown.h"

using namespace vcl;
using namespace controls_test;
using testing_support::DamageCheck;
using testing_support::Pixel;

namespace {

constexpr unsigned kNavy = 0x000080;

// A form 300 x 200 with a list box of 40 items ("Item 00" ...) at (10, 10), 120 x 100, and a
// combo box of five fruits at (150, 10), 120 wide; the list box has the focus.
struct Fixture {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TListBox* list;
  TComboBox* combo;
  std::vector<std::string> events;

  explicit Fixture(int scale = 1) {
    session.backend().setDefaultScale(scale);
    form.SetBounds(100, 50, 308, 227);
    list = new TListBox(&form);
    list->SetName("List");
    list->SetBounds(10, 10, 120, 100);
    list->SetParent(&form);
    for (int i = 0; i < 40; ++i) list->Items()->Add("Item " + std::string(i < 10 ? "0" : "") + std::to_string(i));
    list->OnClick = [this](TObject*) { events.push_back("click " + std::to_string(list->ItemIndex())); };
    combo = new TComboBox(&form);
    combo->SetName("Combo");
    combo->SetBounds(150, 10, 120, 21);
    combo->SetParent(&form);
    for (const char* s : {"Apple", "Banana", "Cherry", "Date", "Elder"}) combo->Items()->Add(s);
    combo->OnChange = [this](TObject*) { events.push_back("change " + combo->Text()); };
    combo->OnDropDown = [this](TObject*) { events.push_back("dropdown"); };
    combo->OnCloseUp = [this](TObject*) { events.push_back("closeup"); };
    form.Show();
    session.pump();
  }
  int Row() const { return list->ItemRowHeight(); }
  // The middle of item i of the list on screen, in the form's client coordinates.
  TPoint ListItem(int i) const {
    const TRect r = list->ItemRect(i);
    return TPoint{10 + 2 + r.Left + 20, 10 + 2 + r.Top + static_cast<int>(r.Height() / 2)};
  }
  void ClickItem(int i, TShiftState shift = 0) {
    const TPoint p = ListItem(i);
    session.move(&form, p.X, p.Y);
    for (auto type : {backend::EventType::MouseDown, backend::EventType::MouseUp}) {
      backend::Event e = automation::MouseEvent(type, p.X, p.Y);
      e.shift = shift;
      e.window = form.Window()->id();
      session.backend().inject(e);
      session.pump();
    }
  }
  TComboListBox* DropList() const { return combo->DropDown() ? combo->DropDown()->List() : nullptr; }
};

}  // namespace

TEST(ListBox, KeysMoveTheSelectionAndScrollItIntoView) {
  Fixture t;
  t.list->SetFocus();
  const int rows = t.list->VisibleRows();
  ASSERT_GT(rows, 3);
  struct Step {
    std::uint16_t key;
    int index, top;
  } steps[] = {
      {VK_DOWN, 0, 0},                     // nothing selected: the first
      {VK_DOWN, 1, 0},
      {VK_END, 39, 40 - rows},
      {VK_UP, 38, 40 - rows},
      {VK_HOME, 0, 0},
      {VK_NEXT, rows - 1, 0},              // a page less one
      {VK_NEXT, 2 * (rows - 1), rows - 1},
      {VK_PRIOR, rows - 1, rows - 1},
  };
  for (const Step& s : steps) {
    t.session.key(&t.form, s.key);
    EXPECT_EQ(t.list->ItemIndex(), s.index) << "key " << s.key;
    EXPECT_EQ(t.list->TopIndex(), s.top) << "key " << s.key;
    EXPECT_EQ(DamageCheck(&t.form, "listbox-keys"), "");
  }
  EXPECT_EQ(t.events.size(), std::size(steps)) << "one OnClick a move";
}

TEST(ListBox, TypingFindsTheNextItemThatStartsWithIt) {
  Fixture t;
  t.list->Items()->Add("Zebra");
  t.list->Items()->Add("Zulu");
  t.list->SetFocus();
  t.session.text(&t.form, 'z');
  EXPECT_EQ(t.list->ItemIndex(), 40);
  t.session.text(&t.form, 'u');  // "zu" at once
  EXPECT_EQ(t.list->ItemIndex(), 41);
  t.session.advance(1500);       // a pause: a new search from after the focused item
  t.session.text(&t.form, 'i');
  EXPECT_EQ(t.list->ItemIndex(), 0);
  t.session.text(&t.form, 't');
  t.session.text(&t.form, 'e');
  t.session.text(&t.form, 'm');
  t.session.text(&t.form, ' ');
  t.session.text(&t.form, '3');
  EXPECT_EQ(t.list->ItemIndex(), 30);
}

TEST(ListBox, ClickDragAndWheel) {
  Fixture t;
  t.ClickItem(2);
  EXPECT_TRUE(t.list->Focused());
  EXPECT_EQ(t.list->ItemIndex(), 2);
  // A drag below the items scrolls and moves the selection down.
  const TPoint p = t.ListItem(3);
  t.session.press(&t.form, p.X, p.Y);
  t.session.move(&t.form, p.X, 10 + 100 + 5);
  t.session.move(&t.form, p.X, 10 + 100 + 6);
  t.session.release(&t.form, p.X, 10 + 100 + 6);
  EXPECT_GT(t.list->ItemIndex(), t.list->VisibleRows() - 1);
  EXPECT_GT(t.list->TopIndex(), 0);
  // Three items a notch.
  t.list->SetTopIndex(0);
  t.session.wheel(&t.form, 50, 50, 2);
  EXPECT_EQ(t.list->TopIndex(), 6);
  t.session.wheel(&t.form, 50, 50, -5);
  EXPECT_EQ(t.list->TopIndex(), 0);
  EXPECT_EQ(DamageCheck(&t.form, "listbox-mouse"), "");
}

TEST(ListBox, TheScrollBarScrollsAndFollows) {
  Fixture t;
  TScrollBar* bar = t.list->VertBar();
  ASSERT_TRUE(bar->Visible());
  EXPECT_EQ(bar->PositionLimit(), 40 - t.list->VisibleRows());
  // The bar's lower arrow: at the list's right edge, bottom.
  t.session.click(&t.form, 10 + 120 - 2 - 8, 10 + 100 - 2 - 8);
  EXPECT_EQ(t.list->TopIndex(), 1);
  t.list->SetItemIndex(30);
  EXPECT_EQ(bar->Position(), t.list->TopIndex());
  t.list->Items()->Clear();
  t.session.pump();
  EXPECT_FALSE(bar->Visible());
  EXPECT_EQ(t.list->ItemIndex(), -1);
  EXPECT_EQ(DamageCheck(&t.form, "listbox-bar"), "");
}

TEST(ListBox, MultipleSelectionWithShiftAndCtrl) {
  Fixture t;
  t.list->SetMultiSelect(true);
  t.ClickItem(1);
  t.ClickItem(4, ssShift);
  EXPECT_EQ(t.list->SelCount(), 4);
  t.ClickItem(2, ssCtrl);  // toggles one
  EXPECT_FALSE(t.list->Selected(2));
  EXPECT_EQ(t.list->SelCount(), 3);
  t.session.key(&t.form, VK_DOWN, ssShift);  // from the anchor (2) to 3
  EXPECT_EQ(t.list->SelCount(), 2);
  EXPECT_TRUE(t.list->Selected(2) && t.list->Selected(3));
  // The marks move with their items.
  t.list->Items()->Insert(0, "First");
  EXPECT_TRUE(t.list->Selected(3) && t.list->Selected(4));
  EXPECT_FALSE(t.list->Selected(2));
  // Without ExtendedSelect a click toggles and a move does not select.
  t.list->SetExtendedSelect(false);
  t.list->ClearSelection();
  t.ClickItem(5);
  t.ClickItem(6);
  EXPECT_EQ(t.list->SelCount(), 2);
  t.ClickItem(5);
  EXPECT_EQ(t.list->SelCount(), 1);
  t.session.key(&t.form, VK_DOWN);
  t.session.key(&t.form, VK_DOWN);
  EXPECT_EQ(t.list->SelCount(), 1) << "moving the focus selects nothing";
  t.session.key(&t.form, VK_SPACE);
  EXPECT_EQ(t.list->SelCount(), 2);
  EXPECT_TRUE(t.list->Selected(7));
  EXPECT_EQ(DamageCheck(&t.form, "listbox-multi"), "");
}

TEST(ListBox, SortedKeepsOrderAndEqualItemsInArrival) {
  Fixture t;
  t.list->Items()->Clear();
  for (const char* s : {"pear", "Apple", "fig", "apple", "Fig"}) t.list->Items()->Add(s);
  t.list->SetSorted(true);
  EXPECT_EQ(t.list->Items()->ToVector(), (std::vector<std::string>{"Apple", "apple", "fig", "Fig", "pear"}));
  t.list->Items()->Insert(0, "banana");  // a sorted list takes it at its place
  EXPECT_EQ(t.list->Items()->Strings(2), "banana");
}

// Owner drawing with variable heights: the tops kept for hit testing and painting agree with a
// fresh measurement after every change (CheckCaches), and the items land where measured.
TEST(ListBox, VariableHeightsAgreeWithTheirOracle) {
  Fixture t;
  int extra = 0;
  t.list->OnMeasureItem = [&](TWinControl*, int i, int& h) { h = 10 + (i % 3) * 5 + extra; };
  t.list->SetStyle(lbOwnerDrawVariable);
  int drawn = 0;
  t.list->OnDrawItem = [&](TWinControl* c, int, TRect r, TOwnerDrawState st) {
    ++drawn;
    TCanvas* cv = static_cast<TListBox*>(c)->Canvas();
    cv->Brush()->SetColor(st & odSelected ? clRed : clLime);
    cv->FillRect(r);
  };
  t.session.pump();
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, 20) << "only the items on screen are drawn";
  EXPECT_EQ(t.list->ItemRect(3).Top, 10 + 15 + 20);
  EXPECT_EQ(t.list->ItemAtPos(TPoint{5, 10 + 15 + 20}), 3);
  t.list->SetItemIndex(39);
  t.session.pump();
  // Scrolled by whole items: the last one shows whole, as near the bottom as the tops allow.
  EXPECT_LE(t.list->ItemRect(39).Bottom, t.list->ClientHeight());
  EXPECT_GT(t.list->ItemRect(39).Bottom, t.list->ClientHeight() - t.list->ItemRect(t.list->TopIndex()).Height());
  EXPECT_EQ(DamageCheck(&t.form, "listbox-variable"), "");
  t.list->Items()->Delete(0);
  t.session.pump();
  // Items added at the end extend the kept tops (the path a long list filled item by item takes).
  for (int i = 0; i < 5; ++i) t.list->Items()->Add("more");
  t.list->SetItemIndex(t.list->Count() - 1);
  t.session.pump();
  EXPECT_EQ(DamageCheck(&t.form, "listbox-variable-changed"), "");
  // A measure that changes without the list knowing is what the oracle catches.
  extra = 1;
  std::vector<std::string> faults;
  t.list->CheckCaches(faults);
  EXPECT_FALSE(faults.empty());
}

TEST(ListBox, DescribesItsItemsOnScreen) {
  Fixture t;
  t.list->SetItemIndex(2);
  const access::Description d = access::Describe(*t.list);
  EXPECT_EQ(d.role, access::Role::List);
  ASSERT_EQ(static_cast<int>(d.parts.size()), std::min(t.list->VisibleRows() + 1, 15));
  EXPECT_EQ(d.parts[2].name, "Item 02");
  EXPECT_EQ(d.parts[2].role, access::Role::ListItem);
  EXPECT_TRUE(d.parts[2].states.Has(access::State::Selected));
  EXPECT_FALSE(d.parts[1].states.Has(access::State::Selected));
}

// A million items open, scroll and select at the cost of the items on screen.
TEST(ListBox, AMillionItemsAndTheLimit) {
  Fixture t;
  TStrings* items = t.list->Items();
  items->BeginUpdate();
  items->Clear();
  for (int i = 0; i < 1000000; ++i) items->Add(std::to_string(i));
  items->EndUpdate();
  t.session.pump();
  t.list->SetFocus();
  t.session.key(&t.form, VK_END);
  EXPECT_EQ(t.list->ItemIndex(), 999999);
  EXPECT_EQ(t.list->TopIndex(), 1000000 - t.list->VisibleRows());
  EXPECT_EQ(DamageCheck(&t.form, "listbox-million"), "");
  // Beyond the limit a list refuses more, with a clear error.
  TListBoxStrings big([] {});
  big.BeginUpdate();
  for (int i = 0; i < TListBoxStrings::kMaxItems; ++i) big.Add(std::string());
  EXPECT_THROW(big.Add("one more"), EStringListError);
}

// ---- Combo boxes ------------------------------------------------------------------------------

TEST(ComboBox, ArrowsChooseWithoutDroppingDownAndTypingEdits) {
  Fixture t;
  t.combo->SetFocus();
  t.session.key(&t.form, VK_DOWN);
  EXPECT_EQ(t.combo->ItemIndex(), 0);
  t.session.key(&t.form, VK_DOWN);
  EXPECT_EQ(t.combo->Text(), "Banana");
  EXPECT_FALSE(t.combo->DroppedDown());
  // The edit part: the text is selected after a choice; typing replaces it.
  t.session.text(&t.form, 'D');
  t.session.text(&t.form, 'a');
  t.session.text(&t.form, 't');
  t.session.text(&t.form, 'e');
  EXPECT_EQ(t.combo->Text(), "Date");
  EXPECT_EQ(t.combo->ItemIndex(), 3) << "a typed item's text chooses it";
  t.session.key(&t.form, VK_BACK);
  EXPECT_EQ(t.combo->Text(), "Dat");
  EXPECT_EQ(t.combo->ItemIndex(), -1);
  t.session.key(&t.form, VK_HOME, ssShift);
  EXPECT_EQ(t.combo->SelLength(), 3);
  EXPECT_EQ(t.events, (std::vector<std::string>{"change Apple", "change Banana", "change D", "change Da", "change Dat",
                                                "change Date", "change Dat"}));
  EXPECT_EQ(DamageCheck(&t.form, "combo-edit"), "");
}

TEST(ComboBox, DropDownByKeyboardMoveChooseAndCancel) {
  for (std::uint16_t open : {VK_F4, VK_DOWN}) {
    Fixture t;
    t.combo->SetStyle(csDropDownList);
    int selects = 0;
    t.combo->OnSelect = [&](TObject*) { ++selects; };
    t.combo->SetFocus();
    EXPECT_FALSE(access::Describe(*t.combo).states.Has(access::State::Expanded));
    t.session.key(&t.form, open, open == VK_DOWN ? ssAlt : 0);
    ASSERT_TRUE(t.combo->DroppedDown());
    const access::Description d = access::Describe(*t.combo);
    EXPECT_TRUE(d.states.Has(access::State::Expandable) && d.states.Has(access::State::Expanded));
    EXPECT_FALSE(d.states.Has(access::State::Editable)) << "a list without an edit part";
    EXPECT_TRUE(t.combo->Focused()) << "the form keeps the focus";
    t.session.key(&t.form, VK_DOWN);
    t.session.key(&t.form, VK_DOWN);
    EXPECT_EQ(t.DropList()->ItemIndex(), 1);
    EXPECT_EQ(t.combo->ItemIndex(), -1) << "moving in the open list chooses nothing yet";
    t.session.key(&t.form, VK_RETURN);
    EXPECT_FALSE(t.combo->DroppedDown());
    EXPECT_EQ(t.combo->ItemIndex(), 1);
    EXPECT_EQ(t.combo->Text(), "Banana");
    EXPECT_EQ(access::Describe(*t.combo).text->text, "Banana");
    EXPECT_EQ(selects, 1);
    // Opened again, moved, and cancelled with Escape: nothing changes.
    t.session.key(&t.form, VK_F4);
    ASSERT_TRUE(t.combo->DroppedDown());
    EXPECT_EQ(t.DropList()->ItemIndex(), 1) << "the chosen item highlighted";
    t.session.key(&t.form, VK_END);
    t.session.key(&t.form, VK_ESCAPE);
    EXPECT_FALSE(t.combo->DroppedDown());
    EXPECT_EQ(t.combo->ItemIndex(), 1);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(t.events, (std::vector<std::string>{"dropdown", "closeup", "dropdown", "closeup"}));
    // Typing without an edit part finds an item.
    t.session.text(&t.form, 'e');
    EXPECT_EQ(t.combo->Text(), "Elder");
    // The form goes while the list is open.
    t.session.key(&t.form, VK_F4);
    EXPECT_TRUE(t.combo->DroppedDown());
  }
}

TEST(ComboBox, DropDownByMouseHighlightAndChoose) {
  Fixture t;
  // The button: the right 16 pixels inside the frame.
  t.session.click(&t.form, 150 + 120 - 10, 20);
  ASSERT_TRUE(t.combo->DroppedDown());
  EXPECT_TRUE(t.combo->Focused());
  TComboListBox* list = t.DropList();
  const int row = list->ItemRowHeight();
  EXPECT_EQ(t.combo->DropDown()->ClientHeight(), 5 * row + 2);
  // The list lies below the box: its item 2 at the form's (160, 31 + 1 + 2.5 rows).
  const int y2 = 10 + 21 + 1 + 2 * row + row / 2;
  t.session.move(&t.form, 170, y2);
  EXPECT_EQ(list->ItemIndex(), 2) << "the item under the pointer is highlighted";
  t.session.click(&t.form, 170, y2);
  EXPECT_FALSE(t.combo->DroppedDown());
  EXPECT_EQ(t.combo->Text(), "Cherry");
  // A press on the button drags into the list and releases on an item.
  t.session.press(&t.form, 150 + 120 - 10, 20);
  ASSERT_TRUE(t.combo->DroppedDown());
  const int y4 = 10 + 21 + 1 + 4 * row + row / 2;
  t.session.move(&t.form, 170, y4);
  t.session.release(&t.form, 170, y4);
  EXPECT_EQ(t.combo->Text(), "Elder");
  // A press outside closes it choosing nothing; a press on the button closes it too.
  t.session.click(&t.form, 150 + 120 - 10, 20);
  t.session.click(&t.form, 50, 150);
  EXPECT_FALSE(t.combo->DroppedDown());
  EXPECT_EQ(t.combo->Text(), "Elder");
  EXPECT_EQ(DamageCheck(&t.form, "combo-mouse"), "");
}

TEST(ComboBox, SimpleStyleShowsItsListAlways) {
  Fixture t;
  t.combo->SetStyle(csSimple);
  t.combo->SetBounds(150, 10, 120, 120);
  int selects = 0;
  t.combo->OnSelect = [&](TObject*) { ++selects; };
  t.session.pump();
  TCustomListBox* list = t.combo->ListBox();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->Visible());
  const TRect r = list->ItemRect(1);
  t.session.click(&t.form, 150 + 20, 10 + list->Top() + 2 + r.Top + 3);
  EXPECT_EQ(t.combo->Text(), "Banana");
  EXPECT_EQ(selects, 1);
  EXPECT_TRUE(t.combo->Focused()) << "the combo box, not its list, takes the focus";
  t.session.key(&t.form, VK_DOWN);
  EXPECT_EQ(list->ItemIndex(), 2);
  t.session.key(&t.form, VK_F4);
  EXPECT_FALSE(t.combo->DroppedDown());
  testing_support::SavePng(&t.form, "combo-simple");
  EXPECT_EQ(Pixel(&t.form, 150, 10), 0x808080u) << "the edit part's own sunken frame";
  EXPECT_EQ(DamageCheck(&t.form, "combo-simple"), "");
}

// ---- The look -------------------------------------------------------------------------------

// Normal, focused, disabled and dropped down at scale 1 and 2; the composed screenshot shows
// the list over the form.
TEST(ListsLook, NormalFocusedDisabledAndDroppedDown) {
  for (int scale : {1, 2}) {
    Fixture t(scale);
    const int s = scale;
    auto* off = new TComboBox(&t.form);
    off->SetStyle(csDropDownList);
    off->SetBounds(150, 100, 120, 21);
    off->Items()->Add("Off");
    off->SetItemIndex(0);
    off->SetEnabled(false);
    off->SetParent(&t.form);
    auto* offList = new TListBox(&t.form);
    offList->SetBounds(150, 130, 120, 40);
    offList->Items()->Add("Disabled");
    offList->SetItemIndex(0);
    offList->SetEnabled(false);
    offList->SetParent(&t.form);
    t.list->SetItemIndex(1);
    t.list->SetFocus();
    t.combo->SetStyle(csDropDownList);
    t.combo->SetItemIndex(2);
    t.session.pump();
    const std::string tag = "lists-scale" + std::to_string(s);
    testing_support::SavePng(&t.form, tag + "-normal");
    EXPECT_EQ(Pixel(&t.form, 10 * s, 10 * s), 0x808080u) << "the sunken frame";
    EXPECT_EQ(Pixel(&t.form, 60 * s, (12 + t.Row() / 2 + 0) * s) & 0xFFFFFF, kWhite) << "item 0 on the window colour";
    EXPECT_EQ(Pixel(&t.form, 100 * s, (12 + t.Row() + t.Row() / 2) * s), kNavy) << "the selected item";
    EXPECT_GT(CountDark(&t.form, gfx::Rect{14 * s, 12 * s, 60 * s, (12 + t.Row()) * s}), 10) << "text";
    EXPECT_EQ(Pixel(&t.form, 230 * s, 20 * s), kWhite) << "the chosen item, unfocused";
    EXPECT_EQ(Pixel(&t.form, 255 * s, 20 * s), 0xC0C0C0u) << "the button face";
    EXPECT_EQ(Pixel(&t.form, 250 * s, 110 * s), 0xC0C0C0u) << "a disabled box's face";
    EXPECT_EQ(Pixel(&t.form, 250 * s, 138 * s), kNavy) << "a disabled list's selection still shows";
    t.combo->SetFocus();
    t.session.pump();
    testing_support::SavePng(&t.form, tag + "-focused");
    EXPECT_EQ(Pixel(&t.form, 230 * s, 20 * s), kNavy) << "the chosen item on the highlight while focused";
    EXPECT_EQ(Pixel(&t.form, 100 * s, (12 + t.Row() + t.Row() / 2) * s), kNavy);
    t.session.key(&t.form, VK_F4);
    ASSERT_TRUE(t.combo->DroppedDown());
    const gfx::Framebuffer shot = script::ComposeScreen(&t.form);
    testing_support::SavePng(shot, tag + "-dropped");
    const int row = t.DropList()->ItemRowHeight();
    auto at = [&](int x, int y) { return shot.pixel(x * s, y * s) & 0xFFFFFF; };
    EXPECT_EQ(at(150, 31), 0x000000u) << "the list's frame";
    EXPECT_EQ(at(200, 32 + 2 * row + row / 2), kNavy) << "the chosen item highlighted in the list";
    EXPECT_EQ(at(200, 32 + row / 2), kWhite);
    EXPECT_EQ(at(262, 12), 0x808080u) << "the button flat and framed while dropped down";
    EXPECT_EQ(DamageCheck(t.combo->DropDown(), "lists-dropped"), "");
    EXPECT_EQ(DamageCheck(&t.form, "lists-form"), "");
    // The edit part, focused: its text selected on the highlight, then the caret after a key.
    t.session.key(&t.form, VK_ESCAPE);
    t.combo->SetStyle(csDropDown);
    t.list->SetFocus();
    t.combo->SetFocus();
    t.session.pump();
    testing_support::SavePng(&t.form, tag + "-edit");
    EXPECT_EQ(Pixel(&t.form, 156 * s, 20 * s), kNavy) << "the selected text";
    EXPECT_EQ(Pixel(&t.form, 230 * s, 20 * s), kWhite) << "the edit part beyond the text";
    t.session.key(&t.form, VK_END);
    testing_support::SavePng(&t.form, tag + "-caret");
    EXPECT_EQ(Pixel(&t.form, 156 * s, 20 * s), kWhite);
    EXPECT_EQ(DamageCheck(&t.form, "lists-edit"), "");
  }
}

// Random clicks, drags, wheel turns and keys over both boxes (the drop-down list opening and
// closing among them): the paint oracles and the variable-height cache hold after every step.
TEST(ListsSoak, KeepsThePaintOraclesAndTheCaches) {
  Fixture t;
  t.list->SetMultiSelect(true);
  t.list->OnMeasureItem = [](TWinControl*, int i, int& h) { h = 11 + i % 5; };
  t.list->SetStyle(lbOwnerDrawVariable);
  unsigned seed = 2026;
  auto next = [&](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % n);
  };
  const std::uint16_t keys[] = {VK_TAB, VK_UP, VK_DOWN, VK_SPACE, VK_HOME, VK_END, VK_PRIOR, VK_NEXT,
                                VK_F4, VK_ESCAPE, VK_RETURN, VK_BACK, 'A'};
  int opened = 0;
  for (int step = 0; step < 300; ++step) {
    const int x = next(300), y = next(200);
    switch (next(5)) {
      case 0: t.session.click(&t.form, x, y); break;
      case 1:
        t.session.press(&t.form, x, y);
        t.session.move(&t.form, next(300), next(200));
        t.session.release(&t.form, next(300), next(200));
        break;
      case 2: t.session.wheel(&t.form, x, y, next(5) - 2); break;
      case 3: t.session.text(&t.form, static_cast<char32_t>('a' + next(26))); break;
      default: t.session.key(&t.form, keys[next(std::size(keys))], next(4) == 0 ? ssShift : 0); break;
    }
    if (next(10) == 0) t.list->Items()->Insert(next(static_cast<unsigned>(t.list->Count()) + 1), "new");
    opened += t.combo->DroppedDown();
    ASSERT_EQ(DamageCheck(&t.form, "lists-soak"), "") << "step " << step;
    if (t.combo->DroppedDown()) {
      ASSERT_EQ(DamageCheck(t.combo->DropDown(), "lists-soak-list"), "") << "step " << step;
    }
  }
  EXPECT_GT(opened, 0) << "the soak opened the drop-down list";
}
