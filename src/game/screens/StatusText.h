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
    // Between the line on which the score history stands and the top of the text while a game runs.
    static constexpr double GAP_BELOW_HISTORY = 15;
    static constexpr int32_t MAX_FINGERS = 3;
    static constexpr int32_t TIP_BELOW = 50;

    // What the frame adds to the game's state.
    struct Frame {
        // Touching began in this frame.
        bool touchBegan;
        // Touches active now.
        std::size_t activeTouches;
        // The high scores give way to the rate panel while it is shown.
        bool ratePanelVisible;
    };

    StatusText(const BitmapFont& font, const Text& t, const ScreenLayout& layout);

    // Sets the text by the game's state after this frame's rules.
    void update(const ScreenGame& game, const Frame& frame);
    // Scales it by the flash and places it for the current screen; then draws it.
    void draw(const ScreenGame& game, const ScreenLayout& layout, const Camera& camera);
    void place(const ScreenLayout& layout) { _countdownText.setScale(layout.textScale()); }
    void flash(const QuadElement::Color& color) { _countdownText.setRGBAMul(color.r, color.g, color.b, color.a); }

    QuadElementBFText& node() { return _countdownText; }
    const std::string& text() const { return _countdownText.text(); }

private:
    void composeRunning(const ScreenGame& game, const Frame& frame);
    void composeGameOver(const ScreenGame& game, const Frame& frame);
    void appendSeconds(double millis, int32_t decimals);

    const Text& _t;
    QuadElementBFText _countdownText;
    std::string _composed;
    M44 _identity;
};
