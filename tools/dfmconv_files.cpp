// dfmconv's file input and output, through the toolkit's bounded reads and atomic writes.
#include "dfmconv_files.h"

#include "vcl/base/files.h"

namespace dfmconv {

std::string readInput(const std::string& path) {
  try {
    return vcl::base::readFile(path, kMaxInputBytes);
  } catch (const std::runtime_error& e) {
    throw FileError(e.what());
  }
}

void writeOutput(const std::string& path, std::string_view bytes) {
  try {
    vcl::base::writeFileAtomic(path, bytes);
  } catch (const std::runtime_error& e) {
    throw FileError(e.what());
  }
}

}  // namespace dfmconv
