#pragma once

// While alive, standard error goes nowhere, also for the processes started meanwhile. The audio
// libraries under SDL (ALSA above all) write several lines of their own when no sound card exists,
// and a link's opener its own errors; the host reports the outcome in one line instead.
// Dependencies: POSIX file descriptors.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved = -1;
};
