#pragma once
// A window's name for the desktop's services, kept apart from the rest of the backend because
// the window system's headers it needs define names the backend uses.
#include <string>

struct SDL_Window;

// "x11:1a00007" for a window on an X server; empty elsewhere.
std::string SdlPortalHandle(SDL_Window* w);
