// The window backend on Windows, through the Windows API alone. Each form gets one
// overlapped window; presenting copies the framebuffer's dirty rectangles into the window's
// own copy and draws them with SetDIBitsToDevice, and WM_PAINT answers from that copy. The
// loop waits in MsgWaitForMultipleObjects, so an idle program takes no processor time. No
// Windows type leaves this file.
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/backend/backend.h"
#include "vcl/backend/win32/object_hook.h"
#include "vcl/base/pointer.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <commdlg.h>
#include <imm.h>

namespace vcl::backend {
namespace {

constexpr const wchar_t* kClassName = L"OutboxForm";
ObjectRequestHook gObjectHook = nullptr;

LPCWSTR CursorFor(int cursor) {
  switch (cursor) {
    case vcl::crHSplit:
    case vcl::crSizeWE: return MAKEINTRESOURCEW(32644);  // IDC_SIZEWE
    case vcl::crVSplit:
    case vcl::crSizeNS: return MAKEINTRESOURCEW(32645);  // IDC_SIZENS
    case vcl::crSizeNESW: return MAKEINTRESOURCEW(32643);  // IDC_SIZENESW
    case vcl::crSizeNWSE: return MAKEINTRESOURCEW(32642);  // IDC_SIZENWSE
    case vcl::crSizeAll: return MAKEINTRESOURCEW(32646);  // IDC_SIZEALL
    case vcl::crIBeam: return MAKEINTRESOURCEW(32513);  // IDC_IBEAM
    case vcl::crCross: return MAKEINTRESOURCEW(32515);  // IDC_CROSS
    case vcl::crUpArrow: return MAKEINTRESOURCEW(32516);  // IDC_UPARROW
    case vcl::crHourGlass: return MAKEINTRESOURCEW(32514);  // IDC_WAIT
    case vcl::crAppStart: return MAKEINTRESOURCEW(32650);  // IDC_APPSTARTING
    case vcl::crHelp: return MAKEINTRESOURCEW(32651);  // IDC_HELP
    case vcl::crHandPoint: return MAKEINTRESOURCEW(32649);  // IDC_HAND
    case vcl::crNo:
    case vcl::crNoDrop: return MAKEINTRESOURCEW(32648);  // IDC_NO
    default: return MAKEINTRESOURCEW(32512);  // IDC_ARROW
  }
}

std::wstring Widen(const std::string& s) {
  if (s.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(std::max(n, 0)), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string Narrow(const wchar_t* w, std::size_t n) {
  if (n == 0) return {};
  const int len = WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(std::max(len, 0)), '\0');
  if (len > 0) WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(n), s.data(), len, nullptr, nullptr);
  return s;
}

std::uint8_t ShiftOf(WPARAM keys) {
  std::uint8_t s = 0;
  if (keys & MK_SHIFT) s |= vcl::ssShift;
  if (keys & MK_CONTROL) s |= vcl::ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= vcl::ssAlt;
  return s;
}

// The modifiers held now, for a key message.
std::uint8_t KeyShift() {
  std::uint8_t s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= vcl::ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= vcl::ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= vcl::ssAlt;
  return s;
}

int SignedLo(LPARAM l) { return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(l))); }
int SignedHi(LPARAM l) { return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(l))); }

// The window style of a frame: a caption and a system menu unless borderless, a sizing
// frame when resizable, a dialog's frame, the boxes the form asks for.
DWORD StyleFor(const WindowParams& p) {
  if (p.frame == WindowFrame::None) return WS_POPUP;
  DWORD s = WS_CAPTION;
  if (p.frame == WindowFrame::Dialog) s |= WS_DLGFRAME;
  if (p.resizable) s |= WS_THICKFRAME;
  if (p.systemMenu) s |= WS_SYSMENU;
  if (p.minimizeBox) s |= WS_MINIMIZEBOX;
  if (p.maximizeBox) s |= WS_MAXIMIZEBOX;
  return s;
}
DWORD ExStyleFor(const WindowParams& p) {
  DWORD s = 0;
  if (p.frame == WindowFrame::Tool || p.frame == WindowFrame::SizeableTool) s |= WS_EX_TOOLWINDOW;
  if (p.frame == WindowFrame::Dialog) s |= WS_EX_DLGMODALFRAME;
  if (p.helpBox) s |= WS_EX_CONTEXTHELP;
  if (p.stayOnTop) s |= WS_EX_TOPMOST;
  return s;
}

