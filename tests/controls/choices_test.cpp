// Check boxes, radio buttons, group boxes, radio groups, static text, scroll bars, bevels,
// splitters and paint boxes: their look at scale 1 and 2 in their states, their mouse and
// keyboard. Their form descriptions: choices_streaming_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless.h"
#include "pixels.h"
#include "vcl/extctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace controls_test;
using testing_support::DamageCheck;
using testing_support::Pixel;

namespace {

// A form with one of each, placed so that their parts fall on known pixels.
struct Gallery {
  // The form owns what Make creates, so the raw pointers below need no cleanup and stay good for
  // as long as the gallery lives.
  TForm form{nullptr};
  TCheckBox* check = nullptr;
  TCheckBox* grayed = nullptr;
  TCheckBox* disabled = nullptr;
  TRadioButton* radio1 = nullptr;
  TRadioButton* radio2 = nullptr;
  TGroupBox* group = nullptr;
  TRadioGroup* rgroup = nullptr;
  TStaticText* stext = nullptr;
  TScrollBar* hbar = nullptr;
  TScrollBar* vbar = nullptr;
  TBevel* bevel = nullptr;
  TPaintBox* paint = nullptr;
  TPanel* left = nullptr;
  TSplitter* splitter = nullptr;
  TPanel* client = nullptr;

  // The form becomes the owner whatever the parent is, so a button inside the group box is freed
  // with the form too. Bounds and caption are in place before SetParent puts the control among its
  // siblings. Positions are logical pixels counted from the parent's corner: radio1 at (8, 18) in
  // a group at (120, 4) lies at (128, 22) on the form.
  template <class T> T* Make(TWinControl* parent, int x, int y, int w, int h, const char* caption = nullptr) {
    auto* c = new T(&form);
    c->SetBounds(x, y, w, h);
    if (caption) c->SetCaption(caption);
    c->SetParent(parent);
    return c;
  }

  // The scale is set while the form is still empty, and the controls are then placed with the same
  // logical numbers at 1 and 2. Show comes last, when each control has its state and place.
  explicit Gallery(int scale) {
    form.SetClientSize(420, 300);
    if (scale > 1) form.SetScale(scale);
    check = Make<TCheckBox>(&form, 8, 8, 97, 17, "&Check");
    grayed = Make<TCheckBox>(&form, 8, 28, 97, 17, "Grayed");
    grayed->SetAllowGrayed(true);
    grayed->SetState(cbGrayed);
    disabled = Make<TCheckBox>(&form, 8, 48, 97, 17, "Disabled");
    // Ticked before it is disabled, so that the tests find a tick to check in the disabled look.
    disabled->SetChecked(true);
    disabled->SetEnabled(false);
    group = Make<TGroupBox>(&form, 120, 4, 140, 64, "Group");
    radio1 = Make<TRadioButton>(group, 8, 18, 113, 17, "One");
    radio2 = Make<TRadioButton>(group, 8, 38, 113, 17, "Two");
    radio2->SetChecked(true);
    rgroup = Make<TRadioGroup>(&form, 270, 4, 140, 64, "Radio group");
    rgroup->Items()->SetText("Alpha\nBeta\nGamma\nDelta");
    // Four items in two columns fill downwards: Alpha and Beta on the left, Gamma and Delta on the
    // right. Index 1 is Beta.
    rgroup->SetColumns(2);
    rgroup->SetItemIndex(1);
    stext = Make<TStaticText>(&form, 8, 76, 65, 17, "Static");
    // The 65 x 17 given above does not last: the text sizes itself to its caption plus one pixel
    // of edge on each side.
    stext->SetBorderStyle(sbsSunken);
    hbar = Make<TScrollBar>(&form, 8, 100, 200, 17);
    hbar->SetParams(30, 0, 100);
    vbar = Make<TScrollBar>(&form, 220, 76, 17, 100);
    vbar->SetKind(sbVertical);
    // The bounds are given again after the change of kind, so the bar is 17 x 100 whatever that
    // change did to them.
    vbar->SetBounds(220, 76, 17, 100);
    // With a page of 50 in a range that ends at 100, the last position is 100 - 50 + 1 = 51, not
    // 100.
    vbar->SetPageSize(50);
    bevel = Make<TBevel>(&form, 250, 76, 60, 40);
    paint = Make<TPaintBox>(&form, 320, 76, 40, 40);
    // The handler keeps a pointer to this gallery, so a gallery must stay where it was built; a
    // copy would go on painting through the first one. The canvas counts from the paint box's
    // corner: the red square covers (325, 81) to (355, 111) of the form and leaves a rim of 5
    // pixels unpainted.
    paint->OnPaint = [this](TObject*) {
      TCanvas& c = *paint->Canvas();
      c.Brush()->SetColor(clRed);
      c.FillRect(TRect{5, 5, 35, 35});
    };
    auto* bottom = Make<TPanel>(&form, 0, 180, 420, 120);
    bottom->SetAlign(alBottom);
    // Aligned once all three are in, by their places, as a description's children are.
    bottom->DisableAlign();
    left = Make<TPanel>(bottom, 0, 0, 100, 120, "Left");
    left->SetAlign(alLeft);
    // The splitter keeps its default alignment. Its place at x = 100, between the panels at 0 and
    // 103, is what sets the order of the three once alignment runs.
    splitter = Make<TSplitter>(bottom, 100, 0, 3, 120);
    client = Make<TPanel>(bottom, 103, 0, 100, 120, "Client");
    client->SetAlign(alClient);
    bottom->EnableAlign();
    form.Show();
  }
};

}  // namespace

