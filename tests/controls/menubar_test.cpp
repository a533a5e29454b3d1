// The menu bar through real events on the headless backend: its place above the client area
// (and a stored form's client size kept), its pixels at scale 1 and 2, the mouse and the
// keyboard on it, cascading sub-menus, relayout after changes, and a short random soak with
// the paint and cache oracles after every step.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "headless.h"
#include "vcl/access.h"
#include "vcl/automation/script.h"
#include "vcl/forms.h"
#include "vcl/forms/menubar.h"
#include "vcl/forms/menupopup.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using testing_support::DamageCheck;

namespace {

constexpr int kRow = TMenuBar::kRowHeight;

// File (Open, Recent > [One, More > Deep], -, Exit), Edit (Undo), Help (a leaf), over a
// 300 x 150 client area with an edit that has the focus.
struct BarForm {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TMainMenu* menu = nullptr;
  TMenuItem *file = nullptr, *open = nullptr, *recent = nullptr, *more = nullptr, *deep = nullptr, *edit = nullptr,
            *help = nullptr;
  TEdit* box = nullptr;
  std::vector<std::string> log;

  TMenuItem* Item(TMenuItem* parent, const char* caption) {
    auto* i = new TMenuItem(&form);
    i->SetCaption(caption);
    i->OnClick = [this, caption](TObject*) { log.push_back(caption); };
    parent->Add(i);
    return i;
  }
  explicit BarForm(int scale = 1, int left = 0) {
    form.SetClientSize(300, 150);
    form.SetLeft(left);
    if (scale > 1) form.SetScale(scale);
    session.setEventScale(scale);
    menu = new TMainMenu(&form);
    file = Item(menu->Items(), "&File");
    open = Item(file, "&Open");
    recent = Item(file, "&Recent");
    Item(recent, "&One");
    more = Item(recent, "&More");
    deep = Item(more, "&Deep");
    Item(file, "-");
    Item(file, "E&xit");
    edit = Item(menu->Items(), "&Edit");
    Item(edit, "&Undo");
    help = Item(menu->Items(), "&Help");
    for (TMenuItem* i : {file, recent, more, edit}) i->OnClick = {};
    form.SetMenu(menu);
    box = new TEdit(&form);
    box->SetBounds(0, 0, 120, 21);
    box->SetParent(&form);
    form.Show();
    session.pump();
  }
  TMenuBar& bar() { return *form.MenuBar(); }
  gfx::Rect Entry(int i) { return bar().Entries().at(static_cast<std::size_t>(i)).rect; }
  TPoint Mid(int i) { return TPoint{(Entry(i).left + Entry(i).right) / 2, kRow / 2}; }
  void Click(int i) { session.click(&form, Mid(i).X, Mid(i).Y); }
  TMenuPopup* Root() { return bar().Popup() && bar().Popup()->IsOpen() ? bar().Popup() : nullptr; }
  // The innermost open level.
  TMenuPopup* Inner() {
    TMenuPopup* p = Root();
    while (p && p->SubMenu() && p->SubMenu()->IsOpen()) p = p->SubMenu();
    return p;
  }
  // Where a popup's client area lies in the form's coordinates.
  TPoint At(TCustomPopup* p) { return form.ScreenToForm(p->ClientOriginOnScreen()); }
  // The middle of a popup's visible item, in the form's coordinates.
  TPoint ItemMid(TMenuPopup* p, int index) {
    const TPoint a = At(p);
    return TPoint{a.X + p->Width() / 2, a.Y + 2 + index * TMenuPopup::kItemHeight + TMenuPopup::kItemHeight / 2};
  }
  std::string Checks() {
    std::string out = DamageCheck(&form);
    for (TCustomPopup* p : Application->Popups()) out += DamageCheck(p, "popup");
    return out;
  }
};

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

// A description with ClientHeight and a Menu keeps its client size (the window grows by the
// bar); one with Height keeps the window's. Either way the client area starts below the bar.
TEST(MenuBar, AStoredFormKeepsItsClientSizeBelowTheBar) {
  struct Case {
    const char* size;
    int clientHeight, height;
  } cases[] = {
      {"  ClientHeight = 200\n  ClientWidth = 300\n", 200, 200 + kRow + TCustomForm::kCaption + 2 * TCustomForm::kFrame},
      {"  Height = 250\n  Width = 308\n", 250 - kRow - TCustomForm::kCaption - 2 * TCustomForm::kFrame, 250},
  };
  for (const Case& c : cases) {
    testing_support::HeadlessSession session;
    const std::string text = std::string("object Form1: TForm\n") + c.size +
                             "  Caption = 'Menus'\n  Menu = MainMenu1\n"
                             "  object Button1: TButton\n    Left = 0\n    Top = 0\n    Width = 75\n    Height = 25\n  end\n"
                             "  object MainMenu1: TMainMenu\n    object File1: TMenuItem\n      Caption = '&File'\n    end\n  end\n"
                             "end\n";
    TForm f(nullptr);
    ReadComponentFromBytes(&f, Bytes(text));
    EXPECT_EQ(f.ClientHeight(), c.clientHeight) << c.size;
    EXPECT_EQ(f.ClientWidth(), 300) << c.size;
    EXPECT_EQ(f.Height(), c.height) << c.size;
    EXPECT_EQ(f.MenuBarHeight(), kRow);
    f.Show();
    session.pump();
    EXPECT_EQ(f.Framebuffer().height(), c.clientHeight + kRow) << "the window's client area holds the bar";
    auto* b = static_cast<TControl*>(f.FindComponent("Button1"));
    EXPECT_EQ(b->ClientToForm(TPoint{0, 0}).Y, kRow);
    EXPECT_EQ(DamageCheck(&f), "");
  }
}

// The bar in clMenu across the window's top, captions in black with no underline until the
// keyboard enters; the client area (the edit's white) starts below it.
TEST(MenuBar, PixelsAtScaleOneAndTwo) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    BarForm t(scale);
    const std::string tag = "menubar-scale" + std::to_string(scale);
    auto px = [&](int x, int y) { return t.form.Framebuffer().pixel(x * scale, y * scale) & 0xFFFFFFu; };
    auto inkIn = [&](const gfx::Rect& r, unsigned colour) {
      int n = 0;
      for (int y = r.top * scale; y < r.bottom * scale; ++y)
        for (int x = r.left * scale; x < r.right * scale; ++x) n += (t.form.Framebuffer().pixel(x, y) & 0xFFFFFFu) == colour;
      return n;
    };
    EXPECT_EQ(px(290, 2), 0xC0C0C0u) << "the bar's face";
    EXPECT_GT(inkIn(t.Entry(0), 0x000000u), 10) << "File's caption";
    EXPECT_EQ(px(2, kRow + 2), 0xFFFFFFu) << "the edit below the bar";
    // The underline row: one line of ink under the accelerator once Alt went down and up.
    const gfx::Rect under{t.Entry(0).left, kRow - 5, t.Entry(0).right, kRow - 2};
    const int before = inkIn(under, 0x000000u);
    t.session.key(&t.form, VK_MENU);
    testing_support::SavePng(&t.form, tag + "-keyboard");
    EXPECT_GT(inkIn(under, 0x000000u), before) << "the accelerator underlined";
    EXPECT_EQ(px(t.Entry(0).left, 0), 0xFFFFFFu) << "the hot item raised: highlight on top";
    EXPECT_EQ(px(t.Entry(0).right - 1, kRow - 1), 0x808080u) << "shadow at the bottom right";
    t.session.key(&t.form, VK_DOWN);
    testing_support::SavePng(script::ComposeScreen(&t.form), tag + "-open");
    EXPECT_EQ(px(t.Entry(0).left, 0), 0x808080u) << "the open item sunken";
    EXPECT_EQ(t.Checks(), "");
    t.help->SetEnabled(false);
    t.session.key(&t.form, VK_ESCAPE);
    t.session.key(&t.form, VK_ESCAPE);
    EXPECT_GT(inkIn(t.Entry(2), 0x808080u), 5) << "a disabled item greyed";
    EXPECT_GT(inkIn(t.Entry(2), 0xFFFFFFu), 5) << "and embossed";
    testing_support::SavePng(&t.form, tag);
    EXPECT_EQ(t.Checks(), "");
  }
}

