// The libFuzzer entry point of one target; OUTBOX_FUZZ_BODY names its body in targets.h.
#include <cstddef>
#include <cstdint>

#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::OUTBOX_FUZZ_BODY(std::span<const std::uint8_t>(data, size));
  return 0;
}
