/*
 * Simulates the ad service by the clock: showBanner stores the alignment and sets a due time, and
 * deliverDue, called again and again, sends the event once that time has come and keeps the
 * placeholder up to date. init has to store both identifiers first, or showBanner is ignored. The
 * rectangle is worked out from the current stage size at each call, so a resized stage moves the
 * banner at the next deliverDue.
 */
#include "platform/sim/SimulatedAds.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Alignment 0, 1, 2 (left/top, centre, right/bottom) within the free room.
double place(int alignment, double room) { return alignment * std::max(0.0, room) / 2; }

DebugShape line(uint32_t rgb, double alpha, double width, double x1, double y1, double x2, double y2) {
    return DebugShape{DebugShape::Kind::Line, rgb, alpha, width, x1, y1, x2, y2, 0};
}

// A band filling the rectangle, a frame around it and a cross through it.
std::array<DebugShape, 7> placeholder(const SimulatedAds::Rect& r, bool adReceived) {
    constexpr uint32_t FRAME = 0x8090A0;
    const double right = r.x + r.width;
    const double bottom = r.y + r.height;
    const double middle = r.y + r.height / 2;
    // The band is a single horizontal line as thick as the rectangle is high. The frame's lines
    // are 2 wide and run 1 inside the edges, so their outer sides meet the rectangle exactly.
    return {
        line(adReceived ? 0x203A70 : 0x202428, 0.85, r.height, r.x, middle, right, middle),
        line(FRAME, 1, 2, r.x, r.y + 1, right, r.y + 1),
        line(FRAME, 1, 2, r.x, bottom - 1, right, bottom - 1),
        line(FRAME, 1, 2, r.x + 1, r.y, r.x + 1, bottom),
        line(FRAME, 1, 2, right - 1, r.y, right - 1, bottom),
        line(FRAME, 0.5, 1, r.x, r.y, right, bottom),
        line(FRAME, 0.5, 1, r.x, bottom, right, r.y),
    };
}

} // namespace

void SimulatedAds::init(const std::string& publisherId, const std::string& adUnitId) {
    // A call with either identifier empty leaves those of an earlier call in place.
    if (publisherId.empty() || adUnitId.empty()) {
        _debugOutput.writeLine("simulated ads: init without identifiers; no ads will come");
        return;
    }
    _publisherId = publisherId;
    _adUnitId = adUnitId;
}

void SimulatedAds::showBanner(BannerHorizontal horizontal, BannerVertical vertical) {
    if (_adUnitId.empty()) {
        _debugOutput.writeLine("simulated ads: showBanner before init; ignored");
        return;
    }
    _placed = true;
    _visible = true;
    _horizontal = horizontal;
    _vertical = vertical;
    // Showing the banner again moves it but neither restarts the wait nor brings a second ad:
    // first shown at 200 ms, the ad stays due at 1700 ms even after another call at 1000 ms.
    if (!_adReceived && !_adDueAt) {
        _adDueAt = _clock.millisecondsSinceStart() + AD_DELAY_MILLISECONDS;
    }
}

void SimulatedAds::deliverDue(Stage& stage) {
    // Visibility is not asked here, so an ad falls due even while the banner is hidden.
    if (_adDueAt && _clock.millisecondsSinceStart() >= *_adDueAt) {
        // The state is settled before the event goes out, so a listener that calls showBanner does
        // not schedule another ad.
        _adDueAt.reset();
        _adReceived = true;
        stage.deliver(adReceived);
    }
    drawPlaceholder(stage);
}

void SimulatedAds::drawPlaceholder(const Stage& stage) {
    const Drawn wanted{banner(stage.stageWidth(), stage.stageHeight()), _adReceived};
    // The canvas is pinned anew only when the rectangle, its presence or the ad state differs from
    // what was drawn last.
    if (wanted == _drawn) {
        return;
    }
    _drawn = wanted;
    if (wanted.banner) {
        _canvas.pin(placeholder(*wanted.banner, wanted.adReceived));
    } else {
        _canvas.pin({});
    }
}

std::optional<SimulatedAds::Rect> SimulatedAds::banner(int32_t stageWidth, int32_t stageHeight) const {
    if (!_placed || !_visible) {
        return std::nullopt;
    }
    // On a stage 480 wide a centred banner starts at (480 - 320) / 2 = 80; on one 300 wide it
    // shrinks to 300 and starts at 0.
    const double width = std::min<double>(BANNER_WIDTH, stageWidth);
    const double height = std::min<double>(BANNER_HEIGHT, stageHeight);
    return Rect{place(static_cast<int>(_horizontal), stageWidth - width),
                place(static_cast<int>(_vertical), stageHeight - height), width, height};
}

} // namespace platform
