// The real window backend on SDL2. Each form gets one SDL window; presenting copies the
// framebuffer's dirty rectangles into the window surface, so what the screen shows is
// exactly the framebuffer (no renderer, no scaling, no filtering). No SDL type leaves
// this file.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/backend/backend.h"
#include "vcl/backend/sdl/sdl_handle.h"
#include "vcl/base/pointer.h"
#include "vcl/gfx/font.h"

namespace vcl::backend {
namespace {

SDL_SystemCursor SystemCursorFor(int cursor) {
  switch (cursor) {
    case vcl::crHSplit:
    case vcl::crSizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case vcl::crVSplit:
    case vcl::crSizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case vcl::crSizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case vcl::crSizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case vcl::crSizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case vcl::crIBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case vcl::crCross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case vcl::crHourGlass: return SDL_SYSTEM_CURSOR_WAIT;
    case vcl::crAppStart: return SDL_SYSTEM_CURSOR_WAITARROW;
    case vcl::crHandPoint: return SDL_SYSTEM_CURSOR_HAND;
    case vcl::crNo:
    case vcl::crNoDrop: return SDL_SYSTEM_CURSOR_NO;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

std::uint8_t ShiftOf(unsigned m) {
  std::uint8_t s = 0;
  if (m & KMOD_SHIFT) s |= vcl::ssShift;
  if (m & KMOD_ALT) s |= vcl::ssAlt;
  if (m & KMOD_CTRL) s |= vcl::ssCtrl;
  return s;
}

// The modifiers held now: SDL's state after every event read so far, which may be later
// than the event at hand. A key event carries its own.
std::uint8_t ShiftState() { return ShiftOf(SDL_GetModState()); }

// Virtual-key codes (vcl/base/keys.h) of SDL's key symbols; 0 for a key the toolkit has none for.
std::uint16_t VirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<std::uint16_t>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<std::uint16_t>(k);
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<std::uint16_t>(0x70 + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<std::uint16_t>(0x61 + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 0x0D;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 0x11;
    case SDLK_LALT:
    case SDLK_RALT: return 0x12;
    case SDLK_PAUSE: return 0x13;
    case SDLK_CAPSLOCK: return 0x14;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_SPACE: return 0x20;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    case SDLK_KP_0: return 0x60;
    case SDLK_KP_MULTIPLY: return 0x6A;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    case SDLK_KP_PERIOD: return 0x6E;
    case SDLK_KP_DIVIDE: return 0x6F;
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: return 0;
  }
}

// Ends the video subsystem, and SDL itself when nothing else of it is in use.
void QuitVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// The X server's density: its Xft.dpi resource when set (*fromResource then says so), else
// the screen's size in pixels over its size in millimetres; 0 when neither is known. Xlib is
// loaded at run time, as SDL loads it, so the program needs no X library elsewhere.
double X11Dpi(bool* fromResource) {
  *fromResource = false;
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return 0;
  using OpenFn = void* (*)(const char*);
  using CloseFn = int (*)(void*);
  using ResFn = char* (*)(void*);
  using IntFn = int (*)(void*);
  using ScreenFn = int (*)(void*, int);
  auto open = reinterpret_cast<OpenFn>(dlsym(lib, "XOpenDisplay"));
  auto close = reinterpret_cast<CloseFn>(dlsym(lib, "XCloseDisplay"));
  auto resources = reinterpret_cast<ResFn>(dlsym(lib, "XResourceManagerString"));
  auto defaultScreen = reinterpret_cast<IntFn>(dlsym(lib, "XDefaultScreen"));
  auto widthPx = reinterpret_cast<ScreenFn>(dlsym(lib, "XDisplayWidth"));
  auto widthMm = reinterpret_cast<ScreenFn>(dlsym(lib, "XDisplayWidthMM"));
  double dpi = 0;
  void* dpy = open && close ? open(nullptr) : nullptr;
  if (dpy) {
    if (const char* res = resources ? resources(dpy) : nullptr) {
      // Lines of "name:\tvalue"; the one for Xft.dpi gives the density.
      std::string_view all(res);
      for (std::size_t at = 0; at < all.size();) {
        std::size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, 8) != "Xft.dpi:") continue;
        const std::string value(line.substr(8));
        const double v = std::strtod(value.c_str(), nullptr);
        if (v > 0 && v < 10000) {
          dpi = v;
          *fromResource = true;
        }
      }
    }
    if (dpi == 0 && defaultScreen && widthPx && widthMm) {
      const int screen = defaultScreen(dpy);
      const int px = widthPx(dpy, screen), mm = widthMm(dpy, screen);
      // Whole millimetres make the quotient inexact (144 dpi reads 143.9): round it to whole dots.
      if (px > 0 && mm > 0) dpi = std::round(px * 25.4 / mm);
    }
    close(dpy);
  }
  dlclose(lib);
  return dpi;
}

class SdlWindow;

// What the backend and its windows share. Windows keep it alive, so a window that outlives
// its backend finds its SDL window already gone instead of touching freed memory.
struct Shared {
  Uint32 wakeType = 0;
  int x11Scale = 1;        // from the X server's density, for every window on it
  bool highDpi = false;    // the window system scales points to pixels itself (Wayland, macOS)
  std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> cursors{};  // created on first use
  SDL_Cursor* currentCursor = nullptr;
  bool cursorHidden = false;
  std::vector<SdlWindow*> windows;