// A press opens the item's menu under it; moving along the bar switches menus; a click on a
// leaf item chooses it; a click elsewhere closes; a second press on the open item closes.
TEST(MenuBar, MouseOpensSwitchesChoosesAndCloses) {
  BarForm t;
  t.session.press(&t.form, t.Mid(0).X, t.Mid(0).Y);
  ASSERT_NE(t.Root(), nullptr);
  EXPECT_EQ(t.Root()->Items(), t.file);
  EXPECT_EQ(t.At(t.Root()).X, t.Entry(0).left);
  EXPECT_EQ(t.At(t.Root()).Y, kRow) << "right under the item";
  t.session.release(&t.form, t.Mid(0).X, t.Mid(0).Y);
  EXPECT_NE(t.Root(), nullptr) << "the release on the bar keeps it open";
  EXPECT_EQ(t.Checks(), "");
  t.session.move(&t.form, t.Mid(1).X, t.Mid(1).Y);
  ASSERT_NE(t.Root(), nullptr);
  EXPECT_EQ(t.Root()->Items(), t.edit) << "moving along the bar switches menus";
  EXPECT_EQ(t.bar().OpenIndex(), 1);
  EXPECT_EQ(t.Checks(), "");
  const TPoint undo = t.ItemMid(t.Root(), 0);
  t.session.click(&t.form, undo.X, undo.Y);
  EXPECT_EQ(t.Root(), nullptr);
  EXPECT_EQ(t.log, (std::vector<std::string>{"&Undo"}));
  EXPECT_FALSE(t.bar().Active());
  t.Click(0);
  t.session.click(&t.form, 200, 100);  // in the client area
  EXPECT_EQ(t.Root(), nullptr);
  EXPECT_TRUE(t.box->Focused()) << "the focus never left the edit";
  t.Click(0);
  t.Click(0);
  EXPECT_EQ(t.Root(), nullptr) << "the open item pressed again closes its menu";
  t.log.clear();
  t.Click(2);
  EXPECT_EQ(t.log, (std::vector<std::string>{"&Help"}));
  // A press on a leaf that is released elsewhere chooses nothing.
  t.session.press(&t.form, t.Mid(2).X, t.Mid(2).Y);
  t.session.release(&t.form, 200, 100);
  EXPECT_EQ(t.log.size(), 1u);
  EXPECT_EQ(t.Checks(), "");
}

