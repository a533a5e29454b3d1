// The program's operator new and delete, counted, with one failure on request.
#include "alloc_hook.h"

#include <cstdlib>
#include <new>

namespace {
long gCountdown = -1;  // allocations to let through before the failure; -1: none planned
bool gFired = false;
long gLive = 0;
long gAllocations = 0;
}  // namespace

namespace alloc_hook {
void FailAfter(long n) {
  gCountdown = n;
  gFired = false;
}
void Disarm() { gCountdown = -1; }
bool Fired() { return gFired; }
long Live() { return gLive; }
long Allocations() { return gAllocations; }
}  // namespace alloc_hook

void* operator new(std::size_t n) {
  if (gCountdown == 0) {
    gCountdown = -1;
    gFired = true;
    throw std::bad_alloc();
  }
  if (gCountdown > 0) --gCountdown;
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  ++gLive;
  ++gAllocations;
  return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
  if (!p) return;
  --gLive;
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
// The nothrow forms too, so that every block is allocated and freed by this pair.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }
