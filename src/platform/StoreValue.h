#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {

// A plain value of the key-value store: null, boolean, integer, real (NaN included), text,
// list or record. Records keep their keys in insertion order. Only declared here: the files that
// handle the values include <nlohmann/json.hpp>, which most files need not compile.
using StoreValue = nlohmann::ordered_json;

} // namespace platform
