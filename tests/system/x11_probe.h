#pragma once
// Looks at a real X display from outside the program, through the standard command-line
// tools (xwininfo, xprop, xdotool) and the screen image: what the server shows, not what the
// program believes it drew.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vcl/gfx/framebuffer.h"

namespace x11_probe {

bool HaveDisplay();                       // DISPLAY is set
bool HaveTool(const std::string& name);   // an executable of that name is on PATH
// Runs a shell command; its standard output (standard error is dropped), *status its exit code.
std::string Run(const std::string& command, int* status = nullptr);

struct WindowInfo {
  unsigned long id = 0;
  int x = 0, y = 0;           // absolute position of the window's inside on the screen
  int width = 0, height = 0;  // inside size
  bool viewable = false;
};
// The top-level window of that exact title (xwininfo -name); none when there is none.
std::optional<WindowInfo> FindWindow(const std::string& title);
std::optional<WindowInfo> Info(unsigned long id);
// Whether a window manager runs on the display (one would frame and move windows).
bool WindowManagerRunning();
// A property's 32-bit values (xprop), e.g. _NET_WM_ICON; empty when it is not set.
std::vector<std::uint32_t> CardinalProperty(unsigned long id, const std::string& atom);
// The window's title as the server has it (_NET_WM_NAME, else WM_NAME).
std::string WindowTitle(unsigned long id);
// Asks the window to close as a window manager does (a WM_DELETE_WINDOW client message),
// speaking the X protocol on the display's local socket; false (reason in *why) on failure.
bool SendDeleteWindow(unsigned long id, std::string* why = nullptr);
// xdotool with these arguments; true when it succeeded.
bool Xdotool(const std::string& args);

// The whole screen as the X server holds it: the screen file of an Xvfb started with
// -fbdir (its folder in OUTBOX_XVFB_FBDIR), else what `xwd -root` prints when xwd exists.
// Pixels 0xFFRRGGBB. None (reason in *why) when the screen cannot be read.
std::optional<gfx::Framebuffer> CaptureScreen(std::string* why = nullptr);
// The part of the screen under a window's inside.
std::optional<gfx::Framebuffer> CaptureWindow(const WindowInfo& w, std::string* why = nullptr);

// Decodes a screen dump in the X window dump format (true-colour visuals), all of it or only
// area; throws std::runtime_error for a malformed or unsupported one, or an area outside it.
gfx::Framebuffer DecodeXwd(std::span<const std::uint8_t> bytes, const gfx::Rect* area = nullptr);

}  // namespace x11_probe