// Alt alone or F10 enters the bar; Left and Right move and wrap, also from an open menu to
// the neighbouring one; Down opens with the first item hot; Escape backs out a level, then
// leaves; Alt with an accelerator opens its menu at once; the edit keeps the focus and gets
// the keys again afterwards.
TEST(MenuBar, KeyboardEntersMovesOpensAndBacksOut) {
  BarForm t;
  t.session.key(&t.form, VK_MENU);
  EXPECT_TRUE(t.bar().Active());
  EXPECT_TRUE(t.bar().ShowsAccelerators());
  EXPECT_EQ(t.bar().Hot(), 0);
  struct Step {
    std::uint16_t key;
    int hot;
  } moves[] = {{VK_LEFT, 2}, {VK_RIGHT, 0}, {VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 0}};
  for (const Step& s : moves) {
    t.session.key(&t.form, s.key);
    EXPECT_EQ(t.bar().Hot(), s.hot) << s.key;
  }
  t.session.key(&t.form, VK_DOWN);
  ASSERT_NE(t.Root(), nullptr);
  EXPECT_EQ(t.Root()->HotIndex(), 0) << "the first item hot";
  t.session.key(&t.form, VK_RIGHT);  // Open has no sub-menu: on to Edit's menu
  ASSERT_NE(t.Root(), nullptr);
  EXPECT_EQ(t.Root()->Items(), t.edit);
  t.session.key(&t.form, VK_LEFT);
  EXPECT_EQ(t.Root()->Items(), t.file);
  EXPECT_EQ(t.Checks(), "");
  t.session.key(&t.form, VK_ESCAPE);
  EXPECT_EQ(t.Root(), nullptr);
  EXPECT_TRUE(t.bar().Active()) << "Escape backs out onto the bar";
  EXPECT_EQ(t.bar().Hot(), 0);
  t.session.key(&t.form, VK_ESCAPE);
  EXPECT_FALSE(t.bar().Active());
  t.session.text(&t.form, U'a');
  EXPECT_EQ(t.box->Text(), "a") << "keys go to the focused edit again";
  t.session.key(&t.form, VK_F10);
  EXPECT_TRUE(t.bar().Active());
  t.session.key(&t.form, VK_F10);
  EXPECT_FALSE(t.bar().Active());
  // Alt+E: Alt goes down, E with Alt held, then both up.
  t.session.keyDown(&t.form, VK_MENU, ssAlt);
  t.session.keyDown(&t.form, 'E', ssAlt);
  t.session.keyUp(&t.form, 'E', ssAlt);
  t.session.keyUp(&t.form, VK_MENU);
  ASSERT_NE(t.Root(), nullptr);
  EXPECT_EQ(t.Root()->Items(), t.edit);
  t.session.key(&t.form, VK_RETURN);
  EXPECT_EQ(t.log, (std::vector<std::string>{"&Undo"}));
  EXPECT_FALSE(t.bar().Active());
  // In the bar a letter opens its item; Enter on a leaf chooses it.
  t.session.key(&t.form, VK_F10);
  t.session.key(&t.form, 'H');
  EXPECT_EQ(t.log.back(), "&Help");
  EXPECT_TRUE(t.box->Focused());
  EXPECT_EQ(t.box->Text(), "a") << "no key reached the edit meanwhile";
  EXPECT_EQ(t.Checks(), "");
}

