/*
 * Passes the game's requests to Play Games or Game Center and turns their signals into one kind of
 * event. init picks the service and subscribes the private on... functions and lambdas to its
 * signals through listen. Requests check readiness at each call and then go straight to the
 * service. Answers come back through those subscriptions, are converted into a GamingAPILayerEvent
 * and reach the handler list stored under the event's type. All state is static, so init must come
 * before requests, and resetForTests has to clear everything by hand.
 */
#include "services/GamingAPILayer.h"

#include "platform/Platform.h"
#include "services/GamingAPILayerError.h"

namespace {

constexpr int32_t IOS_SCORE_COUNT = 25;
constexpr double ACHIEVEMENT_COMPLETE_PERCENT = 100;

// A log line with an item behind its text: one blank between them.
std::string withItem(std::string_view text, const std::string& item) {
    // An empty item adds nothing, so the line does not end in a blank.
    return item.empty() ? std::string(text) : std::string(text) + " " + item;
}

std::string keyOrNull(const std::optional<std::string>& key) { return key ? *key : "null"; }

// An empty key counts as absent; were it stored, two achievements without a key for the same
// service would collide.
bool isStored(const std::optional<std::string>& key) { return key && !key->empty(); }

// Subscribes for the facade as it is now: after a reset the handler stays registered on the
// service but ignores what comes.
template <class... Args, class Handler>
void listen(platform::Signal<Args...>& signal, const uint64_t& generation, Handler handler) {
    // The current count is captured by reference and the count at subscription by value. A handler
    // added at count 0 runs while the count is 0 and is skipped once a reset makes it 1. The
    // reference must outlive the signal's handlers, which the static _generation does.
    signal.add([&generation, subscribed = generation, handler](Args... args) {
        if (generation == subscribed) {
            handler(args...);
        }
    });
}

} // namespace

// Both pointers refer to objects owned elsewhere: the platform given to init, and its controller.
// They are null until init sets them, and the controller stays null where Game Center is not
// supported.
platform::Platform* GamingAPILayer::_platform = nullptr;
platform::GameCenterController* GamingAPILayer::_iosController = nullptr;
// std::less<> lets the map be searched with a string_view without building a string first.
std::map<std::string, GamingAPILayer::HandlerList, std::less<>> GamingAPILayer::_handlers;
std::map<std::string, std::string, std::less<>> GamingAPILayer::_achievementConversion;
GamingAPILayer::SigninCallback GamingAPILayer::_onSignin;
uint64_t GamingAPILayer::_generation = 0;

// The null check comes first, so before init the answer is false.
bool GamingAPILayer::isIOS() { return _platform && _platform->device.platformVersion().starts_with("IOS"); }

void GamingAPILayer::init(platform::Platform& platform) {
    _platform = &platform;
    if (isIOS()) {
        initIos();
    } else {
        initAndroid();
    }
}

void GamingAPILayer::initIos() {
    if (!_platform->gameCenter.isSupported()) {
        return;
    }
    _iosController = &_platform->gameCenter.controller();
    platform::GameCenterController& controller = *_iosController;
    // The subscriptions come before authenticatePlayer, so that an answer given during that call
    // is not missed.
    listen(controller.playerNotAuthenticated, _generation,
           [](const std::string& text) { writeLog(withItem("auth fail", text)); });
    listen(controller.authenticationChanged, _generation,
           [](const std::string& text) { writeLog(withItem("auth changed", text)); });
    listen(controller.scoresLoaded, _generation, onGameCenterScores);
    // Game Center's submission results are only logged; no event is raised for them.
    listen(controller.scoreSubmitted, _generation, [] { writeLog("submit score success"); });
    listen(controller.scoreSubmissionFailed, _generation,
           [](const std::string&) { writeLog("submit score fail"); });
    // A player who is authenticated already needs neither the request nor the log line for its
    // success.
    if (!controller.isPlayerAuthenticated()) {
        listen(controller.playerAuthenticated, _generation, [] { writeLog("auth success"); });
        controller.authenticatePlayer();
    }
}

void GamingAPILayer::initAndroid() {
    platform::PlayGamesExtension& playGames = _platform->playGames;
    if (!playGames.isSupported()) {
        return;
    }
    playGames.createInstance();
    using Event = GamingAPILayerEvent;
    // Both sign-in results go through onSigninResult, which also settles the callback kept by
    // signIn. Nothing signs in here; that waits for signIn.
    listen(playGames.signInFailed, _generation,
           [](const std::string& message) { onSigninResult(Event::SIGN_IN_FAILED, message); });
    listen(playGames.signInSucceeded, _generation,
           [](const std::string& message) { onSigninResult(Event::SIGN_IN_SUCCEEDED, message); });
    listen(playGames.submitScoreFailed, _generation,
           [](const std::string& message) { raiseWithMessage(Event::SUBMIT_SCORE_FAILED, message); });
    listen(playGames.loadScoresSucceeded, _generation, onPlayGamesScores);
    listen(playGames.loadScoresFailed, _generation,
           [](const std::string& message) { raiseWithMessage(Event::LOAD_SCORES_FAILED, message); });
    listen(playGames.loadAchievementsSucceeded, _generation, onPlayGamesAchievements);
}

