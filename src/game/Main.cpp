/*
 * Connects the platform's signals, the ad banner and the game services to one Game and passes
 * frames and events on to it. The constructor sets all of this up but makes no Game; the first
 * onRender does, so each handler that needs _game tests it for null. Sign-in waits for that frame
 * too, when the handlers for its answers are already registered. An ad that arrives before the
 * Game exists is remembered in a static flag and handed to the Game's constructor.
 */
#include "game/Main.h"

#include "game/BuildSettings.h"
#include "game/Game.h"
#include "orvik/CTX.h"
#include "platform/Platform.h"
#include "services/GamingAPILayer.h"

#include <array>
#include <string_view>

namespace {

// Every achievement but the last is its own Google Play key and has no Game Center key of its
// own; ACH_YOU_WON stays unmapped and so arrives without an identifier in loaded lists.
constexpr std::array<std::string_view, 15> MAPPED_ACHIEVEMENTS = {
    BuildSettings::ACH_20_POINTS,          BuildSettings::ACH_50_POINTS,
    BuildSettings::ACH_100_POINTS,         BuildSettings::ACH_150_POINTS,
    BuildSettings::ACH_200_POINTS,         BuildSettings::ACH_50_POINTS_NORMAL,
    BuildSettings::ACH_100_POINTS_NORMAL,  BuildSettings::ACH_150_POINTS_NORMAL,
    BuildSettings::ACH_200_POINTS_NORMAL,  BuildSettings::ACH_50_POINTS_HARD,
    BuildSettings::ACH_100_POINTS_HARD,    BuildSettings::ACH_150_POINTS_HARD,
    BuildSettings::ACH_200_POINTS_HARD,    BuildSettings::ACH_NORMAL_MODE_UNLOCKED,
    BuildSettings::ACH_HARD_MODE_UNLOCKED,
};

} // namespace

bool Main::_isAdmobEnabled = false;

// Resets the static state only: a Main that already exists keeps its game and its _active and
// _connect flags.
void Main::resetForTests() {
    _isAdmobEnabled = false;
    GamingAPILayer::resetForTests();
}

Main::Main(platform::Platform& platform) : _platform(platform) {
    platform::Stage& stage = platform.stage;
    // The handlers hold this pointer, so the Main must live as long as the stage can call them.
    stage.uncaughtError.add([this](const std::string& message) { onUncaughtError(message); });
    stage.deactivate.add([this] { deactivate(); });
    stage.activate.add([this] { activate(); });
    // The shell owns the frame rate; the engine owns the stage's modes (CTX::init).
    stage.setFrameRate(ACTIVE_FRAME_RATE);
    CTX::init(platform);
    // Needs the context that CTX::init has just set up, so it can't move above that call.
    CTX::ctx().addRenderCallback([this] { onRender(); });
    startAdBanner();
    startGameServices();
}

// Defined here because the header only declares Game, and the unique_ptr needs the complete type
// to delete it.
Main::~Main() = default;

void Main::startAdBanner() {
    platform::AdExtension& ads = _platform.ads;
    // Without ad support no handler is registered either, so the game runs as if no ad had
    // arrived.
    if (!ads.isSupported()) return;
    ads.init(std::string(BuildSettings::ADMOB_PUBLISHER_ID), std::string(BuildSettings::ADMOB_AD_UNIT_ID));
    ads.showBanner(platform::BannerHorizontal::Center, platform::BannerVertical::Bottom);
    ads.adReceived.add([this] { onAdReceived(); });
}

void Main::startGameServices() {
    GamingAPILayer::init(_platform);
    // The same text serves as the game's own id and as the Google Play key; nullopt stands for the
    // missing Game Center key.
    for (std::string_view id : MAPPED_ACHIEVEMENTS)
        GamingAPILayer::addAchievementMapping(std::string(id), std::string(id), std::nullopt);
    using Event = GamingAPILayerEvent;
    GamingAPILayer::addEventHandler(Event::SIGN_IN_FAILED, [this](const Event& e) { onSigninFail(e); });
    GamingAPILayer::addEventHandler(Event::SIGN_IN_SUCCEEDED, [this](const Event& e) { onSigninSuccess(e); });
    GamingAPILayer::addEventHandler(Event::SUBMIT_SCORE_FAILED, [this](const Event& e) { onSubmitFail(e); });
    GamingAPILayer::addEventHandler(Event::LOAD_SCORES_SUCCEEDED,
                                    [this](const Event& e) { onLoadScoresSuccess(e); });
    GamingAPILayer::addEventHandler(Event::LOAD_SCORES_FAILED,
                                    [this](const Event& e) { onLoadScoresFailed(e); });
    GamingAPILayer::addEventHandler(Event::LOAD_ACHIEVEMENTS_SUCCEEDED,
                                    [this](const Event& e) { onLoadAchievementsSuccess(e); });
    if (GamingAPILayer::isIOS()) _platform.sound.setMixWithOtherAudio(true);
}

void Main::onRender() {
    if (_platform.playGames.isSupported() && _connect) {
        // Cleared before the call, so sign-in is tried once even if it fails. Without Play Games
        // support the flag just stays set.
        _connect = false;
        GamingAPILayer::signIn();
    }
    if (!_game) _game = std::make_unique<Game>(_platform, _isAdmobEnabled);
    if (_active) {
        _game->onRender();
    } else {
        // The picture is still drawn in the background, at the lower frame rate, but the game
        // doesn't advance.
        _game->drawStill();
    }
}

void Main::activate() {
    _platform.stage.setFrameRate(ACTIVE_FRAME_RATE);
    _active = true;
    // May come without an enterBackground before it, for example when the game was made while the
    // application was inactive.
    if (_game) _game->leaveBackground();
}

// A running game pauses: it never runs on by itself when the application returns.
void Main::deactivate() {
    if (_game) _game->enterBackground();
    _active = false;
    _platform.stage.setFrameRate(INACTIVE_FRAME_RATE);
}

void Main::onAdReceived() {
    // Set before the test below: a game made later gets the flag through its constructor, an
    // existing one is told directly.
    _isAdmobEnabled = true;
    if (_game) _game->onAdReceived();
}

// The error is only written down: one failing frame must not end the application.
void Main::onUncaughtError(const std::string& message) {
    _platform.debugOutput.writeLine("uncaught error: " + message);
}

void Main::onSigninFail(const GamingAPILayerEvent& event) {
    _platform.debugOutput.writeLine("signin failed " + event.message);
}

void Main::onSigninSuccess(const GamingAPILayerEvent&) {
    if (!_game) return;
    // The answers come back through the load handlers: scores to updateGlobalHighscores,
    // achievements to updateAchievementData.
    _game->requestGlobalHighscores();
    GamingAPILayer::loadAchievements();
}

void Main::onSubmitFail(const GamingAPILayerEvent& event) {
    _platform.debugOutput.writeLine("submit failed? " + event.message);
}

void Main::onLoadScoresSuccess(const GamingAPILayerEvent& event) {
    // The pointer leads into the event, so don't rely on it after the handler has returned.
    if (_game) _game->updateGlobalHighscores(&event.scoreList);
}

void Main::onLoadScoresFailed(const GamingAPILayerEvent&) {
    // Null reports the failure, which keeps it distinct from a loaded but empty list.
    if (_game) _game->updateGlobalHighscores(nullptr);
}

void Main::onLoadAchievementsSuccess(const GamingAPILayerEvent& event) {
    if (_game) _game->updateAchievementData(event.achievementList);
}
