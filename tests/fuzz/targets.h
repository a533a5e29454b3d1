#pragma once
// The bodies of the fuzz targets, shared by the libFuzzer programs and the replay test.
// A body returns normally when the input gets a result or the error its reader documents.
// When a round trip does not give back what it should, it prints what broke and aborts; any
// other exception (a wrong type, a failed allocation) escapes to the caller.
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

void formBinary(std::span<const std::uint8_t> data);
void formText(std::span<const std::uint8_t> data);
void bitmap(std::span<const std::uint8_t> data);
void text(std::span<const std::uint8_t> data);

struct Target {
  std::string_view name;   // the program's name, also the folder of its corpus and regressions
  void (*run)(std::span<const std::uint8_t>);
};
inline constexpr Target kTargets[] = {
    {"fuzz-form-binary", formBinary},
    {"fuzz-form-text", formText},
    {"fuzz-bitmap", bitmap},
    {"fuzz-text", text},
};

}  // namespace fuzz
