/*
 * Keeps the player, the boards and the achievements in memory and mirrors them to one store. The
 * constructor loads the store once; from then on the members hold the state, and submit and unlock
 * have write() rebuild the stored value from them. Every use of a board goes through boardOfToday,
 * which replaces one from another day before anyone sees it. Apart from that runs a queue of
 * answers: the enterFrame listener counts frames, later() stamps an answer with the frame it falls
 * due, and deliverDue() runs those whose frame has come.
 */
#include "platform/sim/SimulatedGameService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

constexpr double DAY_MILLISECONDS = 86'400'000;
constexpr double HOUR_MILLISECONDS = 3'600'000;
constexpr int32_t RIVAL_LOWEST_SCORE = 10;
constexpr int32_t RIVAL_SCORE_RANGE = 241;
constexpr std::array<const char*, 8> RIVAL_NAMES{"Aurora", "Blink", "Cosmo",   "Dazzle",
                                                 "Ember",  "Flux",  "Glimmer", "Halo"};
// rivalsOf draws names without repeats, so a rival beyond the last name would take a remainder by
// zero.
static_assert(SimulatedGameService::RIVALS_PER_DAY <= static_cast<int>(RIVAL_NAMES.size()));

// FNV-1a: the same value for a text in every run and on every machine.
uint64_t textHash(const std::string& text) {
    uint64_t hash = 14695981039346656037ULL;
    // Read as unsigned, a byte above 127 is not sign-extended into the upper bits of the hash
    // where plain char is signed.
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return hash;
}

// A record that is no object and a missing key both give null, so the readers need a single check.
// The pointer leads into the record and holds only while that stays unchanged.
const StoreValue* field(const StoreValue& record, const char* key) {
    if (!record.is_object()) {
        return nullptr;
    }
    const auto found = record.find(key);
    return found == record.end() ? nullptr : &*found;
}

std::optional<std::string> textField(const StoreValue& record, const char* key) {
    const StoreValue* value = field(record, key);
    if (!value || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

// The unsigned case comes first because a number above the int64_t range would wrap if it were
// read as signed. A number that does not fit is refused, not cut: 3000000000 as an int32_t score
// gives nothing, as the limit is 2147483647. A number stored as floating point, such as 5.0, is
// refused too.
template <class Integer>
std::optional<Integer> integerField(const StoreValue& record, const char* key) {
    const StoreValue* value = field(record, key);
    if (!value || !value->is_number_integer()) {
        return std::nullopt;
    }
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<Integer>::max())) {
            return std::nullopt;
        }
        return static_cast<Integer>(number);
    }
    const auto number = value->get<int64_t>();
    if (number < std::numeric_limits<Integer>::min() || number > std::numeric_limits<Integer>::max()) {
        return std::nullopt;
    }
    return static_cast<Integer>(number);
}

// Whole numbers pass as well and are converted. A NaN must not get through, since board() orders
// equal scores by timestamp and a sort needs a consistent order.
std::optional<double> finiteField(const StoreValue& record, const char* key) {
    const StoreValue* value = field(record, key);
    if (!value || !value->is_number() || !std::isfinite(value->get<double>())) {
        return std::nullopt;
    }
    return value->get<double>();
}

std::optional<SimulatedGameService::Entry> entryFrom(const StoreValue& record) {
    const auto id = textField(record, "id");
    const auto name = textField(record, "name");
    const auto score = integerField<int32_t>(record, "score");
    const auto timestamp = finiteField(record, "timestamp");
    if (!id || !name || !score || !timestamp) {
        return std::nullopt;
    }
    // Rank stays 0 in kept entries; board() numbers the copies it hands out.
    return SimulatedGameService::Entry{0, *id, *name, *score, *timestamp};
}

StoreValue recordOf(const SimulatedGameService::Entry& entry) {
    return StoreValue::object({{"id", entry.playerId},
                               {"name", entry.playerName},
                               {"score", entry.score},
                               {"timestamp", entry.timestamp}});
}

} // namespace

SimulatedGameService::SimulatedGameService(const Context& context, std::string serviceName,
                                           std::string storeName, SimulatedServiceFailures failures)
    : _stage(context.stage), _clock(context.clock), _debugOutput(context.debugOutput), _store(context.store),
      _serviceName(std::move(serviceName)), _storeName(std::move(storeName)), _failures(failures) {
    // The listener holds the bare this pointer, so the service must stay at its address while the
    // stage signals frames.
    _stage.enterFrame.add([this] { ++_frames; });
    read();
}

