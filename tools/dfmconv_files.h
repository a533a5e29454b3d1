#pragma once
// dfmconv's file input and output: bounded reads and writes that never leave a half-written
// file. "-" is standard input or output.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vcl/base/files.h"

namespace dfmconv {

// A file that could not be read or written; what() names the path and the reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr std::size_t kMaxInputBytes = vcl::base::kMaxDescriptionBytes;

// A regular file, or standard input, of at most kMaxInputBytes.
std::string readInput(const std::string& path);
// Written to a temporary file in the same folder and renamed over path when complete.
void writeOutput(const std::string& path, std::string_view bytes);

}  // namespace dfmconv
