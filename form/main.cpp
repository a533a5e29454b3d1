// outbox-form: shows form files as their programs would show them at run time.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "form/ancestry.h"
#include "form/batch.h"
#include "form/inputs.h"
#include "form/summary.h"
#include "form/viewer.h"
#include "vcl/automation/dump.h"
#include "vcl/automation/program.h"
#include "vcl/automation/script.h"
#include "vcl/base/console.h"
#include "vcl/base/files.h"
#include "vcl/base/text.h"

namespace {

// Carries a command line to one or both of two results: a batch run that writes pictures and a
// report, and a viewer that runs in a window or headless for a script, screenshot or dump. The
// program's own options are taken out of argv first, so the shared parser sees only the rest. One
// catalog, filled from the search folders and the inputs, backs the single Ancestry that both ways
// of running use. Errors in options or script give status 2, and exceptions caught at the end of
// main give 1.
constexpr const char* kProgram = "outbox-form";

constexpr const char* kUsage =
    "usage: outbox-form [OPTION]... FILE|FOLDER...\n"
    "\n"
    "Shows form files (.dfm, .lfm, .xfm; text, binary, or binary with a resource header) as\n"
    "the forms look at run time, one page each; a folder gives its form files and those of\n"
    "its subfolders, in name order. Classes the toolkit does not have show as hatched boxes\n"
    "labelled with the class; components that are no controls are listed in a band below the\n"
    "form; events are bound to nothing. Inherited forms and inline frames are merged over\n"
    "their ancestors, looked for among the files named, the files of their folders and the\n"
    "folders given with --search.\n"
    "\n"
    "  --screenshot-dir DIR  write one PNG a form into DIR, print the summary and exit\n"
    "  --report FILE         write the summary as JSON to FILE and exit\n"
    "  --search DIR          look for ancestors and frames in DIR too (repeatable)\n"
    "  --headless            never open a window\n"
    "  --scale N             draw each pixel as N x N device pixels (1 to 4)\n"
    "  --script FILE         run the steps in FILE (see outbox-demo --help), then exit\n"
    "  --screenshot FILE     after start-up (and the script) write the window as PNG and exit\n"
    "  --dump FILE           after start-up (and the script) write the state as JSON\n"
    "  -h, --help            show this text and exit\n"
    "  --version             show the version and exit\n"
    "\n"
    "A FILE of - is standard input (--script) or standard output (--screenshot, --dump,\n"
    "--report). Keys: Page Down/Up, the arrows, Home and End change the form shown.\n"
    "\n"
    "Exit status: 0 a form shown, 1 no form could be shown or a file could not be written,\n"
    "2 a wrong command line or script.\n";

// An empty member means the option was not given, which works because TakeOwnOptions refuses empty
// values.
struct OwnOptions {
  std::string pictureDir, report;
  std::vector<std::string> search;
};

// Takes this program's own options out of argv (before "--"), leaving the shared ones; false
// after saying what is wrong.
bool TakeOwnOptions(int& argc, char** argv, OwnOptions& own) {
  // Exactly one of the two pointers is set in each row: one is overwritten by a repeated option,
  // many collects every value.
  struct Own {
    const char* name;
    std::string* one;
    std::vector<std::string>* many;
  } const kOwn[] = {{"--screenshot-dir", &own.pictureDir, nullptr},
                    {"--report", &own.report, nullptr},
                    {"--search", nullptr, &own.search}};
  // Kept arguments are moved down in place; out never passes i, so nothing unread is overwritten.
  // For example, "--scale 2 --report r.json a.dfm" leaves "--scale 2 a.dfm" and an argc of 4 with
  // the program name.
  int out = 1;
  bool rest = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // The "--" itself is kept for the shared parser; what follows it is no longer matched here.
    if (!rest && std::strcmp(a, "--") == 0) rest = true;
    const Own* hit = nullptr;
    const char* value = nullptr;
    for (const Own& o : kOwn) {
      const std::size_t n = std::strlen(o.name);
      if (rest || std::strncmp(a, o.name, n) != 0) continue;
      // The name must end at '=' or at the end of the argument. "--report=x" gives the value x,
      // while "--reports" matches only as a prefix and is left for the shared parser.
      if (a[n] == '=') value = a + n + 1;
      else if (a[n] != '\0') continue;
      hit = &o;
    }
    if (!hit) {
      argv[out++] = argv[i];
      continue;
    }
    if (!value) {
      if (i + 1 >= argc) {
        vcl::base::usageError(kProgram, std::string(hit->name) + " needs " +
                                            (hit->many || hit->one == &own.pictureDir ? "a folder" : "a file name"));
        return false;
      }
      // The next argument is taken as it stands, even with a leading dash, so that "--report -"
      // works.
      value = argv[++i];
    }
    // Catches both "--report=" and an empty separate argument.
    if (!*value) {
      vcl::base::usageError(kProgram, std::string(hit->name) + " needs a name");
      return false;
    }
    if (hit->one) *hit->one = value;
    else hit->many->push_back(value);
  }
  argc = out;
  // Keeps argv ended by a null pointer at its new length, as the language promises for main.
  argv[out] = nullptr;
  return true;
}

