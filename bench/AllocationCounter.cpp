/*
 * Replaces the global operator new so that a call adds to one counter and, while tracing is on,
 * writes its call stack to standard error before malloc provides the memory.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace {
int64_t allocations = 0;
bool tracing = false;
const bool traceWanted = std::getenv("BENCH_ALLOCATION_TRACE") != nullptr;

void writeCallStack() {
    tracing = false; // the stack walk may allocate once itself
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static constexpr char header[] = "== allocation during a measured frame:\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, header, sizeof header - 1);
    // Skips the two innermost frames, so the list starts nearer to the code that allocated.
    backtrace_symbols_fd(frames + 2, depth - 2, STDERR_FILENO);
    tracing = true;
}
} // namespace

int64_t AllocationCounter::count() { return allocations; }

void AllocationCounter::setTracing(bool on) { tracing = on && traceWanted; }

void* operator new(std::size_t size) {
    ++allocations;
    if (tracing) writeCallStack();
    // malloc(0) may return null, which would read as a failure here, so an empty request takes one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// g++ cannot see that this pair replaces the global functions together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
