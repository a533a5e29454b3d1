// Menus, actions and image lists at work: shortcuts through real key events, actions updated
// when the loop is idle and followed by the controls and items that take them, images drawn
// with their masks and greyed, at scale 1 and 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless.h"
#include "vcl/access.h"
#include "vcl/actnlist.h"
#include "vcl/automation/script.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/imglist.h"
#include "vcl/menus.h"
#include "vcl/forms/menupopup.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using testing_support::DamageCheck;
using testing_support::Pixel;

namespace {

struct MenuForm : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TMainMenu* menu = nullptr;
  TMenuItem* save = nullptr;     // File > Save, Ctrl+S
  TMenuItem* hidden = nullptr;   // File > Hidden, Ctrl+H, not visible
  TCheckBox* box = nullptr;      // has the focus
  TButton* button = nullptr;
  TActionList* list = nullptr;
  TAction* act = nullptr;        // Ctrl+E, taken by the button and the Edit item
  TMenuItem* edit = nullptr;
  std::vector<std::string> log;

  TMenuItem* Item(TMenuItem* parent, const char* caption, TShortCut s = 0) {
    auto* i = new TMenuItem(&form);
    i->SetCaption(caption);
    i->SetShortCut(s);
    i->OnClick = [this, caption](TObject*) { log.push_back(std::string("click ") + caption); };
    parent->Add(i);
    return i;
  }
  void SetUp() override {
    form.SetClientSize(200, 100);
    menu = new TMainMenu(&form);
    TMenuItem* file = Item(menu->Items(), "&File");
    save = Item(file, "&Save", ShortCut('S', ssCtrl));
    hidden = Item(file, "Hidden", ShortCut('H', ssCtrl));
    hidden->SetVisible(false);
    form.SetMenu(menu);
    box = new TCheckBox(&form);
    box->SetBounds(8, 8, 97, 17);
    box->SetParent(&form);
    box->OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) { log.push_back("box key " + std::to_string(key)); };
    button = new TButton(&form);
    button->SetBounds(8, 40, 75, 25);
    button->SetParent(&form);
    list = new TActionList(&form);
    act = new TAction(&form);
    act->SetActionList(list);
    act->SetCaption("&Edit");
    act->SetShortCut(ShortCut('E', ssCtrl));
    act->OnExecute = [this](TObject*) { log.push_back("execute"); };
    edit = new TMenuItem(&form);
    file->Add(edit);
    edit->SetAction(act);
    button->SetAction(act);
    form.Show();
    session.pump();
    box->SetFocus();
    log.clear();
  }
};

// The menu's shortcuts come before the focused control's keys; a hidden or disabled item's
// shortcut does nothing, and the key goes on to the control.
TEST_F(MenuForm, ShortcutsGoToTheMenuBeforeTheFocusedControl) {
  session.key(&form, 'S', ssCtrl);
  EXPECT_EQ(log, (std::vector<std::string>{"click &Save"}));
  log.clear();
  session.key(&form, 'H', ssCtrl);
  EXPECT_EQ(log, (std::vector<std::string>{"box key 72"}));
  log.clear();
  save->SetEnabled(false);
  session.key(&form, 'S', ssCtrl);
  EXPECT_EQ(log, (std::vector<std::string>{"box key 83"}));
  log.clear();
  session.key(&form, 'S');
  EXPECT_EQ(log, (std::vector<std::string>{"box key 83"})) << "S alone is no shortcut";
  log.clear();
  session.key(&form, 'E', ssCtrl);
  EXPECT_EQ(log, (std::vector<std::string>{"execute"})) << "the item takes its action's shortcut";
  EXPECT_EQ(DamageCheck(&form), "");
}

