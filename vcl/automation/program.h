#pragma once
// The command line and the outputs shared by the programs built on the toolkit:
//   --headless, --scale N, --script FILE, --screenshot FILE, --dump FILE, -h/--help, --version
// (and, where a program asks for them, --exit-after-first-frame and file names). Every
// message starts with the program's name; the programs exit with 2 for a wrong command line
// or script and 1 for a file that could not be written.
#include <string>
#include <vector>

#include "vcl/automation/script.h"

namespace vcl {

class TCustomForm;

namespace program {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  int scale = 0;            // 0: not given
  bool firstFrame = false;  // --exit-after-first-frame
  std::string script, screenshot, dump;
  std::vector<std::string> files;
};

// What a program takes beyond the shared options.
struct Accepts {
  bool files = false;       // file names, in order among the options and after --
  bool firstFrame = false;  // --exit-after-first-frame, alone
};

// Returns false (after saying why on standard error) for a command line it cannot take.
bool ParseOptions(const char* program, int argc, char** argv, const Accepts& accepts, Options& o);

// Reads and parses the script at path ("-": standard input) into steps; false after saying why.
bool ReadScript(const char* program, const std::string& path, std::vector<script::Step>& steps);
// A script error as "FILE:LINE: what is wrong" on standard error (FILE "<stdin>" for "-").
void ReportScriptError(const std::string& path, const script::ScriptError& e);

// Writes form's client area as PNG or its state as JSON to path ("-": standard output);
// false after naming the path and the system's reason.
bool WriteScreenshot(const char* program, TCustomForm* form, const std::string& path);
bool WriteDump(const char* program, TCustomForm* form, const std::string& path);

// Whether a display is named (DISPLAY or WAYLAND_DISPLAY), and whether OUTBOX_HEADLESS asks
// for no window.
bool DisplayNamed();
bool HeadlessRequested();

// Gives form the icon linked in as the resource MAINICON, if there is one.
void SetProgramIcon(const char* program, TCustomForm* form);

}  // namespace program
}  // namespace vcl