TEST(Choices, GalleryAtScaleOneAndTwo) {
  for (int scale : {1, 2}) {
    testing_support::HeadlessSession session;
    Gallery g(scale);
    session.pump();
    testing_support::SavePng(&g.form, "choices-" + std::to_string(scale));
    EXPECT_EQ(DamageCheck(&g.form, "choices-" + std::to_string(scale)), "");
    // The buttons inside the radio group are left out on purpose of this list: they must become
    // disabled through the group alone, which the check on Buttons(0) below relies on.
    for (TControl* c : std::vector<TControl*>{g.check, g.radio1, g.radio2, g.group, g.rgroup, g.stext, g.hbar, g.vbar})
      c->SetEnabled(false);
    session.pump();
    EXPECT_FALSE(g.rgroup->Buttons(0)->Enabled()) << "a radio group's buttons follow it";
    testing_support::SavePng(&g.form, "choices-disabled-" + std::to_string(scale));
    EXPECT_EQ(DamageCheck(&g.form, "choices-disabled-" + std::to_string(scale)), "");
  }
}

namespace {

// A gallery at a scale, with the colour of a logical pixel of the form.
struct Scaled {
  int scale;
  // The session is declared before the gallery because members are built in this order and
  // destroyed in reverse: the form is made and freed while the session is alive.
  testing_support::HeadlessSession session;
  Gallery g;
  std::vector<std::string> log;
  // The event scale matches the form's, so the tests give mouse positions in the same logical
  // pixels as the control bounds.
  explicit Scaled(int s) : scale(s), g(s) {
    session.setEventScale(s);
    session.pump();
  }
  // Reads the top-left device pixel of a logical one: at scale 2, (11, 15) is read at (22, 30).
  unsigned At(int x, int y) { return Pixel(&g.form, x * scale, y * scale); }
  // DamageCheck returns an empty string when it finds nothing wrong, otherwise a text that the
  // failed comparison prints.
  void Check(const char* what) { EXPECT_EQ(DamageCheck(&g.form, std::string("choices-") + what), "") << what; }
};

}  // namespace

