#pragma once

// SimulatedGameService is what the simulated game services (SimulatedPlayGames,
// SimulatedGameCenter) share; it serves nothing real. It keeps, in its own store of the host's
// key-value store (one JSON file in the data folder), a local leaderboard per board id and the
// player's unlocked achievements, and it answers requests a few frames later: the services
// queue their answers here and the host delivers the due ones between events, never inside a
// frame and never inside the call that made the request.
//
// A board holds the scores of one day (UTC): the player's best of the day and several made-up
// rivals, the same for a board and a day in every run. A board first used on a new day starts
// anew. The store's layout:
//   {"player": {"id": text, "name": text},
//    "boards": {<board id>: {"day": days since 1970, "entries":
//                            [{"id": text, "name": text, "score": integer, "timestamp": ms}, ...]}},
//    "achievements": [<achievement id>, ...]}
// A store that cannot be read opens empty (the key-value store moves the file aside). Within a
// readable store, what does not have this layout is left out: another player record gives the
// default player, a board of another form or day starts anew, a malformed entry or a
// non-text achievement is dropped; what is valid is kept. The store is written back whole at
// every change. Dependencies: none.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/KeyValueStore.h"
#include "platform/Stage.h"
#include "platform/sim/SimulatedServiceFailures.h"

namespace platform {

class SimulatedGameService {
public:
    static constexpr int64_t ANSWER_DELAY_FRAMES = 3;
    static constexpr int RIVALS_PER_DAY = 5;
    // What a stored board or achievement list keeps at most (the first ones); what follows is
    // left out: a board holds the rivals and the player's best, and no game registers more
    // achievements than the real services allow.
    static constexpr std::size_t MAX_BOARD_ENTRIES = RIVALS_PER_DAY + 1;
    static constexpr std::size_t MAX_ACHIEVEMENTS = 200;
    static constexpr const char* DEFAULT_PLAYER_ID = "sim-player";
    static constexpr const char* DEFAULT_PLAYER_NAME = "You";

    struct Player {
        std::string id;
        std::string name;
    };
    // One leaderboard entry; rank 1 is the best.
    struct Entry {
        int32_t rank = 0;
        std::string playerId;
        std::string playerName;
        int32_t score = 0;
        double timestamp = 0;
    };

    struct Context {
        Stage& stage;
        const Clock& clock;
        DebugOutput& debugOutput;
        KeyValueStore& store;
    };

    // serviceName starts the debug lines ("simulated Play Games"); storeName names the store.
    SimulatedGameService(const Context& context, std::string serviceName, std::string storeName,
                         SimulatedServiceFailures failures);

    const SimulatedServiceFailures& failures() const { return _failures; }
    void setFailures(const SimulatedServiceFailures& failures) { _failures = failures; }

    // Runs the answer ANSWER_DELAY_FRAMES frames after the current one, between events.
    void later(std::function<void()> answer);
    // Runs the answers that are due; the host calls it between events.
    void deliverDue();

    // Delivers a service event through the stage's event boundary.
    template <class... Args>
    void deliver(const Signal<Args...>& signal, std::type_identity_t<Args>... args) {
        _stage.deliver(signal, args...);
    }
    void writeLine(const std::string& text) const;

    const Player& player() const { return _player; }
    // Keeps the player's best score of the day on the board.
    void submit(const std::string& boardId, int32_t score);
    // Today's entries of the board, best first (equal scores: the earlier first), at most maxEntries.
    std::vector<Entry> board(const std::string& boardId, std::size_t maxEntries = SIZE_MAX);
    void unlock(const std::string& achievementId);
    // What the services' own screens show: "<board id>: 1 Name 120, 2 ..." and "a, b" (or "none").
    std::string boardText(const std::string& boardId);
    std::string achievementsText() const;
    bool isUnlocked(const std::string& achievementId) const;
    // In the order of unlocking.
    const std::vector<std::string>& unlockedAchievements() const { return _achievements; }

private:
    struct Board {
        int64_t day = 0;
        std::vector<Entry> entries;
    };

    int64_t today() const;
    Board& boardOfToday(const std::string& boardId);
    Board rivalsOf(const std::string& boardId, int64_t day) const;
    void read();
    void readPlayer(const StoreValue& root);
    void readBoards(const StoreValue& root);
    void readAchievements(const StoreValue& root);
    void write();

    Stage& _stage;
    const Clock& _clock;
    DebugOutput& _debugOutput;
    KeyValueStore& _store;
    std::string _serviceName;
    std::string _storeName;
    SimulatedServiceFailures _failures;
    int64_t _frames = 0;
    std::vector<std::pair<int64_t, std::function<void()>>> _answers;
    Player _player;
    std::map<std::string, Board> _boards;
    std::vector<std::string> _achievements;
};

} // namespace platform
