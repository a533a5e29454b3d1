// dfmconv: converts a form description between its text and binary forms, or checks it.
// The input's form is told by its signature; no class registry is needed.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vcl/streaming/dfm.h"

namespace {

namespace dfm = vcl::dfm;

int usage() {
  std::fputs("usage: dfmconv --to-binary IN OUT | --to-text IN OUT | --check IN\n", stderr);
  return 2;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open for reading");
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("read error");
  return data;
}

void writeFile(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot open for writing");
  out.write(static_cast<const char*>(data), std::streamsize(size));
  out.close();
  if (!out) throw std::runtime_error("write error");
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
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dfmconv: %s: %s\n", current.c_str(), e.what());
    return 1;
  }
}
