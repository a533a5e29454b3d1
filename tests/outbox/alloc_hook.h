#pragma once
// Counts the heap blocks the program holds and can make one chosen allocation fail.
namespace alloc_hook {

// The allocation after n more succeed throws std::bad_alloc, once; then all succeed again.
void FailAfter(long n);
void Disarm();
// Whether the armed failure has been thrown.
bool Fired();
// Blocks allocated through operator new and not yet freed.
long Live();
// Blocks allocated through operator new so far.
long Allocations();

}  // namespace alloc_hook
