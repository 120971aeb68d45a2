#pragma once

#include "platform/StoreValue.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Reading the values of the stored object "data", which may have been written by an older version,
// edited by hand or damaged: a value of the wrong kind reads as missing, so that every reader
// falls back to its default and keeps what was valid.
class StoredValues {
public:
    // The value under `key` when `record` is a record holding it; else nullptr.
    static const platform::StoreValue* find(const platform::StoreValue& record, std::string_view key);
    // The value under `key` when it is a record, else nullptr; likewise for lists.
    static const platform::StoreValue* findRecord(const platform::StoreValue& record, std::string_view key);
    static const platform::StoreValue* findList(const platform::StoreValue& record, std::string_view key);
    // A number other than NaN and the infinities; empty for anything else.
    static std::optional<double> finiteNumber(const platform::StoreValue* value);
    // True only for a stored true.
    static bool flag(const platform::StoreValue* value);
    // A number taken to the nearest whole number in [low, high] (toward zero within the range);
    // `fallback` for anything that is not a finite number.
    static int32_t wholeNumberIn(const platform::StoreValue* value, int32_t low, int32_t high,
                                 int32_t fallback);
};
