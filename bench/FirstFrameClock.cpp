// Loaded into a program with LD_PRELOAD, this library notes the moment its first frame is
// presented: the first SDL_GL_SwapWindow returns, and the monotonic clock in nanoseconds is
// written as one line to the file descriptor named by BENCH_FIRST_FRAME_FD. The parent that
// started the program reads it and knows the start-up time. The swap itself is SDL's own.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const auto swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool presented = false;
    swap(window);
    if (presented) return;
    presented = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* fd = std::getenv("BENCH_FIRST_FRAME_FD")) {
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%lld\n",
                                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        [[maybe_unused]] const auto written = write(std::atoi(fd), line, static_cast<size_t>(length));
    }
}
