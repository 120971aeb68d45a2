#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Signal.h"
#include "services/GamingAPILayerEvent.h"

namespace platform {
struct Platform;
}

// One static facade over the two game services: Google Play Games on Android and Game Center on
// iOS (the platform version text says which). Each operation takes the identifiers of both
// services; the facade asks, at every call, which service applies and whether it is ready. When
// none is, a request does nothing and returns false. The services answer later through events,
// which reach the handlers added for their type, in the order they were added.
//
// Android ready: the Android service is supported and the player signed in. iOS ready: the
// platform is iOS, the Game Center controller exists and the player is authenticated.
class GamingAPILayer {
public:
    using Handler = std::function<void(const GamingAPILayerEvent&)>;
    // Called with the result of the sign-in that signIn started: true when signed in.
    using SigninCallback = std::function<void(bool signedIn)>;

    GamingAPILayer() = delete;

    // Set-up. Before init only addEventHandler and addAchievementMapping do anything: the
    // queries report nothing supported and the requests return false.
    static bool isIOS();
    // Once, at start-up: subscribes to the service of the platform and, on iOS, authenticates.
    static void init(platform::Platform& platform);
    static void addEventHandler(std::string_view eventType, Handler f);
    // Raises GamingAPILayerError "API key already set: <googlePlayKey> / <gameCenterKey>" (an
    // absent key written as null) when either service key is mapped already; the map is then
    // unchanged. Absent and empty service keys are not stored.
    static void addAchievementMapping(const std::string& key, const std::optional<std::string>& googlePlayKey,
                                      const std::optional<std::string>& gameCenterKey);

    // Queries.
    static bool isSupported();
    static bool isLoginSupported();
    static bool isSignedIn();

    // Requests: true when one was handed to a service, which says nothing about its outcome.
    static bool submitScore(int32_t score, const std::string& boardIdAndroid, const std::string& boardIdIos);
    static bool loadScores(const std::string& playLeaderboardId, const std::string& gamecenterLeaderboardId);
    static bool loadAchievements();
    static void unlockAchievement(const std::string& keyAndroid, const std::string& keyIos);
    static void showLeaderboard(const std::string& idAndroid, const std::string& idIos);
    static void showAchievements();
    // Android only; on iOS init authenticates the player. The callback, when given, replaces any
    // earlier one and is called once, after the handlers of the next sign-in result.
    static void signIn(SigninCallback onSignin = {});
    static void signOut();

    // Back to the state before init, without handlers or mappings. What the services of the
    // platform given to init before still deliver is ignored.
    static void resetForTests();

private:
    using HandlerList = platform::Signal<const GamingAPILayerEvent&>;

    static bool androidReady();
    static bool iosReady();
    static bool playGamesSupported();
    static void initIos();
    static void initAndroid();
    static void writeLog(std::string_view line);
    static const HandlerList* getHandlerList(std::string_view key);
    static void informHandlers(const HandlerList& handlerList, const GamingAPILayerEvent& ge);
    static void raiseWithMessage(std::string_view type, const std::string& message);
    static void onSigninResult(std::string_view type, const std::string& message);
    static void onPlayGamesScores(
        const std::optional<std::vector<platform::PlayGamesExtension::Score>>& scores);
    static void onPlayGamesAchievements(
        const std::vector<platform::PlayGamesExtension::Achievement>& achievements);
    static void onGameCenterScores(const std::vector<platform::GameCenterController::Score>& scores);
    static std::optional<std::string> convertAchievementId(const std::string& serviceId);

    static platform::Platform* _platform;
    static platform::GameCenterController* _iosController;
    static std::map<std::string, HandlerList, std::less<>> _handlers;
    static std::map<std::string, std::string, std::less<>> _achievementConversion;
    static SigninCallback _onSignin;
    // Counts the resets; subscriptions of an earlier count ignore their events.
    static uint64_t _generation;
};
