/*
 * Sums the first number of each thread's schedstat file into running totals, so callers subtract
 * two snapshots to get the CPU time between them.
 */
#include "ThreadTimes.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

ThreadTimes ThreadTimes::now() {
    ThreadTimes times;
    const std::string mainThread = std::to_string(getpid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream schedstat(task.path() / "schedstat");
        int64_t onCpu = 0;
        // A thread may exit after being listed; it is skipped.
        if (!(schedstat >> onCpu)) continue;
        (task.path().filename() == mainThread ? times.mainNanoseconds : times.otherNanoseconds) += onCpu;
    }
    return times;
}