// The outer size of a window whose client area is w x h, with the frame at the given density.
SIZE OuterSize(DWORD style, int w, int h, UINT dpi);

// Per-monitor density, where the system has it (Windows 10 1607 on); resolved at run time so
// that the program still starts on older systems, which get the system density.
struct DpiApi {
  using ForWindowFn = UINT(WINAPI*)(HWND);
  using ForSystemFn = UINT(WINAPI*)();
  using AdjustFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  ForWindowFn forWindow = nullptr;
  ForSystemFn forSystem = nullptr;
  AdjustFn adjust = nullptr;

  static const DpiApi& get() {
    static const DpiApi api = [] {
      DpiApi a;
      HMODULE user = GetModuleHandleW(L"user32.dll");
      if (!user) return a;
      a.forWindow = reinterpret_cast<ForWindowFn>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")));
      a.forSystem = reinterpret_cast<ForSystemFn>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForSystem")));
      a.adjust = reinterpret_cast<AdjustFn>(reinterpret_cast<void*>(GetProcAddress(user, "AdjustWindowRectExForDpi")));
      return a;
    }();
    return api;
  }

  // Asks for per-monitor awareness (the second version where there is one), else system
  // awareness: either way Windows stops enlarging the window's pixels itself.
  static void makeAware() {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    if (!user) return;
    using ContextFn = BOOL(WINAPI*)(HANDLE);
    auto setContext = reinterpret_cast<ContextFn>(
        reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and _PER_MONITOR_AWARE.
    if (setContext && (setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) ||
                       setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3)))))
      return;
    using AwareFn = BOOL(WINAPI*)();
    if (auto aware = reinterpret_cast<AwareFn>(reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDPIAware"))))
      aware();
  }

  static UINT systemDpi() {
    if (get().forSystem) return get().forSystem();
    UINT dpi = 96;
    if (HDC dc = GetDC(nullptr)) {
      dpi = static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSX));
      ReleaseDC(nullptr, dc);
    }
    return dpi;
  }
  static UINT windowDpi(HWND h) { return h && get().forWindow ? get().forWindow(h) : systemDpi(); }
};