// Right opens a sub-menu beside its item, Left closes it; the pointer resting on an item
// opens its sub-menu after the delay; at the work area's right edge it opens on the left;
// only the innermost level takes keys; closing the root closes every level.
TEST(MenuBar, SubMenusCascade) {
  BarForm t;
  t.Click(0);
  TMenuPopup* root = t.Root();
  ASSERT_NE(root, nullptr);
  t.session.key(&t.form, VK_DOWN);
  t.session.key(&t.form, VK_DOWN);  // Recent
  t.session.key(&t.form, VK_RIGHT);
  TMenuPopup* sub = root->SubMenu();
  ASSERT_TRUE(sub && sub->IsOpen());
  EXPECT_EQ(sub->Items(), t.recent);
  EXPECT_EQ(sub->HotIndex(), 0);
  EXPECT_EQ(t.At(sub).X, t.At(root).X + root->Width() - 3) << "beside its item";
  EXPECT_EQ(t.At(sub).Y, t.At(root).Y + 2 + TMenuPopup::kItemHeight - 2) << "level with it";
  t.session.key(&t.form, VK_DOWN);
  EXPECT_EQ(sub->HotIndex(), 1) << "the innermost level took the key";
  EXPECT_EQ(root->HotIndex(), 1) << "the parent kept its item";
  EXPECT_EQ(t.Checks(), "");
  t.session.key(&t.form, VK_LEFT);
  EXPECT_FALSE(sub->IsOpen());
  EXPECT_TRUE(root->IsOpen());
  // Hovering: nothing before the delay, the sub-menu after it.
  const TPoint recentAt = t.ItemMid(root, 1);
  t.session.move(&t.form, recentAt.X, recentAt.Y);
  t.session.advance(TMenuPopup::kSubMenuDelay - 1);
  EXPECT_FALSE(sub->IsOpen());
  t.session.advance(1);
  EXPECT_TRUE(sub->IsOpen());
  EXPECT_EQ(sub->HotIndex(), -1) << "opened by the mouse, nothing hot";
  const TPoint moreAt = t.ItemMid(sub, 1);
  t.session.click(&t.form, moreAt.X, moreAt.Y);  // a click opens at once
  TMenuPopup* third = sub->SubMenu();
  ASSERT_TRUE(third && third->IsOpen());
  testing_support::SavePng(script::ComposeScreen(&t.form, true), "menubar-cascade");
  // Resting on another item of the root closes the sub-menus after the delay.
  const TPoint openAt = t.ItemMid(root, 0);
  t.session.move(&t.form, openAt.X, openAt.Y);
  t.session.advance(TMenuPopup::kSubMenuDelay);
  EXPECT_FALSE(sub->IsOpen());
  EXPECT_FALSE(third->IsOpen());
  // Closing the root closes all.
  t.session.move(&t.form, recentAt.X, recentAt.Y);
  t.session.key(&t.form, VK_RIGHT);
  t.session.key(&t.form, VK_DOWN);
  t.session.key(&t.form, VK_RIGHT);
  ASSERT_TRUE(third->IsOpen());
  EXPECT_EQ(t.Checks(), "");
  t.session.click(&t.form, 200, 140);
  EXPECT_TRUE(Application->Popups().empty());
  EXPECT_FALSE(t.bar().Active());
}

