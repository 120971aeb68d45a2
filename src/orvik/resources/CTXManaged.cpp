/*
 * Ties a resource's lifetime to CTX's registry and supplies empty default hooks and a guarded
 * reference count.
 */
#include "orvik/resources/CTXManaged.h"

#include "orvik/CTX.h"
#include "orvik/OrvikError.h"
#include "orvik/resources/ResourceError.h"

CTXManaged::CTXManaged() { ctx().registerManaged(*this); }

// After a dispose this is the second removal of the same object, so unregisterManaged must accept
// one it no longer lists.
CTXManaged::~CTXManaged() { ctx().unregisterManaged(*this); }

CTX& CTXManaged::ctx() { return CTX::ctx(); }

platform::Gpu* CTXManaged::gpuContext() { return CTX::gpuContext(); }

platform::Gpu& CTXManaged::requireGpuContext() {
    platform::Gpu* gpu = gpuContext();
    if (gpu == nullptr) {
        throw ResourceError("No GPU context yet");
    }
    return *gpu;
}

CTXManaged& CTXManaged::retain() {
    ++_refCount;
    return *this;
}

CTXManaged& CTXManaged::release() {
    // The count starts at 0, so a release needs a retain before it.
    if (_refCount == 0) {
        throw OrvikError("Wrong release count exception");
    }
    --_refCount;
    return *this;
}

// Does not look at the reference count.
void CTXManaged::dispose() { ctx().unregisterManaged(*this); }

void CTXManaged::bind() {}

void CTXManaged::load() {}

void CTXManaged::unload() {}

void CTXManaged::recover() { unload(); }
