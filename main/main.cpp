// outbox-demo: the page browser's demo program.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Unit1/Unit1.h"
#include "vcl/dump.h"
#include "vcl/gfx/codecs.h"
#include "vcl/resources.h"
#include "vcl/script.h"

namespace {

constexpr const char* kUsage =
    "usage: outbox-demo [--headless] [--scale N] [--script FILE] [--screenshot FILE] [--dump FILE]\n"
    "\n"
    "Shows the page browser demo in a window. Without a display it writes the start screen\n"
    "to outbox-demo.png in the current folder instead.\n"
    "\n"
    "  --headless         never open a window\n"
    "  --scale N          draw each pixel as N x N device pixels (1 to 4); without it\n"
    "                     OUTBOX_SCALE, then the screen's density decides\n"
    "  --script FILE      run the steps in FILE, then exit (with a window and no\n"
    "                     --screenshot, keep running); one step a line:\n"
    "                       press X Y [left|right|middle]   release X Y [left|right|middle]\n"
    "                       click X Y [left|right|middle]   move X Y   drag X1 Y1 X2 Y2\n"
    "                       wheel X Y N   button \"CAPTION\"   resize W H   wait MS\n"
    "                       screenshot FILE   dump FILE\n"
    "                     coordinates are in the window's client area, at scale 1\n"
    "  --screenshot FILE  after start-up (and the script) write the client area as PNG (device\n"
    "                     pixels) and exit\n"
    "  --dump FILE        after start-up (and the script) write the state as JSON\n"
    "  --help             show this text\n";

struct Options {
  bool headless = false;
  bool help = false;
  int scale = 0;
  std::string script, screenshot, dump;
};

// Returns false (after saying why) for a command line it cannot take.
bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string* value = nullptr;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help") {
      o.help = true;
    } else if (a == "--scale") {
      const char* v = i + 1 < argc ? argv[i + 1] : "";
      if (v[0] < '1' || v[0] > '4' || v[1] != '\0') {
        std::fprintf(stderr, "outbox-demo: --scale needs a whole number from 1 to 4\n");
        return false;
      }
      o.scale = v[0] - '0';
      ++i;
    } else if (a == "--script") {
      value = &o.script;
    } else if (a == "--screenshot") {
      value = &o.screenshot;
    } else if (a == "--dump") {
      value = &o.dump;
    } else {
      std::fprintf(stderr, "outbox-demo: unknown option %s (see --help)\n", a.c_str());
      return false;
    }
    if (value) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "outbox-demo: %s needs a file name\n", a.c_str());
        return false;
      }
      *value = argv[++i];
    }
  }
  return true;
}

// The program's icon, linked in as the resource MAINICON.
void SetProgramIcon(vcl::TCustomForm* form) {
  auto res = vcl::FindResource("MAINICON");
  if (!res) return;
  try {
    const gfx::Icon ico = gfx::decodeIco(*res);
    form->SetIcon(ico.bitmap.image, ico.mask);
  } catch (const gfx::CodecError& e) {
    std::fprintf(stderr, "outbox-demo: icon: %s\n", e.what());
  }
}

// The component's state in the dump: the toolkit knows no TOutBox, the program does.
void InstallOutBoxDump() {
  vcl::AddDumpSection("outbox", [](vcl::JsonWriter& j, vcl::TCustomForm* form) {
    TOutBox* box = nullptr;
    for (int i = 0; i < form->ComponentCount() && !box; ++i) box = dynamic_cast<TOutBox*>(form->Components(i));
    j.BeginObject();
    if (box) {
      static constexpr const char* kNames[] = {"Verticale", "Orizzontale", "Nessuna"};
      const auto d = static_cast<unsigned>(box->Disposizione());
      j.Field("CurrentPage", box->CurrentPage());
      if (d < 3)
        j.Field("Disposizione", kNames[d]);
      else
        j.Field("Disposizione", static_cast<long long>(d));
      j.Field("Dimensione_Sx", box->Dimensione_Sx());
      j.Field("PaginaLarghezza", box->PaginaLarghezza());
      j.Field("PaginaAltezza", box->PaginaAltezza());
    }
    j.EndObject();
  });
}

bool Write(const char* what, const std::string& path, void (*writer)(vcl::TCustomForm*, const std::string&)) {
  try {
    writer(Form1, path);
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "outbox-demo: %s %s: %s\n", what, path.c_str(), e.what());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseOptions(argc, argv, opt)) return 2;
  if (opt.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::vector<vcl::script::Step> steps;
  if (!opt.script.empty()) {
    try {
      steps = vcl::script::ParseFile(opt.script);
    } catch (const vcl::script::ScriptError& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 2;
    }
  }

  try {
    using vcl::Application;
    if (opt.headless) Application->SetBackend(vcl::backend::createHeadless());
    Application->SetRequestedScale(opt.scale);
    const bool windowed = !Application->Backend()->headless();
    const bool batch = !opt.script.empty() || !opt.screenshot.empty() || !opt.dump.empty();

    Application->Initialize();
    Application->CreateForm(Form1);
    SetProgramIcon(Form1);
    InstallOutBoxDump();

    if (windowed && !batch) {
      Application->Run();
      return 0;
    }

    Form1->Show();
    Application->ProcessMessages();
    if (!windowed && !opt.headless) {
      std::string why = Application->BackendNote();
      if (why.empty()) why = "no display";
      std::fprintf(stderr, "outbox-demo: %s; %s\n", why.c_str(),
                   batch ? "running without a window" : "the start screen is in outbox-demo.png");
    }
    if (!opt.script.empty()) {
      try {
        vcl::script::Run(Form1, steps);
      } catch (const vcl::script::ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
      }
    }
    bool ok = true;
    if (!opt.screenshot.empty()) ok = Write("screenshot", opt.screenshot, vcl::script::WriteScreenshot) && ok;
    if (!opt.dump.empty()) ok = Write("dump", opt.dump, vcl::WriteDump) && ok;
    if (!batch) ok = Write("screenshot", "outbox-demo.png", vcl::script::WriteScreenshot);
    if (!ok) return 1;
    if (windowed && !opt.script.empty() && opt.screenshot.empty()) Application->Run();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "outbox-demo: %s\n", e.what());
    return 1;
  }
}
