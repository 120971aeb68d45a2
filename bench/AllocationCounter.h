#pragma once

#include <cstdint>

// Heap allocations made by this program so far: the bench program that links
// AllocationCounter.cpp replaces the global allocation functions to count them.
namespace AllocationCounter {
int64_t count();
// While on, every allocation also writes its call stack to standard error (with the environment
// variable BENCH_ALLOCATION_TRACE set; otherwise it stays off), to find what allocates.
void setTracing(bool on);
} // namespace AllocationCounter