  void setCursor(int cursor) {
    if (cursor == vcl::crNone) {
      if (!cursorHidden) SDL_ShowCursor(SDL_DISABLE);
      cursorHidden = true;
      return;
    }
    if (cursorHidden) {
      SDL_ShowCursor(SDL_ENABLE);
      cursorHidden = false;
    }
    const SDL_SystemCursor id = SystemCursorFor(cursor);
    SDL_Cursor*& c = cursors[static_cast<std::size_t>(id)];
    if (!c) c = SDL_CreateSystemCursor(id);
    if (c && c != currentCursor) {
      SDL_SetCursor(c);
      currentCursor = c;
    }
  }
};

// Copies r (inside both the framebuffer and the surface) from fb into the surface.
void CopyRect(const gfx::Framebuffer& fb, SDL_Surface* s, const gfx::Rect& r) {
  auto* base = static_cast<std::uint8_t*>(s->pixels);
  const Uint32 fmt = s->format->format;
  const auto w = static_cast<std::size_t>(r.width());
  if (fmt == SDL_PIXELFORMAT_ARGB8888 || fmt == SDL_PIXELFORMAT_RGB888) {
    // The framebuffer's own layout (the unused byte of RGB888 takes the opaque alpha).
    for (int y = r.top; y < r.bottom; ++y)
      std::memcpy(base + static_cast<std::size_t>(y) * s->pitch + static_cast<std::size_t>(r.left) * 4,
                  fb.row(y) + r.left, w * 4);
    return;
  }
  SDL_ConvertPixels(static_cast<int>(w), static_cast<int>(r.height()), SDL_PIXELFORMAT_ARGB8888, fb.row(r.top) + r.left,
                    fb.width() * 4, fmt,
                    base + static_cast<std::size_t>(r.top) * s->pitch +
                        static_cast<std::size_t>(r.left) * s->format->BytesPerPixel,
                    s->pitch);
}

class SdlWindow final : public Window {
 public:
  SdlWindow(std::shared_ptr<Shared> shared, SDL_Window* w, SDL_Window* owner = nullptr)
      : shared_(std::move(shared)), win_(w), owner_(owner), id_(SDL_GetWindowID(w)) {
    SDL_GetWindowSize(win_, &knownW_, &knownH_);
    knownW_ *= ratio();
    knownH_ *= ratio();
    reportedScale_ = scale();
    shared_->windows.push_back(this);
  }
  ~SdlWindow() override {
    auto& ws = shared_->windows;
    ws.erase(std::remove(ws.begin(), ws.end(), this), ws.end());
    release();
  }

  std::uint32_t id() const override { return id_; }
  SDL_Window* sdl() const { return win_; }

