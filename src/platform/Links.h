#pragma once

#include <string>

namespace platform {

// Opens links in the system's browser or store application; nothing comes back.
class Links {
public:
    virtual ~Links() = default;
    virtual void open(const std::string& url) = 0;
};

}  // namespace platform
