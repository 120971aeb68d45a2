/*
 * Checks what the application leaves on disk between one run and the next. The first test runs two
 * sessions, each in a forked child that shares just the data folder with the other, so the second
 * can know of the first only through stored files. A child reports through a pipe as text, because
 * an EXPECT that fails there would be counted in the child's memory and lost. The second test
 * writes a broken store before the application starts and expects defaults, with the broken text
 * kept in another file.
 */
#include "E2eApp.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

// Runs a session in a process of its own, as the next start of the application is; returns
// what went wrong in it, empty when nothing did.
std::string inNewProcess(const std::function<std::string()>& session) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::string failure;
        // An exception becomes the failure text, so that it reaches the parent and does not unwind
        // into the test runner copied by fork.
        try {
            failure = session();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        const ssize_t written = write(pipeEnds[1], failure.data(), failure.size());
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(written == static_cast<ssize_t>(failure.size()) ? 0 : 1);
    }
    // The parent has to give up its own write end, or read would never see the end of the data and
    // the loop would hang.
    close(pipeEnds[1]);
    std::string failure;
    char piece[256];
    for (ssize_t n; (n = read(pipeEnds[0], piece, sizeof piece)) > 0;)
        failure.append(piece, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after reading: a child blocked on a full pipe could not exit while the parent
    // waited for it.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failure += " (the session's process ended abnormally)";
    return failure;
}

TEST(E2eRestart, SoundOffAndTheHighScoresOutliveTheApplication) {
    TempFolder data;
    EXPECT_EQ(inNewProcess([&data]() -> std::string {
                  E2eApp app(E2eApp::optionsFor(data.path()));
                  app.frames(2);
                  app.press(E2eApp::SOUND);
                  if (app.game().isSoundOn()) return "the sound button left the sound on";
                  if (app.scorePoints(12) != 12) return "the first game missed points";
                  if (!app.endGame()) return "the first game did not end";
                  return "";
              }),
              "");
    // One entry for each of the twelve points scored, in the first record of the first table.
    EXPECT_EQ(E2eApp::storedData(data.path())["highScores"]["scoretables"][0][0]["remainingTimeList"].size(),
              12u);
    EXPECT_EQ(inNewProcess([&data]() -> std::string {
                  E2eApp app(E2eApp::optionsFor(data.path()));
                  app.frames(2);
                  Game& game = app.game();
                  if (game.isSoundOn()) return "the sound is on again";
                  if (game.highScores().scoresEasy.size() != 1) return "the record of the first run is gone";
                  if (app.scorePoints(5) != 5 || !app.endGame()) return "the second game did not play";
                  app.frames(2);
                  // Places count from 0: five points rank behind the twelve of the first run,
                  // which gives 1.
                  if (game.lastHighScorePlace() != 1) return "the second game is not second in the table";
                  return "";
              }),
              "");
}

TEST(E2eRestart, ACorruptStoreGivesAFirstStartAndIsKeptAside) {
    TempFolder data;
    // The text breaks off inside the word false, so it cannot be parsed.
    std::ofstream(data.path() / "data.json") << R"({"settings": {"soundOn": fal)";
    E2eApp app(E2eApp::optionsFor(data.path()));
    app.frames(2);
    Game& game = app.game();
    EXPECT_TRUE(game.isSoundOn());
    EXPECT_EQ(game.maxDifficultyMode(), 0);
    EXPECT_TRUE(game.highScores().scoresEasy.empty());
    std::string keptAside;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        if (entry.path().filename().string().starts_with("data.json.corrupt-")) {
            std::ifstream file(entry.path());
            keptAside.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    }
    EXPECT_EQ(keptAside, R"({"settings": {"soundOn": fal)");
    ASSERT_TRUE(app.scorePoint()); // and the game plays
}

} // namespace