  // Device pixels per window-system point: above 1 only where the window system scales.
  int ratio() const {
    if (!shared_->highDpi || !win_) return 1;
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GetWindowSizeInPixels(win_, &pw, &ph);
    SDL_GetWindowSize(win_, &w, &h);
    return w > 0 && pw > w ? std::clamp(static_cast<int>(std::lround(static_cast<double>(pw) / w)), 1, 4) : 1;
  }
  int scale() const override { return shared_->highDpi ? ratio() : shared_->x11Scale; }
  // True (once) when the window's scale is not the one last reported.
  bool scaleChanged(int& s) {
    s = scale();
    if (s == reportedScale_) return false;
    reportedScale_ = s;
    return true;
  }

  // Destroys the SDL window; the object stays, doing nothing.
  void release() {
    if (win_) {
      for (SdlWindow* w : shared_->windows) w->forgetOwner(win_);
      SDL_DestroyWindow(win_);
    }
    win_ = nullptr;
  }

  // A size report from SDL; true when the size is one the toolkit does not know yet (a
  // report of a size the program asked for itself is not news).
  bool sizeChanged(int& w, int& h) {
    surfaceStale_ = true;
    SDL_GetWindowSize(win_, &w, &h);  // the size now, not the one of a stale event
    w *= ratio();
    h *= ratio();
    if (w == knownW_ && h == knownH_) return false;
    knownW_ = w;
    knownH_ = h;
    return true;
  }

  void present(const gfx::Framebuffer& fb, const gfx::Region& dirty) override {
    if (!win_) return;
    SDL_Surface* s = SDL_GetWindowSurface(win_);
    if (!s) return;
    // A new surface holds nothing yet: it gets the whole framebuffer.
    const bool full = surfaceStale_ || s != lastSurface_ || s->w != lastW_ || s->h != lastH_;
    const gfx::Rect area = fb.bounds().intersected(gfx::Rect{0, 0, s->w, s->h});
    std::vector<SDL_Rect> rects;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    if (full) {
      if (s->w > fb.width() || s->h > fb.height()) std::memset(s->pixels, 0, static_cast<std::size_t>(s->pitch) * s->h);
      if (!area.empty()) CopyRect(fb, s, area);
      rects.push_back(SDL_Rect{0, 0, s->w, s->h});
    } else {
      for (const gfx::Rect& r0 : dirty.rects()) {
        const gfx::Rect r = r0.intersected(area);
        if (r.empty()) continue;
        CopyRect(fb, s, r);
        rects.push_back(SDL_Rect{r.left, r.top, static_cast<int>(r.width()), static_cast<int>(r.height())});
      }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(win_, rects.data(), static_cast<int>(rects.size()));
    surfaceStale_ = false;
    lastSurface_ = s;
    lastW_ = s->w;
    lastH_ = s->h;
  }

  void setTitle(const std::string& title) override {
    if (win_) SDL_SetWindowTitle(win_, title.c_str());
  }
  void setCursor(int cursor) override {
    if (win_) shared_->setCursor(cursor);
  }
  void setCapture(bool on) override {
    // Fails harmlessly when no window has the mouse focus.
    if (win_) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
  }
  void setIcon(const gfx::Image& image, const std::uint8_t* mask32x32) override {
    if (!win_ || image.width <= 0 || image.height <= 0 || image.width > gfx::kMaxSide || image.height > gfx::kMaxSide ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height)
      return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    for (int y = 0; y < image.height; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch);
      for (int x = 0; x < image.width; ++x) {
        Uint32 c = image.pixel(x, y);
        // Where a mask is given it alone decides: 1 transparent, 0 opaque.
        if (mask32x32 && x < 32 && y < 32) c = mask32x32[y * 32 + x] ? (c & 0x00FFFFFFu) : (c | 0xFF000000u);
        row[x] = c;
      }
    }
    SDL_SetWindowIcon(win_, s);
    SDL_FreeSurface(s);
  }
  void setClientSize(int w, int h) override {
    if (!win_) return;
    w = std::clamp(w, 1, gfx::kMaxSide);
    h = std::clamp(h, 1, gfx::kMaxSide);
    knownW_ = w;
    knownH_ = h;
    surfaceStale_ = true;
    const int r = ratio();
    SDL_SetWindowSize(win_, std::max(1, w / r), std::max(1, h / r));
  }
  void setPosition(int left, int top) override {
    if (!win_) return;
    // SDL moves the client area; the frame (when the window manager reports it) goes outside.
    int frameTop = 0, frameLeft = 0;
    if (SDL_GetWindowBordersSize(win_, &frameTop, &frameLeft, nullptr, nullptr) != 0) frameTop = frameLeft = 0;
    SDL_SetWindowPosition(win_, left + frameLeft, top + frameTop);
  }
  // SDL keeps one input rectangle, for the window with the keyboard.
  void setTextInputRect(const gfx::Rect& r) override {
    if (!win_ || r.empty() || SDL_GetKeyboardFocus() != win_) return;
    const int k = ratio();
    SDL_Rect s{r.left / k, r.top / k, std::max(1, static_cast<int>(r.width()) / k), std::max(1, static_cast<int>(r.height()) / k)};
    SDL_SetTextInputRect(&s);
  }
  gfx::Point clientOrigin() const override {
    int x = 0, y = 0;
    if (win_) SDL_GetWindowPosition(win_, &x, &y);
    return {x * ratio(), y * ratio()};
  }
  void show() override {
    if (!win_) return;
    surfaceStale_ = true;
    SDL_ShowWindow(win_);
  }
  void setStayOnTop(bool on) override {
    if (win_) SDL_SetWindowAlwaysOnTop(win_, on ? SDL_TRUE : SDL_FALSE);
  }
  std::string portalHandle() const override { return win_ ? SdlPortalHandle(win_) : std::string(); }
  // The window manager keeps a modal window above its owner (transient-for, the modal state).
  void setModalFor(const Window* owner) override {
    const auto* o = dynamic_cast<const SdlWindow*>(owner);
    if (win_ && o && o->sdl()) SDL_SetWindowModalFor(win_, o->sdl());
  }
  void setShowState(WindowShowState s) override {
    if (!win_) return;
    if (s == WindowShowState::Minimized) SDL_MinimizeWindow(win_);
    else if (s == WindowShowState::Maximized) SDL_MaximizeWindow(win_);
    else SDL_RestoreWindow(win_);
  }
  void hide() override {
    if (!win_) return;
    // Without a window manager the X server may have given the popup the keyboard when it
    // was mapped; the owner gets it back.
    const bool hadFocus = SDL_GetKeyboardFocus() == win_;
    SDL_HideWindow(win_);
    if (owner_ && hadFocus && ownerAlive()) SDL_SetWindowInputFocus(owner_);
  }
  void forgetOwner(SDL_Window* w) {
    if (owner_ == w) owner_ = nullptr;
  }

