#pragma once
// Between the dialogs unit and the desktop portal module (outbox-portal.so), which speaks to
// the portal's file chooser over the session bus. The module is opened only when a file
// dialog is executed on a real display, so no other run loads the bus library. The entry's
// name carries a version that changes with this interface.
#include <string>
#include <string_view>

#include "vcl/backend/backend.h"

#define OUTBOX_PORTAL_MODULE_NAME "outbox-portal.so"
#define OUTBOX_PORTAL_MODULE_ENTRY "outbox_portal_choose_v1"

// Shows the portal's chooser and waits for its answer: 1 when it answered (no files:
// cancelled), 0 when no portal could (the reason in *why).
using OutboxPortalEntry = int (*)(const vcl::backend::FileChooserRequest* request,
                                  vcl::backend::FileChooserAnswer* answer, std::string* why);

namespace vcl::portal {

// The local path of a file:// URI (percent escapes decoded; the host empty or "localhost");
// empty for anything else: another scheme, a relative path, a NUL, more than 4096 bytes.
std::string FileUriToPath(std::string_view uri);

}  // namespace vcl::portal
