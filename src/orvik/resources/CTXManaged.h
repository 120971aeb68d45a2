#pragma once

#include <cstdint>

#include "orvik/IDisposeable.h"
#include "platform/gpu/GpuResource.h"

class CTX;

namespace platform {
class Gpu;
}

// Base of every engine object that owns GPU memory. It stands in CTX's registry from its
// construction until dispose (or its destruction), keeps a reference count for bookkeeping, and
// offers the hooks a resource fills: bind makes it current, load creates its GPU objects and
// unload frees them. Dispose and destruction of a resource free what it holds on the GPU.
class CTXManaged : public IDisposeable {
public:
    CTXManaged();
    CTXManaged(const CTXManaged&) = delete;
    CTXManaged& operator=(const CTXManaged&) = delete;
    // Leaves the registry, so it never holds a destroyed resource.
    ~CTXManaged() override;

    static CTX& ctx();

    virtual CTXManaged& retain();
    // Fails with "Wrong release count exception" when nothing is retained; the count stays 0.
    virtual CTXManaged& release();
    void dispose() override;
    virtual void bind();

protected:
    // nullptr until the platform has delivered a GPU context.
    static platform::Gpu* gpuContext();
    // The GPU context, or ResourceError("No GPU context yet") before there is one.
    static platform::Gpu& requireGpuContext();

    virtual void load();
    virtual void unload();
    // Frees a GPU object of this resource and forgets it. Once the engine has no GPU context at
    // all (it was started anew), the contexts are gone and took their objects with them.
    template <class Object>
    static void freeGpuObject(Object*& object) {
        if (object != nullptr && gpuContext() != nullptr) {
            static_cast<platform::GpuResource*>(object)->dispose();
        }
        object = nullptr;
    }
    // A new GPU context replaced the one this resource made its GPU objects in (CTX walks its
    // registry then). By default the objects are dropped, to be made again at the next bind.
    virtual void recover();

private:
    friend class CTX;

    int32_t _refCount = 0;
};
