// Binary forms saved as files with a 16-bit resource header, and telling the forms apart.
#include <cstring>
#include <stdexcept>

#include "vcl/streaming/dfm.h"
#include "vcl/streaming/dfm_internal.h"

namespace vcl::dfm {
namespace {

// Tells the three encodings of a form description apart, and takes off or builds the 16-bit
// resource header around the binary one. resourceData parses the header, then checks its size
// against the rest of the buffer, then looks for the signature, each step relying on the offsets
// found before it. Broken input throws ParseError with a byte offset, while bad arguments to
// withResourceHeader throw std::invalid_argument.
constexpr std::uint16_t kRcData = 10;
constexpr std::uint8_t kFlags[2] = {0x30, 0x10};   // moveable, pure, discardable

[[noreturn]] void fail(std::size_t at, const std::string& what) { throw ParseError("resource header: " + what, at); }

// Little-endian and without a bounds check, so callers run need() first; bytes 0A 00 give 10.
std::uint32_t le(std::span<const std::uint8_t> d, std::size_t at, std::size_t n) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v |= std::uint32_t(d[at + i]) << (8 * i);
  return v;
}

void need(std::span<const std::uint8_t> d, std::size_t at, std::size_t n, const char* what) {
  if (d.size() < at + n)
    fail(at, std::string("truncated ") + what + " (needs " + std::to_string(n) + " bytes, " +
                 std::to_string(d.size() > at ? d.size() - at : 0) + " left)");
}

}  // namespace

// Never fails: empty or unrecognised data counts as text, which leaves the error to the text
// parser.
Form detectForm(std::span<const std::uint8_t> data) {
  if (data.size() >= 4 && std::memcmp(data.data(), "TPF0", 4) == 0) return Form::Binary;
  if (!data.empty() && data[0] == 0xFF) return Form::ResourceBinary;
  return Form::Text;
}

const char* formName(Form form) {
  switch (form) {
    case Form::Text: return "text";
    case Form::Binary: return "binary";
    case Form::ResourceBinary: return "binary with resource header";
  }
  return "unknown";
}

namespace detail {

ResourceHeader parseResourceHeader(std::span<const std::uint8_t> d) {
  if (d.empty() || d[0] != 0xFF) fail(0, "does not start with 0xFF");
  // Must come before the type check, or UTF-16 text starting FF FE 6F 00 would be reported as
  // resource type 28670.
  if (d.size() >= 2 && d[1] == 0xFE) fail(0, "bytes FF FE begin UTF-16 text, which is not read (save it as UTF-8)");
  need(d, 1, 2, "resource type");
  const std::uint32_t type = le(d, 1, 2);
  if (type != kRcData) fail(1, "resource type " + std::to_string(type) + " is not RCDATA (10)");
  std::size_t at = 3;
  need(d, at, 1, "resource name");
  if (d[at] == 0xFF) {   // a name given by number
    need(d, at, 3, "resource name");
    at += 3;
  } else {
    const std::size_t start = at;
    while (at < d.size() && d[at] != 0) ++at;
    if (at == d.size()) fail(start, "resource name not terminated");
    ++at;
  }
  // Two flag bytes plus the four-byte size. Passing this check also keeps dataAt within the file,
  // so later subtractions from the file size cannot wrap.
  need(d, at, 6, "resource flags and size");
  ResourceHeader h;
  // With the name TFORM1, at is 10 here, so the size is at 12 and the data at 16.
  h.sizeAt = at + 2;
  h.size = le(d, h.sizeAt, 4);
  h.dataAt = h.sizeAt + 4;
  if (h.size == 0) fail(h.sizeAt, "the resource holds no form (its size is 0)");
  return h;
}

void resourceSizeMismatch(const ResourceHeader& h, std::size_t fileSize) {
  fail(h.sizeAt, "resource size " + std::to_string(h.size) + " does not match the " +
                     std::to_string(fileSize - h.dataAt) + " bytes after the header");
}

void resourceDataIsForm(std::span<const std::uint8_t> d, const ResourceHeader& h) {
  // The length test comes first to keep memcmp inside the buffer.
  if (d.size() - h.dataAt < 4 || std::memcmp(d.data() + h.dataAt, "TPF0", 4) != 0)
    fail(h.dataAt, "resource data does not start with TPF0");
}

}  // namespace detail

std::span<const std::uint8_t> resourceData(std::span<const std::uint8_t> d) {
  const detail::ResourceHeader h = detail::parseResourceHeader(d);
  // The match is exact, so trailing bytes are refused as well as truncated data.
  if (h.size != d.size() - h.dataAt) detail::resourceSizeMismatch(h, d.size());
  detail::resourceDataIsForm(d, h);
  // The result is a view into the caller's buffer and must not outlive it.
  return d.subspan(h.dataAt);
}

std::vector<std::uint8_t> withResourceHeader(std::span<const std::uint8_t> data, std::string_view className) {
  // A zero byte would end the name early and shift every field after it.
  if (className.empty() || className.find('\0') != std::string_view::npos)
    throw std::invalid_argument("resource header: the class name is empty or holds a zero byte");
  if (data.size() > 0xFFFFFFFFu) throw std::invalid_argument("resource header: data longer than 4 GiB");
  std::vector<std::uint8_t> out{0xFF, std::uint8_t(kRcData), 0};
  for (char c : className) out.push_back(std::uint8_t(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  out.push_back(0);
  out.insert(out.end(), kFlags, kFlags + 2);
  // Low byte first, as le() reads it: 300 becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(data.size() >> (8 * i)));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Object readDescription(std::span<const std::uint8_t> data, Form* form, const TextReadOptions& options,
                       std::vector<std::string>* warnings) {
  const Form f = detectForm(data);
  // Set before parsing, so the caller learns the form even when reading throws.
  if (form) *form = f;
  try {
    if (f == Form::Text) return readText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), options);
    return readBinary(data, warnings);
  } catch (const ParseError& e) {
    throw ParseError(e, std::string("read as ") + formName(f));
  }
}

}  // namespace vcl::dfm