// The box of the first check box lies at (8, 10)-(21, 23): a sunken edge, a white square,
// the tick in column x = 11 from y = 15.
TEST(Choices, CheckBoxTogglesByMouseAndSpaceAndDrawsItsStates) {
  // A press only greys the square; the state changes on the release, and only if that falls on the
  // control. The clicks go to x = 40, on the caption, so they also show that the whole control
  // reacts and not just its box.
  for (int scale : {1, 2}) {
    Scaled s(scale);
    TCheckBox* cb = s.g.check;
    // The handler reads the state while it runs, so the log also proves that the new state is set
    // before OnClick is called.
    cb->OnClick = [&](TObject*) { s.log.push_back(cb->Checked() ? "on" : "off"); };
    EXPECT_EQ(Hex(s.At(8, 10)), Hex(kShadow)) << "outer edge";
    EXPECT_EQ(Hex(s.At(9, 11)), Hex(kBlack)) << "inner edge";
    EXPECT_EQ(Hex(s.At(20, 22)), Hex(kWhite)) << "outer edge, bottom right";
    EXPECT_EQ(Hex(s.At(11, 15)), Hex(kWhite)) << "no tick";
    EXPECT_TRUE(cb->Focused()) << "the first tab stop";
    // CountColor takes device pixels, so this rectangle is multiplied by the scale, while At
    // scales its own arguments.
    EXPECT_GT(CountColor(&s.g.form, gfx::Rect{20 * scale, 8 * scale, 70 * scale, 25 * scale}, 0x3F3F3F), 10)
        << "the dotted focus rectangle around the caption";

    s.session.move(&s.g.form, 40, 16);
    s.session.press(&s.g.form, 40, 16);
    EXPECT_EQ(Hex(s.At(11, 15)), Hex(kFace)) << "held: the square goes grey";
    testing_support::SavePng(&s.g.form, "choices-pressed-" + std::to_string(scale));
    s.Check("pressed");
    s.session.release(&s.g.form, 40, 16);
    EXPECT_TRUE(cb->Checked());
    EXPECT_EQ(Hex(s.At(11, 15)), Hex(kBlack)) << "the tick";
    EXPECT_EQ(Hex(s.At(12, 18)), Hex(kBlack)) << "the tick, lower";
    EXPECT_EQ(Hex(s.At(11, 14)), Hex(kWhite)) << "above the tick";
    s.Check("checked");

    // Space reaches the check box because it still has the focus from the start and the click on
    // it.
    s.session.key(&s.g.form, VK_SPACE);
    EXPECT_FALSE(cb->Checked());
    s.session.press(&s.g.form, 40, 16);
    s.session.move(&s.g.form, 300, 250);  // away before the release: no click
    s.session.release(&s.g.form, 300, 250);
    EXPECT_FALSE(cb->Checked());
    EXPECT_EQ(s.log, (std::vector<std::string>{"on", "off"}));

    // Greyed, then disabled: the square is grey, the tick in the shadow colour.
    EXPECT_EQ(Hex(s.At(11, 35)), Hex(kShadow)) << "greyed tick";
    // The other two boxes lie 20 and 40 below the first, so its tick pixel (11, 15) becomes (11,
    // 35) and (11, 55). The pixel (10, 33) is inside the greyed square but beside the tick.
    EXPECT_EQ(Hex(s.At(10, 33)), Hex(kFace)) << "greyed square";
    EXPECT_EQ(Hex(s.At(11, 55)), Hex(kShadow)) << "disabled tick";
    s.session.click(&s.g.form, 40, 56);
    EXPECT_TRUE(s.g.disabled->Checked()) << "a disabled box takes no click";
  }
}

