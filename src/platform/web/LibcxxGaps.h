#pragma once
// What the libc++ of Debian's Emscripten (3.1.6, libc++ 14) lacks of the C++20 the code uses:
// <charconv> declares floating-point to_chars and from_chars but has no definition of them.
// The browser build includes this header before every source (see CMakePresets.json, preset
// "web") and links LibcxxGaps.cpp, which makes them with the C library's printf and strtod:
// the same texts (the shortest that reads back in the fixed or scientific form, or printf's with a
// precision) and the same parse (no blanks, no '+', no hexadecimal). Without a format, the
// shortest is the shorter of the fixed and the scientific text, and the general format (which
// the code never asks for without a precision) is taken the same way. Every other build uses its standard library's own.

#ifdef __cplusplus
#include <charconv>

namespace std {

to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);

}  // namespace std
#endif
