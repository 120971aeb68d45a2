#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Named counters of the engine's frame statistics, shown as a table by the debug overlay.
class StatCounter {
public:
    struct Counter {
        explicit Counter(std::string_view counterKey) : key(counterKey) {}

        double add(double val);
        std::string toString() const;
        void appendTo(std::string& out) const;

        std::string key;
        double count = 0;
        int32_t increments = 0;
        // The extremes start at 0, not at the first value.
        double maxIncrement = 0;
        double minIncrement = 0;
        double maxCount = 0;
        double minCount = 0;
    };

    double inc(std::string_view key, double inc = 1);
    int32_t dec(std::string_view key, double dec = 1);
    void setTo(std::string_view key, double x);
    // nullptr for a key that was never counted.
    const Counter* counter(std::string_view key) const;

    std::string toString() const;
    // Writes the table into `out`, reusing its capacity.
    void writeTo(std::string& out) const;

private:
    Counter& counterFor(std::string_view key);

    // Ordered by key, as the table lists them.
    std::map<std::string, Counter, std::less<>> _counters;
};
