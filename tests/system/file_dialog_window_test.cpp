// The file dialog on a real X server with no desktop portal to answer: our own dialog shows as
// a window tied to the form that opened it (transient for it), takes typed keys, and Execute
// returns the name typed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "real_window.h"
#include "vcl/base/files.h"
#include "vcl/dialogs.h"

using namespace vcl;
using real_window::Session;
namespace fs = std::filesystem;

TEST(RealFileDialog, OurOwnDialogWhereNoPortalAnswers) {
  Session session;
  REAL_WINDOW_OR_SKIP(session);
  if (!real_window::PrivateDisplay()) GTEST_SKIP() << "types keys: runs only on the tests' own Xvfb";
  if (!x11_probe::HaveTool("xdotool") || !x11_probe::HaveTool("xprop")) FAIL() << "xdotool or xprop is missing";
  // No session bus: the portal cannot answer.
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string keptBus = bus ? bus : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/outbox-no-bus", 1);
  const fs::path dir = fs::temp_directory_path() / "outbox-real-file-dialog";
  fs::create_directories(dir);
  base::writeFileAtomic((dir / "notes.txt").string(), "n");

  std::unique_ptr<TForm> main(new TForm(nullptr));
  main->SetCaption(real_window::UniqueTitle("file-owner"));
  main->SetBounds(40, 40, 300, 200);
  auto wm = Session::ShowAndFind(main.get());
  ASSERT_TRUE(wm);
  // The name a portal's chooser would be given as its parent: the X window's id.
  char handle[32];
  std::snprintf(handle, sizeof handle, "x11:%lx", static_cast<unsigned long>(wm->id));
  EXPECT_EQ(main->Window()->portalHandle(), handle);
  TOpenDialog d(nullptr);
  d.SetTitle(real_window::UniqueTitle("file-dialog"));
  d.SetInitialDir(dir.string());
  d.SetOptions(d.Options() | OpenOption(ofFileMustExist));

  std::string trouble, transient;
  std::atomic<bool> over{false};
  std::thread user([&] {
    std::optional<x11_probe::WindowInfo> wd;
    for (int i = 0; i < 100 && !(wd && wd->viewable); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      wd = x11_probe::FindWindow(d.Title());
    }
    if (!wd || !wd->viewable) {
      trouble = "the dialog never showed";
    } else {
      transient = x11_probe::Run("xprop -id " + std::to_string(wd->id) + " WM_TRANSIENT_FOR");
      x11_probe::Xdotool("windowfocus --sync " + std::to_string(wd->id));
      x11_probe::Xdotool("type --delay 20 notes.txt");
      x11_probe::Xdotool("key Return");
    }
    for (int i = 0; i < 60 && trouble.empty() && !over; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (over) return;
    Application->Queue([&] {
      if (TCustomForm* m = Application->TopModalForm()) {
        if (trouble.empty()) trouble = "the keys did not answer the dialog";
        m->SetModalResult(mrCancel);
      }
    });
  });
  const bool chosen = d.Execute();
  over = true;
  user.join();
  Application->ProcessMessages();
  if (keptBus.empty()) unsetenv("DBUS_SESSION_BUS_ADDRESS");
  else setenv("DBUS_SESSION_BUS_ADDRESS", keptBus.c_str(), 1);
  EXPECT_EQ(trouble, "");
  EXPECT_TRUE(chosen);
  EXPECT_EQ(d.FileName(), (dir / "notes.txt").string());
  EXPECT_NE(transient.find("window id"), std::string::npos) << transient;
  fs::remove_all(dir);
}
