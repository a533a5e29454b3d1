// The application's events on components (every instance hears them) through the real loop,
// and the notification-area icon's events and menu.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "headless.h"
#include "vcl/appevnts.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"

using namespace vcl;
using testing_support::HeadlessSession;

namespace {

TEST(ApplicationEvents, EveryInstanceHearsTheApplication) {
  HeadlessSession s;
  TForm* form = nullptr;
  Application->CreateForm(form);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  std::vector<std::string> log;
  auto* first = new TApplicationEvents(form);
  auto* second = new TApplicationEvents(form);
  // The handlers outlive this loop, so each copies its name; the log is shared and taken by
  // reference.
  for (const auto& entry : {std::pair{first, std::string("1")}, {second, std::string("2")}}) {
    TApplicationEvents* e = entry.first;
    const std::string name = entry.second;
    e->OnActivate = [&log, name](TObject*) { log.push_back(name + " activate"); };
    e->OnDeactivate = [&log, name](TObject*) { log.push_back(name + " deactivate"); };
    e->OnMinimize = [&log, name](TObject*) { log.push_back(name + " minimize"); };
    e->OnRestore = [&log, name](TObject*) { log.push_back(name + " restore"); };
  }
  int idle1 = 0, idle2 = 0;
  // done becomes false, false, then true.
  first->OnIdle = [&](TObject*, bool& done) { done = ++idle1 >= 3; };  // wants more time twice
  second->OnIdle = [&](TObject*, bool&) { ++idle2; };
  form->Show();
  form->SetWindowState(wsMinimized);
  form->SetWindowState(wsNormal);
  form->Hide();
  // Both instances hear one event before the next event comes, in the order they were created.
  EXPECT_EQ(log, (std::vector<std::string>{"1 activate", "2 activate", "1 minimize", "2 minimize", "1 restore",
                                           "2 restore", "1 deactivate", "2 deactivate"}));
  // Runs until nothing is left to do. The first handler asks for more twice, which makes three
  // idle rounds, and each round reaches both instances, so both counters end at 3.
  while (Application->HandleMessage(false)) {
  }
  EXPECT_EQ(idle1, 3);
  EXPECT_EQ(idle2, 3);

  // Shortcuts: the first handler that takes the key stops it, before the focused control.
  form->Show();
  edit->SetFocus();
  std::vector<std::string> keys;
  first->OnShortCut = [&](std::uint16_t key, TShiftState shift, bool& handled) {
    keys.push_back("1:" + std::to_string(key));
    // Ctrl+K (75) is taken here, so no "2:75" is logged. X (88) is left alone and goes on to the
    // second handler.
    handled = key == 'K' && shift == ssCtrl;
  };
  second->OnShortCut = [&](std::uint16_t key, TShiftState, bool&) { keys.push_back("2:" + std::to_string(key)); };
  s.key(form, 'K', ssCtrl);
  s.key(form, 'X');
  // Typed text is sent apart from the key: it adds no shortcut entry and lands in the focused
  // edit.
  s.text(form, U'x');
  EXPECT_EQ(keys, (std::vector<std::string>{"1:75", "1:88", "2:88"}));
  EXPECT_EQ(edit->Text(), "x");

  // The hint under the pointer, told to both.
  std::vector<std::string> hints;
  first->OnHint = [&](TObject*) { hints.push_back("1 " + Application->Hint()); };
  second->OnHint = [&](TObject*) { hints.push_back("2 " + Application->Hint()); };
  // The part before the bar is the short hint; Application->Hint() gives the long part after it.
  edit->SetHint("Name|The name to save under");
  s.move(form, edit->Left() + 3, edit->Top() + 3);
  EXPECT_EQ(hints, (std::vector<std::string>{"1 The name to save under", "2 The name to save under"}));

  // One instance gone: the other still hears.
  delete second;
  // Drops the entries of the earlier show, so that only the hide below is compared. The form owned
  // the deleted instance, which has to leave its owner too, or deleting the form would free it
  // twice.
  log.clear();
  form->Hide();
  EXPECT_EQ(log, (std::vector<std::string>{"1 deactivate"}));
  delete form;
}

TEST(ApplicationEvents, AnExceptionFromAHandlerGoesToOnException) {
  HeadlessSession s;
  TForm* form = nullptr;
  Application->CreateForm(form);
  auto* b = new TButton(form);
  b->SetBounds(10, 10, 75, 25);
  b->SetParent(form);
  b->OnClick = [](TObject*) { throw std::runtime_error("disk full"); };
  form->Show();
  // With nobody to take it, it leaves the loop as before.
  Application->Post([&] { b->Click(); });
  // Posting only queues the click; the throw happens when the loop runs it.
  EXPECT_THROW(Application->HandleMessage(false), std::runtime_error);
  auto* events = new TApplicationEvents(form);
  std::string seen;
  // The sender is the events component itself, not the button whose handler threw.
  events->OnException = [&](TObject* sender, const std::exception& e) {
    EXPECT_EQ(sender, events);
    seen = e.what();
  };
  s.click(form, 20, 20);  // a real click, dispatched by the loop
  EXPECT_EQ(seen, "disk full");
  // Cleared so that the second message must come from the posted click and not from the real one.
  seen.clear();
  Application->Post([&] { b->Click(); });
  // True: the message counts as handled although its handler threw.
  EXPECT_TRUE(Application->HandleMessage(false));
  EXPECT_EQ(seen, "disk full");
  delete form;
}

TEST(TrayIcon, ClicksAndTheMenuOnARightClick) {
  HeadlessSession s;
  TForm* form = nullptr;
  Application->CreateForm(form);
  auto* tray = new TTrayIcon(form);
  auto* menu = new TPopupMenu(form);
  int clicks = 0, doubles = 0, popups = 0;
  tray->OnClick = [&](TObject*) { ++clicks; };
  tray->OnDblClick = [&](TObject*) { ++doubles; };
  menu->OnPopup = [&](TObject*) { ++popups; };
  form->Show();
  // Must not count as a popup: the total checked below is 1, from the second right click.
  tray->RightClick(50, 50);  // no menu yet: nothing
  tray->SetPopupMenu(menu);
  tray->Click();
  tray->DblClick();
  tray->RightClick(50, 50);
  // A right click adds to neither counter, and DblClick() does not report a single click as well.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(popups, 1);
  // Closes the menu before the form that owns it is deleted.
  Application->CloseAllPopups(pcrProgram);
  tray->SetBalloonHint("Copied");
  tray->ShowBalloonHint();
  EXPECT_EQ(tray->BalloonsShown(), 1);
  delete form;
}

}  // namespace