void GamingAPILayer::addEventHandler(std::string_view eventType, Handler f) {
    auto list = _handlers.find(eventType);
    if (list == _handlers.end()) {
        list = _handlers.emplace(std::string(eventType), HandlerList{}).first;
    }
    // Handlers are added, not replaced: the same handler added twice is called twice.
    list->second.add(std::move(f));
}

void GamingAPILayer::addAchievementMapping(const std::string& key,
                                           const std::optional<std::string>& googlePlayKey,
                                           const std::optional<std::string>& gameCenterKey) {
    const auto mapped = [](const std::optional<std::string>& serviceKey) {
        return serviceKey && _achievementConversion.contains(*serviceKey);
    };
    // Both keys are checked before either is written, so a throw leaves the map as it was. Empty
    // keys are not in the map and so pass the check.
    if (mapped(googlePlayKey) || mapped(gameCenterKey)) {
        throw GamingAPILayerError("API key already set: " + keyOrNull(googlePlayKey) + " / " +
                                  keyOrNull(gameCenterKey));
    }
    // The identifiers of both services share one map. Key "k" with "a" and "b" gives the entries a
    // to k and b to k, so an answer needs no note of which service sent it.
    for (const std::optional<std::string>* serviceKey : {&googlePlayKey, &gameCenterKey}) {
        if (isStored(*serviceKey)) {
            _achievementConversion[**serviceKey] = key;
        }
    }
}

bool GamingAPILayer::isSupported() { return isIOS() || playGamesSupported(); }

bool GamingAPILayer::isLoginSupported() { return !isIOS(); }

bool GamingAPILayer::isSignedIn() {
    if (isIOS()) {
        return _iosController && _iosController->isPlayerAuthenticated();
    }
    return playGamesSupported() && _platform->playGames.isSignedIn();
}

bool GamingAPILayer::playGamesSupported() { return _platform && _platform->playGames.isSupported(); }

bool GamingAPILayer::androidReady() { return playGamesSupported() && _platform->playGames.isSignedIn(); }

bool GamingAPILayer::iosReady() {
    return isIOS() && _iosController && _iosController->isPlayerAuthenticated();
}

// Android is asked first and iOS only when Android is not ready, so a score goes to one service at
// most. The identifier for the other service is ignored.
bool GamingAPILayer::submitScore(int32_t score, const std::string& boardIdAndroid,
                                 const std::string& boardIdIos) {
    if (androidReady()) {
        _platform->playGames.submitScore(boardIdAndroid, score);
        return true;
    }
    if (iosReady()) {
        _iosController->submitScore(score, boardIdIos);
        return true;
    }
    return false;
}

bool GamingAPILayer::loadScores(const std::string& playLeaderboardId,
                                const std::string& gamecenterLeaderboardId) {
    if (androidReady()) {
        _platform->playGames.loadScores(playLeaderboardId, platform::PlayGamesExtension::SPAN_DAILY);
        return true;
    }
    if (iosReady()) {
        writeLog(withItem("requesting scores", gamecenterLeaderboardId));
        using Controller = platform::GameCenterController;
        // The time scope matches the daily span of the Android request, so both services are asked
        // for the day's scores.
        _iosController->requestScores(gamecenterLeaderboardId, Controller::PlayerScope::Global,
                                      Controller::TimeScope::Today, IOS_SCORE_COUNT, std::nullopt);
        return true;
    }
    return false;
}

bool GamingAPILayer::loadAchievements() {
    if (androidReady()) {
        _platform->playGames.loadAchievements();
        return true;
    }
    if (iosReady()) {
        _iosController->requestAchievements();
        return true;
    }
    return false;
}

void GamingAPILayer::unlockAchievement(const std::string& keyAndroid, const std::string& keyIos) {
    if (androidReady()) {
        _platform->playGames.unlockAchievement(keyAndroid);
    }
    if (iosReady()) {
        // Game Center records progress in percent, so unlocking means reporting all of it.
        _iosController->reportAchievement(keyIos, ACHIEVEMENT_COMPLETE_PERCENT);
    }
}

void GamingAPILayer::showLeaderboard(const std::string& idAndroid, const std::string& idIos) {
    // The platform decides first, so an iOS player who is not authenticated gets nothing instead
    // of falling through to the Android check.
    if (isIOS()) {
        if (iosReady()) {
            _iosController->showLeaderboard(idIos);
        }
    } else if (androidReady()) {
        _platform->playGames.showLeaderboard(idAndroid);
    }
}

void GamingAPILayer::showAchievements() {
    if (isIOS()) {
        if (iosReady()) {
            _iosController->showAchievements();
        }
    } else if (androidReady()) {
        _platform->playGames.showAchievements();
    }
}

