// outbox-demo: the page browser's demo program.
#include <getopt.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <time.h>

#include "Unit1/Unit1.h"
#include "vcl/base/files.h"
#include "vcl/automation/dump.h"
#include "vcl/gfx/codecs.h"
#include "vcl/resources.h"
#include "vcl/automation/script.h"
#include "vcl/version.h"

namespace {

constexpr const char* kProgram = "outbox-demo";

constexpr const char* kUsage =
    "usage: outbox-demo [--headless] [--scale N] [--script FILE] [--screenshot FILE] [--dump FILE]\n"
    "\n"
    "Shows the page browser demo in a window. With no display named (neither DISPLAY nor\n"
    "WAYLAND_DISPLAY set) it writes the start screen to outbox-demo.png in the current folder\n"
    "instead; a named display that cannot be opened is an error unless --headless is given.\n"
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
    "                       key NAME   keydown NAME   keyup NAME   type \"TEXT\"\n"
    "                     coordinates are in the window's client area, at scale 1; a key\n"
    "                     NAME is Tab, Enter, Space, Escape, Backspace, Delete, Insert, Home,\n"
    "                     End, PageUp, PageDown, Left, Right, Up, Down, F1..F12, a letter or\n"
    "                     digit, Minus, Equals, Shift, Ctrl or Alt, after any of Shift+,\n"
    "                     Ctrl+, Alt+ (key Shift+Tab, key Alt+D); key presses and releases\n"
    "                     it, keydown and keyup one half; type sends TEXT as typed text\n"
    "  --screenshot FILE  after start-up (and the script) write the client area as PNG (device\n"
    "                     pixels) and exit\n"
    "  --dump FILE        after start-up (and the script) write the state as JSON\n"
    "  --exit-after-first-frame\n"
    "                     show the window, present its first frame, print the wall-clock\n"
    "                     time of that (first-frame-us MICROSECONDS) and exit; for timing\n"
    "  -h, --help         show this text and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "A FILE of - is standard input (--script) or standard output (--screenshot, --dump).\n"
    "Options take their value as --opt FILE or --opt=FILE.\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 a wrong command line or script.\n";

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  int scale = 0;
  bool firstFrame = false;
  std::string script, screenshot, dump;
};

// Returns false (after saying why) for a command line it cannot take.
bool ParseOptions(int argc, char** argv, Options& o) {
  enum { kHeadless = 256, kScript, kScreenshot, kDump, kVersion, kScale, kFirstFrame };
  static const option kLong[] = {
      {"headless", no_argument, nullptr, kHeadless},     {"script", required_argument, nullptr, kScript},
      {"screenshot", required_argument, nullptr, kScreenshot}, {"dump", required_argument, nullptr, kDump},
      {"help", no_argument, nullptr, 'h'},               {"version", no_argument, nullptr, kVersion},
      {"exit-after-first-frame", no_argument, nullptr, kFirstFrame},
      {"scale", required_argument, nullptr, kScale},
      {nullptr, 0, nullptr, 0}};
  opterr = 0;  // the messages below name the program and the option
  optind = 1;
  int c;
  while ((c = getopt_long(argc, argv, ":h", kLong, nullptr)) != -1) {
    const char* arg = argv[optind - 1];
    std::string* value = nullptr;
    switch (c) {
      case kHeadless: o.headless = true; break;
      case 'h': o.help = true; break;
      case kVersion: o.version = true; break;
      case kFirstFrame: o.firstFrame = true; break;
      case kScript: value = &o.script; break;
      case kScreenshot: value = &o.screenshot; break;
      case kDump: value = &o.dump; break;
      case kScale:
        if (optarg[0] < '1' || optarg[0] > '4' || optarg[1] != '\0') {
          std::fprintf(stderr, "%s: --scale needs a whole number from 1 to 4\n", kProgram);
          return false;
        }
        o.scale = optarg[0] - '0';
        break;
      case ':':
        std::fprintf(stderr, "%s: %s needs %s\n", kProgram, arg,
                     optopt == kScale ? "a whole number from 1 to 4" : "a file name");
        return false;
      default:
        if (optopt) std::fprintf(stderr, "%s: unknown option -%c (see --help)\n", kProgram, optopt);
        else std::fprintf(stderr, "%s: unknown option %.*s (see --help)\n", kProgram,
                          static_cast<int>(std::strcspn(arg, "=")), arg);
        return false;
    }
    if (value) {
      if (!*optarg) {
        std::fprintf(stderr, "%s: %s needs a file name\n", kProgram, arg);
        return false;
      }
      *value = optarg;
    }
  }
  if (optind < argc) {
    std::fprintf(stderr, "%s: unexpected argument '%s' (see --help)\n", kProgram, argv[optind]);
    return false;
  }
  if (o.firstFrame && (!o.script.empty() || !o.screenshot.empty() || !o.dump.empty())) {
    std::fprintf(stderr, "%s: --exit-after-first-frame takes no other option\n", kProgram);
    return false;
  }
  if (o.screenshot == "-" && o.dump == "-") {
    std::fprintf(stderr, "%s: --screenshot and --dump cannot both write to standard output\n", kProgram);
    return false;
  }
  return true;
}

