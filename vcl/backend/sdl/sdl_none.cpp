// Built when the window backend is left out: no display can be opened.
#include "vcl/backend/backend.h"

namespace vcl::backend {

std::unique_ptr<Backend> createSdl(std::string* why) {
  if (why) *why = "built without the window backend";
  return nullptr;
}

}  // namespace vcl::backend