void GamingAPILayer::signIn(SigninCallback onSignin) {
    if (!playGamesSupported()) {
        return;
    }
    // The callback is stored before the request, so that a result delivered during signIn finds
    // it. Without Play Games it is neither stored nor called.
    _onSignin = std::move(onSignin);
    _platform->playGames.signIn();
}

void GamingAPILayer::signOut() {
    if (playGamesSupported()) {
        _platform->playGames.signOut();
    }
}

void GamingAPILayer::resetForTests() {
    // The count goes up and is not set back to 0: subscriptions made at an earlier count would
    // otherwise match again and run with _platform null.
    ++_generation;
    _platform = nullptr;
    _iosController = nullptr;
    _handlers.clear();
    _achievementConversion.clear();
    _onSignin = {};
}

// Needs _platform to be set. Callers run from subscriptions that a reset silences, or after a
// readiness check.
void GamingAPILayer::writeLog(std::string_view line) { _platform->debugOutput.writeLine(line); }

// Null means that no handler was added for the type, which lets callers skip building the event.
// The pointer stays valid when a handler adds a list for another type, since std::map does not
// move its entries; a reset ends it.
const GamingAPILayer::HandlerList* GamingAPILayer::getHandlerList(std::string_view key) {
    const auto list = _handlers.find(key);
    return list == _handlers.end() ? nullptr : &list->second;
}

void GamingAPILayer::informHandlers(const HandlerList& handlerList, const GamingAPILayerEvent& ge) {
    handlerList.emit(ge);
}

void GamingAPILayer::raiseWithMessage(std::string_view type, const std::string& message) {
    const HandlerList* handlerList = getHandlerList(type);
    if (!handlerList) {
        return;
    }
    GamingAPILayerEvent ge(type);
    ge.message = message;
    informHandlers(*handlerList, ge);
}

// The callback goes before it is called, so that a callback that signs in again keeps its successor.
void GamingAPILayer::onSigninResult(std::string_view type, const std::string& message) {
    raiseWithMessage(type, message);
    if (SigninCallback callback = std::exchange(_onSignin, {})) {
        callback(type == GamingAPILayerEvent::SIGN_IN_SUCCEEDED);
    }
}

void GamingAPILayer::onPlayGamesScores(
    const std::optional<std::vector<platform::PlayGamesExtension::Score>>& scores) {
    const HandlerList* handlerList = getHandlerList(GamingAPILayerEvent::LOAD_SCORES_SUCCEEDED);
    if (!handlerList) {
        return;
    }
    GamingAPILayerEvent ge(GamingAPILayerEvent::LOAD_SCORES_SUCCEEDED);
    // An absent list still raises the event, with an empty scoreList, so handlers waiting for an
    // answer get one.
    if (scores) {
        for (const platform::PlayGamesExtension::Score& score : *scores) {
            ge.scoreList.push_back(GamingScoreData().initFromPlayGamesScore(score));
        }
    }
    informHandlers(*handlerList, ge);
}

void GamingAPILayer::onPlayGamesAchievements(
    const std::vector<platform::PlayGamesExtension::Achievement>& achievements) {
    const HandlerList* handlerList = getHandlerList(GamingAPILayerEvent::LOAD_ACHIEVEMENTS_SUCCEEDED);
    if (!handlerList) {
        return;
    }
    GamingAPILayerEvent ge(GamingAPILayerEvent::LOAD_ACHIEVEMENTS_SUCCEEDED);
    using Extension = platform::PlayGamesExtension;
    for (const Extension::Achievement& achievement : achievements) {
        // An achievement without a mapping is still delivered, with no achievementId but with the
        // service's name and description.
        ge.achievementList.push_back(GamingAchievementData{convertAchievementId(achievement.id),
                                                           achievement.name, achievement.description,
                                                           achievement.state == Extension::STATE_UNLOCKED});
    }
    informHandlers(*handlerList, ge);
}

void GamingAPILayer::onGameCenterScores(const std::vector<platform::GameCenterController::Score>& scores) {
    writeLog("recv leaderboard stuff");
    const HandlerList* handlerList = getHandlerList(GamingAPILayerEvent::LOAD_SCORES_SUCCEEDED);
    if (!handlerList) {
        return;
    }
    GamingAPILayerEvent ge(GamingAPILayerEvent::LOAD_SCORES_SUCCEEDED);
    for (const platform::GameCenterController::Score& score : scores) {
        ge.scoreList.push_back(GamingScoreData().initFromGCSScore(score));
    }
    writeLog("informing handlers");
    informHandlers(*handlerList, ge);
}

// With "a" mapped to "k", "a" gives "k" and an unknown identifier gives no value, so callers can
// tell the two apart.
std::optional<std::string> GamingAPILayer::convertAchievementId(const std::string& serviceId) {
    const auto entry = _achievementConversion.find(serviceId);
    if (entry == _achievementConversion.end()) {
        return std::nullopt;
    }
    return entry->second;
}
