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
    if (activeTouches > MAX_FINGERS) {
        _composed += _t.only3fingersAllowed;
    } else if (n == 0) {
        _composed += _t.touch3CirclesToStart;
    } else {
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
        DecimalAppend::integer(_composed, static_cast<int64_t>(std::floor(game.restartTimeout() / 1000 + 0.5)));
    } else {
        _composed += _t.touchToRestart;
    }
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
    DecimalAppend::fixed(_composed, millis / 1000, decimals);
}

void StatusText::draw(const ScreenGame& game, const ScreenLayout& layout, const Camera& camera, double lowestBottom) {
    const double scale = 1 + 0.5 * game.flashFactor();
    _countdownText.setScaleX(scale);
    _countdownText.setScaleY(scale);
    const double height = _countdownText.scaledHeight();
    const double belowHistory = layout.width / 2 - height - GAP_BELOW_HISTORY;
    double y = belowHistory;
    if (game.remainingTime() <= 0 || game.score() == 0) {
        // Centred; a text too tall for that goes down, as far as the screen allows, rather than
        // over the score history.
        const double centred = -height / 2;
        const double screenBottom = -layout.height / 2 + GAP_BELOW_HISTORY;
        y = std::max(std::min(centred, belowHistory), std::min(centred, screenBottom));
    }
    _countdownText.setPosition(-_countdownText.scaledWidth() / 2, std::max(y, lowestBottom));
    _countdownText.draw(_identity, camera);
}
