#pragma once

#include "platform/AdExtension.h"

namespace platform {

// UnsupportedAds implements the ad extension (platform/AdExtension.h) where no ad service exists:
// it reports itself unsupported, and the calls that only make sense on a supported service change
// nothing. Dependencies: none.
class UnsupportedAds final : public AdExtension {
public:
    bool isSupported() const override { return false; }
    void init(const std::string&, const std::string&) override {}
    void showBanner(BannerHorizontal, BannerVertical) override {}
    void setBannerVisible(bool) override {}
};

} // namespace platform