// Where the work area ends right of a menu, its sub-menu opens on the left.
TEST(MenuBar, ASubMenuFlipsAtTheWorkAreasEdge) {
  BarForm t(1, 600);
  t.Click(0);
  TMenuPopup* root = t.Root();
  ASSERT_NE(root, nullptr);
  const TPoint rootOnScreen = root->ClientOriginOnScreen();
  t.session.backend().setWorkArea(gfx::Rect{0, 0, rootOnScreen.X + root->Width() + 20, 1080});
  t.session.key(&t.form, VK_DOWN);
  t.session.key(&t.form, VK_DOWN);
  t.session.key(&t.form, VK_RIGHT);
  ASSERT_TRUE(root->SubMenu()->IsOpen());
  EXPECT_EQ(t.At(root->SubMenu()).X, t.At(root).X - root->SubMenu()->Width() + 3) << "on the left";
  EXPECT_EQ(t.Checks(), "");
  t.session.key(&t.form, VK_RETURN);
  EXPECT_EQ(t.log, (std::vector<std::string>{"&One"}));
  EXPECT_TRUE(Application->Popups().empty());
}

// A chain of sub-menus much deeper than anything shown by hand opens by keys and closes at
// once, without recursion (the asan build runs it with a small stack of its own too).
TEST(MenuBar, ADeepChainOpensAndClosesLevelByLevel) {
  BarForm t;
  TMenuItem* p = t.deep;
  constexpr int kDepth = 150;
  for (int i = 0; i < kDepth; ++i) {
    auto* n = new TMenuItem(&t.form);
    n->SetCaption("&Level");
    p->Add(n);
    p = n;
  }
  t.session.key(&t.form, VK_F10);
  t.session.key(&t.form, VK_DOWN);
  for (int i = 0; i < 2 + kDepth; ++i) {
    if (i == 0) t.session.key(&t.form, VK_DOWN);  // Recent
    if (i == 1) t.session.key(&t.form, VK_DOWN);  // More, in Recent's menu
    t.session.key(&t.form, VK_RIGHT);
  }
  EXPECT_GE(Application->Popups().size(), static_cast<std::size_t>(kDepth));
  t.session.key(&t.form, VK_ESCAPE);
  EXPECT_GE(Application->Popups().size(), static_cast<std::size_t>(kDepth - 1)) << "Escape closes one level";
  t.session.click(&t.form, 200, 140);
  EXPECT_TRUE(Application->Popups().empty());
  EXPECT_EQ(t.Checks(), "");
}

