/*
 * Checks how the simulated game service keeps its player, boards and achievements in one JSON
 * file, and what it makes of a file that is stale, damaged or far too long. A test either drives
 * the service and reads the file it leaves, or writes a file by hand and opens a new service on
 * it. The fixture holds the shared state: a temporary folder, a clock moved by hand, and the
 * current store and service. What one service leaves to the next passes through the folder alone,
 * because a restart replaces both the service and its store.
 */
#include "platform/sim/SimulatedGameService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/TempFolder.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/host/JsonFileStore.h"
#include "platform/host/ManualClock.h"

using platform::SimulatedGameService;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Doubles as the stem of the file name: the helpers below read and write simulated-test.json in
// the temporary folder.
constexpr const char* STORE = "simulated-test";
constexpr int64_t TODAY = 19675; // the manual clock's first day
constexpr int64_t DAY_MILLISECONDS = 86'400'000;

// A simulated service on its own store in a temporary folder, opened anew by restart().
class SimulatedStoreTest : public testing::Test {
protected:
    // The members declared below are all built before this body runs, so restart() finds the
    // folder, output, stage and clock ready.
    SimulatedStoreTest() { restart(); }

    // Destroys the service before its store is replaced, so a service never outlives the store it
    // was given. On the first call both pointers are null and the reset does nothing. The folder
    // and the clock stay, so the new service finds the old file and the same day.
    void restart() {
        service.reset();
        store = std::make_unique<platform::JsonFileStore>(folder.path(), output);
        service = std::make_unique<SimulatedGameService>(
            SimulatedGameService::Context{stage, clock, output, *store}, "simulated test", STORE,
            platform::SimulatedServiceFailures{});
    }
    void writeFile(const std::string& text) {
        // The stream is a temporary that ends with this statement, which flushes and closes the
        // file. The restart on the next line therefore reads the full text.
        std::ofstream(folder.path() / (std::string(STORE) + ".json")) << text;
        restart();
    }
    // Parses into an ordered_json because the plain json type sorts its keys, which would hide the
    // order in which the service wrote them. A missing or malformed file makes parse() throw,
    // which fails the calling test.
    nlohmann::ordered_json file() const {
        std::ifstream in(folder.path() / (std::string(STORE) + ".json"));
        return nlohmann::ordered_json::parse(in);
    }
    // "name score" of each entry, best first.
    std::vector<std::string> boardText(const std::string& board) {
        std::vector<std::string> texts;
        for (const SimulatedGameService::Entry& e : service->board(board)) {
            texts.push_back(e.playerName + " " + std::to_string(e.score));
        }
        return texts;
    }
    // The size is checked as well because all_of is true for an empty range, so an empty board
    // would otherwise pass as a board of rivals.
    bool onlyRivals(const std::string& board) {
        const auto entries = service->board(board);
        return entries.size() == SimulatedGameService::RIVALS_PER_DAY &&
               std::all_of(entries.begin(), entries.end(),
                           [](const auto& e) { return e.playerId.starts_with("rival-"); });
    }

    // The order of these members matters: they are destroyed from last to first, so the service
    // goes before the store, and both go before the clock, stage, output and folder they were
    // built on. The stage also needs the output to exist when it is initialised.
    TempFolder folder;
    platform::RecordingDebugOutput output;
    platform::Stage stage{output};
    platform::ManualClock clock;
    std::unique_ptr<platform::JsonFileStore> store;
    std::unique_ptr<SimulatedGameService> service;
};

} // namespace

TEST_F(SimulatedStoreTest, KeepsBoardsAndAchievementsInItsOwnFileInTheDocumentedLayout) {
    service->submit("b", 120);
    service->unlock("a");
    // Unlocking the same achievement again must not store it twice; the list expected below holds
    // a single "a".
    service->unlock("a");
    const auto root = file();
    std::vector<std::string> keys;
    for (const auto& [key, value] : root.items()) {
        keys.push_back(key);
    }
    // ElementsAre compares positions too, so the order of the keys in the file is part of the
    // layout under test.
    EXPECT_THAT(keys, ElementsAre("player", "boards", "achievements"));
    EXPECT_EQ(root["player"], nlohmann::ordered_json::parse(R"({"id": "sim-player", "name": "You"})"));
    EXPECT_EQ(root["achievements"], nlohmann::ordered_json::parse(R"(["a"])"));
    EXPECT_EQ(root["boards"].size(), 1u);
    EXPECT_EQ(root["boards"]["b"]["day"], TODAY);
    const auto& entries = root["boards"]["b"]["entries"];
    // An ASSERT, because back() further down must not be called on an empty list.
    ASSERT_EQ(entries.size(), SimulatedGameService::RIVALS_PER_DAY + 1u);
    for (const auto& entry : entries) {
        std::vector<std::string> entryKeys;
        for (const auto& [key, value] : entry.items()) {
            entryKeys.push_back(key);
        }
        EXPECT_THAT(entryKeys, ElementsAre("id", "name", "score", "timestamp"));
    }
    // JSON numbers compare by value, so 1.7e12 matches whether the file spells the time as an
    // integer or as a real number.
    EXPECT_EQ(entries.back(),
              nlohmann::ordered_json::parse(
                  R"({"id": "sim-player", "name": "You", "score": 120, "timestamp": 1.7e12})"));
}

