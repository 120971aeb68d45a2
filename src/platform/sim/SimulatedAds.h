#pragma once

// SimulatedAds implements the ad extension (platform/AdExtension.h) as a simulated ad service
// for demos and tests; it serves no real ads. It reports itself supported, takes the two
// identifiers, places a banner placeholder (320 × 50 stage pixels, within the stage) where
// showBanner asks, and some time after the first showBanner reports an ad received. The host
// calls deliverDue() between events. The placeholder (a dark band with a crossed frame, blue
// once an ad came) is pinned to the debug canvas, which the GPU backend draws above the image.
// Dependencies: none.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/AdExtension.h"
#include "platform/Clock.h"
#include "platform/DebugCanvas.h"
#include "platform/DebugOutput.h"
#include "platform/Stage.h"

namespace platform {

class SimulatedAds final : public AdExtension {
public:
    static constexpr int64_t AD_DELAY_MILLISECONDS = 1500;
    static constexpr double BANNER_WIDTH = 320;
    static constexpr double BANNER_HEIGHT = 50;

    struct Rect {
        double x;
        double y;
        double width;
        double height;
        bool operator==(const Rect&) const = default;
    };

    SimulatedAds(const Clock& clock, DebugOutput& debugOutput, DebugCanvas& canvas)
        : _clock(clock), _debugOutput(debugOutput), _canvas(canvas) {}

    bool isSupported() const override { return true; }
    void init(const std::string& publisherId, const std::string& adUnitId) override;
    void showBanner(BannerHorizontal horizontal, BannerVertical vertical) override;
    void setBannerVisible(bool visible) override { _visible = visible; }

    // Delivers the ad-received event through the stage once it is due, and keeps the
    // placeholder on the canvas in step with the banner and the stage size.
    void deliverDue(Stage& stage);
    // The placeholder's place on a stage of that size while it is shown.
    std::optional<Rect> banner(int32_t stageWidth, int32_t stageHeight) const;

    const std::string& publisherId() const { return _publisherId; }
    const std::string& adUnitId() const { return _adUnitId; }

private:
    struct Drawn {
        std::optional<Rect> banner;
        bool adReceived;
        bool operator==(const Drawn&) const = default;
    };
    void drawPlaceholder(const Stage& stage);

    const Clock& _clock;
    DebugOutput& _debugOutput;
    DebugCanvas& _canvas;
    Drawn _drawn{std::nullopt, false};
    std::string _publisherId;
    std::string _adUnitId;
    bool _placed = false;
    bool _visible = false;
    BannerHorizontal _horizontal = BannerHorizontal::Center;
    BannerVertical _vertical = BannerVertical::Bottom;
    std::optional<int64_t> _adDueAt;
    bool _adReceived = false;
};

} // namespace platform
