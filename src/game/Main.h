#pragma once

#include <memory>
#include <string>

class Game;

namespace platform {
struct Platform;
}

// The application's entry object: prepares the stage, starts the engine context, shows the ad
// banner, makes the game on the first frame and drives it once per frame while the application is
// in the foreground (30 frames per second; 4 while in the background, when the game stands still).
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
    static void resetForTests() { _isAdmobEnabled = false; }

    void onRender();
    void activate();
    void deactivate();
    void onAdReceived();
    void onUncaughtError(const std::string& message);

    // The game, made on the first frame, when the GPU context and the screen size exist.
    Game* game() const { return _game.get(); }

private:
    void startAdBanner();

    static bool _isAdmobEnabled;

    platform::Platform& _platform;
    std::unique_ptr<Game> _game;
    bool _active = true;
};
