// file:// URIs from the portal turned into local paths, refusing what is not one.
#include "vcl/dialogs/portal/portal.h"

namespace vcl::portal {

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string FileUriToPath(std::string_view uri) {
  constexpr std::size_t kMaxPath = 4096;
  constexpr std::string_view kScheme = "file://";
  // An escape spends three characters on one byte, so this coarse bound caps the work before
  // decoding; the exact limit is applied to the decoded path.
  if (uri.size() > 3 * kMaxPath || uri.substr(0, kScheme.size()) != kScheme) return {};
  std::string_view rest = uri.substr(kScheme.size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return {};
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") return {};
  rest = rest.substr(slash);
  // Tested before decoding, so a raw ? or # refuses the URI while %3F and %23 still stand for
  // those characters in a file name.
  if (rest.find_first_of("?#") != std::string_view::npos) return {};
  std::string out;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      out += rest[i];
      continue;
    }
    // Both digits must lie inside the string: "/a%4" is refused, while "%20" gives 2 * 16 + 0 =
    // 32, a space.
    const int hi = i + 2 < rest.size() ? Hex(rest[i + 1]) : -1, lo = i + 2 < rest.size() ? Hex(rest[i + 2]) : -1;
    if (hi < 0 || lo < 0) return {};
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  // A NUL written as %00 exists only after decoding.
  if (out.find('\0') != std::string::npos || out.size() > kMaxPath) return {};
  return out;
}

}  // namespace vcl::portal
