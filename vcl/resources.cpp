/*
 * Static registrations append names and byte ranges to one table; a lookup returns a view of the
 * stored bytes, not a copy, from the executable's resources or that table.
 */
#include "vcl/resources.h"

#include <string>
#include <vector>

#include "vcl/classes.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef FindResource  // the Windows macro would rename ours
#endif

namespace vcl {

namespace {
struct Entry {
  std::string name;
  // Borrowed, so the registered array must outlive the table and the views handed out.
  std::span<const std::uint8_t> data;
};
// Built on first call, so registrations in other source files work whatever the order of static
// initialisation.
std::vector<Entry>& Table() {
  static std::vector<Entry> table;
  return table;
}
}  // namespace

ResourceRegistration::ResourceRegistration(const char* name, const unsigned char* data, std::size_t size) {
  Table().push_back(Entry{name, std::span<const std::uint8_t>(data, size)});
}

std::optional<std::span<const std::uint8_t>> FindResource(std::string_view name) {
#ifdef _WIN32
  // The program's own Windows resources (RCDATA, linked with the resource compiler) come first.
  if (!name.empty() && name.size() < 256 && name.find('\0') == std::string_view::npos) {
    // The copy supplies the terminator a string_view may lack.
    const std::string n(name);
    if (HRSRC r = ::FindResourceA(nullptr, n.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */)) {
      HGLOBAL g = ::LoadResource(nullptr, r);
      const DWORD size = ::SizeofResource(nullptr, r);
      const void* p = g ? ::LockResource(g) : nullptr;
      // A resource that fails to load falls through to the table.
      if (p) return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(p), size);
    }
  }
#endif
  // Searched in registration order: with "Icon" and "ICON" both registered, the earlier one wins.
  for (const Entry& e : Table())
    if (SameText(e.name, name)) return e.data;
  return std::nullopt;
}

}  // namespace vcl
