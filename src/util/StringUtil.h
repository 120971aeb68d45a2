#pragma once

#include <cstddef>
#include <string>

// Text helpers.
class StringUtil {
public:
    // Appends pad to str again and again while it has fewer than len characters (UTF-8 code
    // points). A pad longer than one character may overshoot len. A pad without characters (an
    // empty one) cannot lengthen the text, so the text comes back unchanged.
    static std::string padRight(const std::string& str, std::size_t len, const std::string& pad = " ");
    // The same appended to out, which keeps its capacity: for text built every frame.
    static void appendPadRight(std::string& out, const std::string& str, std::size_t len,
                               const std::string& pad = " ");
};
