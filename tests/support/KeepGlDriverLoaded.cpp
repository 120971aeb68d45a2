// Keeps the GL driver's libraries loaded until the process ends. SDL and libglvnd unload them
// when the last context goes, before LeakSanitizer looks at the heap: what the driver still
// held in its globals then counted as leaked, from a module without a name that no suppression
// could tell apart from our own code. Loaded for good, the driver's globals stay in place and
// everything they hold is reachable, so no suppression is needed and every leak is ours.
#include <dlfcn.h>

#include <initializer_list>

namespace {

[[gnu::constructor]] void keepGlDriverLoaded() {
    for (const char* library :
         {"libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libglapi.so.0", LUMADEX_GL_DRIVER}) {
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }
}

} // namespace
