#pragma once

#include <cstdint>

// Heap allocations made by this program so far: the bench program that links
// AllocationCounter.cpp replaces the global allocation functions to count them.
namespace AllocationCounter {
int64_t count();
}
