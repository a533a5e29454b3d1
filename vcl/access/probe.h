#pragma once
// Whether the desktop's accessibility is on (org.a11y.Status.IsEnabled), asked of the session
// bus at the given address without loading any bus library; false with the reason when it is
// off or cannot be asked.
#include <string>

namespace vcl::access {
bool AccessibilityEnabled(const std::string& sessionAddress, std::string& why);
}  // namespace vcl::access
