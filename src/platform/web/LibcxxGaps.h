#pragma once
// What the libc++ of Debian's Emscripten (3.1.6, libc++ 14) lacks of the C++20 the code uses:
// <charconv> declares floating-point to_chars and from_chars but has no definition of them, and
// <algorithm> has none of the range algorithms (std::ranges::find and the like), which are made
// here over the classic ones, for whole ranges, without projections.
// The browser build includes this header before every source (see CMakePresets.json, preset
// "web") and links LibcxxGaps.cpp, which makes them with the C library's printf and strtod:
// the same texts (the shortest that reads back in the fixed or scientific form, or printf's with a
// precision) and the same parse (no blanks, no '+', no hexadecimal). Without a format, the
// shortest is the shorter of the fixed and the scientific text, and the general format (which
// the code never asks for without a precision) is taken the same way. Every other build uses its standard
// library's own.

#ifdef __cplusplus
#include <charconv>

namespace std {

to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);

} // namespace std

#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>

namespace std::ranges {

template <class In, class Out>
struct in_out_result {
    In in;
    Out out;
};

namespace lumadex_gaps {

// One range algorithm of <algorithm> over a whole range: the range's iterators, then the rest.
#define LUMADEX_RANGE_ALGORITHM(name)                                                        \
    struct name##_function {                                                                 \
        template <range R, class... Args>                                                    \
        constexpr auto operator()(R&& r, Args&&... args) const {                             \
            return std::name(ranges::begin(r), ranges::end(r), std::forward<Args>(args)...); \
        }                                                                                    \
    };

LUMADEX_RANGE_ALGORITHM(find)
LUMADEX_RANGE_ALGORITHM(find_if)
LUMADEX_RANGE_ALGORITHM(find_if_not)
LUMADEX_RANGE_ALGORITHM(any_of)
LUMADEX_RANGE_ALGORITHM(all_of)
LUMADEX_RANGE_ALGORITHM(none_of)
LUMADEX_RANGE_ALGORITHM(count)
LUMADEX_RANGE_ALGORITHM(count_if)
LUMADEX_RANGE_ALGORITHM(fill)
LUMADEX_RANGE_ALGORITHM(sort)
LUMADEX_RANGE_ALGORITHM(reverse)
LUMADEX_RANGE_ALGORITHM(min_element)
LUMADEX_RANGE_ALGORITHM(max_element)
#undef LUMADEX_RANGE_ALGORITHM

struct transform_function {
    template <range R, class Out, class F>
    constexpr auto operator()(R&& r, Out out, F f) const {
        auto end = std::transform(ranges::begin(r), ranges::end(r), out, std::ref(f));
        return in_out_result<iterator_t<R>, Out>{ranges::end(r), end};
    }
};

struct copy_function {
    template <range R, class Out>
    constexpr auto operator()(R&& r, Out out) const {
        auto end = std::copy(ranges::begin(r), ranges::end(r), out);
        return in_out_result<iterator_t<R>, Out>{ranges::end(r), end};
    }
};

} // namespace lumadex_gaps

inline constexpr lumadex_gaps::find_function find{};
inline constexpr lumadex_gaps::find_if_function find_if{};
inline constexpr lumadex_gaps::find_if_not_function find_if_not{};
inline constexpr lumadex_gaps::any_of_function any_of{};
inline constexpr lumadex_gaps::all_of_function all_of{};
inline constexpr lumadex_gaps::none_of_function none_of{};
inline constexpr lumadex_gaps::count_function count{};
inline constexpr lumadex_gaps::count_if_function count_if{};
inline constexpr lumadex_gaps::fill_function fill{};
inline constexpr lumadex_gaps::sort_function sort{};
inline constexpr lumadex_gaps::reverse_function reverse{};
inline constexpr lumadex_gaps::min_element_function min_element{};
inline constexpr lumadex_gaps::max_element_function max_element{};
inline constexpr lumadex_gaps::transform_function transform{};
inline constexpr lumadex_gaps::copy_function copy{};

} // namespace std::ranges
#endif
