// Loaded into a program with LD_PRELOAD, this library splits the program's way to its first
// presented frame into phases, timed around the SDL and GL calls it interposes, and writes them as
// one JSON line to the file descriptor named by BENCH_PHASES_FD when the first
// SDL_GL_SwapWindow returns: milliseconds of the monotonic clock, the start of main (after the
// dynamic loader and the libraries' constructors), the time spent in each phase, and the number
// of shared objects loaded. A call made from inside another timed call counts for the outer one
// only (the mixer opening SDL's audio counts as sound). What no phase claims is the program's own
// work. Nothing of the program changes: every call goes on to the real function.

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;

namespace {

enum Phase { WINDOW, SOUND, SHADERS, DRAWS, TEXTURES, PRESENT, PHASE_COUNT };
constexpr std::array<const char*, PHASE_COUNT> PHASE_NAMES = {
    "window_and_context", "sound", "glsl_compile_link", "first_draws", "texture_uploads", "present"};

std::array<long long, PHASE_COUNT> spent{};
long long mainStarted = 0;
int depth = 0;
bool presented = false;

long long now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Runs the real call; its time goes to the phase unless an outer timed call is running.
template <typename Call>
auto timed(Phase phase, Call call) {
    const long long start = now();
    ++depth;
    struct Done {
        Phase phase;
        long long start;
        ~Done() {
            if (--depth == 0 && !presented) spent[phase] += now() - start;
        }
    } done{phase, start};
    return call();
}

int countObjects(dl_phdr_info*, size_t, void* count) {
    ++*static_cast<int*>(count);
    return 0;
}

void report() {
    const char* fd = std::getenv("BENCH_PHASES_FD");
    if (fd == nullptr) return;
    int objects = 0;
    dl_iterate_phdr(countObjects, &objects);
    char line[512];
    int length =
        std::snprintf(line, sizeof line, "{\"main_ns\": %lld, \"presented_ns\": %lld, \"objects\": %d",
                      mainStarted, now(), objects);
    for (int phase = 0; phase < PHASE_COUNT; ++phase) {
        length += std::snprintf(line + length, sizeof line - static_cast<size_t>(length), ", \"%s\": %lld",
                                PHASE_NAMES[static_cast<size_t>(phase)], spent[static_cast<size_t>(phase)]);
    }
    length += std::snprintf(line + length, sizeof line - static_cast<size_t>(length), "}\n");
    [[maybe_unused]] const auto written = write(std::atoi(fd), line, static_cast<size_t>(length));
}

} // namespace

#define TIMED(phase, result, name, params, args)                \
    extern "C" result name params {                             \
        static const auto call = real<result(*) params>(#name); \
        return timed(phase, [&] { return call args; });         \
    }

using Main = int (*)(int, char**, char**);
extern "C" int __libc_start_main(Main main, int argc, char** argv, void (*init)(), void (*fini)(),
                                 void (*rtldFini)(), void* stackEnd) {
    mainStarted = now();
    static const auto start = real<decltype(&__libc_start_main)>("__libc_start_main");
    return start(main, argc, argv, init, fini, rtldFini, stackEnd);
}

TIMED(WINDOW, int, SDL_Init, (unsigned flags), (flags))
TIMED(WINDOW, int, SDL_InitSubSystem, (unsigned flags), (flags))
TIMED(WINDOW, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, unsigned flags),
      (title, x, y, w, h, flags))
TIMED(WINDOW, void*, SDL_GL_CreateContext, (SDL_Window * window), (window))
TIMED(WINDOW, int, SDL_GL_MakeCurrent, (SDL_Window * window, void* context), (window, context))
TIMED(SOUND, int, SDL_OpenAudioDevice,
      (const char* device, int capture, const void* want, void* have, int changes),
      (device, capture, want, have, changes))
TIMED(SOUND, int, Mix_OpenAudio, (int frequency, unsigned short format, int channels, int chunk),
      (frequency, format, channels, chunk))
TIMED(SOUND, void*, Mix_LoadWAV_RW, (void* source, int freeSource), (source, freeSource))
TIMED(SOUND, void*, SDL_LoadWAV_RW, (void* source, int freeSource, void* spec, void* buffer, void* length),
      (source, freeSource, spec, buffer, length))
TIMED(SHADERS, void, glCompileShader, (unsigned shader), (shader))
TIMED(SHADERS, void, glLinkProgram, (unsigned program), (program))
TIMED(DRAWS, void, glDrawElements, (unsigned mode, int count, unsigned type, const void* indices),
      (mode, count, type, indices))
TIMED(DRAWS, void, glDrawArrays, (unsigned mode, int first, int count), (mode, first, count))
TIMED(TEXTURES, void, glTexImage2D,
      (unsigned target, int level, int internal, int w, int h, int border, unsigned format, unsigned type,
       const void* pixels),
      (target, level, internal, w, h, border, format, type, pixels))
TIMED(TEXTURES, void, glCompressedTexImage2D,
      (unsigned target, int level, unsigned internal, int w, int h, int border, int size, const void* data),
      (target, level, internal, w, h, border, size, data))

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    static const auto swap = real<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    timed(PRESENT, [&] { swap(window); });
    if (presented) return;
    presented = true;
    report();
}