// The delay is the same for all and the frame count only grows, so appending keeps the queue
// sorted by due frame. An answer queued at frame 10 is due at frame 13.
void SimulatedGameService::later(std::function<void()> answer) {
    _answers.emplace_back(_frames + ANSWER_DELAY_FRAMES, std::move(answer));
}

// The answers are queued in the order they fall due; an answer may queue more while it runs.
void SimulatedGameService::deliverDue() {
    const auto firstLater = std::find_if(_answers.begin(), _answers.end(),
                                         [this](const auto& answer) { return answer.first > _frames; });
    if (firstLater == _answers.begin()) {
        return;
    }
    // The due answers leave the queue before the first one runs: an answer that calls later()
    // appends to _answers, which could invalidate the iterators used here. What it queues waits
    // for a later frame.
    std::vector<std::function<void()>> due;
    for (auto answer = _answers.begin(); answer != firstLater; ++answer) {
        due.push_back(std::move(answer->second));
    }
    _answers.erase(_answers.begin(), firstLater);
    for (const std::function<void()>& answer : due) {
        answer();
    }
}

void SimulatedGameService::writeLine(const std::string& text) const {
    _debugOutput.writeLine(_serviceName + ": " + text);
}

void SimulatedGameService::submit(const std::string& boardId, int32_t score) {
    Board& board = boardOfToday(boardId);
    const auto own = std::find_if(board.entries.begin(), board.entries.end(),
                                  [this](const Entry& entry) { return entry.playerId == _player.id; });
    const double now = _clock.wallClockMilliseconds();
    if (own == board.entries.end()) {
        // A first score is kept whatever its value, even below the rivals.
        board.entries.push_back(Entry{0, _player.id, _player.name, score, now});
    } else if (score > own->score) {
        // Only a better score moves the timestamp. After 120, a second 120 or a 90 changes
        // nothing, so the player keeps the earlier time that decides ties.
        own->score = score;
        own->timestamp = now;
    }
    write();
}

std::vector<SimulatedGameService::Entry> SimulatedGameService::board(const std::string& boardId,
                                                                     std::size_t maxEntries) {
    // A copy, so that sorting, cutting and ranking leave the kept entries as they are.
    std::vector<Entry> entries = boardOfToday(boardId).entries;
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.score != b.score ? a.score > b.score : a.timestamp < b.timestamp;
    });
    // The minimum keeps resize from filling a short board up with blank entries.
    entries.resize(std::min(entries.size(), maxEntries));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Ranks follow the position, so equal scores still get different ranks.
        entries[i].rank = static_cast<int32_t>(i + 1);
    }
    return entries;
}

bool SimulatedGameService::isUnlocked(const std::string& achievementId) const {
    return std::find(_achievements.begin(), _achievements.end(), achievementId) != _achievements.end();
}

void SimulatedGameService::unlock(const std::string& achievementId) {
    if (isUnlocked(achievementId)) {
        return;
    }
    _achievements.push_back(achievementId);
    write();
}

std::string SimulatedGameService::boardText(const std::string& boardId) {
    std::string text = boardId + ":";
    const char* separator = " ";
    for (const Entry& entry : board(boardId)) {
        text += separator + std::to_string(entry.rank) + " " + entry.playerName + " " +
                std::to_string(entry.score);
        separator = ", ";
    }
    return text;
}

std::string SimulatedGameService::achievementsText() const {
    std::string text;
    for (const std::string& id : _achievements) {
        text += (text.empty() ? "" : ", ") + id;
    }
    return text.empty() ? "none" : text;
}

// The day changes at midnight UTC: 90,000,000 ms is 1.04 days and gives day 1. Floor, unlike a
// plain cast, also puts a time just before 1970 in day -1 instead of day 0.
int64_t SimulatedGameService::today() const {
    return static_cast<int64_t>(std::floor(_clock.wallClockMilliseconds() / DAY_MILLISECONDS));
}

SimulatedGameService::Board& SimulatedGameService::boardOfToday(const std::string& boardId) {
    const int64_t day = today();
    Board& board = _boards[boardId];
    // An unknown id has just been created with day 0 and no entries, and a stored board may have
    // lost all its entries as malformed; the empty check gives both their rivals. Replacing a
    // board of another day also drops the player's score on it.
    if (board.day != day || board.entries.empty()) {
        board = rivalsOf(boardId, day);
    }
    return board;
}

