#pragma once

namespace platform {

class Gpu;

// Base of every object a GPU context makes. The context owns it; dispose() frees its GPU
// memory and the object itself, so nothing may use it afterwards.
class GpuResource {
public:
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;
    virtual ~GpuResource() = default;

    void dispose();
    Gpu& owner() const { return _owner; }

protected:
    explicit GpuResource(Gpu& owner) : _owner(owner) {}

private:
    Gpu& _owner;
};

} // namespace platform
