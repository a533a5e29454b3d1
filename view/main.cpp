// outbox-view: shows the pages of PDF files, picture files and folders of pictures.
#include <getopt.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/automation/dump.h"
#include "vcl/automation/script.h"
#include "vcl/base/files.h"
#include "vcl/gfx/codecs.h"
#include "vcl/resources.h"
#include "view/ViewForm.h"

namespace {

constexpr const char* kProgram = "outbox-view";

constexpr const char* kUsage =
    "usage: outbox-view [OPTION]... FILE|FOLDER...\n"
    "\n"
    "Shows the pages of the files named, in order, as one document: every page of a PDF, a\n"
    "PNG, JPEG or BMP picture as one page, and the pictures of a folder in natural name order\n"
    "(page2 before page10). Files that cannot be read are named and left out.\n"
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
    "                     Ctrl+, Alt+ (key Ctrl+Equals); each step lets the rendering it\n"
    "                     starts finish\n"
    "  --screenshot FILE  after start-up (and the script) write the client area as PNG (device\n"
    "                     pixels) and exit\n"
    "  --dump FILE        after start-up (and the script) write the state as JSON\n"
    "  -h, --help         show this text and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "A FILE of - is standard input (--script) or standard output (--screenshot, --dump).\n"
    "Options take their value as --opt FILE or --opt=FILE; after --, every argument is a\n"
    "file or folder.\n"
    "\n"
    "Keys: Page Down/Up, Home/End and the arrows along the strip change the page, the other\n"
    "arrows scroll the page; Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom in, out and back to 100 %.\n"
    "\n"
    "Exit status: 0 pages shown, 1 no page could be opened or a file could not be written,\n"
    "2 a wrong command line or script.\n";

struct Options {
  bool headless = false, help = false, version = false;
  int scale = 0;
  std::string script, screenshot, dump;
  std::vector<std::string> files;
};

// Returns false (after saying why) for a command line it cannot take.
bool ParseOptions(int argc, char** argv, Options& o) {
  enum { kHeadless = 256, kScript, kScreenshot, kDump, kVersion, kScale };
  static const option kLong[] = {
      {"headless", no_argument, nullptr, kHeadless},     {"script", required_argument, nullptr, kScript},
      {"screenshot", required_argument, nullptr, kScreenshot}, {"dump", required_argument, nullptr, kDump},
      {"help", no_argument, nullptr, 'h'},               {"version", no_argument, nullptr, kVersion},
      {"scale", required_argument, nullptr, kScale},
      {nullptr, 0, nullptr, 0}};
  opterr = 0;  // the messages below name the program and the option
  optind = 1;
  int c;
  // "-" keeps options and file names in the order given; a file name comes back as 1.
  while ((c = getopt_long(argc, argv, "-:h", kLong, nullptr)) != -1) {
    const char* arg = argv[optind - 1];
    std::string* value = nullptr;
    switch (c) {
      case 1: o.files.push_back(optarg); break;
      case kHeadless: o.headless = true; break;
      case 'h': o.help = true; break;
      case kVersion: o.version = true; break;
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
  for (int i = optind; i < argc; ++i) o.files.push_back(argv[i]);  // the ones after --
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

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
bool DisplayNamed() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY"); }
bool HeadlessRequested() {
  const char* v = std::getenv("OUTBOX_HEADLESS");
  return v && *v && std::string(v) != "0";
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

// The viewer's state in the dump.
void InstallViewDump() {
  vcl::AddDumpSection("view", [](vcl::JsonWriter& j, vcl::TCustomForm* form) {
    auto* f = dynamic_cast<TViewForm*>(form);
    j.BeginObject();
    if (f) {
      j.Field("Page", f->Page());
      j.Field("PageCount", f->Document() ? f->Document()->PageCount() : 0);
      j.Field("ZoomPercent", static_cast<long long>(f->Zoom() * 100 + 0.5));
      j.Field("ThumbnailsDone", f->Renderer() ? f->Renderer()->ThumbnailsDone() : 0);
      j.Field("Status", f->StatusText());
      if (f->OutBox1) j.Field("Disposizione", static_cast<int>(f->OutBox1->Disposizione()));
    }
    j.EndObject();
  });
}

// The writers' messages name the path and the system's reason.
bool Write(const std::string& path, void (*writer)(vcl::TCustomForm*, const std::string&)) {
  try {
    writer(ViewForm, path);
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return false;
  }
}

// Runs the message loop, idle time included, until nothing is left to do.
void Settle() {
  while (vcl::Application->HandleMessage(false)) {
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
  if (opt.version) {
    std::printf("%s %s\n", kProgram, OUTBOX_VIEW_VERSION);
    return 0;
  }
  if (opt.files.empty()) {
    std::fprintf(stderr, "%s: no file or folder given (see --help)\n", kProgram);
    return 2;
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
    auto doc = std::make_unique<view::Document>();
    std::vector<std::string> problems;
    doc->Open(opt.files, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", kProgram, p.c_str());
    const bool anyPage = doc->PageCount() > 0;

    using vcl::Application;
    if (opt.headless) Application->SetBackend(vcl::backend::createHeadless());
    Application->SetRequestedScale(opt.scale);
    const bool windowed = !Application->Backend()->headless();
    const bool batch = !opt.script.empty() || !opt.screenshot.empty() || !opt.dump.empty();

    std::string why = Application->BackendNote();
    if (why.empty()) why = "no display";
    // A display that was named and does not answer is an error; with none named at all (or
    // headless asked for) only a batch run goes on, without a window.
    if (!windowed && !opt.headless && DisplayNamed() && !HeadlessRequested()) {
      std::fprintf(stderr, "%s: %s\n", kProgram, why.c_str());
      return 1;
    }
    if (!windowed && !batch) {
      std::fprintf(stderr, "%s: %s; nothing to show (see --screenshot and --dump)\n", kProgram, why.c_str());
      return 1;
    }

    Application->Initialize();
    Application->CreateForm(ViewForm);
    SetProgramIcon(ViewForm);
    ViewForm->SetDocument(std::move(doc), std::move(problems));
    InstallViewDump();

    if (windowed && !batch) {
      Application->Run();
      return anyPage ? 0 : 1;
    }

    ViewForm->Show();
    Settle();
    if (!opt.script.empty()) {
      try {
        vcl::script::Run(ViewForm, steps);
      } catch (const vcl::script::ScriptError& e) {
        ReportScriptError(opt.script, e);
        return 2;
      }
    }
    bool ok = true;
    if (!opt.screenshot.empty()) ok = Write(opt.screenshot, WriteScreenshotTo) && ok;
    if (!opt.dump.empty()) ok = Write(opt.dump, WriteDumpTo) && ok;
    if (!ok) return 1;
    if (windowed && !opt.script.empty() && opt.screenshot.empty()) Application->Run();
    return anyPage ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return 1;
  }
}