void WriteScreenshotTo(vcl::TCustomForm* form, const std::string& path) {
  if (path != "-") return vcl::script::WriteScreenshot(form, path);
  const gfx::Framebuffer& fb = form->Framebuffer();
  const std::vector<std::uint8_t> png = gfx::encodePng(fb, fb.bounds());
  vcl::base::writeFileAtomic("-", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

void WriteDumpTo(vcl::TCustomForm* form, const std::string& path) {
  if (path != "-") return vcl::WriteDump(form, path);
  vcl::base::writeFileAtomic("-", vcl::DumpState(form));
}

// A script error as "FILE:LINE: what is wrong".
void ReportScriptError(const std::string& path, const vcl::script::ScriptError& e) {
  const std::string name = path == "-" ? "<stdin>" : path;
  std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), e.Line(), e.What().c_str());
}

// The program's icon, linked in as the resource MAINICON.
void SetProgramIcon(vcl::TCustomForm* form) {
  auto res = vcl::FindResource("MAINICON");
  if (!res) return;
  try {
    const gfx::Icon ico = gfx::decodeIco(*res);
    form->SetIcon(ico.bitmap.image, ico.mask);
  } catch (const gfx::CodecError& e) {
    std::fprintf(stderr, "%s: icon: %s\n", kProgram, e.what());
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

// The writers' messages name the path and the system's reason.
bool Write(const std::string& path, void (*writer)(vcl::TCustomForm*, const std::string&)) {
  try {
    writer(Form1, path);
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return false;
  }
}

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
bool DisplayNamed() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY"); }
bool HeadlessRequested() {
  const char* v = std::getenv("OUTBOX_HEADLESS");
  return v && *v && std::string(v) != "0";
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseOptions(argc, argv, opt)) return 2;
  if (opt.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("%s %s\n", kProgram, OUTBOX_VERSION_STRING);
    return 0;
  }
  std::vector<vcl::script::Step> steps;
  if (!opt.script.empty()) {
    std::string text;
    try {
      text = vcl::base::readFile(opt.script, vcl::base::kMaxScriptBytes);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
      return 2;
    }
    try {
      steps = vcl::script::Parse(text);
    } catch (const vcl::script::ScriptError& e) {
      ReportScriptError(opt.script, e);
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

    if (windowed && !batch && !opt.firstFrame) {
      Application->Run();
      return 0;
    }

    std::string why = Application->BackendNote();
    if (why.empty()) why = "no display";
    // A display that was named and does not answer is an error; with none named at all (or
    // headless asked for) the program runs without a window.
    if (!windowed && !opt.headless && DisplayNamed() && !HeadlessRequested()) {
      std::fprintf(stderr, "%s: %s\n", kProgram, why.c_str());
      return 1;
    }
    if (opt.firstFrame) {
      // Showing the window waits until it is on the screen; the first paint then presents.
      Form1->Show();
      Application->ProcessMessages();
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      std::printf("first-frame-us %lld\n", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
      return 0;
    }
    Form1->Show();
    Application->ProcessMessages();
    if (!windowed && !opt.headless && batch)
      std::fprintf(stderr, "%s: %s; running without a window\n", kProgram, why.c_str());
    if (!opt.script.empty()) {
      try {
        vcl::script::Run(Form1, steps);
      } catch (const vcl::script::ScriptError& e) {
        ReportScriptError(opt.script, e);
        return 2;
      }
    }
    bool ok = true;
    if (!opt.screenshot.empty()) ok = Write(opt.screenshot, WriteScreenshotTo) && ok;
    if (!opt.dump.empty()) ok = Write(opt.dump, WriteDumpTo) && ok;
    if (!batch) {
      // Said once the start screen is written, or why it could not be.
      try {
        vcl::script::WriteScreenshot(Form1, "outbox-demo.png");
        if (!opt.headless)
          std::fprintf(stderr, "%s: %s; the start screen is in outbox-demo.png\n", kProgram, why.c_str());
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s; the start screen could not be written: %s\n", kProgram, why.c_str(), e.what());
        return 1;
      }
    }
    if (!ok) return 1;
    if (windowed && !opt.script.empty() && opt.screenshot.empty()) Application->Run();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return 1;
  }
}
