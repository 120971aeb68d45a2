#include "game/Main.h"

#include "game/BuildSettings.h"
#include "game/Game.h"
#include "orvik/CTX.h"
#include "platform/Platform.h"

bool Main::_isAdmobEnabled = false;

Main::Main(platform::Platform& platform) : _platform(platform) {
    platform::Stage& stage = platform.stage;
    stage.uncaughtError.add([this](const std::string& message) { onUncaughtError(message); });
    stage.setScaleMode(platform::StageScaleMode::NoScale);
    stage.setAlign(platform::StageAlign::TopLeft);
    stage.deactivate.add([this] { deactivate(); });
    stage.activate.add([this] { activate(); });
    stage.setTouchInputMode(platform::TouchInputMode::TouchPoint);
    CTX::init(platform);
    CTX::ctx().addRenderCallback([this] { onRender(); });
    startAdBanner();
}

Main::~Main() = default;

void Main::startAdBanner() {
    platform::AdExtension& ads = _platform.ads;
    if (!ads.isSupported()) return;
    ads.init(std::string(BuildSettings::ADMOB_PUBLISHER_ID), std::string(BuildSettings::ADMOB_AD_UNIT_ID));
    ads.showBanner(platform::BannerHorizontal::Center, platform::BannerVertical::Bottom);
    ads.adReceived.add([this] { onAdReceived(); });
}

void Main::onRender() {
    if (!_game) _game = std::make_unique<Game>(_platform);
    if (_active) _game->onRender();
}

void Main::activate() {
    _platform.stage.setFrameRate(ACTIVE_FRAME_RATE);
    _active = true;
}

void Main::deactivate() {
    _active = false;
    _platform.stage.setFrameRate(INACTIVE_FRAME_RATE);
}

void Main::onAdReceived() {
    _isAdmobEnabled = true;
}

// The error is only written down: one failing frame must not end the application.
void Main::onUncaughtError(const std::string& message) {
    _platform.debugOutput.writeLine("uncaught error: " + message);
}
