#pragma once

#include "game/Difficulty.h"
#include "game/HighScores.h"
#include "game/PushPoint.h"
#include "game/ScoreTrack.h"
#include "game/Text.h"
#include "game/playfield/Playfield.h"
#include "game/screens/ScreenGame.h"
#include "game/screens/ScreenLayout.h"
#include "orvik/OrthographicCamera.h"
#include "orvik/math/V3.h"
#include "platform/Sound.h"
#include "services/GamingAchievementData.h"
#include "services/GamingScoreData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameScreens;
class ScreenImages;

namespace platform {
struct KeyEvent;
struct Platform;
} // namespace platform

// The game: 42 circles of which three are live; holding all three scores a point and moves the
// circles on. The first point starts a countdown of 20 s, every tenth point adds the mode's time
// bonus, and when the time is up the game is over: the record enters the local tables and the
// store, goes to the mode's leaderboard, and unlocks achievements and the next mode. A new touch
// after the restart wait starts the next game.
//
// One object lives for the whole run. onRender runs one frame: the rules in their fixed order, with
// the drawing of the play field and the interface at their places between them. What the drawing
// and the interface read is offered by the const accessors below; the interface's actions are the
// public methods. The screens see the game as their ScreenGame.
class Game : public ScreenGame {
public:
    static constexpr int32_t POINT_COUNT = PushPoint::POINT_COUNT;
    static constexpr int32_t FIRST_LIVE = PushPoint::FIRST_LIVE;
    static constexpr int32_t FIRST_FADING = PushPoint::FIRST_FADING;
    static constexpr int32_t LIVE_COUNT = PushPoint::LIVE_COUNT;
    static constexpr double RESTART_WAIT = 5000;
    // The T key: five seconds left, at any moment, when the host lets the developer keys work.
    static constexpr uint32_t KEY_FIVE_SECONDS_LEFT = 84;
    static constexpr double TIME_LEFT_BY_KEY = 5000;
    // Placing a circle tries this many random places at most, then takes the one farthest from
    // its neighbours, so that placement always ends.
    static constexpr int32_t MAX_PLACEMENT_ATTEMPTS = 200;
    // Lines of today's global scores that the game-over screen shows.
    static constexpr int32_t GLOBAL_SCORES_SHOWN = 5;
    // How long the notice of an unlock stays, in milliseconds.
    static constexpr double NOTICE_TIME = 4000;

    // The in-game panels of the leaderboard and achievements buttons.
    enum class BoardPanelKind { None, Leaderboard, Achievements };

    // Builds the game on the engine context, whose GPU context and screen size exist, and starts
    // the first game; with isAdmobEnabled an ad has already been received.
    Game(platform::Platform& platform, bool isAdmobEnabled);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() override;

    // One frame, while the application is active.
    void onRender();
    // Starts a new game in the current mode.
    void init();
    // Places circle i anew, away from the up to three circles placed just before it.
    void randomizePointsAt(int32_t i);
    // Moves the circles on by one point and scores it when `count` is set (and time is left).
    void newPushPoints(bool count = true);
    void onKeyDown(const platform::KeyEvent& event);
    // The application went to the background or lost the focus: a running game pauses, and
    // until the return only drawStill runs.
    void enterBackground();
    void leaveBackground();
    // An ad has been received: from now on the game shows and hides the ad banner.
    void onAdReceived() { _isAdmobEnabled = true; }
    // The last picture again, dimmed under the play icon; nothing moves on.
    void drawStill();

    // The interface's actions.
    // Pauses or resumes a running game; nothing before the first point or after the game.
    void togglePause() override;
    // Opens or closes the credits panel; opening it pauses a running game.
    void toggleMedia() override;
    // Switches the sound and saves the setting.
    void toggleSound() override;
    // Open or close the in-game leaderboard (the local tables of every mode, or with a game
    // service today's board of the mode) or achievements panel; opening pauses a running game.
    void showLeaderboard() override;
    void showAchievements() override;
    void closeBoardPanel() override;
    void followTwitter() override;
    void followGPlus() override;
    void onSFXLinkClick() override;
    void onRateYes() override;
    void onRateLater() override;
    void onRateNo() override;
    // The mode selector, wrapping around.
    void nextDifficulty() override;
    void prevDifficulty() override;

