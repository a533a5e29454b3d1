#pragma once
// Scripted input for any program built on the toolkit: one step a line, run against a form
// through the same entry points the message loop uses, each step followed by processing every
// pending message, paints included, and the program's idle work until it is done.
//
//   press X Y [left|right|middle]     move X Y     release X Y [left|right|middle]
//   click X Y [left|right|middle]     drag X1 Y1 X2 Y2     wheel X Y N
//   button "CAPTION"                  resize W H   wait MS
//   screenshot FILE [screen]          dump FILE
//   key NAME     keydown NAME     keyup NAME     type "TEXT"
//   clipboard "TEXT"
//
// `wait MS` lets MS milliseconds of the loop's clock pass, running the timers due in them; on
// the headless backend that time is virtual and the step takes no real time.
// `screenshot` writes what a user sees of the form: its client area with the open popups
// over it; with `screen`, the rectangle that holds the form and all its popups whole (a
// drop-down list may reach below the form), the desktop's colour where neither is.
// `clipboard` puts TEXT on the clipboard (the headless backend's own, or the system's), as
// another program would before the user pastes; a dump lists the headless clipboard's text.
// Coordinates are in the form's client area. A key NAME is a key (Tab, Enter, Space, Escape,
// Backspace, Delete, Insert, Home, End, PageUp, PageDown, Left, Right, Up, Down, F1..F12, a
// letter, a digit, Minus, Equals, Shift, Ctrl, Alt) after any modifiers (Shift+, Ctrl+, Alt+),
// case-insensitive: "key Shift+Tab", "key Alt+D". `key` presses and releases it as a
// keyboard does (modifiers first, with the character it types); `keydown` and `keyup` do
// one half, and modifiers held by `keydown` stay held for the steps after it. `type` sends
// each character of TEXT as typed text. Blank lines and lines starting with '#' are
// skipped. A FILE may be given in double quotes (a doubled quote stands for one quote).
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/controls.h"
#include "vcl/gfx/framebuffer.h"

namespace vcl {

class TCustomForm;

namespace script {

// what() reads "script:LINE: what is wrong".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& what);
  int Line() const { return FLine; }
  const std::string& What() const { return FWhat; }

 private:
  int FLine;
  std::string FWhat;
};

enum class StepKind { Press, Move, Release, Click, DblClick, Drag, Wheel, Button, Resize, Wait, Screenshot, Dump, Key, KeyDown, KeyUp, Type, Clipboard, Answer, File };

struct Step {
  int line = 0;
  StepKind kind = StepKind::Move;
  int x = 0, y = 0, x2 = 0, y2 = 0;  // drag: from (x, y) to (x2, y2); resize: width x, height y
  int amount = 0;                     // wheel notches; wait milliseconds; screenshot: 1 for screen
  TMouseButton button = mbLeft;
  std::string text;                   // button or answer caption; file name; typed or clipboard text
  std::uint16_t key = 0;              // key steps: the virtual-key code (0 for a modifier alone)
  TShiftState modifiers = 0;          // key steps: ssShift, ssCtrl, ssAlt
  std::vector<std::string> names;     // file: the names a file dialog is answered with
};

// Bounds that keep a script from asking for absurd work.
constexpr int kMaxCoordinate = 1000000;
constexpr int kMaxNotches = 100;
constexpr int kMaxWaitMs = 600000;
constexpr int kMaxSize = 16384;
constexpr std::size_t kMaxTypedBytes = 4096;
constexpr std::size_t kMaxFileNames = 64;  // names in one file step

// Reads a whole script; throws ScriptError at the first line that is not a valid step.
std::vector<Step> Parse(std::string_view text);
std::vector<Step> ParseFile(const std::string& path);  // a missing file: ScriptError at line 0

// The visible control with the given caption, as stored ("&Greet") or as drawn ("Greet"): the
// frontmost one when several have it, or null.
TControl* FindByCaption(TCustomForm* form, std::string_view caption);

// Runs steps against a form. File steps write through the toolkit's PNG and dump writers.
// Throws ScriptError for a step that cannot be carried out (no such caption, a file that
// cannot be written).
void Run(TCustomForm* form, const std::vector<Step>& steps);

// The form's client area as painted with the open popups over it, each where its window is;
// wholeScreen: the bounding rectangle of the form and its popups, kDesktopColor elsewhere.
// The form's own pixels alone when no popup is open.
gfx::Framebuffer ComposeScreen(TCustomForm* form, bool wholeScreen = false);
constexpr std::uint32_t kDesktopColor = 0xFF008080;  // the classic desktop's teal

// Writes ComposeScreen as a PNG file; throws on failure.
void WriteScreenshot(TCustomForm* form, const std::string& path, bool wholeScreen = false);

}  // namespace script
}  // namespace vcl
