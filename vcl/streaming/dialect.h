#pragma once
// The sibling toolkit's own entries in its form files (.lfm): its layout engine (spacing,
// side anchoring, child sizing), its designer's bookkeeping and the client size it stores
// for every container. The classic toolkit has none of them, so a reader of such a file
// drops them before loading; what was dropped is counted by name. Values only the sibling
// toolkit has (set members such as ofViewDetail, identifiers such as ssAutoBoth or clForm)
// are dropped or mapped to the classic value nearest in meaning, counted as "ofViewDetail"
// or "ssAutoBoth as ssBoth".
#include <map>
#include <string>
#include <string_view>

#include "vcl/streaming/dfm.h"

namespace vcl::dfm {

// Whether an entry (dotted for nested ones) belongs to the sibling toolkit alone; depth 1 is
// the root, whose ClientWidth and ClientHeight are a form's own.
bool IsSiblingDialect(std::string_view name, int depth);
// Takes those entries out of root and everything inside it; returns how many went.
std::size_t DropSiblingDialect(Object& root, std::map<std::string, int>* dropped = nullptr);
// Whether a file's name says it was written by the sibling toolkit (.lfm).
bool IsSiblingFormFile(std::string_view path);

}  // namespace vcl::dfm
