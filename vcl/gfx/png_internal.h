#pragma once
// The one call the PNG front (png_encode.cpp) makes of the encoder in png_write.cpp. Not
// installed.
#include <cstdint>
#include <functional>
#include <vector>

namespace gfx::detail {

// Writes row y (0 <= y < h, asked for top to bottom) as w packed 8-bit RGB triples to out.
using RowSource = std::function<void(int y, std::uint8_t* out)>;

// Encodes w x h pixels (both checked by the front: positive and within kMaxSide), each row
// asked of rows once or twice, in order. Throws CodecError on failure.
std::vector<std::uint8_t> encodePngRgb(int w, int h, const RowSource& rows);

}  // namespace gfx::detail
