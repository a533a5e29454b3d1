// The dialogs unit's side of the desktop portal: the module opened on first use and asked.
#include "vcl/dialogs.h"
#include "vcl/dialogs/portal/portal.h"

#ifndef _WIN32
#include "vcl/backend/modules.h"
#endif

namespace vcl {

bool PortalChooseFiles(const backend::FileChooserRequest& request, backend::FileChooserAnswer& answer) {
#if defined(_WIN32) || !defined(OUTBOX_PORTAL_MODULE)
  (void)request;
  (void)answer;
  return false;
#else
  static const OutboxPortalEntry entry =
      reinterpret_cast<OutboxPortalEntry>(backend::OpenModule(OUTBOX_PORTAL_MODULE_NAME, OUTBOX_PORTAL_MODULE_ENTRY));
  if (!entry) return false;
  std::string why;
  return entry(&request, &answer, &why) == 1;
#endif
}

}  // namespace vcl
