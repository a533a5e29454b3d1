// The entry point of the window backend module: everything else in it stays hidden.
#include "vcl/backend/sdl/module.h"

extern "C" __attribute__((visibility("default"))) vcl::backend::Backend* outbox_sdl_backend_v4(std::string* why) {
  return vcl::backend::createSdl(why).release();
}
