/*
 * Composes the status message and fits it on the screen. showRunning or showGameOver rebuilds
 * _composed from the game's state and hands it to the single text node. draw then measures that
 * node, so the text has to be set first. The colour goes its own way: flash sets it, and the
 * drawing handler is given REST as its resting colour.
 */
#include "game/screens/StatusText.h"

#include <algorithm>
#include <cmath>

#include "game/Text.h"
#include "game/screens/ButtonEasing.h"
#include "game/screens/DecimalAppend.h"
#include "game/screens/HighScoreText.h"
#include "game/screens/ScreenGame.h"
#include "orvik/gui/BitmapFont.h"

StatusText::StatusText(const BitmapFont& font, const Text& t, const ScreenLayout& layout)
    : _t(t), _countdownText("", BitmapFont::ALIGN_CENTER, &font, layout.textScale()) {
    _countdownText.addEventHandler(QuadElement::EVENT_ENTER_DRAWING, ButtonEasing::onButtonDrawing(REST));
    flash(REST);
}

void StatusText::showRunning(const ScreenGame& game, std::size_t activeTouches) {
    const int32_t n = game.score();
    _composed.clear();
    if (game.isModeLocked()) {
        _composed += _t.modeLocked;
        _countdownText.setText(_composed);
        return;
    }
    // Three lines: the time, then the score or the time bonus, then a hint. The bonus shows only
    // until the first point is scored.
    _composed += _t.timeLeft;
    appendSeconds(game.remainingTime(), 2);
    _composed += '\n';
    if (n > 0) {
        _composed += _t.score;
        DecimalAppend::integer(_composed, n);
    } else {
        _composed += _t.bonusIncrement;
        appendSeconds(game.timeBonus(), 2);
    }
    _composed += '\n';
    // The finger warning goes before the start hint: four touches at score 0 show the warning.
    if (activeTouches > MAX_FINGERS) {
        _composed += _t.only3fingersAllowed;
    } else if (n == 0) {
        _composed += _t.touch3CirclesToStart;
    } else {
        // Blanks stand in for the hint, so the message keeps a third line.
        _composed += "  ";
    }
    _countdownText.setText(_composed);
}

void StatusText::showGameOver(const ScreenGame& game, bool ratePanelVisible) {
    const int32_t n = game.score();
    _composed.clear();
    _composed += _t.gameOver;
    _composed += "\n\n";
    _composed += _t.score;
    DecimalAppend::integer(_composed, n);
    _composed += "\n\n";
    if (game.restartTimeout() > 0) {
        _composed += _t.pleaseWait;
        // Rounds to the nearest second: 2600 ms shows 3 and 2400 ms shows 2. Under the last 500 ms
        // it shows 0 while the wait still lasts.
        DecimalAppend::integer(_composed,
                               static_cast<int64_t>(std::floor(game.restartTimeout() / 1000 + 0.5)));
    } else {
        _composed += _t.touchToRestart;
    }
    // A score of 49 still gets the tip, 50 does not.
    if (n < TIP_BELOW) {
        _composed += "\n\n";
        _composed += _t.tip;
    }
    if (!ratePanelVisible) {
        _composed += "\n\n";
        HighScoreText::compileHighScoreText(_composed, game, _t.yourHighScores, game.lastHighScorePlace());
        _composed += "\n\n";
        _composed += game.globalScores();
    }
    _countdownText.setText(_composed);
}

void StatusText::appendSeconds(double millis, int32_t decimals) {
    // The game counts in milliseconds: 5250 is passed on as 5.25.
    DecimalAppend::fixed(_composed, millis / 1000, decimals);
}

void StatusText::draw(const ScreenGame& game, const ScreenLayout& layout, const Camera& camera,
                      double lowestBottom) {
    // A flash factor of 1 swells the text to 1.5 times, 0 leaves it alone.
    const double flash = 1 + 0.5 * game.flashFactor();
    const bool running = game.remainingTime() > 0;
    const double top = layout.statusTop();
    const double bottom = running ? layout.statusBottom() : lowestBottom;
    // Set before measuring, so that the fit below takes the swelling into account.
    _countdownText.setScaleX(flash);
    _countdownText.setScaleY(flash);
    // A text too wide for the screen or too tall for its band shrinks to fit.
    const double safeWidth = layout.safeRight() - layout.safeLeft() - 2 * ScreenLayout::GAP;
    const double fit = std::min(
        {1.0, safeWidth / _countdownText.scaledWidth(), (top - bottom) / _countdownText.scaledHeight()});
    if (fit < 1) {
        // The measured size held the flash, so the fit multiplies it: 625 wide in 500 gives 0.8,
        // and a flash of 1.5 becomes 1.2. A band of negative height would give a negative scale,
        // which would mirror the text; it becomes 0.
        _countdownText.setScaleX(flash * std::max(0.0, fit));
        _countdownText.setScaleY(flash * std::max(0.0, fit));
    }
    // Measured again, since the shrink may have changed it. After game over, with a band from -300
    // to 250, a height of 400 is centred at y -200, while 520 is pushed down from -260 to -270 to
    // stay under the top.
    const double height = _countdownText.scaledHeight();
    // Under the countdown bar while a game waits or runs; after it, centred on the screen as far
    // as the band between the bar and the rate panel or the screen's foot allows.
    const double y = running ? top - height : std::min(std::max(-height / 2, bottom), top - height);
    _countdownText.setPosition(layout.safeCentreX() - _countdownText.scaledWidth() / 2, y);
    _countdownText.draw(_identity, camera);
}