// The box works without a form or parent. Two states alternate: unchecked, checked, unchecked.
// With AllowGrayed a click on an unchecked box gives grayed, then checked, then unchecked again.
// SetChecked runs OnClick as a click does, but only when the state changes, so eight calls that
// could run it leave six entries.
TEST(Choices, CheckBoxStatesCycleWithAllowGrayedAndCodeRunsOnClick) {
  TCheckBox cb(nullptr);
  std::vector<TCheckBoxState> seen;
  cb.OnClick = [&](TObject*) { seen.push_back(cb.State()); };
  cb.Click();
  cb.Click();
  cb.SetAllowGrayed(true);
  cb.Click();
  cb.Click();
  cb.Click();
  cb.SetChecked(true);
  cb.SetChecked(true);  // no change, no click
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbGrayed, cbChecked, cbUnchecked, cbChecked}));
  // The bad value is dropped without an exception, and the state set last stays.
  cb.SetState(static_cast<TCheckBoxState>(7));
  EXPECT_EQ(cb.State(), cbChecked) << "a state outside the range is refused";
}

// Tab reaches the checked radio button of the group box; the arrows move and check.
TEST(Choices, RadioButtonsCheckOneAndMoveByArrowsAndTab) {
  // Within the group box only the checked button is a tab stop, so TabStop has to move together
  // with Checked. The log records changes: each entry stands for a button that became checked, by
  // an arrow or by the mouse.
  Scaled s(1);
  TRadioButton* r1 = s.g.radio1;
  TRadioButton* r2 = s.g.radio2;
  r1->OnClick = [&](TObject*) { s.log.push_back("one"); };
  r2->OnClick = [&](TObject*) { s.log.push_back("two"); };
  EXPECT_FALSE(r1->TabStop());
  EXPECT_TRUE(r2->TabStop());
  s.session.key(&s.g.form, VK_TAB);  // to the greyed check box; the disabled one is passed over
  s.session.key(&s.g.form, VK_TAB);
  EXPECT_TRUE(r2->Focused());
  testing_support::SavePng(&s.g.form, "choices-radio-focused");
  // An arrow does two things at once: it moves the focus to the neighbour and checks it, which
  // unchecks the other.
  s.session.key(&s.g.form, VK_UP);
  EXPECT_TRUE(r1->Focused());
  EXPECT_TRUE(r1->Checked());
  EXPECT_FALSE(r2->Checked());
  EXPECT_TRUE(r1->TabStop());
  EXPECT_FALSE(r2->TabStop());
  // The dot of the checked one: the circle's centre, 5 pixels into its 12 from (128, 24).
  EXPECT_EQ(Hex(s.At(128 + 5, 4 + 18 + 2 + 5)), Hex(kBlack)) << "dot of One";
  // The same spot in Two, 20 pixels lower: x = 133, y = 49.
  EXPECT_EQ(Hex(s.At(128 + 5, 4 + 38 + 2 + 5)), Hex(kWhite)) << "no dot in Two";
  s.Check("radio-arrows");
  s.session.key(&s.g.form, VK_DOWN);
  // Alt with the group box's accelerator: its tab stop, the checked button.
  s.g.group->SetCaption("&Group");
  // The focus is first taken out of the group, so that only the accelerator can bring it back to
  // Two.
  s.g.check->SetFocus();
  s.session.key(&s.g.form, 'G', ssAlt);
  EXPECT_TRUE(r2->Focused());
  s.session.click(&s.g.form, 150, 4 + 38 + 8);  // Two, already checked: nothing
  s.session.click(&s.g.form, 150, 4 + 18 + 8);
  // Up gave "one", Down gave "two" and the last click gave "one". Alt+G and the click on the
  // button already checked add nothing.
  EXPECT_EQ(s.log, (std::vector<std::string>{"one", "two", "one"}));
  EXPECT_TRUE(r1->Checked());
  s.Check("radio-click");
}

