#pragma once
// Inflating a zlib stream whose decompressed size is known in advance: a stream that
// decompresses to more or fewer bytes, or is malformed, throws gfx::CodecError. Never
// allocates more than the size asked for.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gfx {

std::vector<std::uint8_t> inflateExact(std::span<const std::uint8_t> zlibData, std::size_t size);

}  // namespace gfx
