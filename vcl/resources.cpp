#include "vcl/resources.h"

#include <string>
#include <vector>

#include "vcl/classes.h"

namespace vcl {

namespace {
struct Entry {
  std::string name;
  std::span<const std::uint8_t> data;
};
std::vector<Entry>& Table() {
  static std::vector<Entry> table;
  return table;
}
}  // namespace

ResourceRegistration::ResourceRegistration(const char* name, const unsigned char* data, std::size_t size) {
  Table().push_back(Entry{name, std::span<const std::uint8_t>(data, size)});
}

std::optional<std::span<const std::uint8_t>> FindResource(std::string_view name) {
  for (const Entry& e : Table())
    if (SameText(e.name, name)) return e.data;
  return std::nullopt;
}

}  // namespace vcl
