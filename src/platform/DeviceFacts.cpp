#include "platform/DeviceFacts.h"

#include <utility>

namespace platform {

DeviceFacts::DeviceFacts(std::string languageCode, std::string platformVersion, const Clock& clock,
                         uint64_t randomSeed, bool developerKeys)
    : _languageCode(std::move(languageCode)), _platformVersion(std::move(platformVersion)), _clock(clock),
      _developerKeys(developerKeys), _random(randomSeed) {}

double DeviceFacts::random() {
    // The top 53 bits give every double of [0, 1) on the 2^-53 grid, never 1.
    return static_cast<double>(_random() >> 11) * 0x1.0p-53;
}

} // namespace platform
