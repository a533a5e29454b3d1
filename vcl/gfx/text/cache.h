#pragma once
// The cache of shaped lines behind Line::make: keyed by text, font and options, it keeps up to
// 4096 lines of up to 4 KiB each and 512 KiB of text in all, and starts afresh when full, so
// that repainting the same captions shapes nothing and memory stays bounded. Its oracle:
// turned off, every make shapes from scratch, and checkLineCache recomputes every line it holds.
#include <cstddef>
#include <string>
#include <vector>

namespace gfx::text {

void setLineCacheEnabled(bool on);  // on by default; turning it off empties it
bool lineCacheEnabled();
void clearLineCache();
std::size_t lineCacheSize();
// One line per cached line that differs from its recomputation; empty when all agree.
std::vector<std::string> checkLineCache();

}  // namespace gfx::text
