// outbox-demo: the page browser's demo program.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <time.h>

#include "Unit1/Unit1.h"
#include "vcl/automation/dump.h"
#include "vcl/base/console.h"
#include "vcl/base/text.h"
#include "vcl/automation/program.h"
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
    "                       click X Y [left|right|middle]   dblclick X Y [left|right|middle]\n"
    "                       move X Y   drag X1 Y1 X2 Y2\n"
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

// The component's state in the dump: the toolkit knows no TOutBox, the program does.
void InstallOutBoxDump() {
  // The lambda captures nothing and searches the form it is handed at each dump, so the section
  // describes that form as it stands then.
  vcl::AddDumpSection("outbox", [](vcl::JsonWriter& j, vcl::TCustomForm* form) {
    TOutBox* box = nullptr;
    // The cast gives null for components of other types, and the test of box ends the loop at the
    // first match: with two boxes on a form, only the earlier one is reported.
    for (int i = 0; i < form->ComponentCount() && !box; ++i) box = dynamic_cast<TOutBox*>(form->Components(i));
    j.BeginObject();
    // A form without a TOutBox still gets the section, as an empty object, because the begin and
    // end calls stand outside this test.
    if (box) {
      // Indexed by the enum's value, so the order must stay that of PDisposizione: 1 gives
      // "Orizzontale". A new arrangement needs a name here and a higher bound below.
      static constexpr const char* kNames[] = {"Verticale", "Orizzontale", "Nessuna"};
      // The enum is stored in a byte and may hold a value with no name. A 7, for example, fails
      // the bound and is written as the number 7 instead of reading past the array.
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

}  // namespace

int main(int argc, char** argv) {
  vcl::program::Options opt;
  // Parsing, help and version come before the first use of Application here, so they need no
  // display.
  if (!vcl::program::ParseOptions(kProgram, argc, argv, {.files = false, .firstFrame = true}, opt)) return 2;
  if (opt.help) return vcl::base::printToStdout(kProgram, kUsage);
  if (opt.version) return vcl::base::printToStdout(kProgram, std::string(kProgram) + " " + OUTBOX_VERSION_STRING + "\n");
  std::vector<vcl::script::Step> steps;
  // The steps are read before the form is created, so a rejected script ends the run without
  // showing anything.
  if (!opt.script.empty() && !vcl::program::ReadScript(kProgram, opt.script, steps)) return 2;

  try {
    using vcl::Application;
    if (opt.headless) Application->SetBackend(vcl::backend::createHeadless());
    Application->SetRequestedScale(opt.scale);
    // Asked of the backend in use, not of the option: without --headless the program may still
    // have ended up with no window.
    const bool windowed = !Application->Backend()->headless();
    // A dump alone counts as batch work too, so it neither enters the interactive loop nor writes
    // the start screen.
    const bool batch = !opt.script.empty() || !opt.screenshot.empty() || !opt.dump.empty();

    Application->Initialize();
    Application->CreateForm(Form1);
    vcl::program::SetProgramIcon(kProgram, Form1);
    // Registered before the script runs, since a script's own dump steps need the section as well.
    InstallOutBoxDump();

    if (windowed && !batch && !opt.firstFrame) {
      Application->Run();
      return 0;
    }

    // The backend's reason may quote the environment (a display's name): printed escaped.
    std::string why = vcl::base::escaped(Application->BackendNote(), true);
    // Without this the messages below would end in an empty reason.
    if (why.empty()) why = "no display";
    // A display that was named and does not answer is an error; with none named at all (or
    // headless asked for) the program runs without a window.
    if (!windowed && !opt.headless && vcl::program::DisplayNamed() && !vcl::program::HeadlessRequested()) {
      std::fprintf(stderr, "%s: %s\n", kProgram, why.c_str());
      return 1;
    }
    if (opt.firstFrame) {
      // Showing the window waits until it is on the screen; the first paint then presents.
      Form1->Show();
      Application->ProcessMessages();
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      // Seconds are widened before the multiplication, which could overflow a 32-bit time type. 5
      // s and 1234567 ns print as 5001234, the remainder being cut off.
      std::printf("first-frame-us %lld\n", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
      return 0;
    }
    Form1->Show();
    // TOutBox gives thumbnails their places only when it paints, so pending messages are handled
    // before script steps click at coordinates.
    Application->ProcessMessages();
    // Goes to stderr because stdout may be carrying the screenshot or the dump.
    if (!windowed && !opt.headless && batch)
      std::fprintf(stderr, "%s: %s; running without a window\n", kProgram, why.c_str());
    if (!opt.script.empty()) {
      try {
        // A script error returns 2 and skips the files asked for on the command line; any other
        // standard exception reaches the outer handler and returns 1.
        vcl::script::Run(Form1, steps);
      } catch (const vcl::script::ScriptError& e) {
        vcl::program::ReportScriptError(opt.script, e);
        return 2;
      }
    }
    bool ok = true;
    if (!opt.screenshot.empty()) ok = vcl::program::WriteScreenshot(kProgram, Form1, opt.screenshot) && ok;
    // The write stands left of "&& ok", so the dump is still attempted after a failed screenshot,
    // and the earlier failure is kept.
    if (!opt.dump.empty()) ok = vcl::program::WriteDump(kProgram, Form1, opt.dump) && ok;
    // Only a run without a window gets here with no batch work: the windowed one returned after
    // Run, and the first-frame one after its timing line.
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
    // With a window, --script plus --dump stays open after the dump; adding --screenshot makes it
    // exit. A failed write has already returned above.
    if (windowed && !opt.script.empty() && opt.screenshot.empty()) Application->Run();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return 1;
  }
}
