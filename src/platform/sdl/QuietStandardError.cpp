/*
 * Points the stderr descriptor at /dev/null and restores it from a duplicate on destruction,
 * flushing before each switch so buffered text reaches its intended target. After a failed setup
 * _saved is -1 and the destructor does nothing.
 */
#include "platform/sdl/QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

QuietStandardError::QuietStandardError() {
    std::fflush(stderr);
    _saved = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (_saved < 0 || nowhere < 0 || dup2(nowhere, STDERR_FILENO) < 0) {
        if (_saved >= 0) close(_saved);
        _saved = -1;
    }
    if (nowhere >= 0) close(nowhere);
}

QuietStandardError::~QuietStandardError() {
    if (_saved < 0) return;
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO);
    close(_saved);
}
