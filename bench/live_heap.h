#pragma once
// The bytes the program holds on the heap now, counted by replacing the global operator new
// and delete (live_heap.cpp); linked into each benchmark program that measures memory.
long long LiveHeapBytes();