// ItemIndex and the buttons' checked states are two views of one choice, and this test changes it
// from both sides: by mouse and keys through the buttons, then by code through the index and the
// item list.
TEST(Choices, RadioGroupHasAButtonPerItemAndItemIndexFollowsThem) {
  Scaled s(1);
  TRadioGroup* g = s.g.rgroup;
  g->OnClick = [&](TObject*) { s.log.push_back(std::to_string(g->ItemIndex())); };
  // The lines below index into the buttons, so a wrong count has to end the test here.
  ASSERT_EQ(g->ButtonCount(), 4);
  EXPECT_TRUE(g->Buttons(1)->Checked());
  EXPECT_EQ(g->Buttons(0)->Left(), 8);
  // 10 of the 140 pixels are kept for the margins and the rest is shared by two columns: 8 + 130 /
  // 2 = 73.
  EXPECT_EQ(g->Buttons(2)->Left(), 8 + (140 - 10) / 2) << "second column";
  EXPECT_EQ(g->Buttons(1)->Top(), g->Buttons(3)->Top());
  // These bounds count from the group, so the click adds the group's own corner, (270, 4).
  const TRect gamma = g->Buttons(2)->BoundsRect();
  s.session.click(&s.g.form, 270 + gamma.Left + 30, 4 + gamma.Top + gamma.Height() / 2);
  EXPECT_EQ(g->ItemIndex(), 2);
  EXPECT_TRUE(g->Buttons(2)->Focused());
  s.session.key(&s.g.form, VK_DOWN);
  EXPECT_EQ(g->ItemIndex(), 3);
  EXPECT_EQ(s.log, (std::vector<std::string>{"2", "3"}));
  s.Check("radio-group");
  // Index 3 no longer exists among two items, so it falls to the last one, 1. The buttons are
  // asked for anew after this call instead of being kept across it.
  g->Items()->SetText("x\ny");
  EXPECT_EQ(g->ButtonCount(), 2);
  EXPECT_EQ(g->ItemIndex(), 1) << "clamped to the items left";
  EXPECT_EQ(g->Buttons(1)->Caption(), "y");
  g->SetItemIndex(-1);
  EXPECT_FALSE(g->Buttons(1)->Checked());
  EXPECT_TRUE(g->Buttons(0)->TabStop()) << "with none checked, Tab reaches the first";
  s.Check("radio-group-items");
  // A list far longer than any group can show makes buttons for its first 1024 items.
  std::string many;
  for (int i = 0; i < 5000; ++i) many += "item\n";
  g->Items()->SetText(many);
  EXPECT_EQ(g->Items()->Count(), 5000);
  EXPECT_EQ(g->ButtonCount(), 1024);
  // The index may name an item that has no button: 4000 is within the 5000 items but beyond the
  // 1024 buttons. Going back to 3 must check a real button again.
  g->SetItemIndex(4000);
  EXPECT_EQ(g->ItemIndex(), 4000);
  g->SetItemIndex(3);
  EXPECT_TRUE(g->Buttons(3)->Checked());
}

// The frame's top runs through the middle of the caption's line; the caption covers it.
TEST(Choices, GroupBoxFrameCaptionAndInside) {
  for (int scale : {1, 2}) {
    Scaled s(scale);
    TGroupBox* g = s.g.group;
    // The line height is used as logical pixels here: At and the caption's rectangle both multiply
    // it by the scale.
    const int th = g->Font()->Handle()->lineHeight();
    EXPECT_EQ(Hex(s.At(120 + 2, 4 + th / 2)), Hex(kShadow)) << "frame top, left of the caption";
    EXPECT_EQ(Hex(s.At(120 + 2, 4 + th / 2 + 1)), Hex(kWhite)) << "its highlight below";
    EXPECT_EQ(Hex(s.At(120 + 139, 4 + 63)), Hex(kWhite)) << "bottom-right corner, highlight";
    EXPECT_EQ(Hex(s.At(120 + 138, 4 + 62)), Hex(kShadow)) << "inside it, shadow";
    EXPECT_GT(CountDark(&s.g.form, gfx::Rect{128 * scale, 4 * scale, 160 * scale, (4 + th) * scale}), 5)
        << "caption";
    auto* inner = new TPanel(&s.g.form);
    inner->SetAlign(alClient);
    inner->SetParent(g);
    // The client area loses 2 pixels of frame at the left, right and bottom, and the caption's
    // line plus 2 at the top: 140 - 2 = 138 and 64 - 2 = 62.
    EXPECT_EQ(inner->BoundsRect(), (TRect{2, th + 2, 138, 62}));
    s.session.pump();
    s.Check("group-inside");
  }
}

