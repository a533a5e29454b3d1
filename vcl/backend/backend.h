#pragma once
// The small interface between the message loop and a windowing system.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/gfx/framebuffer.h"
#include "vcl/gfx/region.h"

namespace vcl::backend {

// FocusLost: the keyboard went to a window of another program (none of this program's has it).
enum class EventType : std::uint8_t {
  MouseDown, MouseUp, MouseMove, Wheel, Resize, Close, Expose, Wake, KeyDown, KeyUp, Text, ScaleChanged, FocusLost,
  TextEditing,  // an input method's composition (text; empty: none), not yet typed
};
enum class Button : std::uint8_t { Left = 0, Right = 1, Middle = 2 };

// Positions and sizes are in the window's client coordinates, in device pixels.
struct Event {
  EventType type = EventType::Wake;
  std::uint32_t window = 0;
  int x = 0, y = 0;
  Button button = Button::Left;
  int wheel = 0;               // notches; positive towards the end (down or right)
  bool horizontal = false;     // a sideways wheel
  int width = 0, height = 0;   // Resize: the new client size
  int scale = 0;               // ScaleChanged: the window's new device scale (1 to 4)
  std::uint8_t shift = 0;      // ssShift / ssAlt / ssCtrl bits (vcl/base/pointer.h)
  std::uint16_t key = 0;       // KeyDown, KeyUp: a virtual-key code (vcl/base/keys.h)
  char32_t ch = 0;             // Text: one typed character
  std::string text{};          // TextEditing: the composition, UTF-8
  // MouseDown, MouseUp: when the button moved, in milliseconds of the backend's nowMs clock;
  // 0 when the backend did not say (the loop then takes the time it receives the event).
  std::int64_t time = 0;
};

class Window;

// A normal window is a framed top-level window the window manager places and decorates. A
// popup (a drop-down list, a menu, a hint) is a borderless top-level window at an exact
// screen position (left, top is then its client area's corner, in device pixels), above its
// owner, that never takes the keyboard focus from it and has no taskbar entry. Any number of
// windows of either kind may be open at once.
enum class WindowKind : std::uint8_t { Normal, Popup };

// The frame of a normal window: a sizeable frame, a fixed one, a dialog's (no icon, no
// minimize or maximize box), a tool window's smaller caption (fixed or sizeable), or none.
enum class WindowFrame : std::uint8_t { Sizeable, Single, Dialog, Tool, SizeableTool, None };
// A window's state as the window system keeps it (the values of TWindowState).
enum class WindowShowState : std::uint8_t { Normal, Minimized, Maximized };

struct WindowParams {
  std::string title;
  WindowFrame frame = WindowFrame::Sizeable;
  bool stayOnTop = false;                 // above the windows that are not
  bool minimizeBox = true, maximizeBox = true, systemMenu = true, helpBox = false;
  int left = 0, top = 0;                  // outer position on the screen
  int clientWidth = 0, clientHeight = 0;  // device pixels
  int scale = 1;                          // device pixels per logical pixel
  bool resizable = true;
  WindowKind kind = WindowKind::Normal;
  const Window* owner = nullptr;          // a popup's owner: it stays above this window
};

// The two text clipboards: the one of copy and paste, and the X primary selection (what is
// selected, pasted with the middle button); a system without a selection keeps it in the program.
enum class ClipboardKind : std::uint8_t { Clipboard, Selection };

class Window {
 public:
  virtual ~Window() = default;
  virtual std::uint32_t id() const = 0;
  // The device scale the window system asks for where the window is now (1 to 4).
  virtual int scale() const { return 1; }
  // Shows the framebuffer's pixels inside dirty (client coordinates, device pixels).
  virtual void present(const gfx::Framebuffer& fb, const gfx::Region& dirty) = 0;
  virtual void setTitle(const std::string& title) = 0;
  virtual void setCursor(int cursor) = 0;         // a TCursor value
  virtual void setCapture(bool on) = 0;           // keep the mouse while a button is held
  virtual void setIcon(const gfx::Image& image, const std::uint8_t* mask32x32) = 0;  // mask: 1 transparent
  virtual void setClientSize(int w, int h) = 0;   // asked by the program, not by the user; device pixels
  virtual void setPosition(int left, int top) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void setStayOnTop(bool) {}
  // While the window is a modal form: kept above owner, which takes no input (null: the tie
  // ends, the owner takes input again; called before the window hides).
  virtual void setModalFor(const Window* owner) { (void)owner; }
  virtual void setShowState(WindowShowState) {}
  // Where the client area's top-left pixel is on the screen, in device pixels.
  virtual gfx::Point clientOrigin() const = 0;
  // The window's name for the desktop's services ("x11:1a00007"), so that a file chooser they
  // show stays above it; empty when it has none.
  virtual std::string portalHandle() const { return {}; }
  // Where text is being typed (the caret's line, client coordinates, device pixels), so that
  // an input method places its candidates beside it; empty: nowhere.
  virtual void setTextInputRect(const gfx::Rect&) {}
};

// What a file dialog asks the system's own chooser: open (one file or several) or save, its
// title, folder, suggested name, default extension and filters (a label and its patterns,
// "*.txt;*.md"), the filter chosen first (1-based).
struct FileChooserRequest {
  bool save = false;
  bool multiple = false;
  std::string title, initialDir, fileName, defaultExt;
  struct Filter {
    std::string label, patterns;
  };
  std::vector<Filter> filters;
  int filterIndex = 1;
  const Window* owner = nullptr;
  std::string parentWindow;  // the owner's portalHandle()
};
// Its answer: the names chosen (none when cancelled) and the filter in use at the end.
struct FileChooserAnswer {
  std::vector<std::string> files;
  int filterIndex = 1;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::string name() const = 0;
  virtual bool headless() const = 0;
  // The device scale for a new window (1 to 4), from the screen's density.
  virtual int defaultScale() const { return 1; }
  virtual std::unique_ptr<Window> createWindow(const WindowParams& params) = 0;
  // Waits up to timeoutMs (negative: for ever) for the next event; false when none came.
  virtual bool waitEvent(Event& e, int timeoutMs) = 0;
  // Wakes a waitEvent from anywhere in the program, from any thread: a Wake event follows.
  virtual void wake() = 0;
  // The part of the screen where windows may go (without taskbars and docks), in device
  // pixels, on the screen that holds nearby (null: the main screen).
  virtual gfx::Rect workArea(const Window* nearby) const = 0;
  // The loop's clock in milliseconds: monotonic, its origin unspecified.
  virtual std::int64_t nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  // Moves a virtual clock forward to ms (never back); false for a real clock, which moves by itself.
  virtual bool advanceClock(std::int64_t ms) { (void)ms; return false; }
  // Text on the system's clipboard (UTF-8); empty when it holds none.
  virtual std::string clipboardText(ClipboardKind kind) = 0;
  virtual void setClipboardText(ClipboardKind kind, const std::string& text) = 0;
  virtual bool hasClipboardText(ClipboardKind kind) = 0;
  // Shows the system's file chooser and waits for it; false when the system has none here
  // (the toolkit then shows a dialog of its own). Names come from outside and are checked by
  // the caller.
  virtual bool chooseFiles(const FileChooserRequest& request, FileChooserAnswer& answer) {
    (void)request;
    (void)answer;
    return false;
  }
};

// The headless backend: windows present into memory and events are injected.
class HeadlessBackend;
std::unique_ptr<Backend> createHeadless();
// The real window backend; null when no display can be opened (reason in *why).
std::unique_ptr<Backend> createSdl(std::string* why = nullptr);

// The whole-number scale for a density in dots per inch: 96 per step, the nearest one, 1 to 4.
constexpr int ScaleForDpi(double dpi) {
  const double steps = dpi / 96.0 + 0.5;
  return steps < 2 ? 1 : steps >= 4 ? 4 : static_cast<int>(steps);
}

}  // namespace vcl::backend