TEST_F(SimulatedStoreTest, ThePlayersBestOfTheDayStaysAndSurvivesARestart) {
    service->submit("b", 120);
    // Lower than the 120 already stored, so it must neither replace that score nor add a second
    // entry.
    service->submit("b", 80);
    service->unlock("x");
    restart();
    const auto board = boardText("b");
    // Counted rather than looked up by position, since the test does not fix the rivals' scores
    // and so cannot know the player's rank.
    EXPECT_EQ(std::count(board.begin(), board.end(), "You 120"), 1);
    EXPECT_EQ(board.size(), SimulatedGameService::RIVALS_PER_DAY + 1u);
    EXPECT_THAT(service->unlockedAchievements(), ElementsAre("x"));
    service->submit("b", 130);
    const auto better = boardText("b");
    // The better score takes the place of the stored one even though that one was read from the
    // file.
    EXPECT_EQ(std::count(better.begin(), better.end(), "You 130"), 1);
}

TEST_F(SimulatedStoreTest, RivalsAreTheSameForABoardAndDayAndANewDayStartsTheBoardAnew) {
    service->submit("b", 120);
    const auto first = service->board("b");
    // A separate folder keeps the second service from reading the first one's file. Equal rivals
    // must then come from what the two share, such as the board's name, the store's name and the
    // day on the common clock.
    TempFolder otherFolder;
    platform::JsonFileStore otherStore(otherFolder.path(), output);
    SimulatedGameService other(SimulatedGameService::Context{stage, clock, output, otherStore},
                               "simulated test", STORE, platform::SimulatedServiceFailures{});
    other.submit("b", 120);
    const auto again = other.board("b");
    // Stops here on a mismatch, because the loop indexes both lists with the length of the first.
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].playerName, again[i].playerName);
        EXPECT_EQ(first[i].score, again[i].score);
    }
    // One full day on, the clock stands in day 19676 at the same time of day. The stored board
    // still belongs to day 19675, so the player's 120 must be gone before anything new is
    // submitted.
    clock.advance(DAY_MILLISECONDS);
    EXPECT_TRUE(onlyRivals("b"));
    // Lower than yesterday's 120 on purpose: it can only appear if the earlier best no longer
    // counts.
    service->submit("b", 30);
    EXPECT_EQ(file()["boards"]["b"]["day"], TODAY + 1);
    const auto board = boardText("b");
    EXPECT_EQ(board.size(), SimulatedGameService::RIVALS_PER_DAY + 1u);
    EXPECT_EQ(std::count(board.begin(), board.end(), "You 30"), 1);
}

TEST_F(SimulatedStoreTest, AFileThatIsNoJsonIsMovedAsideAndTheServiceStartsAfresh) {
    // Makes the service save something real first. The broken text then overwrites that file, so
    // the achievement must not come back after the restart.
    service->unlock("kept before");
    writeFile("{not json");
    EXPECT_TRUE(service->unlockedAchievements().empty());
    EXPECT_EQ(service->player().name, SimulatedGameService::DEFAULT_PLAYER_NAME);
    EXPECT_TRUE(onlyRivals("b"));
    bool movedAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        // The end of the new name is not fixed, so the prefix has to do. Joining with the earlier
        // result keeps a match when later files in the folder do not fit.
        movedAside =
            movedAside || entry.path().filename().string().starts_with("simulated-test.json.corrupt-");
    }
    EXPECT_TRUE(movedAside);
    service->submit("b", 9);
    // file() would throw on the broken text, so this also shows that the service writes valid JSON
    // again under the original name.
    EXPECT_EQ(file()["boards"]["b"]["entries"].size(), SimulatedGameService::RIVALS_PER_DAY + 1u);
}

namespace {

// One row of the table below: a file written by hand and what the service must show after opening
// it.
struct MalformedCase {
    const char* name;
    std::string text; // the file; "@" stands for today's day number
    std::string playerName;
    std::optional<std::vector<std::string>> board; // board "b", best first; none: only new rivals
    std::vector<std::string> achievements;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MalformedCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest builds a new fixture for each row, so a row starts with its own empty folder and
// cannot see the file of the one before.
class MalformedStore : public SimulatedStoreTest, public testing::WithParamInterface<MalformedCase> {};

// Turns "day": @ into "day": 19675, which makes the text valid JSON. The loop ends because the
// inserted digits hold no "@" themselves. A name in a row must not contain that sign, as it would
// be replaced too.
std::string withToday(std::string text) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@')) {
        text.replace(at, 1, std::to_string(TODAY));
    }
    return text;
}

} // namespace