TEST(Choices, ScrollBarByMouseAndKeysRunsOnScrollThenOnChange) {
  Scaled s(1);
  TScrollBar* b = s.g.hbar;
  b->SetLargeChange(10);
  // These names are indexed by the value of TScrollCode, so their order must follow the enum's.
  const char* codes[] = {"LineUp", "LineDown", "PageUp", "PageDown", "Position", "Track", "Top", "Bottom", "End"};
  // OnScroll gets the proposed position by reference before it is applied; OnChange, set below,
  // reads the position afterwards.
  b->OnScroll = [&](TObject*, TScrollCode c, int& pos) { s.log.push_back(std::string(codes[c]) + " " + std::to_string(pos)); };
  b->OnChange = [&](TObject*) { s.log.push_back("change " + std::to_string(b->Position())); };
  // Track 16..184, thumb 16 long at 16 + 152 * 30 / 100 = 61.
  EXPECT_EQ(b->GetParts().thumb, (gfx::Rect{61, 0, 77, 17}));
  EXPECT_EQ(Hex(s.At(8 + 61, 101)), Hex(kWhite)) << "thumb's raised edge";
  s.session.click(&s.g.form, 14, 108);  // the left arrow
  s.session.click(&s.g.form, 8 + 150, 108);  // the track right of the thumb
  EXPECT_EQ(b->Position(), 39);
  // Each click logs the scroll, the change and then an End on release. The arrow steps by 1, from
  // 30 to 29; the track steps by LargeChange, from 29 to 39.
  EXPECT_EQ(s.log, (std::vector<std::string>{"LineUp 29", "change 29", "End 29", "PageDown 39", "change 39", "End 39"}));
  s.log.clear();
  // The thumb dragged to the end of the track: the last position.
  const int thumbX = 8 + b->GetParts().thumb.left + 4;
  // The thumb is held 4 pixels in from its left edge, and the drag is measured from this point.
  s.session.press(&s.g.form, thumbX, 108);
  s.session.move(&s.g.form, thumbX + 60, 108);
  // This point is outside the bar both ways. The drag goes on there, and the position stops at the
  // end of the range.
  s.session.move(&s.g.form, 400, 120);
  EXPECT_EQ(b->Position(), 100);
  s.session.release(&s.g.form, 400, 120);
  // Pixels become positions by rounding to the nearest: (6000 + 76) / 152 = 39, so the first move
  // asks for 39 + 39 = 78.
  EXPECT_EQ(s.log.front(), "Track " + std::to_string(39 + (60 * 100 + 76) / 152));
  EXPECT_EQ(s.log.back(), "End 100");
  s.Check("scrollbar-dragged");
  // Keys, on the focused bar; a handler may change where a scroll goes.
  b->SetFocus();
  s.log.clear();
  s.session.key(&s.g.form, VK_HOME);
  s.session.key(&s.g.form, VK_RIGHT);
  s.session.key(&s.g.form, VK_NEXT);
  // Home gives 0, the right arrow adds 1 and Page Down adds 10.
  EXPECT_EQ(b->Position(), 11);
  // End would go to 100; the handler overwrites the position through the reference, and the bar
  // takes 42 instead.
  b->OnScroll = [](TObject*, TScrollCode, int& pos) { pos = 42; };
  s.session.key(&s.g.form, VK_END);
  EXPECT_EQ(b->Position(), 42);
  testing_support::SavePng(&s.g.form, "choices-scrollbar-focused");
  s.Check("scrollbar-keys");
  // With a page, the position stops a page before the end.
  s.g.vbar->SetFocus();
  s.session.key(&s.g.form, VK_END);
  EXPECT_EQ(s.g.vbar->Position(), 51);
  EXPECT_THROW(s.g.vbar->SetMax(-1), EComponentError);
}

