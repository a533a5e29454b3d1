// PNG for the Windows build, where libpng is not at hand: the program only writes PNGs
// (screenshots, through png_write.cpp), so reading them (and JPEG files) is not offered here.
#include <string>

#include "vcl/gfx/codecs.h"

namespace gfx {

namespace {

[[noreturn]] void fail(const std::string& what) { throw CodecError("PNG: " + what); }

}  // namespace

Image decodePng(std::span<const std::uint8_t>) { fail("reading PNG files is not supported in this build"); }
Image decodeJpeg(std::span<const std::uint8_t>) {
  throw CodecError("JPEG: reading JPEG files is not supported in this build");
}
Image decodeJpeg(std::span<const std::uint8_t> file, int, int) { return decodeJpeg(file); }


}  // namespace gfx
