#pragma once

// CPU time of this process's threads so far, from /proc/self/task/<id>/schedstat (nanoseconds
// on the CPU): the main thread apart from all the others (on llvmpipe, its rasteriser threads).

#include <cstdint>

struct ThreadTimes {
    int64_t mainNanoseconds = 0;
    int64_t otherNanoseconds = 0;

    static ThreadTimes now();
};