 private:
  bool ownerAlive() const {
    for (SdlWindow* w : shared_->windows)
      if (w->win_ == owner_) return true;
    return false;
  }
  std::shared_ptr<Shared> shared_;
  SDL_Window* win_;
  SDL_Window* owner_;  // a popup's owner window
  std::uint32_t id_;
  SDL_Surface* lastSurface_ = nullptr;
  int lastW_ = -1, lastH_ = -1;
  int knownW_ = 0, knownH_ = 0;  // the client size the toolkit knows (device pixels)
  int reportedScale_ = 1;
  bool surfaceStale_ = true;
};

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(Uint32 wakeType) : shared_(std::make_shared<Shared>()) { shared_->wakeType = wakeType; }
  ~SdlBackend() override {
    for (SdlWindow* w : shared_->windows) w->release();
    if (shared_->cursorHidden) SDL_ShowCursor(SDL_ENABLE);
    for (SDL_Cursor*& c : shared_->cursors) {
      if (c) SDL_FreeCursor(c);
      c = nullptr;
    }
    shared_->currentCursor = nullptr;
    QuitVideo();
  }
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::string name() const override { return "sdl"; }

  // On X the server's density decides; elsewhere the window system's own pixel ratio.
  void configureScale(bool x11) {
    if (x11) {
      bool fromResource = false;
      const double dpi = X11Dpi(&fromResource);
      shared_->x11Scale = ScaleForDpi(dpi);
      // The X cursor library sizes the pointer from Xft.dpi; from the screen's density alone it
      // would not, so the matching size is asked for where the user set none.
      if (shared_->x11Scale > 1 && !fromResource && !std::getenv("XCURSOR_SIZE"))
        setenv("XCURSOR_SIZE", std::to_string(static_cast<int>(std::lround(dpi * 16 / 72))).c_str(), 0);
    } else {
      shared_->highDpi = true;
      SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    }
  }
  bool headless() const override { return false; }
  // Where the window system scales by itself, each window tells its own once it exists.
  int defaultScale() const override { return shared_->highDpi ? 1 : shared_->x11Scale; }