// OnUpdate runs when the loop is idle; the button and the item follow what it changes, and a
// click on the button runs the action.
TEST_F(MenuForm, ActionsUpdateWhenIdleAndTheirClientsFollow) {
  EXPECT_EQ(button->Caption(), "&Edit");
  EXPECT_EQ(edit->Caption(), "&Edit");
  bool allow = false;
  int updates = 0;
  act->OnUpdate = [&](TObject*) {
    ++updates;
    act->SetEnabled(allow);
  };
  session.advance(0);
  EXPECT_GT(updates, 0);
  EXPECT_FALSE(button->Enabled());
  EXPECT_FALSE(edit->Enabled());
  session.click(&form, 40, form.MenuBarHeight() + 52);  // below the menu bar
  EXPECT_TRUE(log.empty()) << "a disabled button runs nothing";
  allow = true;
  session.advance(0);
  EXPECT_TRUE(button->Enabled());
  session.click(&form, 40, form.MenuBarHeight() + 52);
  EXPECT_EQ(log, (std::vector<std::string>{"execute"}));
  act->SetCaption("&Change");
  act->SetVisible(false);
  EXPECT_EQ(button->Caption(), "&Change");
  EXPECT_FALSE(button->Visible());
  EXPECT_EQ(edit->Caption(), "&Change");
  EXPECT_FALSE(edit->Visible());
  EXPECT_EQ(DamageCheck(&form), "");
  act->OnUpdate = {};
}

// A check box and an auto-checked action: a click checks the action, which the box and the
// item show.
TEST_F(MenuForm, ACheckBoxFollowsItsActionsChecked) {
  auto* wrap = new TAction(&form);
  wrap->SetActionList(list);
  wrap->SetCaption("&Wrap");
  wrap->SetAutoCheck(true);
  box->SetAction(wrap);
  auto* item = new TMenuItem(&form);
  menu->Items()->Add(item);
  item->SetAction(wrap);
  session.click(&form, 12, form.MenuBarHeight() + 16);
  EXPECT_TRUE(wrap->Checked());
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(item->Checked());
  item->Click();
  EXPECT_FALSE(wrap->Checked());
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(DamageCheck(&form), "");
}

// The form describes its menu bar as a part: the visible items with their names, shortcuts
// and states, sub-items inside; a leaf item's click action chooses it.
TEST_F(MenuForm, TheMenuBarIsDescribedForAccessibility) {
  save->SetHint("Save|Saves the file");
  auto* check = new TMenuItem(&form);
  check->SetCaption("Word &&wrap");
  check->SetAutoCheck(true);
  check->SetChecked(true);
  menu->Items()->Add(check);
  const access::Description d = access::Describe(form);
  const access::Description* bar = nullptr;
  for (const access::Description& p : d.parts)
    if (p.role == access::Role::MenuBar) bar = &p;
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->parts.size(), 2u);
  const access::Description& file = bar->parts[0];
  EXPECT_EQ(file.name, "File");
  EXPECT_TRUE(file.states.Has(access::State::Expandable));
  ASSERT_EQ(file.parts.size(), 2u) << "the hidden item is left out";
  EXPECT_EQ(file.parts[0].name, "Save");
  EXPECT_EQ(file.parts[0].description, "Save");
  EXPECT_EQ(file.parts[0].accelerator, "Ctrl+S");
  EXPECT_EQ(file.parts[1].name, "Edit") << "the caption from the action";
  EXPECT_EQ(file.parts[1].accelerator, "Ctrl+E");
  const access::Description& wrap = bar->parts[1];
  EXPECT_EQ(wrap.name, "Word &wrap");
  EXPECT_TRUE(wrap.states.Has(access::State::Checkable));
  EXPECT_TRUE(wrap.states.Has(access::State::Checked));
  ASSERT_NE(file.parts[0].FindAction("click"), nullptr);
  file.parts[0].FindAction("click")->run();
  EXPECT_EQ(log, (std::vector<std::string>{"click &Save"}));
  wrap.FindAction("click")->run();
  EXPECT_FALSE(check->Checked());
}

