#pragma once
// What every resource of the GL backend offers its context: freeing its GL objects, at
// dispose, at a context loss and when the context goes.

namespace platform {

class GlesObject {
public:
    virtual void release() = 0;

protected:
    ~GlesObject() = default;
};

} // namespace platform
