#pragma once

#include <memory>
#include <string>

class Game;
class GamingAPILayerEvent;

namespace platform {
struct Platform;
}

// The application's entry object: prepares the stage, starts the engine context, shows the ad
// banner, makes the game on the first frame and drives it once per frame while the application is
// in the foreground (30 frames per second; 4 while in the background, when the game stands still).
// It also connects the game to the game services: the facade with the game's achievements, one
// Android sign-in on the first frame, and the handlers that bring the services' answers to the game.
class Main {
public:
    static constexpr double ACTIVE_FRAME_RATE = 30;
    static constexpr double INACTIVE_FRAME_RATE = 4;

    // The whole start-up; the host calls it once.
    explicit Main(platform::Platform& platform);
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;
    ~Main();

    // An ad has been received: set once, never cleared.
    static bool isAdmobEnabled() { return _isAdmobEnabled; }
    // Also the game-services facade, whose handlers a Main registers.
    static void resetForTests();

    void onRender();
    void activate();
    void deactivate();
    void onAdReceived();
    void onUncaughtError(const std::string& message);

    // The game services' answers, passed to the game; ignored while there is no game yet.
    void onSigninFail(const GamingAPILayerEvent& event);
    void onSigninSuccess(const GamingAPILayerEvent& event);
    void onSubmitFail(const GamingAPILayerEvent& event);
    void onLoadScoresSuccess(const GamingAPILayerEvent& event);
    void onLoadScoresFailed(const GamingAPILayerEvent& event);
    void onLoadAchievementsSuccess(const GamingAPILayerEvent& event);

    // The game, made on the first frame, when the GPU context and the screen size exist.
    Game* game() const { return _game.get(); }

private:
    void startAdBanner();
    void startGameServices();

    static bool _isAdmobEnabled;

    platform::Platform& _platform;
    std::unique_ptr<Game> _game;
    bool _active = true;
    // The Android sign-in has not been started yet.
    bool _connect = true;
};
