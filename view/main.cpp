// outbox-view: shows the pages of PDF files, picture files and folders of pictures.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "vcl/automation/dump.h"
#include "vcl/base/console.h"
#include "vcl/automation/program.h"
#include "vcl/automation/script.h"
#include "view/ViewForm.h"

namespace {

// Starts each line printed to stderr here and the version text, and is handed to the option,
// script, icon, screenshot and dump helpers, so that their calls name the same program.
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

// The viewer's state in the dump.
void InstallViewDump() {
  // A form of another class gives an empty object: BeginObject and EndObject run either way, so
  // the JSON stays balanced. The zoom is a fraction and the cast cuts off decimals, hence the
  // added half: 0.29 * 100 comes out just below 29 in floating point and would otherwise be
  // written as 28.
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

// Runs the message loop, idle time included, until nothing is left to do.
void Settle() {
  // The body is empty because the call itself does the work; the loop ends at the first call that
  // returns false. It has no time limit, so it lasts as long as there is work.
  while (vcl::Application->HandleMessage(false)) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  vcl::program::Options opt;
  // Help and version are answered before the check for files, so both work with no file named. A
  // wrong command line ends with 2, apart from the 1 used for files and pages.
  if (!vcl::program::ParseOptions(kProgram, argc, argv, {.files = true, .firstFrame = false}, opt)) return 2;
  if (opt.help) return vcl::base::printToStdout(kProgram, kUsage);
  if (opt.version) return vcl::base::printToStdout(kProgram, std::string(kProgram) + " " + OUTBOX_VIEW_VERSION + "\n");
  if (opt.files.empty()) return vcl::base::usageError(kProgram, "no file or folder given");
  std::vector<vcl::script::Step> steps;
  // Read before a document is opened or a form made, so a script that cannot be read ends the run
  // with 2 before any page is touched.
  if (!opt.script.empty() && !vcl::program::ReadScript(kProgram, opt.script, steps)) return 2;

  try {
    auto doc = std::make_unique<view::Document>();
    std::vector<std::string> problems;
    doc->Open(opt.files, problems);
    // Must come before SetDocument, which is given the list by move. The messages go to stderr, so
    // a screenshot or dump written to standard output stays unmixed with them.
    for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", kProgram, p.c_str());
    // Taken now because doc is moved into the form further down and is null from then on.
    const bool anyPage = doc->PageCount() > 0;

    using vcl::Application;
    // Has to precede the Backend() question below, whose answer decides between a window and a
    // batch run.
    if (opt.headless) Application->SetBackend(vcl::backend::createHeadless());
    Application->SetRequestedScale(opt.scale);
    const bool windowed = !Application->Backend()->headless();
    // Any one of the three options makes a batch run: with a window it still goes through Show and
    // Settle below instead of straight into Run.
    const bool batch = !opt.script.empty() || !opt.screenshot.empty() || !opt.dump.empty();

    std::string why = Application->BackendNote();
    if (why.empty()) why = "no display";
    // A display that was named and does not answer is an error; with none named at all (or
    // headless asked for) only a batch run goes on, without a window.
    if (!windowed && !opt.headless && vcl::program::DisplayNamed() && !vcl::program::HeadlessRequested()) {
      std::fprintf(stderr, "%s: %s\n", kProgram, why.c_str());
      return 1;
    }
    // Reached with --headless, or when no display was named. Without a script, screenshot or dump
    // such a run would have no result, so it ends with 1 before a form is made.
    if (!windowed && !batch) {
      std::fprintf(stderr, "%s: %s; nothing to show (see --screenshot and --dump)\n", kProgram, why.c_str());
      return 1;
    }

    Application->Initialize();
    // Sets the global ViewForm that the rest of main uses, so nothing above this line may touch
    // it.
    Application->CreateForm(ViewForm);
    vcl::program::SetProgramIcon(kProgram, ViewForm);
    ViewForm->SetDocument(std::move(doc), std::move(problems));
    InstallViewDump();

    // The interactive run judges its exit status by the pages found at opening: pages removed
    // while the window is up do not change it.
    if (windowed && !batch) {
      Application->Run();
      return anyPage ? 0 : 1;
    }

    // A batch run shows the form itself, then lets the start-up work finish, so that the first
    // script step, the screenshot or the dump meets a settled form.
    ViewForm->Show();
    Settle();
    if (!opt.script.empty()) {
      try {
        vcl::script::Run(ViewForm, steps);
      } catch (const vcl::script::ScriptError& e) {
        vcl::program::ReportScriptError(opt.script, e);
        // A failing step ends the run here, so neither the screenshot nor the dump is written
        // after it.
        return 2;
      }
    }
    bool ok = true;
    // The write stands left of && so that it runs even after an earlier failure. If the screenshot
    // fails, ok is false; the dump is still written, true && false stays false, and the exit
    // status is 1.
    if (!opt.screenshot.empty()) ok = vcl::program::WriteScreenshot(kProgram, ViewForm, opt.screenshot) && ok;
    if (!opt.dump.empty()) ok = vcl::program::WriteDump(kProgram, ViewForm, opt.dump) && ok;
    if (!ok) return 1;
    // A script with a window keeps running unless a screenshot was asked for; a dump alone does
    // not end it, and by now the dump has been written.
    if (windowed && !opt.script.empty() && opt.screenshot.empty()) Application->Run();
    // Pictures whose data turned out bad while rendering are left out as well.
    return ViewForm->Document() && ViewForm->Document()->PageCount() > 0 ? 0 : 1;
  } catch (const std::exception& e) {
    // Takes whatever opening, rendering or the form throws, except script errors, which are caught
    // above and end with 2.
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return 1;
  }
}