// The new width is reckoned from the start of the drag: the left panel was 100 wide and the press
// was at x = 101, so a mouse at x asks for 100 + (x - 101). That wish is then held between MinSize
// and what the client panel must keep.
TEST(Choices, SplitterDragResizesTheControlBeforeItWithinMinSize) {
  for (int scale : {1, 2}) {
    Scaled s(scale);
    int moved = 0;
    s.g.splitter->OnMoved = [&](TObject*) { ++moved; };
    ASSERT_EQ(s.g.splitter->ResizeControl(), s.g.left);
    const int y = 180 + 60;
    s.session.press(&s.g.form, 101, y);
    s.session.move(&s.g.form, 151, y);
    EXPECT_EQ(s.g.left->Width(), 150);
    EXPECT_EQ(s.g.splitter->Left(), 151);  // the bottom panel's bevel: its children start at x = 1
    // The wish is 100 - 96 = 4, below the MinSize of 30. With AutoSnap the panel closes to 0;
    // without it, as in the next move, it stays at 30.
    s.session.move(&s.g.form, 5, y);
    EXPECT_EQ(s.g.left->Width(), 0) << "snapped shut below MinSize";
    s.g.splitter->SetAutoSnap(false);
    s.session.move(&s.g.form, 6, y);
    EXPECT_EQ(s.g.left->Width(), 30) << "MinSize";
    s.session.move(&s.g.form, 419, y);
    // 418 is the bottom panel's width inside its bevel. Less the splitter's 3 and the client's 30,
    // it leaves 385.
    EXPECT_EQ(s.g.left->Width(), 418 - 3 - 30) << "MinSize left to the client";
    s.session.release(&s.g.form, 419, y);
    // OnMoved runs once for the whole drag, not for each mouse move.
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(s.g.client->Left(), 418 - 30 + 1);
    s.session.click(&s.g.form, s.g.splitter->Left() + 2, y);
    EXPECT_EQ(moved, 1) << "a click that moves nothing";
    s.Check("splitter");
  }
  // A splitter without a parent shows that the cursor depends on the alignment alone.
  TSplitter bar(nullptr);
  EXPECT_EQ(bar.Cursor(), crHSplit);
  bar.SetAlign(alTop);
  bar.SetBounds(0, 0, 100, 3);
  EXPECT_EQ(bar.Cursor(), crVSplit) << "across the parent";
}