    // Takes up the selected mode: its lock, colours and title, the record's level; with `req`
    // also asks for the mode's global scores of the day.
    void updateDifficultyUI(bool req = true);
    void requestGlobalHighscores();
    // The loaded scores of the day, best first; nullptr when loading them failed.
    void updateGlobalHighscores(const std::vector<GamingScoreData>* scores);
    // The player's achievements as the game service has them: those that open modes open them.
    void updateAchievementData(const std::vector<GamingAchievementData>& achievements);

    // Settings and high-score tables in the store "data".
    void loadSettings();
    void saveSettings();

    // What the drawing and the interface read.
    const std::array<PushPoint, POINT_COUNT>& pushpoints() const { return _pushpoints; }
    // Live circle k (circle FIRST_LIVE + k) is held in this frame.
    bool isLiveHeld(int32_t k) const { return _liveHeld[k]; }
    // Remaining time in milliseconds; 0 once the game is over.
    double time() const { return _time; }
    double remainingTime() const override { return _time; }
    double totalTime() const { return _totalTime; }
    double flashFactor() const override { return _flashFactor; }
    double wave() const { return _wave; }
    double restartTimeout() const override { return _restartTimeout; }
    // Touching began in this frame with the restart wait over: a new game starts unless the touch
    // hit a button.
    bool restartWanted() const { return _restartWanted; }
    bool isPaused() const override { return _isPaused; }
    bool isInBackground() const override { return _isInBackground; }
    double pointSize() const { return _pointSize; }
    const Playfield& playfield() const { return *_playfield; }
    Playfield& playfield() { return *_playfield; }
    double pointMinDistance() const { return _pointMinDistance; }
    const ScoreTrack& scoreTrack() const { return *_scoreTrack; }
    int32_t score() const override { return _scoreTrack->currentScore(); }
    int32_t lastHighScorePlace() const override { return _lastHighScorePlace; }
    const Difficulty& currentDifficulty() const { return *_currentDifficulty; }
    int32_t currentDifficultyIndex() const {
        return static_cast<int32_t>(_currentDifficulty - _difficultyList.data());
    }
    const std::vector<Difficulty>& difficultyList() const { return _difficultyList; }
    int32_t maxDifficultyMode() const { return _maxDifficultyMode; }
    bool difficultyLevelIsLocked() const { return _difficultyLevelIsLocked; }
    bool isModeLocked() const override { return _difficultyLevelIsLocked; }
    double timeBonus() const override;
    // The colours the play field eases toward: the current mode's.
    const ColorTable& activeColors() const { return *_activeColors; }
    // The current mode's leaderboards.
    const std::string& LEAD_HIGHSCORES() const { return _currentDifficulty->LEAD_HIGHSCORES; }
    const std::string& LEAD_HIGHSCORES_IOS() const { return _currentDifficulty->LEAD_HIGHSCORES_IOS; }
    bool isSoundOn() const override { return _isSoundOn; }
    bool isRatingShown() const { return _isRatingShown; }
    bool isRatingShownLater() const { return _isRatingShownLater; }
    bool isMediaPanelVisible() const override { return _isMediaPanelVisible; }
    bool isRatePanelVisible() const override { return _isRatePanelVisible; }
    BoardPanelKind boardPanel() const { return _boardPanel; }
    // Empty while no board panel is open.
    std::string_view boardPanelText() const override { return _boardText; }
    // Empty once the notice's time is over.
    std::string_view unlockNotice() const override {
        return _noticeTimeLeft > 0 ? std::string_view(_unlockNotice) : std::string_view();
    }
    // Whether each achievement of the mode is unlocked: by the mode's best local game, by the
    // next mode's being open, or by the game service.
    std::vector<bool> achievementsUnlocked(int32_t mode) const;
    const HighScores& highScores() const { return _highScores; }
    std::size_t highScoreCount() const override;
    HighScore highScore(std::size_t place) const override;
    // Today's global scores of the mode as the game-over screen shows them; empty until asked.
    const std::string& getGlobalScores() const { return _globalHighscoresToday; }
    std::string_view globalScores() const override { return _globalHighscoresToday; }
    const Text& text() const { return t; }
    const GameScreens& screens() const { return *_screens; }
    // Where live circle k (0 above, 1 right, 2 left) of a waiting game stands on that layout.
    static std::array<double, 2> startingLivePoint(int32_t k, const ScreenLayout& layout);

private:
    void loadSounds();
    platform::SoundClip loadSound(std::string_view path);
    void playSound(platform::SoundClip clip);
    void followScreenSize();
    void setSizesFrom(const ScreenLayout& layout);
    void placeStartingTriangle();
    double nearestNeighbourDistance2(int32_t i, double x, double y) const;
    void updateWave();
    int32_t testAndStepCircles(double dt);
    double nearestTouchDistance2(const PushPoint& circle);
    double targetSizeOf(int32_t i) const;
    void runCountdown(double dt);
    void gameOver();
    void sendAchievements();
    void offerRating();
    void setBannerVisible(bool visible);
    void selectDifficulty(int32_t index);
    void openBoardPanel(BoardPanelKind kind);
    void composeBoardText();
    void noticeUnlocks(const std::vector<bool>& before, int32_t openBefore);
    platform::StoreValue& storedData();