// Rivals drawn from the board id and the day: the same in every run, so a board that was only
// read need not be written.
SimulatedGameService::Board SimulatedGameService::rivalsOf(const std::string& boardId, int64_t day) const {
    // The standard fixes the sequence of mt19937_64 but not the results of its distributions, so
    // the draws below use plain remainders to be the same with every standard library.
    std::mt19937_64 random(textHash(boardId) ^ static_cast<uint64_t>(day));
    std::array<const char*, RIVAL_NAMES.size()> names = RIVAL_NAMES;
    Board board{day, {}};
    for (int i = 0; i < RIVALS_PER_DAY; ++i) {
        // One step of a Fisher-Yates shuffle: rival i takes a name from positions i to 7 and swaps
        // it into place, so no name comes twice.
        std::swap(names[i], names[i + random() % (names.size() - i)]);
        const std::string name = names[i];
        // Remainders of 0 to 240 give scores from 10 to 250. Name and score draw in turn from one
        // sequence, so another order of draws would change the boards.
        const auto score = static_cast<int32_t>(RIVAL_LOWEST_SCORE + random() % RIVAL_SCORE_RANGE);
        // The rivals scored at 01:00, 02:00 and so on to 05:00 UTC of the day.
        const double timestamp = static_cast<double>(day) * DAY_MILLISECONDS + (i + 1) * HOUR_MILLISECONDS;
        board.entries.push_back(Entry{0, "rival-" + name, name, score, timestamp});
    }
    return board;
}

// Meant for a fresh object: the board and achievement readers append to members that must start
// empty.
void SimulatedGameService::read() {
    const StoreValue& root = _store.open(_storeName);
    readPlayer(root);
    readBoards(root);
    readAchievements(root);
}

void SimulatedGameService::readPlayer(const StoreValue& root) {
    const StoreValue* player = field(root, "player");
    const auto id = player ? textField(*player, "id") : std::nullopt;
    const auto name = player ? textField(*player, "name") : std::nullopt;
    // Id and name are taken together or not at all, so a stored id is never paired with the
    // default name.
    _player = id && name ? Player{*id, *name} : Player{DEFAULT_PLAYER_ID, DEFAULT_PLAYER_NAME};
}

void SimulatedGameService::readBoards(const StoreValue& root) {
    const StoreValue* boards = field(root, "boards");
    if (!boards || !boards->is_object()) {
        return;
    }
    for (const auto& [boardId, stored] : boards->items()) {
        const auto day = integerField<int64_t>(stored, "day");
        const StoreValue* entries = field(stored, "entries");
        if (!day || !entries || !entries->is_array()) {
            continue;
        }
        // Created only after the checks, so a rejected board leaves no trace in the map. Boards of
        // past days are loaded too, and replaced when next used.
        Board& board = _boards[boardId];
        board.day = *day;
        for (const StoreValue& record : *entries) {
            const auto entry = entryFrom(record);
            if (entry && board.entries.size() < MAX_BOARD_ENTRIES) {
                board.entries.push_back(*entry);
            }
        }
    }
}

void SimulatedGameService::readAchievements(const StoreValue& root) {
    const StoreValue* achievements = field(root, "achievements");
    if (!achievements || !achievements->is_array()) {
        return;
    }
    for (const StoreValue& achievement : *achievements) {
        // Duplicates and non-text values do not count towards the limit, as only kept ids fill the
        // list.
        if (_achievements.size() == MAX_ACHIEVEMENTS) {
            return;
        }
        if (achievement.is_string() && !isUnlocked(achievement.get<std::string>())) {
            _achievements.push_back(achievement.get<std::string>());
        }
    }
}

void SimulatedGameService::write() {
    StoreValue boards = StoreValue::object();
    for (const auto& [boardId, board] : _boards) {
        // Starts as an array because a board without entries would otherwise be stored as null,
        // which readBoards rejects.
        StoreValue entries = StoreValue::array();
        for (const Entry& entry : board.entries) {
            entries.push_back(recordOf(entry));
        }
        boards[boardId] = StoreValue::object({{"day", board.day}, {"entries", std::move(entries)}});
    }
    StoreValue player = StoreValue::object({{"id", _player.id}, {"name", _player.name}});
    // The assignment replaces the whole stored value, so anything the readers left out is gone
    // after the first write.
    _store.open(_storeName) = StoreValue::object(
        {{"player", std::move(player)}, {"boards", std::move(boards)}, {"achievements", _achievements}});
    _store.flush(_storeName);
}

} // namespace platform