TEST(Choices, PaintBoxBevelAndStaticTextDraw) {
  Scaled s(1);
  EXPECT_EQ(Hex(s.At(320 + 20, 76 + 20)), Hex(kRed)) << "what OnPaint drew";
  EXPECT_EQ(Hex(s.At(320 + 2, 76 + 2)), Hex(kFace)) << "a paint box draws nothing itself";
  // Static text: sized to its caption and the edge, shadow over highlight.
  TStaticText* t = s.g.stext;
  EXPECT_EQ(t->Width(), t->Font()->Handle()->textWidth("Static") + 2);
  EXPECT_EQ(t->Height(), t->Font()->Handle()->lineHeight() + 2);
  EXPECT_EQ(Hex(s.At(8, 76)), Hex(kShadow));
  EXPECT_EQ(Hex(s.At(8 + t->Width() - 1, 76 + t->Height() - 1)), Hex(kWhite));
  t->SetBorderStyle(sbsSingle);
  s.session.pump();
  EXPECT_EQ(Hex(s.At(8 + t->Width() - 1, 76 + t->Height() - 1)), Hex(kBlack));
  // Bevels of each shape and style: chosen pixels of a 60 x 40 bevel at (250, 76).
  struct Case {
    TBevelShape shape;
    TBevelStyle style;
    // Positions count from the bevel's corner, so (59, 39) is the last pixel of its 60 x 40.
    std::vector<PixelCheck> px;
  };
  const Case cases[] = {
      {bsBox, bsLowered, {{0, 0, kShadow, "top-left"}, {59, 39, kWhite, "bottom-right"}, {59, 0, kWhite, "top-right"}}},
      {bsBox, bsRaised, {{0, 0, kWhite, "top-left"}, {59, 39, kShadow, "bottom-right"}, {30, 20, kFace, "inside"}}},
      {bsFrame, bsLowered, {{0, 0, kShadow, "outer"}, {1, 1, kWhite, "inner"}, {59, 39, kWhite, "bottom-right"},
                            {58, 38, kShadow, "inside bottom-right"}}},
      {bsTopLine, bsLowered, {{10, 0, kShadow, "line"}, {10, 1, kWhite, "second line"}, {10, 2, kFace, "below"}}},
      {bsBottomLine, bsRaised, {{10, 38, kWhite, "line"}, {10, 39, kShadow, "second line"}, {10, 0, kFace, "top"}}},
      {bsLeftLine, bsLowered, {{0, 10, kShadow, "line"}, {1, 10, kWhite, "second line"}, {2, 10, kFace, "right"}}},
      {bsRightLine, bsLowered, {{58, 10, kShadow, "line"}, {59, 10, kWhite, "second line"}, {57, 10, kFace, "left"}}},
      {bsSpacer, bsLowered, {{0, 0, kFace, "nothing"}, {59, 39, kFace, "nothing"}}},
  };
  for (const Case& c : cases) {
    s.g.bevel->SetShape(c.shape);
    s.g.bevel->SetStyle(c.style);
    s.session.pump();
    // The label carries the numeric values of the shape and the style, which tell the failing case
    // apart.
    ExpectPixels(&s.g.form, 250, 76, c.px, "bevel " + std::to_string(c.shape) + "/" + std::to_string(c.style));
    s.Check("bevel");
  }
}

// Random clicks, drags and keys over the gallery: after every step the kept values match
// their recomputation and the incremental paint equals a full repaint.
TEST(Choices, SoakKeepsThePaintOraclesWithTheNewControls) {
  // The seed is fixed, so a step that fails comes up again when the same build is rerun.
  Scaled s(1);
  unsigned seed = 12345;
  auto next = [&](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat after a few steps.
    // The result lies in 0 to n - 1.
    return (seed >> 16) % n;
  };
  // One string of the values that input can change, compared before and after the run.
  auto state = [&] {
    return std::to_string(s.g.check->State()) + std::to_string(s.g.radio1->Checked()) +
           std::to_string(s.g.rgroup->ItemIndex()) + " " + std::to_string(s.g.hbar->Position()) + " " +
           std::to_string(s.g.vbar->Position()) + " " + std::to_string(s.g.left->Width());
  };
  const std::string before = state();
  const std::uint16_t keys[] = {VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE, VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
  for (int step = 0; step < 200; ++step) {
    const int x = static_cast<int>(next(420)), y = static_cast<int>(next(300));
    // About a third each of clicks, drags and keys. A drag is released at a point of its own, not
    // where the last move ended.
    switch (next(3)) {
      case 0: s.session.click(&s.g.form, x, y); break;
      case 1:
        s.session.press(&s.g.form, x, y);
        s.session.move(&s.g.form, static_cast<int>(next(420)), static_cast<int>(next(300)));
        s.session.release(&s.g.form, static_cast<int>(next(420)), static_cast<int>(next(300)));
        break;
      default: s.session.key(&s.g.form, keys[next(std::size(keys))], next(4) == 0 ? ssShift : 0); break;
    }
    const std::string fault = DamageCheck(&s.g.form, "choices-soak");
    // Stops at the first bad step, because later ones would only repeat damage already done.
    ASSERT_EQ(fault, "") << "step " << step;
  }
  // Without this the test could pass with input that never changed a control.
  EXPECT_NE(state(), before) << "the soak reached the controls";
}
