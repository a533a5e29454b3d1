// The menu bar on the headless backend: relaying it out after a caption changes, against
// the number of bar items, and a frame of opening a menu from the bar by keys and closing it.
#include <benchmark/benchmark.h>

#include <string>

#include "vcl/backend/headless/headless.h"
#include "vcl/forms.h"
#include "vcl/forms/menubar.h"
#include "vcl/forms/menupopup.h"
#include "vcl/menus.h"

using namespace vcl;

namespace {

struct Scene {
  TForm form{nullptr};
  TMainMenu* menu;
  explicit Scene(int items) {
    Application->SetBackend(std::make_unique<backend::HeadlessBackend>());
    Application->ResetTerminated();
    form.SetClientSize(640, 400);
    menu = new TMainMenu(&form);
    for (int i = 0; i < items; ++i) {
      auto* top = new TMenuItem(&form);
      top->SetCaption("&Menu " + std::to_string(i));
      menu->Items()->Add(top);
      for (int k = 0; k < 8; ++k) {
        auto* sub = new TMenuItem(&form);
        sub->SetCaption("Item " + std::to_string(k));
        top->Add(sub);
      }
    }
    form.SetMenu(menu);
    form.Show();
    Application->ProcessMessages();
  }
  ~Scene() {
    form.Hide();
    Application->ProcessMessages();
  }
};

// A caption changes and the loop paints: the bar is laid out again (the rows wrap) and the
// window repainted where it changed.
void BM_MenuBarRelayout(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  TMenuItem* first = s.menu->Items()->Items(0);
  bool longer = false;
  for (auto _ : state) {
    longer = !longer;
    first->SetCaption(longer ? "&Menu with a longer caption" : "&Menu 0");
    Application->ProcessMessages();
  }
  state.counters["rows"] = s.form.MenuBarHeight() / TMenuBar::kRowHeight;
}
BENCHMARK(BM_MenuBarRelayout)->Arg(8)->Arg(100)->Arg(1000);

// F10, Down (the first menu opens), Escape twice: a menu opened from the bar and closed.
void BM_MenuBarOpenClose(benchmark::State& state) {
  Scene s(8);
  auto key = [&](std::uint16_t k) {
    TMenuBar* bar = s.form.MenuBar();
    backend::Event e{};
    e.type = backend::EventType::KeyDown;
    e.key = k;
    if (bar->Popup() && bar->Popup()->IsOpen()) {
      if (!bar->Popup()->PopupKeyDown(k, 0)) s.form.DispatchKey(e);
    } else {
      s.form.DispatchKey(e);
    }
    Application->ProcessMessages();
  };
  for (auto _ : state) {
    key(VK_F10);
    key(VK_DOWN);
    key(VK_ESCAPE);
    key(VK_ESCAPE);
  }
}
BENCHMARK(BM_MenuBarOpenClose);

}  // namespace

BENCHMARK_MAIN();