// A control's popup menu: a right click opens it where the pointer is, the hovered item is
// highlighted, a click chooses it; Shift+F10 and the Menu key open it over the focused
// control, Down and Enter choose, Escape closes; AutoPopup off leaves it closed.
struct PopupMenuForm {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TPanel* panel = nullptr;
  TPopupMenu* menu = nullptr;
  std::vector<std::string> log;

  void Build(int scale) {
    form.SetClientSize(200, 120);
    if (scale > 1) form.SetScale(scale);
    session.setEventScale(scale);
    panel = new TPanel(&form);
    panel->SetBounds(0, 0, 200, 120);
    panel->SetParent(&form);
    menu = new TPopupMenu(&form);
    for (const char* c : {"&Copy", "-", "&Paste", "&Delete"}) {
      auto* i = new TMenuItem(&form);
      i->SetCaption(c);
      i->OnClick = [this, c](TObject*) { log.push_back(c); };
      menu->Items()->Add(i);
    }
    menu->Items()->Items(0)->SetShortCut(ShortCut('C', ssCtrl));
    menu->Items()->Items(0)->SetDefault(true);
    menu->Items()->Items(2)->SetChecked(true);
    menu->Items()->Items(3)->SetEnabled(false);
    menu->OnPopup = [this](TObject*) { log.push_back("popup"); };
    panel->SetPopupMenu(menu);
    form.Show();
    session.pump();
  }
  TCustomPopup* Window() { return menu->Window(); }
};

TEST(PopupMenu, ARightClickOpensItAndAClickChooses) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    PopupMenuForm t;
    t.Build(scale);
    t.session.click(&t.form, 20, 10, backend::Button::Right);
    ASSERT_TRUE(t.menu->IsOpen());
    EXPECT_EQ(t.log, (std::vector<std::string>{"popup"}));
    EXPECT_EQ(t.menu->PopupComponent(), t.panel);
    const TPoint at = t.form.ScreenToClient(t.Window()->ClientOriginOnScreen());
    EXPECT_EQ(at.X, 20);
    EXPECT_EQ(at.Y, 10);
    EXPECT_EQ(t.Window()->ClientHeight(), 2 + 3 * TMenuPopup::kItemHeight + TMenuPopup::kSeparatorHeight + 2);
    t.session.move(&t.form, 40, 10 + 2 + 19 + 9 + 5);  // over Paste
    const gfx::Framebuffer shot = script::ComposeScreen(&t.form);
    testing_support::SavePng(shot, "popupmenu_scale" + std::to_string(scale));
    const int s = scale;
    auto px = [&](int x, int y) { return shot.pixel(x * s + s - 1, y * s + s - 1) & 0xFFFFFF; };
    EXPECT_EQ(px(20, 10), 0xC0C0C0u) << "the raised frame's outer light ring";
    EXPECT_EQ(px(24, 14), 0xC0C0C0u) << "the menu's face";
    EXPECT_EQ(px(24, 10 + 2 + 19 + 9 + 3), 0x000080u) << "the hovered item highlighted";
    EXPECT_EQ(px(24, 10 + 2 + 19 + 3), 0x808080u) << "the separator's etched line: shadow";
    EXPECT_EQ(px(24, 10 + 2 + 19 + 4), 0xFFFFFFu) << "then highlight";
    EXPECT_EQ(testing_support::DamageCheck(t.Window(), "popupmenu"), "");
    t.session.click(&t.form, 40, 10 + 2 + 19 + 9 + 5);
    EXPECT_FALSE(t.menu->IsOpen());
    EXPECT_EQ(t.log, (std::vector<std::string>{"popup", "&Paste"}));
    // The disabled item chooses nothing, and the menu stays open.
    t.session.click(&t.form, 20, 10, backend::Button::Right);
    t.session.click(&t.form, 40, 10 + 2 + 19 + 9 + 19 + 5);
    EXPECT_TRUE(t.menu->IsOpen());
    EXPECT_EQ(t.log.back(), "popup");
  }
}

