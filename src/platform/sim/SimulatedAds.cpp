#include "platform/sim/SimulatedAds.h"

#include <algorithm>

namespace platform {
namespace {

// Alignment 0, 1, 2 (left/top, centre, right/bottom) within the free room.
double place(int alignment, double room) { return alignment * std::max(0.0, room) / 2; }

}  // namespace

void SimulatedAds::init(const std::string& publisherId, const std::string& adUnitId)
{
    if (publisherId.empty() || adUnitId.empty()) {
        _debugOutput.writeLine("simulated ads: init without identifiers; no ads will come");
        return;
    }
    _publisherId = publisherId;
    _adUnitId = adUnitId;
}

void SimulatedAds::showBanner(BannerHorizontal horizontal, BannerVertical vertical)
{
    if (_adUnitId.empty()) {
        _debugOutput.writeLine("simulated ads: showBanner before init; ignored");
        return;
    }
    _placed = true;
    _visible = true;
    _horizontal = horizontal;
    _vertical = vertical;
    if (!_adReceived && !_adDueAt) {
        _adDueAt = _clock.millisecondsSinceStart() + AD_DELAY_MILLISECONDS;
    }
}

void SimulatedAds::deliverDue(Stage& stage)
{
    if (_adDueAt && _clock.millisecondsSinceStart() >= *_adDueAt) {
        _adDueAt.reset();
        _adReceived = true;
        stage.deliver(adReceived);
    }
}

std::optional<SimulatedAds::Rect> SimulatedAds::banner(int32_t stageWidth, int32_t stageHeight) const
{
    if (!_placed || !_visible) {
        return std::nullopt;
    }
    const double width = std::min<double>(BANNER_WIDTH, stageWidth);
    const double height = std::min<double>(BANNER_HEIGHT, stageHeight);
    return Rect{place(static_cast<int>(_horizontal), stageWidth - width),
                place(static_cast<int>(_vertical), stageHeight - height), width, height};
}

}  // namespace platform
