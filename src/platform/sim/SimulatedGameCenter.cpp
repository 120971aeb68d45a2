/*
 * Queues the answers with the service's later() and decides each outcome when the queued step
 * runs, not when the request is made. authenticatePlayer sets the flag that score submissions,
 * score requests and achievement reports test in their own steps. Scores and achievements are held
 * by the service; scoresOf turns its board entries into the controller's scores. The queued steps
 * keep a pointer to this object, so it must outlive any step that can still run.
 */
#include "platform/sim/SimulatedGameCenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

constexpr double COMPLETE_PERCENT = 100;

// The time is rounded to the nearest whole millisecond, so 1500.6 becomes 1501, and then converted
// to the system clock's own unit.
std::chrono::system_clock::time_point dateOf(double millisecondsSinceEpoch) {
    const auto milliseconds =
        std::chrono::milliseconds(static_cast<int64_t>(std::llround(millisecondsSinceEpoch)));
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(milliseconds));
}

} // namespace

SimulatedGameCenter::SimulatedGameCenter(const SimulatedGameService::Context& context,
                                         SimulatedServiceFailures failures)
    : _service(context, "simulated Game Center", STORE_NAME, failures) {}

void SimulatedGameCenter::authenticatePlayer() {
    _service.later([this] {
        // A failed attempt leaves the flag alone: a player authenticated earlier stays so.
        if (_service.failures().signIn) {
            _service.deliver(playerNotAuthenticated, AUTHENTICATION_FAILURE);
            return;
        }
        // The change is reported on the first success only; later successes deliver just
        // playerAuthenticated. The flag is set before either event, so listeners already see the
        // player as authenticated.
        const bool changed = !_authenticated;
        _authenticated = true;
        if (changed) {
            _service.deliver(authenticationChanged, AUTHENTICATED);
        }
        _service.deliver(playerAuthenticated);
    });
}

void SimulatedGameCenter::submitScore(int32_t score, const std::string& leaderboardId) {
    // The id is captured by value because the caller's string may be gone when the step runs.
    _service.later([this, score, leaderboardId] {
        // The missing authentication is tested first, so it is the reason reported even when
        // submissions are set to fail.
        if (!_authenticated) {
            _service.deliver(scoreSubmissionFailed, NOT_AUTHENTICATED);
        } else if (_service.failures().submit) {
            _service.deliver(scoreSubmissionFailed, SUBMIT_FAILURE);
        } else {
            _service.submit(leaderboardId, score);
            _service.deliver(scoreSubmitted);
        }
    });
}

void SimulatedGameCenter::requestScores(const std::string& leaderboardId, PlayerScope, TimeScope,
                                        int32_t maxEntries,
                                        const std::optional<std::vector<std::string>>& playerIds) {
    _service.later([this, leaderboardId, maxEntries, playerIds] {
        if (!_authenticated) {
            _service.deliver(scoresFailed, NOT_AUTHENTICATED);
        } else if (_service.failures().load) {
            _service.deliver(scoresFailed, LOAD_FAILURE);
        } else {
            _service.deliver(scoresLoaded, scoresOf(leaderboardId, maxEntries, playerIds));
        }
    });
}

std::vector<GameCenterController::Score> SimulatedGameCenter::scoresOf(
    const std::string& leaderboardId, int32_t maxEntries,
    const std::optional<std::vector<std::string>>& playerIds) {
    std::vector<Score> scores;
    for (const SimulatedGameService::Entry& entry : _service.board(leaderboardId)) {
        // Without a list every player is wanted; an empty list matches nobody.
        const bool wanted =
            !playerIds || std::find(playerIds->begin(), playerIds->end(), entry.playerId) != playerIds->end();
        // The limit counts the scores kept, not the entries looked at, so players filtered out use
        // up no room. std::cmp_less compares by value: a negative limit gives no scores, where a
        // plain comparison would turn it into a huge unsigned number.
        if (wanted && std::cmp_less(scores.size(), maxEntries)) {
            // The rank is the board's own, so a filtered list can have gaps, such as ranks 1 and
            // 3.
            scores.push_back(Score{entry.playerId, entry.playerName, entry.rank, entry.score,
                                   std::to_string(entry.score), dateOf(entry.timestamp)});
        }
    }
    return scores;
}

void SimulatedGameCenter::requestAchievements() {
    _service.writeLine("achievements requested (" + _service.achievementsText() +
                       "); no answer is simulated");
}

void SimulatedGameCenter::reportAchievement(const std::string& achievementId, double percentComplete) {
    _service.later([this, achievementId, percentComplete] {
        // Partial progress is not stored: a report of 99.9 percent leaves no trace, and neither
        // does one made without authentication.
        if (_authenticated && percentComplete >= COMPLETE_PERCENT) {
            _service.unlock(achievementId);
        }
    });
}

void SimulatedGameCenter::showLeaderboard(const std::string& leaderboardId) {
    // The text shows the board as it is at the call; only the closing event waits for the queue.
    _service.writeLine("leaderboard screen " + _service.boardText(leaderboardId));
    _service.later([this] { _service.deliver(leaderboardViewClosed); });
}

void SimulatedGameCenter::showAchievements() {
    _service.writeLine("achievements screen " + _service.achievementsText());
}

} // namespace platform