TEST_P(MalformedStore, KeepsWhatIsValidAndLeavesOutTheRest) {
    const MalformedCase& c = GetParam();
    writeFile(withToday(c.text));
    EXPECT_EQ(service->player().name, c.playerName);
    if (c.board) {
        // Compares the whole list in order. A stored board of today is therefore not filled up
        // with new rivals, even when broken entries were dropped from it.
        EXPECT_THAT(boardText("b"), ElementsAreArray(*c.board));
    } else {
        EXPECT_TRUE(onlyRivals("b"));
    }
    EXPECT_THAT(service->unlockedAchievements(), ElementsAreArray(c.achievements));
}

// The row EntriesPartlyMalformed holds seven entries and keeps two. A score given as text, a bare
// 7, a score of 10000000000, a timestamp that is a record and a missing timestamp are dropped, and
// the scores 50 and 99 come back sorted as 99, 50. BoardOfAnEarlierDay has a well-formed entry but
// day 19000, so new rivals replace it. The names of the rows become test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedStore,
    testing::Values(
        MalformedCase{"Empty", "{}", "You", std::nullopt, {}},
        MalformedCase{"RootIsAList", "[1, 2]", "You", std::nullopt, {}},
        MalformedCase{"PlayerIsANumber", R"({"player": 5})", "You", std::nullopt, {}},
        MalformedCase{"PlayerWithoutName", R"({"player": {"id": "p7"}})", "You", std::nullopt, {}},
        MalformedCase{"OwnPlayer", R"({"player": {"id": "p7", "name": "Nova"}})", "Nova", std::nullopt, {}},
        MalformedCase{"BoardsIsAText", R"({"boards": "b"})", "You", std::nullopt, {}},
        MalformedCase{"BoardWithoutDay", R"({"boards": {"b": {"entries": []}}})", "You", std::nullopt, {}},
        MalformedCase{"BoardOfAnEarlierDay",
                      R"({"boards": {"b": {"day": 19000, "entries": [
                           {"id": "sim-player", "name": "You", "score": 50, "timestamp": 1}]}}})",
                      "You",
                      std::nullopt,
                      {}},
        MalformedCase{"EntriesPartlyMalformed",
                      R"({"boards": {"b": {"day": @, "entries": [
                           {"id": "sim-player", "name": "You", "score": 50, "timestamp": 1.7e12},
                           {"id": "x", "name": "Text", "score": "12", "timestamp": 1},
                           7,
                           {"id": "y", "name": "Huge", "score": 10000000000, "timestamp": 1},
                           {"id": "z", "name": "NotANumber", "score": 3, "timestamp": {"$real": "NaN"}},
                           {"id": "w", "name": "NoTime", "score": 3},
                           {"id": "r", "name": "Rival", "score": 99, "timestamp": 1.6e12}]}}})",
                      "You",
                      std::vector<std::string>{"Rival 99", "You 50"},
                      {}},
        MalformedCase{"AchievementsMixed",
                      R"({"achievements": ["a", 3, null, "b", "a"]})",
                      "You",
                      std::nullopt,
                      {"a", "b"}},
        MalformedCase{"AchievementsAsARecord", R"({"achievements": {"a": true}})", "You", std::nullopt, {}}),
    [](const testing::TestParamInfo<MalformedCase>& entry) { return entry.param.name; });

// Lists far longer than the service ever writes keep their first entries and read at once.
TEST_F(SimulatedStoreTest, StoredListsLongerThanTheServiceKeepsAreCut) {
    std::string entries;
    for (int i = 0; i < 50; ++i) {
        // Scores fall as the index grows, from P0 with 100 to P49 with 51, so the first entries
        // are also the best ones. The comma goes before every entry but the first, which leaves
        // none trailing.
        entries += std::string(i ? "," : "") + R"({"id": "p)" + std::to_string(i) + R"(", "name": "P)" +
                   std::to_string(i) + R"(", "score": )" + std::to_string(100 - i) + R"(, "timestamp": 1})";
    }
    std::string achievements;
    const std::size_t stored = 200000;
    for (std::size_t i = 0; i < stored; ++i) {
        achievements += std::string(i ? "," : "") + "\"a" + std::to_string(i) + "\"";
    }
    writeFile(withToday(R"({"boards": {"b": {"day": @, "entries": [)" + entries +
                        R"(]}}, "achievements": [)" + achievements + "]}"));
    const auto board = boardText("b");
    ASSERT_EQ(board.size(), SimulatedGameService::MAX_BOARD_ENTRIES);
    EXPECT_EQ(board.front(), "P0 100");
    // Ranks run from P0 with 100 down to P5 with 95, so six entries remain. Had the reader kept
    // the end of the list, P49 with 51 would stand here.
    EXPECT_EQ(board.back(), "P5 95");
    const auto& unlocked = service->unlockedAchievements();
    ASSERT_EQ(unlocked.size(), SimulatedGameService::MAX_ACHIEVEMENTS);
    // The ids count from 0, so the last one kept has the number of the limit less one.
    EXPECT_EQ(unlocked.back(), "a" + std::to_string(SimulatedGameService::MAX_ACHIEVEMENTS - 1));
}
