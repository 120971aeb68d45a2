#pragma once

// Something that frees what it holds when told to.
class IDisposeable {
public:
    virtual ~IDisposeable() = default;
    virtual void dispose() = 0;
};
