#pragma once
// The one call the PNG front (png_encode.cpp) makes of the build's encoder: libpng in png.cpp,
// or zlib alone in png_min.cpp. Not installed.
#include <cstdint>
#include <vector>

namespace gfx::detail {

// Encodes w x h pixels (both checked by the front: positive and within kMaxSide), given as
// rows of packed 8-bit RGB triples, top row first. Throws CodecError on failure.
std::vector<std::uint8_t> encodePngRgb(const std::uint8_t* rgbRows, int w, int h);

}  // namespace gfx::detail
