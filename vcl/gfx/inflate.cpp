/*
 * Decompresses a zlib stream in one call into a buffer one byte larger than the expected size, and
 * returns the bytes only if the stream ends at exactly that size.
 */
#include "vcl/gfx/inflate.h"

#include <zlib.h>

#include <climits>

#include "vcl/gfx/codecs.h"

namespace gfx {

std::vector<std::uint8_t> inflateExact(std::span<const std::uint8_t> zlibData, std::size_t size) {
  if (zlibData.size() > UINT_MAX || size > UINT_MAX) throw CodecError("compressed stream too large");
  std::vector<std::uint8_t> out(size + 1);  // one spare byte tells a stream that runs longer
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw CodecError("cannot start decompressing");
  z.next_in = const_cast<Bytef*>(zlibData.data());
  z.avail_in = static_cast<uInt>(zlibData.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const std::size_t got = z.total_out;
  inflateEnd(&z);
  if (rc != Z_STREAM_END) {
    // For a size of 10, an 11th byte makes got exceed size; input that stops early gives
    // Z_BUF_ERROR and is reported as a mismatch too.
    if (got > size || rc == Z_BUF_ERROR) throw CodecError("the compressed images do not match the stated size");
    throw CodecError("malformed compressed images");
  }
  if (got != size) throw CodecError("the compressed images do not match the stated size");
  out.resize(size);
  return out;
}

}  // namespace gfx
