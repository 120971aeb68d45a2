#pragma once

#include <string>

#include "platform/Signal.h"

namespace platform {

enum class BannerHorizontal { Left, Center, Right };
enum class BannerVertical { Top, Middle, Bottom };

// A banner-ad service. Where none exists, isSupported() is false and the other calls do nothing.
class AdExtension {
public:
    virtual ~AdExtension() = default;

    // An ad has been received; delivered between events, some time after showBanner.
    Signal<> adReceived;

    virtual bool isSupported() const = 0;
    virtual void init(const std::string& publisherId, const std::string& adUnitId) = 0;
    // Places a banner and starts fetching ads for it.
    virtual void showBanner(BannerHorizontal horizontal, BannerVertical vertical) = 0;
    // Shows or hides the banner placed by showBanner.
    virtual void setBannerVisible(bool visible) = 0;
};

} // namespace platform
