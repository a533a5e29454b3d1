// outbox-view: shows the pages of PDF files, picture files and folders of pictures.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "vcl/dump.h"
#include "vcl/gfx/codecs.h"
#include "vcl/resources.h"
#include "vcl/script.h"
#include "view/ViewForm.h"

namespace {

constexpr const char* kUsage =
    "usage: outbox-view [OPTION]... FILE|FOLDER...\n"
    "\n"
    "Shows the pages of the files named, in order, as one document: every page of a PDF, a\n"
    "PNG, JPEG or BMP picture as one page, and the pictures of a folder in natural name order\n"
    "(page2 before page10). Files that cannot be read are named and left out.\n"
    "\n"
    "  --headless         never open a window\n"
    "  --script FILE      run the steps in FILE, then exit (with a window and no\n"
    "                     --screenshot, keep running); one step a line:\n"
    "                       press X Y [left|right|middle]   release X Y [left|right|middle]\n"
    "                       click X Y [left|right|middle]   move X Y   drag X1 Y1 X2 Y2\n"
    "                       wheel X Y N   button \"CAPTION\"   resize W H   wait MS\n"
    "                       screenshot FILE   dump FILE\n"
    "                     coordinates are in the window's client area; each step lets\n"
    "                     the rendering it starts finish\n"
    "  --screenshot FILE  after start-up (and the script) write the client area as PNG and exit\n"
    "  --dump FILE        after start-up (and the script) write the state as JSON\n"
    "  --version          show the program's version\n"
    "  --help             show this text\n"
    "\n"
    "Keys: Page Down/Up, Home/End and the arrows along the strip change the page;\n"
    "Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom in, out and back to 100 %.\n";

struct Options {
  bool headless = false, help = false, version = false;
  std::string script, screenshot, dump;
  std::vector<std::string> files;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  bool onlyFiles = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string* value = nullptr;
    if (onlyFiles || a.empty() || a[0] != '-' || a == "-") {
      o.files.push_back(a);
      continue;
    }
    if (a == "--") {
      onlyFiles = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--script") {
      value = &o.script;
    } else if (a == "--screenshot") {
      value = &o.screenshot;
    } else if (a == "--dump") {
      value = &o.dump;
    } else {
      std::fprintf(stderr, "outbox-view: unknown option %s (see --help)\n", a.c_str());
      return false;
    }
    if (value) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "outbox-view: %s needs a file name\n", a.c_str());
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
    std::fprintf(stderr, "outbox-view: icon: %s\n", e.what());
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

bool Write(const char* what, const std::string& path, void (*writer)(vcl::TCustomForm*, const std::string&)) {
  try {
    writer(ViewForm, path);
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "outbox-view: %s %s: %s\n", what, path.c_str(), e.what());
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
    std::printf("outbox-view %s\n", OUTBOX_VIEW_VERSION);
    return 0;
  }
  if (opt.files.empty()) {
    std::fprintf(stderr, "outbox-view: no file or folder given (see --help)\n");
    return 2;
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
    auto doc = std::make_unique<view::Document>();
    std::vector<std::string> problems;
    doc->Open(opt.files, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "outbox-view: %s\n", p.c_str());
    const bool anyPage = doc->PageCount() > 0;

    using vcl::Application;
    if (opt.headless) Application->SetBackend(vcl::backend::createHeadless());
    const bool windowed = !Application->Backend()->headless();
    const bool batch = !opt.script.empty() || !opt.screenshot.empty() || !opt.dump.empty();

    Application->Initialize();
    Application->CreateForm(ViewForm);
    SetProgramIcon(ViewForm);
    ViewForm->SetDocument(std::move(doc), std::move(problems));
    InstallViewDump();

    if (windowed && !batch) {
      Application->Run();
      return anyPage ? 0 : 1;
    }
    if (!windowed && !batch) {
      std::string why = Application->BackendNote();
      if (why.empty()) why = "no display";
      std::fprintf(stderr, "outbox-view: %s; nothing to show (see --screenshot and --dump)\n", why.c_str());
      return 1;
    }

    ViewForm->Show();
    Settle();
    if (!opt.script.empty()) {
      try {
        vcl::script::Run(ViewForm, steps);
      } catch (const vcl::script::ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
      }
    }
    bool ok = true;
    if (!opt.screenshot.empty()) ok = Write("screenshot", opt.screenshot, vcl::script::WriteScreenshot) && ok;
    if (!opt.dump.empty()) ok = Write("dump", opt.dump, vcl::WriteDump) && ok;
    if (!ok) return 1;
    if (windowed && !opt.script.empty() && opt.screenshot.empty()) Application->Run();
    return anyPage ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "outbox-view: %s\n", e.what());
    return 1;
  }
}
