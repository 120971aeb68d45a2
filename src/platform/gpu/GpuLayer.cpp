/*
 * Installs a new context and moves the previous one into _replaced first.
 */
#include "platform/gpu/GpuLayer.h"

namespace platform {

void GpuLayer::provideContext(std::unique_ptr<Gpu> context) {
    if (_context) {
        _replaced.push_back(std::move(_context));
    }
    _context = std::move(context);
}

} // namespace platform
