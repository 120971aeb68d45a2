/*
 * Looks up and checks single values of a stored record, reporting a missing or wrong kind through
 * nullptr, an empty optional or a default. The lookups return pointers that the converters accept
 * even when null, so calls can be nested without a test between them.
 */
#include "game/StoredValues.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

using platform::StoreValue;

// The result points into the record, so it is valid only while the record lives and keeps that
// entry.
const StoreValue* StoredValues::find(const StoreValue& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    const auto found = record.find(key);
    return found == record.end() ? nullptr : &*found;
}

const StoreValue* StoredValues::findRecord(const StoreValue& record, std::string_view key) {
    const StoreValue* value = find(record, key);
    return value && value->is_object() ? value : nullptr;
}

const StoreValue* StoredValues::findList(const StoreValue& record, std::string_view key) {
    const StoreValue* value = find(record, key);
    return value && value->is_array() ? value : nullptr;
}

std::optional<double> StoredValues::finiteNumber(const StoreValue* value) {
    if (!value || !value->is_number()) return std::nullopt;
    const double number = value->get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

bool StoredValues::flag(const StoreValue* value) {
    return value && value->is_boolean() && value->get<bool>();
}

int32_t StoredValues::wholeNumberIn(const StoreValue* value, int32_t low, int32_t high, int32_t fallback) {
    const std::optional<double> number = finiteNumber(value);
    if (!number) return fallback;
    // Clamped before the cast, because converting a double outside the int32_t range is undefined.
    // With the range 0 to 2, 1.9 gives 1 and 1e300 gives 2.
    return static_cast<int32_t>(std::trunc(std::clamp(*number, double(low), double(high))));
}
