/*
 * Tests a folder in steps that build on one another: it exists or gets made, it is a directory,
 * and a file can be created in it. The first step that fails supplies the text.
 */
#include "platform/host/DataFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Whether a file can be made in the folder: made under a fresh name and removed at once.
std::optional<std::string> notWritable(const std::filesystem::path& folder) {
    // mkstemp replaces the six X in this buffer, so afterwards it holds the real name that unlink
    // needs.
    std::string probe = (folder / ".lumadex-write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return std::string("no file can be written there (") + std::strerror(errno) + ")";
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

} // namespace

std::optional<std::string> DataFolder::problem(const std::filesystem::path& folder) {
    std::error_code error;
    // exists() also returns false when the query itself fails; the error code keeps that case away
    // from create_directories and leads it to the message below.
    if (!std::filesystem::exists(folder, error) && !error) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            return "it cannot be made (" + error.message() + ")";
        }
    }
    if (error) {
        return "it cannot be read (" + error.message() + ")";
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return std::string("it is not a folder");
    }
    return notWritable(folder);
}

} // namespace platform