void InstallFormDump() {
  vcl::AddDumpSection("forms", [](vcl::JsonWriter& j, vcl::TCustomForm* form) {
    // For a form that is not the viewer the cast gives null and the section is written as an empty
    // object.
    auto* f = dynamic_cast<TFormViewer*>(form);
    j.BeginObject();
    if (f) {
      j.Field("Page", f->Page());
      j.Field("PageCount", f->PageCount());
      j.Field("ThumbnailsDone", f->ThumbnailsDone());
      j.Field("Status", f->StatusText());
    }
    j.EndObject();
  });
}

// Pumps until HandleMessage returns false, so that a script, screenshot or dump starts after the
// messages raised by showing the viewer.
void Settle() {
  while (vcl::Application->HandleMessage(false)) {
  }
}

// Turns the run into an exit status: 0 needs at least one form shown, every picture written and
// the report written if one was asked for.
int RunBatch(const OwnOptions& own, const std::vector<formview::Input>& inputs, formview::Ancestry& ancestry,
             int scale) {
  formview::Summary summary;
  // A scale of 0 counts as unset and becomes 1 here; opt.scale itself is unchanged for the viewer.
  bool ok = formview::RunBatch(inputs, ancestry, {own.pictureDir, scale ? scale : 1}, summary, kProgram);
  // With the report on standard output, the text summary moves to standard error so that the JSON
  // is not mixed with it.
  std::fputs(summary.Text().c_str(), own.report == "-" ? stderr : stdout);
  if (!own.report.empty()) {
    try {
      vcl::base::writeFileAtomic(own.report, summary.Json());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
      ok = false;
    }
  }
  return ok && summary.FormsShown() > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  OwnOptions own;
  if (!TakeOwnOptions(argc, argv, own)) return 2;
  vcl::program::Options opt;
  if (!vcl::program::ParseOptions(kProgram, argc, argv, {.files = true, .firstFrame = false}, opt)) return 2;
  if (opt.help) return vcl::base::printToStdout(kProgram, kUsage);
  if (opt.version) return vcl::base::printToStdout(kProgram, std::string(kProgram) + " " + OUTBOX_FORM_VERSION + "\n");
  if (opt.files.empty()) return vcl::base::usageError(kProgram, "no file or folder given");
  std::vector<vcl::script::Step> steps;
  // The script is read before any form is opened, so a bad one ends the program before a batch has
  // written anything.
  if (!opt.script.empty() && !vcl::program::ReadScript(kProgram, opt.script, steps)) return 2;

  try {
    formview::Catalog catalog;
    for (const std::string& d : own.search) catalog.AddSearchFolder(d);
    std::vector<std::string> problems;
    std::vector<formview::Input> inputs = formview::CollectInputs(opt.files, catalog, problems);
    // Printed now because the list is moved into the viewer later.
    for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", kProgram, vcl::base::escaped(p).c_str());
    formview::Ancestry ancestry(catalog);
    const bool batch = !own.pictureDir.empty() || !own.report.empty();
    const bool viewerOutputs = !opt.script.empty() || !opt.screenshot.empty() || !opt.dump.empty();
    if (batch) {
      const int status = RunBatch(own, inputs, ancestry, opt.scale);
      // A batch alone ends here. If a script, screenshot or dump was asked for as well, the viewer
      // follows, headless so that no window appears.
      if (!viewerOutputs) return status;
      opt.headless = true;
    }

    using vcl::Application;
    // The backend has to be set before Backend() is asked below whether there is a window.
    if (opt.headless) Application->SetBackend(vcl::backend::createHeadless());
    Application->SetRequestedScale(opt.scale);
    const bool windowed = !Application->Backend()->headless();
    std::string why = Application->BackendNote();
    if (why.empty()) why = "no display";
    // A display was named and headless running was not requested, so failing to get a window is an
    // error even if a screenshot or dump could be made without one.
    if (!windowed && !opt.headless && vcl::program::DisplayNamed() && !vcl::program::HeadlessRequested()) {
      std::fprintf(stderr, "%s: %s\n", kProgram, why.c_str());
      return 1;
    }
    if (!windowed && !viewerOutputs) {
      std::fprintf(stderr, "%s: %s; nothing to show (see --screenshot-dir and --screenshot)\n", kProgram, why.c_str());
      return 1;
    }

    Application->Initialize();
    TFormViewer* viewer = nullptr;
    Application->CreateForm(viewer);
    vcl::program::SetProgramIcon(kProgram, viewer);
    InstallFormDump();
    // The viewer gets only the address of ancestry, which must therefore outlast any loading it
    // does. The inputs and problems are moved from and must not be used after this.
    viewer->Open(std::move(inputs), &ancestry, std::move(problems));
    if (windowed && !viewerOutputs) {
      Application->Run();
      return 0;
    }
    // Without Run, the viewer has to be shown and its messages handled explicitly before there is
    // anything to drive or capture.
    viewer->Show();
    Settle();
    if (!opt.script.empty()) {
      try {
        vcl::script::Run(viewer, steps);
      } catch (const vcl::script::ScriptError& e) {
        vcl::program::ReportScriptError(opt.script, e);
        return 2;
      }
    }
    bool ok = true;
    if (!opt.screenshot.empty()) ok = vcl::program::WriteScreenshot(kProgram, viewer, opt.screenshot) && ok;
    // The call stands before "&& ok" so that the dump is still tried when the screenshot failed.
    if (!opt.dump.empty()) ok = vcl::program::WriteDump(kProgram, viewer, opt.dump) && ok;
    if (!ok) return 1;
    if (windowed && !opt.script.empty() && opt.screenshot.empty()) Application->Run();
    return viewer->PageCount() > 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return 1;
  }
}
