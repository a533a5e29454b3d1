// The X window id of an SDL window, as the desktop portal names a parent window.
#include "vcl/backend/sdl/sdl_handle.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

std::string SdlPortalHandle(SDL_Window* w) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "x11:%lx", static_cast<unsigned long>(info.info.x11.window));
    return buf;
  }
#else
  (void)w;
#endif
  return {};
}