TEST(PopupMenu, TheKeyboardOpensChoosesAndCloses) {
  PopupMenuForm t;
  t.Build(1);
  auto& form = t.form;
  auto& session = t.session;
  auto* menu = t.menu;
  auto* panel = t.panel;
  auto& log = t.log;
  auto* edit = new TCheckBox(&form);
  edit->SetBounds(10, 60, 80, 17);
  edit->SetParent(panel);
  edit->SetFocus();
  session.key(&form, VK_F10, ssShift);
  ASSERT_TRUE(menu->IsOpen());
  EXPECT_EQ(menu->PopupComponent(), panel) << "the focused control's nearest popup menu";
  session.key(&form, VK_DOWN);
  session.key(&form, VK_DOWN);
  EXPECT_EQ(static_cast<TMenuPopup*>(t.Window())->HotIndex(), 2) << "the separator is stepped over";
  session.key(&form, VK_RETURN);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(log.back(), "&Paste");
  session.key(&form, 0x5D);  // the Menu key
  ASSERT_TRUE(menu->IsOpen());
  session.key(&form, VK_ESCAPE);
  EXPECT_FALSE(menu->IsOpen());
  session.key(&form, 0x5D);
  session.text(&form, U'c');
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(log.back(), "&Copy") << "an accelerator chooses its item";
  EXPECT_TRUE(edit->Focused());
  menu->SetAutoPopup(false);
  session.click(&form, 20, 10, backend::Button::Right);
  EXPECT_FALSE(menu->IsOpen());
}

// A hint after the pointer rests HintPause ms of virtual time, below the pointer on clInfoBk
// in a one-pixel frame, gone after HintHidePause or at a press; OnHint with the long part.
TEST(Hints, ShowAfterTheRestAndHideAgain) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    testing_support::HeadlessSession session;
    TForm form(nullptr);
    form.SetClientSize(200, 100);
    if (scale > 1) form.SetScale(scale);
    session.setEventScale(scale);
    form.SetShowHint(true);
    auto* button = new TButton(&form);
    button->SetBounds(10, 10, 75, 25);
    button->SetHint("Save|Saves the file");
    button->SetParent(&form);
    auto* quiet = new TButton(&form);
    quiet->SetBounds(100, 10, 75, 25);
    quiet->SetHint("Quiet");
    quiet->SetShowHint(false);
    quiet->SetParent(&form);
    std::vector<std::string> hints;
    Application->OnHint = [&](TObject*) { hints.push_back(Application->Hint()); };
    form.Show();
    session.pump();
    session.move(&form, 190, 90);  // over the form, which has no hint
    session.move(&form, 20, 20);
    session.advance(Application->HintPause() - 1);
    EXPECT_FALSE(Application->HintShowing());
    session.move(&form, 22, 21);  // a move within the control keeps the wait
    session.advance(2);
    ASSERT_TRUE(Application->HintShowing());
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back(), "Saves the file");
    TCustomPopup* tip = Application->HintWindow();
    const TPoint at = form.ScreenToClient(tip->ClientOriginOnScreen());
    EXPECT_EQ(at.X, 22);
    EXPECT_EQ(at.Y, 21 + 20);
    const gfx::Framebuffer shot = script::ComposeScreen(&form);
    testing_support::SavePng(shot, "hint_scale" + std::to_string(scale));
    const int s = scale;
    auto px = [&](int x, int y) { return shot.pixel(x * s + s - 1, y * s + s - 1) & 0xFFFFFF; };
    EXPECT_EQ(px(at.X, at.Y), 0x000000u) << "the frame";
    EXPECT_EQ(px(at.X + 1, at.Y + 1), 0xFFFFE1u) << "clInfoBk";
    EXPECT_EQ(testing_support::DamageCheck(tip, "hint"), "");
    session.move(&form, 24, 22);
    EXPECT_TRUE(Application->HintShowing()) << "moves over the same control keep it";
    session.advance(Application->HintHidePause());
    EXPECT_FALSE(Application->HintShowing());
    // Another control without ShowHint: OnHint all the same, no tooltip; a press hides one.
    session.move(&form, 120, 20);
    session.advance(2 * Application->HintPause());
    EXPECT_FALSE(Application->HintShowing());
    EXPECT_EQ(hints.back(), "Quiet");
    session.move(&form, 20, 20);
    session.advance(Application->HintPause());
    ASSERT_TRUE(Application->HintShowing());
    session.click(&form, 20, 20);
    EXPECT_FALSE(Application->HintShowing());
    Application->OnHint = {};
  }
}

