#pragma once

#include "Clip.h"

#include <ostream>

// What a clip measures like, for checking it without listening: length, peak, the first and
// last samples as written, the loudness every 50 ms and the strongest frequencies at the start.
class ClipReport {
public:
    static void print(std::ostream& out, const Clip& clip);
};
