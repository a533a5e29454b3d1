#pragma once
// Virtual-key codes: the toolkit's own where it has them, else the same classic values here.
#include <cstdint>

#if __has_include("vcl/base/keys.h")
#include "vcl/base/keys.h"
#else
namespace vcl {
constexpr std::uint16_t VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
                        VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_OEM_PLUS = 0xBB,
                        VK_OEM_MINUS = 0xBD;
}  // namespace vcl
#endif
