#pragma once
// Resources linked into the program (form descriptions, icons), found by name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vcl {

// Names are compared case-insensitively.
std::optional<std::span<const std::uint8_t>> FindResource(std::string_view name);

// A static object of this type in a generated source registers one resource.
struct ResourceRegistration {
  ResourceRegistration(const char* name, const unsigned char* data, std::size_t size);
};

}  // namespace vcl