// A narrow window wraps the bar into rows: the window keeps its size and the client area
// shrinks. Items added, hidden and renamed at run time relay the bar out.
TEST(MenuBar, RelaysOutAfterChanges) {
  BarForm t;
  t.box->SetWidth(20);  // no scroll bar comes in the narrow window
  const int height = t.form.Height();
  EXPECT_EQ(t.form.MenuBarHeight(), kRow);
  t.session.resize(&t.form, t.Entry(0).right + 5, t.form.Framebuffer().height());
  EXPECT_EQ(t.form.MenuBarHeight(), 3 * kRow) << "one item a row";
  EXPECT_EQ(t.form.Height(), height);
  EXPECT_EQ(t.form.ClientHeight(), 150 - 2 * kRow);
  EXPECT_EQ(t.Entry(1).top, kRow);
  EXPECT_EQ(t.form.ClientToForm(TPoint{0, 0}).Y, 3 * kRow);
  EXPECT_EQ(t.form.ClientToScreen(TPoint{0, 0}).Y, t.form.FormToScreen(TPoint{0, 0}).Y + 3 * kRow)
      << "client coordinates start below the bar on the screen too";
  EXPECT_EQ(t.Checks(), "");
  t.session.resize(&t.form, 300, t.form.Framebuffer().height());
  EXPECT_EQ(t.form.MenuBarHeight(), kRow);
  EXPECT_EQ(t.Checks(), "");
  const int helpLeft = t.Entry(2).left;
  t.file->SetCaption("&File and more");
  t.session.pump();
  EXPECT_GT(t.Entry(2).left, helpLeft) << "a longer caption pushes the others right";
  t.edit->SetVisible(false);
  t.session.pump();
  ASSERT_EQ(t.bar().Entries().size(), 2u);
  EXPECT_EQ(t.bar().Entries()[1].item, t.help);
  EXPECT_EQ(t.Checks(), "");
  for (int i = 0; i < 12; ++i) t.Item(t.menu->Items(), "&Another");
  t.session.pump();
  EXPECT_GT(t.form.MenuBarHeight(), kRow) << "more items than fit wrap";
  EXPECT_EQ(t.Checks(), "");
  // A sub-menu's item freed while its level shows closes that level; a bar item removed
  // while its menu is open closes it.
  t.Click(0);
  t.session.key(&t.form, VK_DOWN);
  t.session.key(&t.form, VK_DOWN);
  t.session.key(&t.form, VK_RIGHT);
  ASSERT_TRUE(t.Root()->SubMenu()->IsOpen());
  delete t.recent;
  t.session.pump();
  EXPECT_FALSE(t.Root()->SubMenu()->IsOpen());
  EXPECT_EQ(t.Root()->VisibleItems().size(), 3u) << "Open, the line and Exit";
  EXPECT_EQ(t.Checks(), "");
  t.session.key(&t.form, VK_ESCAPE);
  t.session.key(&t.form, VK_ESCAPE);
  t.edit->SetVisible(true);
  t.Click(1);
  ASSERT_NE(t.Root(), nullptr);
  delete t.edit;
  t.session.pump();
  EXPECT_EQ(t.Root(), nullptr);
  EXPECT_EQ(t.Checks(), "");
}

// The bar as a menu bar whose items say which is hot and which is open; the open menu as a
// menu of its items.
TEST(MenuBar, DescribedForAccessibility) {
  BarForm t;
  t.Click(1);
  const access::Description d = access::Describe(t.form);
  const access::Description* bar = nullptr;
  for (const access::Description& p : d.parts)
    if (p.role == access::Role::MenuBar) bar = &p;
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->parts.size(), 3u);
  EXPECT_TRUE(bar->parts[1].states.Has(access::State::Expanded));
  EXPECT_TRUE(bar->parts[1].states.Has(access::State::Selected));
  EXPECT_FALSE(bar->parts[0].states.Has(access::State::Selected));
  EXPECT_EQ(bar->parts[1].bounds.width(), t.Entry(1).width());
  const access::Description menu = access::Describe(*t.Root());
  EXPECT_EQ(menu.role, access::Role::Menu);
  ASSERT_EQ(menu.parts.size(), 1u);
  EXPECT_EQ(menu.parts[0].name, "Undo");
}

