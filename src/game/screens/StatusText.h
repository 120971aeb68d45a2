#pragma once

#include <cstddef>
#include <string>

#include "game/screens/ScreenLayout.h"
#include "orvik/gui/QuadElementBFText.h"

class BitmapFont;
class Camera;
class ScreenGame;
class Text;

// The one status text in the middle of the screen, drawn on its own before the tree: time, score,
// time bonus and hints while a game runs; the game-over screen with the restart wait, a tip and
// the high scores afterwards. It swells with the flash of a time bonus. Its text is built every
// frame into one string that keeps its capacity.
class StatusText {
public:
    static constexpr QuadElement::Color REST{0.95, 0.97, 2, 1};
    static constexpr QuadElement::Color MODE_FLASH{5, 20, 40, 1};
    static constexpr QuadElement::Color LOCKED_FLASH{30, 5, 2, 1};
    // Between the text and the rate panel below it.
    static constexpr double GAP_ABOVE_PANEL = 15;
    static constexpr int32_t MAX_FINGERS = 3;
    static constexpr int32_t TIP_BELOW = 50;

    StatusText(const BitmapFont& font, const Text& t, const ScreenLayout& layout);

    // While time is left: the mode is locked, or the time, the score or the time bonus, and a hint
    // (by the number of touches active now).
    void showRunning(const ScreenGame& game, std::size_t activeTouches);
    // After game over: the score, the restart wait, the tip, and, unless the rate panel takes
    // their place, the local and global high scores.
    void showGameOver(const ScreenGame& game, bool ratePanelVisible);
    // Scales it by the flash and places it for the current screen, shrunk where it would not fit;
    // after game over its lower edge no lower than `lowestBottom` (pixels from the centre, y up).
    // Then draws it.
    void draw(const ScreenGame& game, const ScreenLayout& layout, const Camera& camera, double lowestBottom);
    void place(const ScreenLayout& layout) { _countdownText.setScale(layout.textScale()); }
    void flash(const QuadElement::Color& color) {
        _countdownText.setRGBAMul(color.r, color.g, color.b, color.a);
    }

    QuadElementBFText& node() { return _countdownText; }
    const QuadElementBFText& node() const { return _countdownText; }
    const std::string& text() const { return _countdownText.text(); }

private:
    void appendSeconds(double millis, int32_t decimals);

    const Text& _t;
    QuadElementBFText _countdownText;
    std::string _composed;
    M44 _identity;
};
