#pragma once
// The window backend lives in a module of its own, opened at run time, so that a program
// that never opens a window never loads the window library (nor what that brings along).
#include <string>

#include "vcl/backend/backend.h"

// The module's file name, looked for where vcl/backend/modules.h says.
#define OUTBOX_SDL_MODULE_NAME "outbox-sdl.so"
// The one symbol the module exports; the number changes whenever the Backend interface does,
// so an old module is refused instead of called through the wrong layout.
#define OUTBOX_SDL_MODULE_ENTRY "outbox_sdl_backend_v4"

// The entry's type: a new backend (the caller owns it), or null with the reason in *why.
using OutboxSdlBackendEntry = vcl::backend::Backend* (*)(std::string* why);
