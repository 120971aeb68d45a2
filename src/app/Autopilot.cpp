/*
 * Decides before each frame whether the touches go down, move or come up, from the game's clock,
 * pause state, score and circle positions. _down and _at hold what the sink was last told, so a
 * move is sent only for a changed position and an end goes where the finger last was.
 */
#include "app/Autopilot.h"

#include "game/Game.h"
#include "orvik/CTX.h"
#include "platform/Stage.h"

Autopilot::Autopilot(TouchSink sink) : Autopilot(std::move(sink), Pace{}) {}

Autopilot::TouchSink Autopilot::stageSink(platform::Stage& stage) {
    // The sink keeps a reference, so the stage must outlive it.
    return [&stage](Phase phase, int32_t finger, double x, double y) {
        const platform::TouchEvent touch{FIRST_TOUCH_ID + finger, x, y};
        switch (phase) {
        case Phase::Begin: stage.deliverTouchBegin(touch); break;
        case Phase::Move: stage.deliverTouchMove(touch); break;
        case Phase::End: stage.deliverTouchEnd(touch); break;
        }
    };
}

std::array<double, 2> Autopilot::livePoint(const Game& game, int32_t k) {
    // The play field has its origin at the screen centre and y up.
    const CTX& ctx = CTX::ctx();
    const V3& circle = game.pushpoints()[Game::FIRST_LIVE + k];
    // On a 540 by 960 screen a circle at (100, 200) gives the pixel (370, 280).
    return {circle.x + ctx.width() / 2.0, ctx.height() / 2.0 - circle.y};
}

bool Autopilot::wantsToPlay(const Game& game) const {
    return game.time() > 0 && !game.isPaused() && game.score() < _pace.targetScore;
}

void Autopilot::beforeFrame(const Game& game) {
    if (!wantsToPlay(game)) {
        lift();
        return;
    }
    if (_down) {
        if (game.score() != _scoreWhenLanded) {
            lift();
        } else {
            followLiveCircles(game);
        }
        return;
    }
    // lift() sets the count to 0, so a pace of 0 lands on the next call and a pace of 25 on the
    // 26th.
    if (++_framesUp > _pace.framesBetweenPoints) {
        landOnLiveCircles(game);
    }
}

void Autopilot::landOnLiveCircles(const Game& game) {
    // Ends touches that are still down, so that no finger begins twice.
    lift();
    for (int32_t k = 0; k < Game::LIVE_COUNT; ++k) {
        _at[k] = livePoint(game, k);
        _sink(Phase::Begin, k, _at[k][0], _at[k][1]);
    }
    _down = true;
    _scoreWhenLanded = game.score();
}

void Autopilot::followLiveCircles(const Game& game) {
    for (int32_t k = 0; k < Game::LIVE_COUNT; ++k) {
        const std::array<double, 2> at = livePoint(game, k);
        if (at != _at[k]) {
            _at[k] = at;
            _sink(Phase::Move, k, at[0], at[1]);
        }
    }
}

void Autopilot::lift() {
    if (!_down) {
        return;
    }
    for (int32_t k = 0; k < Game::LIVE_COUNT; ++k) {
        _sink(Phase::End, k, _at[k][0], _at[k][1]);
    }
    _down = false;
    _framesUp = 0;
}