  std::unique_ptr<Window> createWindow(const WindowParams& p) override {
    // A new window goes to the position as it is: a window manager with the usual north-west
    // gravity puts the outer corner of its frame there, and with none the client area is there.
    const int w = std::clamp(p.clientWidth, 1, gfx::kMaxSide);
    const int h = std::clamp(p.clientHeight, 1, gfx::kMaxSide);
    Uint32 flags = SDL_WINDOW_HIDDEN;
    const bool popup = p.kind == WindowKind::Popup;
    // A popup is an unmanaged window under X (override-redirect): no frame, no taskbar
    // entry, exactly where it is put.
    if (popup) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    else {
      if (p.resizable) flags |= SDL_WINDOW_RESIZABLE;
      if (p.frame == WindowFrame::None) flags |= SDL_WINDOW_BORDERLESS;
      // A tool window: the window manager's utility kind (a smaller frame, no taskbar entry).
      if (p.frame == WindowFrame::Tool || p.frame == WindowFrame::SizeableTool) flags |= SDL_WINDOW_UTILITY;
      if (p.stayOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    if (shared_->highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    int x = p.left, y = p.top;
    SDL_Window* owner = nullptr;
    if (popup) {
      const auto* o = dynamic_cast<const SdlWindow*>(p.owner);
      owner = o ? o->sdl() : nullptr;
      const int r = o ? o->ratio() : 1;
      x /= r;
      y /= r;
    }
    SDL_Window* win = SDL_CreateWindow(p.title.c_str(), x, y, w, h, flags);
    if (!win) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    return std::make_unique<SdlWindow>(shared_, win, owner);
  }

  gfx::Rect workArea(const Window* nearby) const override {
    const auto* w = dynamic_cast<const SdlWindow*>(nearby);
    int display = w && w->sdl() ? SDL_GetWindowDisplayIndex(w->sdl()) : 0;
    if (display < 0) display = 0;
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0) return {0, 0, 0, 0};
    const int k = w ? w->ratio() : 1;
    return gfx::Rect::fromXYWH(static_cast<long long>(r.x) * k, static_cast<long long>(r.y) * k,
                               static_cast<long long>(r.w) * k, static_cast<long long>(r.h) * k);
  }

  std::string clipboardText(ClipboardKind kind) override {
    char* t = kind == ClipboardKind::Selection ? SDL_GetPrimarySelectionText() : SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
  }
  void setClipboardText(ClipboardKind kind, const std::string& text) override {
    if (kind == ClipboardKind::Selection)
      SDL_SetPrimarySelectionText(text.c_str());
    else
      SDL_SetClipboardText(text.c_str());
  }
  bool hasClipboardText(ClipboardKind kind) override {
    return (kind == ClipboardKind::Selection ? SDL_HasPrimarySelectionText() : SDL_HasClipboardText()) == SDL_TRUE;
  }

  bool waitEvent(Event& e, int timeoutMs) override {
    if (!pending_.empty()) {
      e = pending_.front();
      pending_.pop_front();
      return true;
    }
    const Uint64 start = SDL_GetTicks64();
    for (;;) {
      SDL_Event ev;
      int got;
      if (timeoutMs < 0) {
        got = SDL_WaitEvent(&ev);
      } else {
        const Uint64 spent = SDL_GetTicks64() - start;
        const int left = spent >= static_cast<Uint64>(timeoutMs) ? 0 : timeoutMs - static_cast<int>(spent);
        got = left == 0 ? SDL_PollEvent(&ev) : SDL_WaitEventTimeout(&ev, left);
      }
      if (!got) return false;
      if (translate(ev, e)) return true;
    }
  }

  void wake() override {
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = shared_->wakeType;
    SDL_PushEvent(&ev);
  }

 private:
  SdlWindow* find(Uint32 id) const {
    for (SdlWindow* w : shared_->windows)
      if (w->id() == id && w->sdl()) return w;
    return nullptr;
  }

  // Turns an SDL event into the toolkit's; false for what the toolkit does not take.
  bool translate(const SDL_Event& in, Event& out) {
    out = Event{};
    switch (in.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        switch (in.button.button) {
          case SDL_BUTTON_LEFT: out.button = Button::Left; break;
          case SDL_BUTTON_RIGHT: out.button = Button::Right; break;
          case SDL_BUTTON_MIDDLE: out.button = Button::Middle; break;
          default: return false;
        }
        out.type = in.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        out.window = in.button.windowID;
        out.x = in.button.x;
        out.y = in.button.y;
        // SDL stamps the press on its own tick count: now on the loop's clock, less its age.
        out.time = nowMs() - static_cast<Uint32>(SDL_GetTicks() - in.button.timestamp);
        toDevice(out);
        break;
      case SDL_MOUSEMOTION:
        out.type = EventType::MouseMove;
        out.window = in.motion.windowID;
        out.x = in.motion.x;
        out.y = in.motion.y;
        toDevice(out);
        break;
      case SDL_MOUSEWHEEL: {
        int dx = in.wheel.x, dy = in.wheel.y;
        if (in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
          dx = -dx;
          dy = -dy;
        }
        if (!dx && !dy) return false;
        out.type = EventType::Wheel;
        out.window = in.wheel.windowID;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        out.x = in.wheel.mouseX;
        out.y = in.wheel.mouseY;
#else
        SDL_GetMouseState(&out.x, &out.y);
#endif
        toDevice(out);
        out.shift = ShiftState();
        // y > 0 turns the wheel away from the user: towards the start.
        if (dy) {
          out.wheel = -dy;
          if (dx) {
            Event h = out;
            h.wheel = dx;
            h.horizontal = true;
            pending_.push_back(h);
          }
        } else {
          out.wheel = dx;
          out.horizontal = true;
        }
        break;
      }
      case SDL_WINDOWEVENT: {
        SdlWindow* w = find(in.window.windowID);
        if (!w) return false;
        out.window = in.window.windowID;
        switch (in.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
            // A move to a screen of another density first changes the scale, then the size.
            int sc = 1;
            const bool rescaled = w->scaleChanged(sc);
            const bool resized = w->sizeChanged(out.width, out.height);
            if (rescaled) {
              if (resized) {
                Event r = out;
                r.type = EventType::Resize;
                pending_.push_back(r);
              }
              out.type = EventType::ScaleChanged;
              out.scale = sc;
              return true;
            }
            if (!resized) return false;
            out.type = EventType::Resize;
            break;
          }
          case SDL_WINDOWEVENT_EXPOSED: out.type = EventType::Expose; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: {
            // Only news when the keyboard left the program, not when it went to a popup of it
            // (whose focus-in may be waiting in the server's queue still).
            SDL_PumpEvents();
            SDL_Window* now = SDL_GetKeyboardFocus();
            if (now && find(SDL_GetWindowID(now))) return false;
            out.type = EventType::FocusLost;
            break;
          }
          case SDL_WINDOWEVENT_CLOSE: out.type = EventType::Close; break;
          default: return false;
        }
        return true;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        out.key = VirtualKey(in.key.keysym.sym);
        if (!out.key) return false;
        out.type = in.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        out.window = in.key.windowID;
        // The modifiers as they were when the key went down, not as they are now: a burst
        // of Ctrl+Plus read at once ends with Ctrl up.
        out.shift = ShiftOf(in.key.keysym.mod);
        // Alt with a key is an accelerator, not typing: the text it may bring is dropped.
        if (in.type == SDL_KEYDOWN) {
          const unsigned m = in.key.keysym.mod;
          altKey_ = (m & KMOD_ALT) && !(m & (KMOD_CTRL | KMOD_MODE));
        }
        return out.window == 0 || find(out.window) != nullptr;
      }
      case SDL_TEXTINPUT: {
        if (altKey_) return false;
        // One event a character; control characters come from the keys themselves.
        const std::uint32_t window = in.text.windowID;
        bool first = true;
        gfx::forEachCodepoint(std::string_view(in.text.text), [&](char32_t cp) {
          if (cp < 0x20 || cp == 0x7F) return;
          Event t;
          t.type = EventType::Text;
          t.window = window;
          t.ch = cp;
          t.shift = ShiftState();
          if (first) {
            out = t;
            first = false;
          } else {
            pending_.push_back(t);
          }
        });
        if (first) return false;
        return out.window == 0 || find(out.window) != nullptr;
      }
      case SDL_TEXTEDITING:
        // The composition so far (SDL gives it whole while it fits its buffer).
        out = Event{};
        out.type = EventType::TextEditing;
        out.window = in.edit.windowID;
        out.text = in.edit.text;
        return out.window == 0 || find(out.window) != nullptr;
      case SDL_QUIT:
        out.type = EventType::Close;  // window 0: the main form
        return true;
      default:
        if (in.type == shared_->wakeType) {
          out.type = EventType::Wake;
          return true;
        }
        return false;
    }
    out.shift = ShiftState();
    // Events still queued for a window that is gone reach nobody.
    return out.window == 0 || find(out.window) != nullptr;
  }

  // Window-system points to device pixels, where the window system scales by itself.
  void toDevice(Event& e) const {
    const SdlWindow* w = find(e.window);
    const int r = w ? w->ratio() : 1;
    e.x *= r;
    e.y *= r;
  }

  std::shared_ptr<Shared> shared_;
  std::deque<Event> pending_;  // the sideways half of a diagonal wheel turn; the rest of a text;
                               // a resize after a rescale
  bool altKey_ = false;        // the last key went down with Alt (and without Ctrl)
};

}  // namespace

std::unique_ptr<Backend> createSdl(std::string* why) {
  auto fail = [why](std::string reason) -> std::unique_ptr<Backend> {
    std::replace(reason.begin(), reason.end(), '\n', ' ');  // one line
    if (why) *why = std::move(reason);
    return nullptr;
  };
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(x11 && *x11) && !(wayland && *wayland)) return fail("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
  const std::string named = (wayland && *wayland) ? std::string(wayland) : std::string(x11);
  // Only the drivers for the displays named: a server that does not answer is an error of
  // its own, not a silent fall back to an offscreen driver.
  const char* forcedDriver = std::getenv("SDL_VIDEODRIVER");
  if (!(forcedDriver && *forcedDriver))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, (wayland && *wayland) ? ((x11 && *x11) ? "wayland,x11" : "wayland") : "x11");

