#pragma once

#include <array>
#include <cstdint>
#include <functional>

class Game;

namespace platform {
class Stage;
}

// Plays the game as a player's three fingers would: before a frame it looks where the live
// circles are and puts its fingers down on them, follows them while they are held, and lifts
// the fingers once the point is scored. The fingers reach the game only as touch events through
// the host's input path (the stage, or a device's event queue); the rules are never called.
class Autopilot {
public:
    enum class Phase { Begin, Move, End };
    // Where the touches go. Finger ids are 0, 1 and 2; the path gives them the ids a device would.
    using TouchSink = std::function<void(Phase phase, int32_t finger, double stageX, double stageY)>;

    // Touches delivered straight to the stage, finger k as touch id FIRST_TOUCH_ID + k.
    static constexpr int32_t FIRST_TOUCH_ID = 1;
    static TouchSink stageSink(platform::Stage& stage);

    struct Pace {
        // Frames the fingers stay up after a point, before they land on the next circles.
        int32_t framesBetweenPoints = 0;
        // The autopilot stops playing at this score and lets the countdown run out.
        int32_t targetScore = INT32_MAX;
    };

    // Without a pace: a point every second frame, never stopping.
    explicit Autopilot(TouchSink sink);
    Autopilot(TouchSink sink, Pace pace) : _sink(std::move(sink)), _pace(pace) {}

    // One frame's worth of play, before the frame: land, follow or lift. A game that is over,
    // paused or at its target score gets no touches (fingers still down are lifted).
    void beforeFrame(const Game& game);

    // The single moves the above is made of.
    void landOnLiveCircles(const Game& game);
    void followLiveCircles(const Game& game);
    void lift();
    bool fingersDown() const { return _down; }

    // The stage pixel (origin top-left, y down) of live circle k.
    static std::array<double, 2> livePoint(const Game& game, int32_t k);

private:
    bool wantsToPlay(const Game& game) const;

    TouchSink _sink;
    Pace _pace;
    bool _down = false;
    int32_t _scoreWhenLanded = 0;
    int32_t _framesUp = 0;
    std::array<std::array<double, 2>, 3> _at{};
};
