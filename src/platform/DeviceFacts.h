#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "platform/Clock.h"

namespace platform {

// What the application may ask about the device: its language, the platform version text,
// the time, and uniform random numbers from a seedable generator.
class DeviceFacts {
public:
    // languageCode: the language part of the first preferred locale, lower case ("de").
    // platformVersion: the platform's version text; on iOS it begins with "IOS".
    // developerKeys: the keys for testing the game work (never for players).
    DeviceFacts(std::string languageCode, std::string platformVersion, const Clock& clock,
                uint64_t randomSeed, bool developerKeys = false);

    const std::string& languageCode() const { return _languageCode; }
    const std::string& platformVersion() const { return _platformVersion; }
    bool developerKeys() const { return _developerKeys; }
    int64_t millisecondsSinceStart() const { return _clock.millisecondsSinceStart(); }
    double wallClockMilliseconds() const { return _clock.wallClockMilliseconds(); }

    // Uniform in [0, 1).
    double random();
    void seedRandom(uint64_t seed) { _random.seed(seed); }

private:
    std::string _languageCode;
    std::string _platformVersion;
    const Clock& _clock;
    bool _developerKeys;
    std::mt19937_64 _random;
};

} // namespace platform