  // A desktop program: Ctrl+C ends it as usual, closing the last window is the form's
  // business, the screen saver and the compositor go on, and pixels are never scaled by SDL
  // (the toolkit draws at the device scale itself).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // The toolkit decides which press captures the mouse (a left press on a capturing control).
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // A click that activates a window reaches the control under it too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail("display " + named + " could not be opened (" + SDL_GetError() + ")");
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool x11Driver = driver && std::strcmp(driver, "x11") == 0;
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  if (!(forced && *forced) && !x11Driver && !(driver && std::strcmp(driver, "wayland") == 0)) {
    std::string d = driver ? driver : "none";
    QuitVideo();
    return fail("no display: SDL found only the " + d + " video driver");
  }
  // On X the window surface goes to the server as it is (read when the first surface is made);
  // elsewhere SDL may need a same-size texture for it, copied unfiltered.
  if (x11Driver) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Keys, typed text, and an input method's composition, which edits draw at their caret.
  SDL_StartTextInput();
  const Uint32 wakeType = SDL_RegisterEvents(1);
  if (wakeType == static_cast<Uint32>(-1)) {
    QuitVideo();
    return fail("SDL has no user event left for waking the loop");
  }
  auto backend = std::make_unique<SdlBackend>(wakeType);
  backend->configureScale(x11Driver);
  return backend;
}

}  // namespace vcl::backend
