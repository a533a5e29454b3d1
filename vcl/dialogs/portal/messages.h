#pragma once
// The file chooser's D-Bus messages: the OpenFile or SaveFile call made from a request, the
// request handle's path, and the Response signal read back into an answer.
#include <dbus/dbus.h>

#include <string>

#include "vcl/dialogs/portal/portal.h"

namespace vcl::portal {

inline constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
inline constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
inline constexpr const char* kFileChooser = "org.freedesktop.portal.FileChooser";
inline constexpr const char* kRequest = "org.freedesktop.portal.Request";

// The path the portal's request object gets for a caller (its unique bus name) and a token.
std::string RequestPath(const std::string& uniqueName, const std::string& token);
// OpenFile or SaveFile for the parent window, with the title, the filters (each pattern a glob), the current filter,
// multiple, the current folder and (saving) the current name; the caller frees it.
DBusMessage* BuildChooserCall(const backend::FileChooserRequest& rq, const std::string& token);

enum class Outcome { Chosen, Cancelled, Failed };
// Reads a Response signal: the URIs as checked local paths and the filter in use (its place
// among the request's, 1-based). Chosen with a URI that is not a local file is Failed, with
// the reason in why.
Outcome ReadResponse(DBusMessage* signal, const backend::FileChooserRequest& rq, backend::FileChooserAnswer& an,
                     std::string& why);

}  // namespace vcl::portal
