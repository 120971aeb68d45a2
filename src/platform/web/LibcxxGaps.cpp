#include "platform/web/LibcxxGaps.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::to_chars_result copyOut(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// The fewest significant digits that read back as `value` (> 0, finite), and the decimal
// exponent of the first digit.
std::pair<std::string, int> shortestDigits(double value) {
    char text[40];
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, value);
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    const char* exponent = std::strchr(text, 'e');
    std::string digits;
    for (const char* c = text; c < exponent; ++c) {
        if (*c != '.') {
            digits += *c;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, std::atoi(exponent + 1)};
}

std::string scientific(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    const int magnitude = std::abs(exponent);
    return text + (exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

// The fixed form of `value` (> 0, finite) with its shortest digits. A whole number is written
// with all its digits, as printf's fixed form has them: 2^55 is 36028797018963968, not ...70000.
std::string fixed(double value, const std::string& digits, int exponent) {
    if (exponent < 0) {
        return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    const auto whole = static_cast<size_t>(exponent + 1);
    if (digits.size() <= whole) {
        char text[320];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

} // namespace

namespace std {

to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return copyOut(first, last, sign + "nan");
    }
    if (std::isinf(value)) {
        return copyOut(first, last, sign + "inf");
    }
    if (value == 0) {
        return copyOut(first, last, sign + (format == chars_format::scientific ? "0e+00" : "0"));
    }
    const auto [digits, exponent] = shortestDigits(std::fabs(value));
    const std::string inFixed = fixed(std::fabs(value), digits, exponent);
    const std::string inScientific = scientific(digits, exponent);
    if (format == chars_format::fixed) {
        return copyOut(first, last, sign + inFixed);
    }
    if (format == chars_format::scientific) {
        return copyOut(first, last, sign + inScientific);
    }
    // The shorter of the two forms, the fixed one on a tie.
    return copyOut(first, last, sign + (inScientific.size() < inFixed.size() ? inScientific : inFixed));
}

to_chars_result to_chars(char* first, char* last, double value) {
    return to_chars(first, last, value, chars_format::general);
}

to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    const char* conversion =
        format == chars_format::fixed ? "%.*f" : (format == chars_format::scientific ? "%.*e" : "%.*g");
    const int length = std::snprintf(nullptr, 0, conversion, precision, value);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), conversion, precision, value);
    text.pop_back();
    return copyOut(first, last, text);
}

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
    // strtod skips blanks and takes '+' and hexadecimal; from_chars takes none of them.
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+') {
        return {first, errc::invalid_argument};
    }
    const char* digits = first + (*first == '-' ? 1 : 0);
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = digits == first ? 0.0 : -0.0; // the zero before the 'x'
        return {digits + 1, errc{}};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    // strtod reports subnormal results as out of range too; from_chars only those it cannot hold.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) {
        return {stop, errc::result_out_of_range};
    }
    value = parsed;
    return {stop, errc{}};
}

} // namespace std
