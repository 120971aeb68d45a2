// Any bytes as a stored file "data.json" at the start of a run. The store opens it as a record,
// which saves and reads back unchanged; or, when the file is unreadable, opens empty with a debug
// line and the file kept aside byte for byte; in both cases no temporary file ("data.json.tmp...") remains.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/host/JsonFileStore.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("lumadex-fuzz-store-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return path;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool temporaryFileLeft() {
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        if (entry.path().filename().string().starts_with("data.json.tmp")) {
            return true;
        }
    }
    return false;
}

void emptyFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        std::filesystem::remove_all(entry.path());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    emptyFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder() / "data.json", std::ios::binary) << bytes;
    platform::RecordingDebugOutput output;
    platform::JsonFileStore store(folder(), output);
    const platform::StoreValue opened = store.open("data");
    fuzzCheck(opened.is_object(), "the store opened as something else than a record");
    const std::filesystem::path aside = folder() / "data.json.corrupt-1";
    if (std::filesystem::exists(aside)) {
        fuzzCheck(opened.empty(), "an unreadable store opened with values");
        fuzzCheck(readFile(aside) == bytes, "the file kept aside differs from the unreadable one");
        fuzzCheck(output.lines().size() == 1, "no single debug line for an unreadable store");
    } else {
        fuzzCheck(output.lines().empty(), "a readable store wrote a debug line");
        fuzzCheck(store.flush("data"), "a store read from its file could not be saved");
        platform::RecordingDebugOutput again;
        platform::JsonFileStore reopened(folder(), again);
        // Compared as file text: NaN, which the store keeps, equals nothing.
        fuzzCheck(
            platform::JsonFileStore::encode(reopened.open("data")) == platform::JsonFileStore::encode(opened),
            "the saved store reads back differently");
    }
    fuzzCheck(!temporaryFileLeft(), "a temporary file is left");
    return 0;
}
