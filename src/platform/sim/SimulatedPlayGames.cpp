/*
 * Turns the game's requests into answers queued with the service, with checks at two moments.
 * Whether createInstance was called is tested at the call; the sign-in state and the failures set
 * are tested when the answer runs. A score submitted right after signIn is therefore accepted if
 * the sign-in succeeds, because that answer was queued first. The sign-in flag is kept here,
 * scores and achievements in the service. The two screens skip the queue and are written at once,
 * signed in or not.
 */
#include "platform/sim/SimulatedPlayGames.h"

namespace platform {

SimulatedPlayGames::SimulatedPlayGames(const SimulatedGameService::Context& context,
                                       SimulatedServiceFailures failures)
    : _service(context, "simulated Play Games", STORE_NAME, failures) {}

bool SimulatedPlayGames::created(const char* request) const {
    if (!_created) {
        _service.writeLine(std::string(request) + " before createInstance; ignored");
    }
    return _created;
}

void SimulatedPlayGames::signIn() {
    if (!created("signIn")) {
        return;
    }
    // The queue belongs to _service, a member, so pending answers that hold this go away together
    // with the object.
    _service.later([this] {
        // A failed sign-in leaves the flag alone, so a player already signed in stays so.
        if (_service.failures().signIn) {
            _service.deliver(signInFailed, SIGN_IN_FAILURE);
            return;
        }
        // Set before the event, so a listener that asks isSignedIn() gets true.
        _signedIn = true;
        _service.deliver(signInSucceeded, "");
    });
}

void SimulatedPlayGames::signOut() {
    if (created("signOut")) {
        // Takes effect at once, so requests still waiting in the queue find the player signed out.
        _signedIn = false;
    }
}

void SimulatedPlayGames::submitScore(const std::string& leaderboardId, int32_t score) {
    if (!created("submitScore")) {
        return;
    }
    // The id is captured by value, since the caller's string may be gone when the answer runs.
    _service.later([this, leaderboardId, score] {
        if (!_signedIn) {
            _service.deliver(submitScoreFailed, SIGNED_OUT);
        } else if (_service.failures().submit) {
            _service.deliver(submitScoreFailed, SUBMIT_FAILURE);
        } else {
            // Success sends no event; the score shows up in the next load.
            _service.submit(leaderboardId, score);
        }
    });
}

// Only the scores of the day are kept, whatever span is asked for.
void SimulatedPlayGames::loadScores(const std::string& leaderboardId, int32_t) {
    if (!created("loadScores")) {
        return;
    }
    _service.later([this, leaderboardId] {
        if (!_signedIn) {
            _service.deliver(loadScoresFailed, SIGNED_OUT);
        } else if (_service.failures().load) {
            _service.deliver(loadScoresFailed, LOAD_FAILURE);
        } else {
            _service.deliver(loadScoresSucceeded, scoresOf(leaderboardId));
        }
    });
}

std::vector<PlayGamesExtension::Score> SimulatedPlayGames::scoresOf(const std::string& leaderboardId) {
    std::vector<Score> scores;
    for (const SimulatedGameService::Entry& entry : _service.board(leaderboardId)) {
        // Rank and score go out twice, as text and as number. The order is that of board(), best
        // first.
        scores.push_back(Score{std::to_string(entry.rank), std::to_string(entry.score), entry.playerId,
                               entry.playerName, static_cast<double>(entry.rank),
                               static_cast<double>(entry.score), entry.timestamp});
    }
    return scores;
}

// The simulation knows only the achievements unlocked so far.
void SimulatedPlayGames::loadAchievements() {
    if (!created("loadAchievements")) {
        return;
    }
    _service.later([this] {
        if (!_signedIn || _service.failures().load) {
            return;
        }
        std::vector<Achievement> achievements;
        for (const std::string& id : _service.unlockedAchievements()) {
            // The service keeps nothing but ids, so the id fills the second text as well.
            achievements.push_back(Achievement{id, id, "unlocked in the simulation", STATE_UNLOCKED});
        }
        _service.deliver(loadAchievementsSucceeded, achievements);
    });
}

void SimulatedPlayGames::unlockAchievement(const std::string& achievementId) {
    if (!created("unlockAchievement")) {
        return;
    }
    // No event follows in either case, and the failures set are not consulted; signed out, the
    // request is dropped.
    _service.later([this, achievementId] {
        if (_signedIn) {
            _service.unlock(achievementId);
        }
    });
}

void SimulatedPlayGames::showLeaderboard(const std::string& leaderboardId) {
    if (created("showLeaderboard")) {
        // Building the text may start the day's board in memory, as any other use of it does.
        _service.writeLine("leaderboard screen " + _service.boardText(leaderboardId));
    }
}

void SimulatedPlayGames::showAchievements() {
    if (created("showAchievements")) {
        _service.writeLine("achievements screen " + _service.achievementsText());
    }
}

} // namespace platform
