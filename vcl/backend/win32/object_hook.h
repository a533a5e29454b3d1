#pragma once
// Windows only: who answers WM_GETOBJECT, the message through which the system's accessibility
// clients ask a window for its accessible object. The backend hands it, with the window's
// handle and id, to the hook the accessibility adaptor installs (vcl/access/uia/), and answers
// as Windows would by itself when there is none or it declines. No Windows type is named here.
#include <cstdint>

namespace vcl::backend {

// True, with *result set, when the hook answered. hwnd is the window's HWND.
using ObjectRequestHook = bool (*)(void* hwnd, std::uint32_t windowId, std::uintptr_t wp, std::intptr_t lp,
                                   std::intptr_t* result);
void SetObjectRequestHook(ObjectRequestHook hook);

}  // namespace vcl::backend