// Random presses, moves, keys and waits over the bar and its menus, every oracle after each.
// OUTBOX_MENUBAR_SOAK=steps,seed runs a longer one.
TEST(MenuBar, ShortRandomSoak) {
  BarForm t;
  int steps = 300;
  unsigned seed = 27;
  if (const char* env = std::getenv("OUTBOX_MENUBAR_SOAK")) std::sscanf(env, "%d,%u", &steps, &seed);
  std::mt19937 rng(seed);
  const std::uint16_t keys[] = {VK_MENU, VK_F10, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN, VK_ESCAPE, 'F', 'R'};
  for (int step = 0; step < steps; ++step) {
    const int kind = static_cast<int>(rng() % 6);
    const int x = static_cast<int>(rng() % 420) - 10, y = static_cast<int>(rng() % 200) - 10;
    switch (kind) {
      case 0: t.session.click(&t.form, x, static_cast<int>(rng() % kRow)); break;
      case 1: t.session.move(&t.form, x, y); break;
      case 2: t.session.click(&t.form, x, y); break;
      case 3: t.session.key(&t.form, keys[rng() % std::size(keys)]); break;
      case 4: t.session.advance(static_cast<int>(rng() % 600)); break;
      default:
        if (rng() % 4 == 0) t.open->SetCaption(t.open->Caption() == "&Open" ? "&Open a file" : "&Open");
        else t.session.resize(&t.form, 40 + static_cast<int>(rng() % 300), 180);
        break;
    }
    ASSERT_EQ(t.Checks(), "") << "step " << step << " kind " << kind << " at " << x << ", " << y;
    if (t.bar().OpenIndex() >= 0) {
      ASSERT_NE(t.Root(), nullptr) << "step " << step;
    }
  }
  t.session.key(&t.form, VK_ESCAPE);
  t.session.key(&t.form, VK_ESCAPE);
  t.session.key(&t.form, VK_ESCAPE);
  t.bar().Leave();
  EXPECT_TRUE(Application->Popups().empty());
}

// A popup menu cascades the same way: Right opens the sub-menu beside its item, Left closes
// it, Enter in it chooses and closes every level.
TEST(MenuBar, PopupMenusCascadeToo) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(300, 200);
  auto* menu = new TPopupMenu(&form);
  std::vector<std::string> log;
  auto item = [&](TMenuItem* parent, const char* caption) {
    auto* i = new TMenuItem(&form);
    i->SetCaption(caption);
    i->OnClick = [&log, caption](TObject*) { log.push_back(caption); };
    parent->Add(i);
    return i;
  };
  item(menu->Items(), "&Copy");
  TMenuItem* send = item(menu->Items(), "&Send to");
  send->OnClick = {};
  item(send, "&Mail");
  item(send, "&Disk");
  form.SetPopupMenu(menu);
  form.Show();
  session.pump();
  session.click(&form, 20, 20, backend::Button::Right);
  auto* root = static_cast<TMenuPopup*>(menu->Window());
  ASSERT_TRUE(root && root->IsOpen());
  session.key(&form, VK_DOWN);
  session.key(&form, VK_DOWN);
  session.key(&form, VK_RIGHT);
  ASSERT_TRUE(root->SubMenu() && root->SubMenu()->IsOpen());
  EXPECT_EQ(root->SubMenu()->Items(), send);
  EXPECT_EQ(root->Bar(), nullptr);
  EXPECT_EQ(DamageCheck(root->SubMenu(), "popup-sub"), "");
  session.key(&form, VK_LEFT);
  EXPECT_FALSE(root->SubMenu()->IsOpen());
  EXPECT_TRUE(root->IsOpen());
  session.key(&form, VK_RIGHT);
  session.key(&form, VK_DOWN);
  session.key(&form, VK_RETURN);
  EXPECT_EQ(log, (std::vector<std::string>{"&Disk"}));
  EXPECT_TRUE(Application->Popups().empty());
  EXPECT_EQ(DamageCheck(&form), "");
}
