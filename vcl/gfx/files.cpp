// Whole files in and out as bytes, through the bounded reader and the atomic writer.
#include <string>

#include "vcl/base/files.h"
#include "vcl/gfx/codecs.h"

namespace gfx {

void writeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  vcl::base::writeFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> readFile(const std::string& path, std::size_t limit) {
  const std::string data = vcl::base::readFile(path, limit);
  return std::vector<std::uint8_t>(data.begin(), data.end());
}

}  // namespace gfx
