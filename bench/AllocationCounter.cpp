#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
int64_t allocations = 0;
}

int64_t AllocationCounter::count() { return allocations; }

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// g++ cannot see that this pair replaces the global functions together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