SIZE OuterSize(DWORD style, int w, int h, UINT dpi) {
  RECT rc{0, 0, w, h};
  if (DpiApi::get().adjust)
    DpiApi::get().adjust(&rc, style, FALSE, 0, dpi);
  else
    AdjustWindowRectEx(&rc, style, FALSE, 0);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

class Win32Window;

// What the backend and its windows share; a window that outlives its backend still finds it.
struct Shared {
  HINSTANCE instance = nullptr;
  HANDLE wakeEvent = nullptr;
  std::deque<Event> events;
  std::map<std::uint32_t, Win32Window*> windows;
  std::uint32_t nextId = 1;
};

// Draws the rectangle r of the w-pixel-wide top-down 32-bit image px at r's place in dc.
void Blit(HDC dc, const gfx::Color* px, int stride, const gfx::Rect& r) {
  const int w = static_cast<int>(r.width()), h = static_cast<int>(r.height());
  if (w <= 0 || h <= 0) return;
  // A compact copy of the rectangle: the DIB's rows and origin are then plain.
  std::vector<gfx::Color> part(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    std::memcpy(part.data() + static_cast<std::size_t>(y) * w,
                px + static_cast<std::size_t>(r.top + y) * stride + r.left, static_cast<std::size_t>(w) * 4);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top row first
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;  // bytes B, G, R, unused: the framebuffer's 0xAARRGGBB
  SetDIBitsToDevice(dc, r.left, r.top, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0, static_cast<UINT>(h),
                    part.data(), &bi, DIB_RGB_COLORS);
}

class Win32Window final : public Window {
 public:
  Win32Window(std::shared_ptr<Shared> shared, const WindowParams& p) : shared_(std::move(shared)) {
    id_ = shared_->nextId++;
    popup_ = p.kind == WindowKind::Popup;
    // A popup: no frame, no taskbar button, owned by its form (so it stays above it), never activated.
    style_ = popup_ ? WS_POPUP : StyleFor(p);
    const DWORD exStyle = popup_ ? (WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE) : ExStyleFor(p);
    const auto* owner = dynamic_cast<const Win32Window*>(p.owner);
    knownW_ = std::clamp(p.clientWidth, 1, gfx::kMaxSide);
    knownH_ = std::clamp(p.clientHeight, 1, gfx::kMaxSide);
    const SIZE outer = popup_ ? SIZE{knownW_, knownH_}
                              : OuterSize(style_, knownW_, knownH_, static_cast<UINT>(96 * std::max(p.scale, 1)));
    hwnd_ = CreateWindowExW(exStyle, kClassName, Widen(p.title).c_str(), style_, p.left, p.top, outer.cx, outer.cy,
                            popup_ && owner ? owner->hwnd_ : nullptr, nullptr, shared_->instance, this);
    if (!hwnd_) throw std::runtime_error("cannot open a window (error " + std::to_string(GetLastError()) + ")");
    cursor_ = LoadCursorW(nullptr, CursorFor(0));
    shared_->windows[id_] = this;
  }
  ~Win32Window() override {
    shared_->windows.erase(id_);
    if (hwnd_) {
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      DestroyWindow(hwnd_);
    }
    if (icon_) DestroyIcon(icon_);
  }
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  std::uint32_t id() const override { return id_; }
  int scale() const override { return ScaleForDpi(DpiApi::windowDpi(hwnd_)); }

  void present(const gfx::Framebuffer& fb, const gfx::Region& dirty) override {
    if (!hwnd_) return;
    const bool full = screen_.width() != fb.width() || screen_.height() != fb.height();
    if (full) screen_ = fb;
    HDC dc = GetDC(hwnd_);
    if (full) {
      if (dc) Blit(dc, screen_.row(0), screen_.width(), screen_.bounds());
    } else {
      for (const gfx::Rect& r0 : dirty.rects()) {
        const gfx::Rect r = r0.intersected(fb.bounds());
        if (r.empty()) continue;
        for (int y = r.top; y < r.bottom; ++y)
          std::copy(fb.row(y) + r.left, fb.row(y) + r.right, screen_.row(y) + r.left);
        if (dc) Blit(dc, screen_.row(0), screen_.width(), r);
      }
    }
    if (dc) ReleaseDC(hwnd_, dc);
  }

  void setTitle(const std::string& title) override {
    if (hwnd_) SetWindowTextW(hwnd_, Widen(title).c_str());
  }
  void setCursor(int cursor) override {
    hidden_ = cursor == vcl::crNone;
    cursor_ = hidden_ ? nullptr : LoadCursorW(nullptr, CursorFor(cursor));
    // Shown at once when the pointer is over the client area; WM_SETCURSOR keeps it there.
    POINT pt;
    RECT rc;
    if (hwnd_ && GetCursorPos(&pt) && WindowFromPoint(pt) == hwnd_ && ScreenToClient(hwnd_, &pt) &&
        GetClientRect(hwnd_, &rc) && PtInRect(&rc, pt))
      SetCursor(cursor_);
  }
  void setCapture(bool on) override {
    if (!hwnd_) return;
    if (on)
      SetCapture(hwnd_);
    else if (GetCapture() == hwnd_)
      ReleaseCapture();
  }
  void setIcon(const gfx::Image& image, const std::uint8_t* mask32x32) override {
    if (!hwnd_ || image.width <= 0 || image.height <= 0 || image.width > 256 || image.height > 256 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height)
      return;
    const int w = image.width, h = image.height;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    // The AND mask: one bit a pixel, rows padded to 16 bits; 1 is transparent.
    const int maskStride = ((w + 15) / 16) * 2;
    std::vector<std::uint8_t> andBits(static_cast<std::size_t>(maskStride) * h, 0);
    if (color && bits) {
      auto* px = static_cast<std::uint32_t*>(bits);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          std::uint32_t c = image.pixel(x, y) | 0xFF000000u;
          const bool clear = mask32x32 && x < 32 && y < 32 && mask32x32[y * 32 + x];
          if (clear) {
            c = 0;
            andBits[static_cast<std::size_t>(y) * maskStride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
          }
          px[static_cast<std::size_t>(y) * w + x] = c;
        }
      HBITMAP andMask = CreateBitmap(w, h, 1, 1, andBits.data());
      ICONINFO ii{};
      ii.fIcon = TRUE;
      ii.hbmColor = color;
      ii.hbmMask = andMask;
      HICON icon = andMask ? CreateIconIndirect(&ii) : nullptr;
      if (andMask) DeleteObject(andMask);
      if (icon) {
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        if (icon_) DestroyIcon(icon_);
        icon_ = icon;
      }
    }
    if (color) DeleteObject(color);
  }
  void setClientSize(int w, int h) override {
    if (!hwnd_) return;
    knownW_ = std::clamp(w, 1, gfx::kMaxSide);
    knownH_ = std::clamp(h, 1, gfx::kMaxSide);
    const SIZE outer = popup_ ? SIZE{knownW_, knownH_} : OuterSize(style_, knownW_, knownH_, DpiApi::windowDpi(hwnd_));
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The input method's composition and candidates go beside the caret.
  void setTextInputRect(const gfx::Rect& r) override {
    if (!hwnd_ || r.empty()) return;
    HIMC imc = ImmGetContext(hwnd_);
    if (!imc) return;
    COMPOSITIONFORM cf{};
    cf.dwStyle = CFS_POINT;
    cf.ptCurrentPos = POINT{r.left, r.top};
    ImmSetCompositionWindow(imc, &cf);
    CANDIDATEFORM cand{};
    cand.dwStyle = CFS_EXCLUDE;
    cand.ptCurrentPos = POINT{r.left, r.bottom};
    cand.rcArea = RECT{r.left, r.top, r.right, r.bottom};
    ImmSetCandidateWindow(imc, &cand);
    ImmReleaseContext(hwnd_, imc);
  }
  void setPosition(int left, int top) override {
    if (hwnd_) SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void show() override {
    if (!hwnd_) return;
    ShowWindow(hwnd_, popup_ ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
  }
  void hide() override {
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
  }
  void setStayOnTop(bool on) override {
    if (hwnd_) SetWindowPos(hwnd_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // A modal window is owned by its owner (kept above it) and the owner is disabled until the
  // tie ends; it is enabled again before the modal window hides, so that it is the window
  // activated next.
  void setModalFor(const Window* owner) override {
    if (!hwnd_) return;
    const auto* o = dynamic_cast<const Win32Window*>(owner);
    if (o && o->hwnd_) {
      modalOwner_ = o->hwnd_;
      SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(modalOwner_));
      EnableWindow(modalOwner_, FALSE);
    } else if (modalOwner_) {
      if (IsWindow(modalOwner_)) EnableWindow(modalOwner_, TRUE);
      modalOwner_ = nullptr;
    }
  }
  void setShowState(WindowShowState s) override {
    if (hwnd_) ShowWindow(hwnd_, s == WindowShowState::Minimized ? SW_MINIMIZE : s == WindowShowState::Maximized ? SW_MAXIMIZE : SW_RESTORE);
  }
  gfx::Point clientOrigin() const override {
    POINT pt{0, 0};
    if (hwnd_) ClientToScreen(hwnd_, &pt);
    return {static_cast<int>(pt.x), static_cast<int>(pt.y)};
  }

  // The window procedure's share: what the toolkit is told, and what Windows is answered.
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) {
    Event e;
    e.window = id_;
    switch (msg) {
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        if (dc) {
          const gfx::Rect want{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
          const gfx::Rect r = want.intersected(screen_.bounds());
          if (!r.empty()) Blit(dc, screen_.row(0), screen_.width(), r);
          // Beyond the framebuffer (a window larger than the form knows yet): the face colour.
          gfx::Region rest(want);
          rest.subtract(gfx::Region(r));
          for (const gfx::Rect& o : rest.rects()) {
            RECT rc{o.left, o.top, o.right, o.bottom};
            FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
          }
        }
        EndPaint(hwnd_, &ps);
        return 0;
      }
      case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
      case WM_MOUSEACTIVATE:
        if (popup_) return MA_NOACTIVATE;  // a click in a popup leaves its form active
        break;
      case WM_ACTIVATEAPP:
        if (!wp && !popup_) {
          e.type = EventType::FocusLost;  // another program's window became active
          push(e);
        }
        break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MBUTTONUP: {
        const bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;
        e.type = down ? EventType::MouseDown : EventType::MouseUp;
        e.button = (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP)   ? Button::Left
                   : (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP) ? Button::Right
                                                                    : Button::Middle;
        e.x = SignedLo(lp);
        e.y = SignedHi(lp);
        e.shift = ShiftOf(wp);
        // The system stamps the message on its tick count: now on the loop's clock, less its age.
        e.time = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                     .count() -
                 static_cast<DWORD>(GetTickCount() - static_cast<DWORD>(GetMessageTime()));
        push(e);
        return 0;
      }
      case WM_MOUSEMOVE:
        e.type = EventType::MouseMove;
        e.x = SignedLo(lp);
        e.y = SignedHi(lp);
        e.shift = ShiftOf(wp);
        push(e);
        return 0;
      case WM_MOUSEWHEEL:
      case WM_MOUSEHWHEEL: {
        // Whole notches only; the rest of a fine-grained wheel waits for the next message.
        const bool horizontal = msg == WM_MOUSEHWHEEL;
        int& acc = horizontal ? wheelX_ : wheelY_;
        acc += GET_WHEEL_DELTA_WPARAM(wp);
        const int notches = acc / WHEEL_DELTA;
        acc -= notches * WHEEL_DELTA;
        if (!notches) return 0;
        POINT pt{SignedLo(lp), SignedHi(lp)};  // screen coordinates
        ScreenToClient(hwnd_, &pt);
        e.type = EventType::Wheel;
        e.x = pt.x;
        e.y = pt.y;
        // A vertical turn away from the user is positive and scrolls towards the start; a
        // sideways tilt to the right is positive and scrolls towards the end.
        e.wheel = horizontal ? notches : -notches;
        e.horizontal = horizontal;
        e.shift = ShiftOf(GET_KEYSTATE_WPARAM(wp));
        push(e);
        return 0;
      }
      case WM_KEYDOWN:
      case WM_KEYUP:
      case WM_SYSKEYDOWN:
      case WM_SYSKEYUP: {
        // The virtual-key codes are the toolkit's own.
        const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
        e.type = down ? EventType::KeyDown : EventType::KeyUp;
        e.key = static_cast<std::uint16_t>(wp & 0xFFFF);
        e.shift = KeyShift();
        push(e);
        // The system keys go on to Windows as before: Alt+F4 closes, Alt+Space opens the menu.
        if (msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP) break;
        return 0;
      }
      case WM_CHAR: {
        // One event a character (a surrogate pair is joined); control characters come
        // from the keys themselves.
        const auto unit = static_cast<char32_t>(wp & 0xFFFF);
        if (unit >= 0xD800 && unit < 0xDC00) {
          highSurrogate_ = unit;
          return 0;
        }
        char32_t cp = unit;
        if (unit >= 0xDC00 && unit < 0xE000) {
          if (!highSurrogate_) return 0;
          cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
        }
        highSurrogate_ = 0;
        if (cp < 0x20 || cp == 0x7F) return 0;
        e.type = EventType::Text;
        e.ch = cp;
        e.shift = KeyShift();
        push(e);
        return 0;
      }
      case WM_IME_STARTCOMPOSITION:
        return 0;  // the control draws the composition itself: no window of the system's
      case WM_IME_COMPOSITION: {
        if (lp & GCS_COMPSTR) {
          std::wstring w;
          if (HIMC imc = ImmGetContext(hwnd_)) {
            const LONG bytes = ImmGetCompositionStringW(imc, GCS_COMPSTR, nullptr, 0);
            if (bytes > 0) {
              w.resize(static_cast<std::size_t>(bytes) / sizeof(wchar_t));
              ImmGetCompositionStringW(imc, GCS_COMPSTR, w.data(), static_cast<DWORD>(bytes));
            }
            ImmReleaseContext(hwnd_, imc);
          }
          e.type = EventType::TextEditing;
          e.text = Narrow(w.data(), w.size());
          push(e);
        }
        // The result comes as WM_CHAR from the default handling.
        if (lp & GCS_RESULTSTR) break;
        return 0;
      }
      case WM_IME_ENDCOMPOSITION:
        e.type = EventType::TextEditing;
        push(e);
        break;
      case WM_SYSCOMMAND:
        // Alt pressed and released alone, or F10, would enter the window menu's keyboard
        // mode and take the keys: the toolkit draws its menu bar itself and enters it then.
        // Alt+Space (the character in lp) still opens the window menu.
        if ((wp & 0xFFF0) == SC_KEYMENU && lp == 0) return 0;
        break;
      case WM_SYSCHAR:
        // Alt with a character is an accelerator, taken from the key; only Alt+Space opens
        // the window menu (the rest would beep).
        if (wp == ' ') break;
        return 0;
      case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT) {
          SetCursor(hidden_ ? nullptr : cursor_);
          return TRUE;
        }
        break;
      case WM_SIZE:
        if (wp != SIZE_MINIMIZED) {
          const int w = LOWORD(lp), h = HIWORD(lp);
          // A report of the size the program asked for itself is not news.
          if (w > 0 && h > 0 && (w != knownW_ || h != knownH_)) {
            knownW_ = w;
            knownH_ = h;
            e.type = EventType::Resize;
            e.width = w;
            e.height = h;
            push(e);
          }
        }
        return 0;
      case 0x02E0: {  // WM_DPICHANGED: moved to a screen of another density
        // The toolkit sets the new client size itself; the window goes where Windows suggests.
        e.type = EventType::ScaleChanged;
        e.scale = ScaleForDpi(HIWORD(wp));
        push(e);
        const RECT* suggested = reinterpret_cast<const RECT*>(lp);
        if (suggested)
          SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      case WM_CLOSE:
        e.type = EventType::Close;  // the form decides; DefWindowProc would destroy the window
        push(e);
        return 0;
      case WM_GETOBJECT: {
        std::intptr_t result = 0;
        if (gObjectHook && gObjectHook(hwnd_, id_, wp, lp, &result)) return static_cast<LRESULT>(result);
        break;
      }
      case WM_NCDESTROY:
        hwnd_ = nullptr;
        break;
      default: break;
    }
    return DefWindowProcW(hwndForDefault_, msg, wp, lp);
  }

  void attach(HWND h) { hwnd_ = hwndForDefault_ = h; }
  HWND handle() const { return hwnd_; }

 private:
  void push(const Event& e) { shared_->events.push_back(e); }

  std::shared_ptr<Shared> shared_;
  HWND hwnd_ = nullptr;
  HWND modalOwner_ = nullptr;  // disabled while this window is modal over it
  HWND hwndForDefault_ = nullptr;
  std::uint32_t id_ = 0;
  DWORD style_ = 0;
  bool popup_ = false;
  gfx::Framebuffer screen_;  // what the window shows: the answer to WM_PAINT
  HCURSOR cursor_ = nullptr;
  HICON icon_ = nullptr;
  bool hidden_ = false;
  int knownW_ = 0, knownH_ = 0;  // the client size the toolkit knows
  int wheelX_ = 0, wheelY_ = 0;
  char32_t highSurrogate_ = 0;
};

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* w = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
    w->attach(hwnd);
  }
  auto* w = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!w) return DefWindowProcW(hwnd, msg, wp, lp);
  return w->handle(msg, wp, lp);
}

class Win32Backend final : public Backend {
 public:
  explicit Win32Backend(std::shared_ptr<Shared> s) : shared_(std::move(s)) {}
  ~Win32Backend() override {
    if (shared_->wakeEvent) CloseHandle(shared_->wakeEvent);
    shared_->wakeEvent = nullptr;
  }
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  std::string name() const override { return "win32"; }
  bool headless() const override { return false; }
  int defaultScale() const override { return ScaleForDpi(DpiApi::systemDpi()); }

  std::unique_ptr<Window> createWindow(const WindowParams& p) override {
    return std::make_unique<Win32Window>(shared_, p);
  }

  bool waitEvent(Event& e, int timeoutMs) override {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
      // Everything Windows has queued goes through the window procedure first.
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
          shared_->events.push_back(Event{EventType::Close});
          continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      while (!shared_->events.empty()) {
        e = shared_->events.front();
        shared_->events.pop_front();
        // Events still queued for a window that is gone reach nobody.
        if (e.window == 0 || shared_->windows.count(e.window)) return true;
      }
      DWORD wait = INFINITE;
      if (timeoutMs >= 0) {
        const ULONGLONG spent = GetTickCount64() - start;
        if (spent >= static_cast<ULONGLONG>(timeoutMs)) return false;
        wait = static_cast<DWORD>(static_cast<ULONGLONG>(timeoutMs) - spent);
      }
      const DWORD r = MsgWaitForMultipleObjectsEx(1, &shared_->wakeEvent, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      if (r == WAIT_OBJECT_0) {
        e = Event{EventType::Wake};
        return true;
      }
      if (r == WAIT_TIMEOUT) return false;
      if (r == WAIT_FAILED) return false;
    }
  }

  void wake() override {
    if (shared_->wakeEvent) SetEvent(shared_->wakeEvent);
  }

  gfx::Rect workArea(const Window* nearby) const override {
    const auto* w = dynamic_cast<const Win32Window*>(nearby);
    HMONITOR m = MonitorFromWindow(w ? w->handle() : nullptr, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (!m || !GetMonitorInfoW(m, &mi)) return {0, 0, 0, 0};
    return gfx::Rect{mi.rcWork.left, mi.rcWork.top, mi.rcWork.right, mi.rcWork.bottom};
  }

  // The clipboard as UTF-16 text (CF_UNICODETEXT); Windows has no selection, so the program keeps that.
  std::string clipboardText(ClipboardKind kind) override {
    if (kind == ClipboardKind::Selection) return selection_;
    std::string out;
    if (!OpenClipboard(nullptr)) return out;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
      if (const auto* w = static_cast<const wchar_t*>(GlobalLock(h))) {
        const std::size_t cap = GlobalSize(h) / sizeof(wchar_t);
        std::size_t n = 0;
        while (n < cap && w[n]) ++n;
        out = Narrow(w, n);
        GlobalUnlock(h);
      }
    }
    CloseClipboard();
    return out;
  }
  void setClipboardText(ClipboardKind kind, const std::string& text) override {
    if (kind == ClipboardKind::Selection) {
      selection_ = text;
      return;
    }
    const std::wstring w = Widen(text);
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    if (HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (w.size() + 1) * sizeof(wchar_t))) {
      if (auto* dst = static_cast<wchar_t*>(GlobalLock(h))) {
        std::memcpy(dst, w.c_str(), (w.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(h);
        if (!SetClipboardData(CF_UNICODETEXT, h)) GlobalFree(h);  // on success the system owns it
      } else {
        GlobalFree(h);
      }
    }
    CloseClipboard();
  }
  bool hasClipboardText(ClipboardKind kind) override {
    if (kind == ClipboardKind::Selection) return !selection_.empty();
    return IsClipboardFormatAvailable(CF_UNICODETEXT) != 0;
  }

  // The system's common dialog. Its answer is a folder and names separated by NULs (several
  // names) or one full path, in a buffer of a bounded size.
  bool chooseFiles(const FileChooserRequest& rq, FileChooserAnswer& an) override {
    std::wstring filter;
    for (const auto& f : rq.filters) {
      filter += Widen(f.label);
      filter.push_back(L'\0');
      filter += Widen(f.patterns);
      filter.push_back(L'\0');
    }
    filter.push_back(L'\0');
    std::vector<wchar_t> buf(rq.multiple ? 65536 : 4096, L'\0');
    const std::wstring name = Widen(rq.fileName);
    std::copy_n(name.begin(), std::min(name.size(), buf.size() - 1), buf.begin());
    const std::wstring title = Widen(rq.title), dir = Widen(rq.initialDir), ext = Widen(rq.defaultExt);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    const auto* owner = dynamic_cast<const Win32Window*>(rq.owner);
    ofn.hwndOwner = owner ? owner->handle() : nullptr;
    ofn.lpstrFilter = rq.filters.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(std::max(rq.filterIndex, 1));
    ofn.lpstrFile = buf.data();
    ofn.nMaxFile = static_cast<DWORD>(buf.size());
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
    ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (rq.multiple ? OFN_ALLOWMULTISELECT : 0);
    const BOOL ok = rq.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    an.files.clear();
    if (!ok) return true;  // cancelled (or the buffer was too small: nothing taken)
    an.filterIndex = static_cast<int>(ofn.nFilterIndex);
    const wchar_t* p = buf.data();
    const wchar_t* end = buf.data() + buf.size();
    std::vector<std::string> parts;
    while (p < end && *p) {
      const std::size_t n = wcsnlen(p, static_cast<std::size_t>(end - p));
      parts.push_back(Narrow(p, n));
      p += n + 1;
    }
    if (parts.size() <= 1) {
      an.files = parts;
    } else {
      for (std::size_t i = 1; i < parts.size(); ++i) an.files.push_back(parts[0] + "\\" + parts[i]);
    }
    return true;
  }

 private:
  std::shared_ptr<Shared> shared_;
  std::string selection_;
};

}  // namespace

void SetObjectRequestHook(ObjectRequestHook hook) { gObjectHook = hook; }

// On Windows the window backend is this one; the name is the toolkit's for "the window backend".
std::unique_ptr<Backend> createSdl(std::string* why) {
  auto fail = [why](std::string reason) -> std::unique_ptr<Backend> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  DpiApi::makeAware();
  auto shared = std::make_shared<Shared>();
  shared->instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(shared->instance, kClassName, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = shared->instance;
    // The program's main icon (resource 1) where it has one.
    wc.hIcon = LoadIconW(shared->instance, MAKEINTRESOURCEW(1));
    wc.hIconSm = wc.hIcon;
    wc.hCursor = nullptr;  // WM_SETCURSOR sets the form's
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc)) return fail("cannot register the window class (error " + std::to_string(GetLastError()) + ")");
  }
  shared->wakeEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!shared->wakeEvent) return fail("cannot create the event that wakes the loop");
  return std::make_unique<Win32Backend>(std::move(shared));
}

}  // namespace vcl::backend
