#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The check of a data folder (the --data option) before the store in it is opened: the
// folder is made if missing, and must then be a folder the program can write into.
class DataFolder {
public:
    // What is wrong with the folder, in a few words ("it is a file, not a folder"); none when
    // the store can save there. May leave the folder made.
    static std::optional<std::string> problem(const std::filesystem::path& folder);
};

} // namespace platform