// An 8 x 8 image: a dark square ring on a masked-out ground, one yellow pixel inside.
std::vector<std::uint32_t> Ring() {
  std::vector<std::uint32_t> px(64, 0x00FF00FFu);
  for (int i = 1; i < 7; ++i) px[8 + i] = px[48 + i] = px[i * 8 + 1] = px[i * 8 + 6] = 0xFF000000u;
  px[3 * 8 + 3] = 0xFFFFFF00u;
  return px;
}

class ImageListPixels : public ::testing::TestWithParam<int> {};

TEST_P(ImageListPixels, DrawnWithTheirMasksAndGreyedWhenDisabled) {
  const int s = GetParam();
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(60, 30);
  if (s > 1) form.SetScale(s);
  TImageList images(&form);
  images.SetWidth(8);
  images.SetHeight(8);
  images.Add(Ring());
  auto* box = new TPaintBox(&form);
  box->SetBounds(0, 0, 60, 30);
  box->SetParent(&form);
  box->OnPaint = [&](TObject*) {
    images.Draw(*box->Canvas(), 4, 4, 0);
    images.Draw(*box->Canvas(), 24, 4, 0, false);
    images.Draw(*box->Canvas(), 44, 4, 7);  // no such image: nothing
  };
  form.Show();
  session.pump();
  testing_support::SavePng(&form, "imagelist_scale" + std::to_string(s));
  const unsigned face = 0xC0C0C0;
  auto at = [&](int x, int y) { return Pixel(&form, x * s + s - 1, y * s + s - 1); };
  EXPECT_EQ(at(4, 4), face) << "masked out";
  EXPECT_EQ(at(5, 5), 0x000000u);
  EXPECT_EQ(at(7, 7), 0xFFFF00u);
  EXPECT_EQ(at(24 + 1, 4 + 1), 0x808080u) << "disabled: the shape in shadow";
  EXPECT_EQ(at(24 + 3, 4 + 3), face) << "the light yellow pixel is left out";
  EXPECT_EQ(at(24 + 7, 4 + 7), 0xFFFFFFu) << "highlight one pixel down and right";
  for (int y = 0; y < 30; ++y) EXPECT_EQ(at(48, y), face);
  EXPECT_EQ(DamageCheck(&form), "");
}

INSTANTIATE_TEST_SUITE_P(Scales, ImageListPixels, ::testing::Values(1, 2));

// A menu of 100 000 items costs in proportion: finding the last shortcut walks them once.
TEST(MenuSize, AHundredThousandItems) {
  TForm form(nullptr);
  auto* menu = new TPopupMenu(&form);
  for (int i = 0; i < 100000; ++i) {
    auto* item = new TMenuItem(&form);
    item->SetCaption("Item " + std::to_string(i));
    menu->Items()->Add(item);
  }
  menu->Items()->Items(99999)->SetShortCut(ShortCut(VK_F4, ssAlt));
  EXPECT_EQ(menu->FindItemForShortCut(VK_F4, ssAlt), menu->Items()->Items(99999));
  EXPECT_EQ(menu->Items()->IndexOf(menu->Items()->Items(99999)), 99999);
}

}  // namespace
