/*
 * Keeps running totals by name, with their extremes and average, and prints them one line per key.
 * Changes by inc, dec and setTo all go through Counter::add; counterFor creates a counter on its
 * first use, while a lookup by counter leaves the table as it is.
 */
#include "orvik/StatCounter.h"

#include "util/StringUtil.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t KEY_WIDTH = 20;

void appendFixed2(std::string& out, const char* label, double value) {
    char buffer[64];
    const int written = std::snprintf(buffer, sizeof buffer, "%s%.2f", label, value);
    // snprintf returns the length the full text would need, or a negative value on failure; the
    // clamp limits this to the 63 characters that fit in the buffer.
    out.append(buffer, static_cast<size_t>(std::clamp(written, 0, static_cast<int>(sizeof buffer) - 1)));
}

// Truncates toward zero; NaN gives 0 and values beyond the range saturate instead of being undefined.
int32_t wholeInt32(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

double StatCounter::Counter::add(double val) {
    count += val;
    maxCount = std::max(maxCount, count);
    minCount = std::min(minCount, count);
    maxIncrement = std::max(maxIncrement, val);
    minIncrement = std::min(minIncrement, val);
    increments += 1;
    return count;
}

std::string StatCounter::Counter::toString() const {
    std::string line;
    appendTo(line);
    return line;
}

void StatCounter::Counter::appendTo(std::string& out) const {
    StringUtil::appendPadRight(out, key, KEY_WIDTH);
    appendFixed2(out, " = ↓", minCount);
    appendFixed2(out, " ∑", count);
    appendFixed2(out, " ↑", maxCount);
    appendFixed2(out, " ∩", count / increments);
    out += " №";
    out += std::to_string(increments);
}

double StatCounter::inc(std::string_view key, double inc) { return counterFor(key).add(inc); }

int32_t StatCounter::dec(std::string_view key, double dec) { return wholeInt32(inc(key, -dec)); }

// Setting is recorded as an ordinary change: going from 10 to 4 adds −6, which counts as one
// increment and may lower minIncrement.
void StatCounter::setTo(std::string_view key, double x) {
    Counter& counter = counterFor(key);
    counter.add(x - counter.count);
}

const StatCounter::Counter* StatCounter::counter(std::string_view key) const {
    const auto found = _counters.find(key);
    return found == _counters.end() ? nullptr : &found->second;
}

std::string StatCounter::toString() const {
    std::string text;
    writeTo(text);
    return text;
}

void StatCounter::writeTo(std::string& out) const {
    out.clear();
    bool first = true;
    for (const auto& entry : _counters) {
        if (!first) out += '\n';
        entry.second.appendTo(out);
        first = false;
    }
}

StatCounter::Counter& StatCounter::counterFor(std::string_view key) {
    auto found = _counters.find(key);
    // A string is made only for a new key, as the lookup works on the view. References to a
    // std::map's elements stay valid when other keys are added.
    if (found == _counters.end()) found = _counters.emplace(std::string(key), Counter(key)).first;
    return found->second;
}
