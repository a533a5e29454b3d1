// dfmconv: converts a form description between its text and binary forms, or checks it.
// The input's form is told by its signature; no class registry is needed.
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/base/files.h"
#include "vcl/streaming/dfm.h"

namespace {

namespace dfm = vcl::dfm;

int usage() {
  std::fputs("usage: dfmconv --to-binary IN OUT | --to-text IN OUT | --check IN\n", stderr);
  return 2;
}

// A file that cannot be read or written; the message names the file already.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> readFile(const std::string& path) {
  try {
    const std::string data = vcl::base::readFile(path, vcl::base::kMaxDescriptionBytes);
    return std::vector<std::uint8_t>(data.begin(), data.end());
  } catch (const std::runtime_error& e) {
    throw FileError(e.what());
  }
}

void writeFile(const std::string& path, const void* data, std::size_t size) {
  try {
    vcl::base::writeFileAtomic(path, std::string_view(static_cast<const char*>(data), size));
  } catch (const std::runtime_error& e) {
    throw FileError(e.what());
  }
}

dfm::Object parse(const std::vector<std::uint8_t>& data) {
  if (dfm::isBinary(data)) return dfm::readBinary(data);
  return dfm::readText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::size_t countObjects(const dfm::Object& o) {
  std::size_t n = 1;
  for (const dfm::Object& c : o.children) n += countObjects(c);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string mode = argv[1];
  const bool check = mode == "--check";
  if (check ? argc != 3 : argc != 4 || (mode != "--to-binary" && mode != "--to-text")) return usage();
  const std::string in = argv[2];
  std::string current = in;
  try {
    const std::vector<std::uint8_t> data = readFile(in);
    const dfm::Object root = parse(data);
    if (check) {
      std::printf("%s: well formed (%s), %zu objects\n", in.c_str(), dfm::isBinary(data) ? "binary" : "text",
                  countObjects(root));
      return 0;
    }
    std::string text;
    std::vector<std::uint8_t> binary;
    if (mode == "--to-binary")
      binary = dfm::writeBinary(root);
    else
      text = dfm::writeText(root);
    current = argv[3];
    if (mode == "--to-binary")
      writeFile(current, binary.data(), binary.size());
    else
      writeFile(current, text.data(), text.size());
    return 0;
  } catch (const FileError& e) {
    std::fprintf(stderr, "dfmconv: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dfmconv: %s: %s\n", current.c_str(), e.what());
    return 1;
  }
}