    void presentPlayfield();
    const HighScores::Table& currentTable() const;

    platform::Platform& _platform;
    Text t;

    std::array<PushPoint, POINT_COUNT> _pushpoints;
    std::array<bool, LIVE_COUNT> _liveHeld{};
    // Where circles are placed, and where a waiting game's live ones stand, as the layout that the
    // sizes below were taken from has them.
    ScreenLayout::Field _field{0, 0, 0, 0};
    ScreenLayout::Field _waitingField{0, 0, 0, 0};
    double _pointSize = 100;
    double _pointMinDistance = 150;
    double _time = 0;
    double _totalTime = 0;
    double _timeStart = 20000;
    double _flashFactor = 0;
    double _restartTimeout = 0;
    double _wave = 0;
    bool _restartWanted = false;
    bool _isPaused = false;
    bool _isInBackground = false;
    bool _isSoundOn = false;
    bool _isAdmobEnabled;
    std::shared_ptr<ScoreTrack> _scoreTrack;
    HighScores _highScores;
    int32_t _lastHighScorePlace = -1;

    std::vector<Difficulty> _difficultyList;
    const Difficulty* _currentDifficulty = nullptr;
    int32_t _maxDifficultyMode = 0;
    bool _difficultyLevelIsLocked = false;
    const ColorTable* _activeColors = nullptr;
    std::string _globalHighscoresToday;

    bool _isRatingShown = true;
    bool _isRatingShownLater = false;
    bool _isMediaPanelVisible = false;
    bool _isRatePanelVisible = false;
    BoardPanelKind _boardPanel = BoardPanelKind::None;
    std::string _boardText;
    // The last board the game service sent; none until one comes after the panel asked.
    std::optional<std::vector<GamingScoreData>> _serviceBoard;
    std::vector<std::string> _serviceUnlocked;
    std::string _unlockNotice;
    double _noticeTimeLeft = 0;

    platform::SoundClip _scoreSound;
    platform::SoundClip _scoreSoundB;
    platform::SoundClip _bonusSound;
    platform::SoundClip _gameOverSound;

    // Pixel units with the origin at the screen centre, y up; set to the screen every frame.
    OrthographicCamera _cam;
    std::unique_ptr<Playfield> _playfield;
    std::unique_ptr<ScreenImages> _images;
    std::unique_ptr<GameScreens> _screens;

    // Touch positions, filled per touch without allocating.
    V3 _touchCurrent;
    V3 _touchPrev;
    V3 _touchStart;
};
