#pragma once

#include <nlohmann/json.hpp>

namespace platform {

// A plain value of the key-value store: null, boolean, integer, real (NaN included), text,
// list or record. Records keep their keys in insertion order.
using StoreValue = nlohmann::ordered_json;

}  // namespace platform
