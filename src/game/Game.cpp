/*
 * Runs the rules of the game and connects them to drawing, sound, storage and the game services.
 * The circles sit in one array where the index decides the role: background first, then the three
 * live ones, then the fading ones; a point shifts them along by three places. onRender() drives
 * each frame in a fixed order: layout, field, touch test, countdown, scoring, then the interface
 * on top. When the countdown reaches 0, gameOver() records the score, saves and reports it, and a
 * later touch starts afresh through init(). Answers from the services arrive through the update
 * methods and refresh an open panel.
 */
#include "game/Game.h"

#include "game/BoardTexts.h"
#include "game/BuildSettings.h"
#include "game/GameAssets.h"
#include "game/StoredValues.h"
#include "game/playfield/CountdownBar.h"
#include "game/screens/GameScreens.h"
#include "game/screens/ScreenImages.h"
#include "game/screens/ScreenLayout.h"
#include "orvik/CTX.h"
#include "platform/Platform.h"
#include "services/GamingAPILayer.h"
#include "util/Assets.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

using platform::StoreValue;

namespace {

constexpr const char* STORE_NAME = "data";
// One more than the last mode index: reaching the last threshold in Hard (mode 2) stores 3, which
// loading has to accept.
constexpr int32_t HIGHEST_OPEN_MODE = Difficulty::MODE_COUNT;
// The platform version text of Android, the one platform with the store's app.
constexpr std::string_view ANDROID_VERSION_PREFIX = "AND";

bool isLive(int32_t i) { return i >= Game::FIRST_LIVE && i < Game::FIRST_FADING; }

} // namespace

Game::Game(platform::Platform& platform, bool isAdmobEnabled)
    : _platform(platform), t(platform.device.languageCode()), _isAdmobEnabled(isAdmobEnabled) {
    const std::string& language = platform.device.languageCode();
    // Only a code that is present but has no texts is reported; an empty one passes without a
    // message.
    if (Text::languageOf(language).empty() && !language.empty()) {
        platform.debugOutput.writeLine("language \"" + language +
                                       "\" has no texts of its own: playing in English");
    }
    _difficultyList.reserve(Difficulty::MODE_COUNT);
    _difficultyList.emplace_back(t.easyMode, 5000, 0);
    _difficultyList.emplace_back(t.normalMode, 4500, 1);
    _difficultyList.emplace_back(t.hardMode, 4000, 2);
    // Both pointers lead into _difficultyList, which therefore must not grow or be reordered from
    // here on.
    _currentDifficulty = &_difficultyList[0];
    _activeColors = &_currentDifficulty->colors;
    loadSounds();
    _playfield = std::make_unique<Playfield>(_cam);
    _images = std::make_unique<ScreenImages>();
    _screens =
        std::make_unique<GameScreens>(*this, _images->icons(), _images->font(), t, _currentDifficulty->title);
    // Sizes come before the placing below, which draws positions from _field and spaces them by
    // _pointMinDistance. The loop then goes upward, because each circle is checked against the
    // ones before it.
    setSizesFrom(ScreenLayout::current());
    for (int32_t i = 0; i < POINT_COUNT; ++i) randomizePointsAt(i);
    init();
    // Last: a game whose building failed must leave no listener behind that points at it.
    platform.stage.input.keyDown.add([this](const platform::KeyEvent& event) { onKeyDown(event); });
}

Game::~Game() = default;

// In this order: the point, the quick point, the time bonus, the game over. A clip that cannot be
// loaded is written down and stays silent.
void Game::loadSounds() {
    _scoreSound = loadSound(GameAssets::SCORESOUND);
    _scoreSoundB = loadSound(GameAssets::SCORESOUNDB);
    _bonusSound = loadSound(GameAssets::BONUSSOUND);
    _gameOverSound = loadSound(GameAssets::GAMEOVERSOUND);
}

platform::SoundClip Game::loadSound(std::string_view path) {
    const auto bytes = Assets::find(path);
    // A missing clip and one that fails to load both end in an empty clip rather than an
    // exception, so the constructor goes on without that sound.
    try {
        if (bytes) return _platform.sound.load(*bytes);
        _platform.debugOutput.writeLine("sound " + std::string(path) + " is not among the assets");
    } catch (const std::exception& error) {
        _platform.debugOutput.writeLine("sound " + std::string(path) + ": " + error.what());
    }
    return {};
}

void Game::playSound(platform::SoundClip clip) {
    if (_isSoundOn && clip.id >= 0) _platform.sound.play(clip);
}

void Game::setSizesFrom(const ScreenLayout& layout) {
    _field = layout.field();
    _waitingField = layout.waitingField();
    _pointSize = layout.pointSize();
    // Distance wanted between two centres: a point size of 40 asks for 70.
    _pointMinDistance = 1.75 * _pointSize;
}

namespace {

// Where a coordinate of one span lands on another, in proportion.
double remap(double value, double fromLow, double fromHigh, double toLow, double toHigh) {
    // An empty source span has no proportion and would divide by zero, so the value goes to the
    // middle of the target. Otherwise 50 in -100..100 lands on -50 + 150 * 100 / 200 = 25 in
    // -50..50.
    if (fromHigh <= fromLow) return (toLow + toHigh) / 2;
    return toLow + (value - fromLow) * (toHigh - toLow) / (fromHigh - fromLow);
}

} // namespace

// The circles are sized and placed from the screen's layout. When it changes (a window made
// smaller, a phone turned, new safe insets) the field maps onto the new one, so that every circle
// stays on screen and clear of the texts and the bars.
void Game::followScreenSize() {
    const ScreenLayout layout = ScreenLayout::current();
    const ScreenLayout::Field now = layout.field();
    // A screen without area would squeeze the circles together beyond recovery, so the old field
    // stays until there is a real one.
    if (layout.stageWidth <= 0 || layout.height <= 0 || now == _field) return;
    for (PushPoint& circle : _pushpoints) {
        circle.x = remap(circle.x, _field.left, _field.right, now.left, now.right);
        circle.y = remap(circle.y, _field.bottom, _field.top, now.bottom, now.top);
    }
    // Only after the loop, which still needs the old _field as the source of the mapping.
    setSizesFrom(layout);
}

void Game::randomizePointsAt(int32_t i) {
    platform::DeviceFacts& device = _platform.device;
    PushPoint& circle = _pushpoints[i];
    circle.animSpeed = 0.3 + 0.4 * device.random();
    circle.animSize = 0;
    circle.animVel = 0;
    circle.isTouched = false;
    const double wanted = _pointMinDistance * _pointMinDistance;
    // Below any squared distance, so the first attempt is always taken and the circle gets a
    // position. Later attempts replace it only when they lie farther from the neighbours. The
    // search ends at the wanted distance or after MAX_PLACEMENT_ATTEMPTS, keeping the best place
    // found in a crowded field.
    double bestDistance = -1;
    for (int32_t attempt = 0; attempt < MAX_PLACEMENT_ATTEMPTS && bestDistance < wanted; ++attempt) {
        const double x = _field.left + device.random() * (_field.right - _field.left);
        const double y = _field.bottom + device.random() * (_field.top - _field.bottom);
        const double distance = nearestNeighbourDistance2(i, x, y);
        if (distance <= bestDistance) continue;
        bestDistance = distance;
        circle.x = x;
        circle.y = y;
    }
}

// Squared distance to the nearest of the up to three circles placed just before circle i;
// infinite when there are none.
double Game::nearestNeighbourDistance2(int32_t i, double x, double y) const {
    double nearest = std::numeric_limits<double>::infinity();
    // After a point only circles 0 to 2 are new: 0 is placed freely, 1 keeps clear of 0, and 2 of
    // both.
    for (int32_t j = std::max(0, i - 3); j < i; ++j) {
        const double dx = _pushpoints[j].x - x;
        const double dy = _pushpoints[j].y - y;
        nearest = std::min(nearest, dx * dx + dy * dy);
    }
    return nearest;
}

void Game::newPushPoints(bool count) {
    // The countdown can end between the touch test and this call in the same frame; such a late
    // hold earns nothing.
    if (count && _time == 0) return;
    // Brings the last three circles to the front, where they are placed anew, and moves the others
    // up by three. The live ones thereby begin to fade, and the three background circles just
    // before them become live.
    std::rotate(_pushpoints.begin(), _pushpoints.end() - 3, _pushpoints.end());
    for (int32_t i = 0; i < 3; ++i) randomizePointsAt(i);
    if (!count) return;
    const double delta = _scoreTrack->onScored(_time, _totalTime);
    const double timeBonus = _currentDifficulty->timeBonus;
    // A delta under a tenth of the time bonus counts as quick: below 500 in Easy, 450 in Normal,
    // 400 in Hard.
    playSound(delta < timeBonus / 10 ? _scoreSoundB : _scoreSound);
    platform::PlayMoments& moments = _platform.stage.moments;
    if (score() == 1) moments.gameStarted.emit();
    if (_isSoundOn) moments.pointWithSound.emit();
    // Points 10, 20, 30 and so on add the mode's bonus to the countdown, 5000 ms in Easy, and make
    // the background circles swell through _flashFactor.
    if (score() % 10 == 0) {
        _time += timeBonus;
        _flashFactor += 1;
        playSound(_bonusSound);
    }
    _playfield->updateStatsTex(score(), _time, _scoreTrack->prevDeltaTime, _currentDifficulty->timeBonus);
}

void Game::init() {
    _playfield->initMeshStats();
    // Each game gets a track of its own, since gameOver() hands the finished one to the high
    // scores.
    _scoreTrack = std::make_shared<ScoreTrack>(_platform.device.wallClockMilliseconds());
    _scoreTrack->init(currentDifficultyIndex());
    newPushPoints(false);
    // Has to follow newPushPoints(), whose shift would otherwise carry the arranged circles out of
    // the live places.
    placeStartingTriangle();
    _time = _timeStart;
    _totalTime = 0;
    _isPaused = false;
    loadSettings();
    _isRatePanelVisible = false;
    setBannerVisible(true);
    // Comes last because the lock compares the mode with _maxDifficultyMode, which loadSettings()
    // may just have changed. The mode itself survives a restart, and `false` spares a request for
    // its global scores.
    updateDifficultyUI(false);
}

// One live circle above the waiting field's middle, two below it to the left and right, drawn
// closer where the field is too small for them; sizes carry over.
std::array<double, 2> Game::startingLivePoint(int32_t k, const ScreenLayout& layout) {
    const ScreenLayout::Field area = layout.waitingField();
    const double p = layout.pointSize();
    const double cx = (area.left + area.right) / 2;
    const double cy = (area.bottom + area.top) / 2;
    // Share of the full spread that fits, at most 1. With a point size of 40 the outer circles
    // want 2 * 1.9 * 40 = 152 across; a field 76 wide gives 0.5, so they stand 38 instead of 76
    // from the middle.
    const double fx = std::clamp((area.right - area.left) / (2 * 1.9 * p), 0.0, 1.0);
    const double fy = std::clamp((area.top - area.bottom) / (2.3 * p), 0.0, 1.0);
    if (k == 0) return {cx, cy + 1.15 * p * fy};
    return {cx + (k == 1 ? 1.9 : -1.9) * p * fx, cy - 1.15 * p * fy};
}

void Game::placeStartingTriangle() {
    const ScreenLayout layout = ScreenLayout::current();
    for (int32_t k = 0; k < LIVE_COUNT; ++k) {
        const auto [x, y] = startingLivePoint(k, layout);
        _pushpoints[FIRST_LIVE + k].setXYZ(x, y, 0);
    }
}

void Game::onRender() {
    // Uses the real frame time, so the notice also runs out while the game is paused.
    _noticeTimeLeft = std::max(_noticeTimeLeft - CTX::ctx().dtFrame(), 0.0);
    // Before anything is tested or drawn, so that touches, circles and field in this frame agree
    // on one layout.
    followScreenSize();
    updateWave();
    _playfield->drawField(*_activeColors, _time, score(), _wave, _flashFactor);
    // Fades per frame drawn, not by time: a flash of 1 is below 0.1 after 22 frames.
    _flashFactor *= 0.9;
    InputState& input = CTX::ctx().input();
    // A pause stops the circles and the countdown by giving them no time, while drawing goes on.
    const double dt = _isPaused ? 0 : CTX::ctx().dtFrame();
    const int32_t touchedCount = testAndStepCircles(dt);
    if (_time > 0) {
        _playfield->drawConnections(_pushpoints[FIRST_LIVE], _pushpoints[FIRST_LIVE + 1],
                                    _pushpoints[FIRST_LIVE + 2], _pointSize);
    }
    runCountdown(dt);
    if (_time > 0) _screens->showRunningText();
    // True only in the frame in which the first finger lands; one more finger beside a held one
    // does not count.
    const bool touchBegan = input.isTouched() && !input.wasTouched();
    _restartWanted = false;
    if (_time == 0) {
        _restartTimeout = std::max(_restartTimeout - CTX::ctx().dtFrame(), 0.0);
        // The touch must begin after the wait is over, so fingers still resting on the circles
        // when time ran out do not restart the game.
        _restartWanted = touchBegan && _restartTimeout == 0;
        if (!_restartWanted) _screens->showGameOverText();
    }
    if (touchedCount == LIVE_COUNT) {
        // In a locked mode a full hold flashes the lock instead of scoring. The countdown waits
        // for a first point, so it does not start there either.
        if (_difficultyLevelIsLocked) {
            _screens->flashLocked();
        } else {
            newPushPoints();
        }
    }
    presentPlayfield();
    _screens->drawStatusText(_cam);
    // The button test goes first and runs for each new touch: a touch that hits a button works
    // that button and does not restart the game as well.
    if (touchBegan && !_screens->runButtonUnderTouch(_cam) && _restartWanted) init();
    _screens->drawInterfaceTree(_cam);
}

// The warning pulse of the countdown bar: none while ten seconds or more are left, then a swing
// of about 628 ms that grows toward the end.
void Game::updateWave() {
    _wave = CountdownBar::wave(double(_platform.device.millisecondsSinceStart()), _time);
}

// The touch test and size step of every circle; returns how many live circles are held.
int32_t Game::testAndStepCircles(double dt) {
    _liveHeld.fill(false);
    int32_t touchedCount = 0;
    // Compared with squared distances, so the reach is the point size divided by the square root
    // of 2. For size 40 that is 800, about 28 pixels. Circles at the wanted 70 apart are then out
    // of reach of a single finger, which spans about 57.
    const double holdDistance2 = _pointSize * _pointSize / 2;
    for (int32_t i = 0; i < POINT_COUNT; ++i) {
        PushPoint& circle = _pushpoints[i];
        // Paused or after the end no circle counts as held, so fingers left on the screen cannot
        // score.
        const bool tested = _time > 0 && isLive(i) && !_isPaused;
        const bool held = tested && nearestTouchDistance2(circle) < holdDistance2;
        if (held) {
            _liveHeld[i - FIRST_LIVE] = true;
            ++touchedCount;
        }
        // Set before step(), because targetSizeOf() reads it to choose the size of a held circle.
        circle.isTouched = held;
        if (i >= FIRST_FADING) circle.animSpeed = 0.1;
        circle.step(dt, targetSizeOf(i), held ? 1 : 0);
        _playfield->drawCircle(i, circle, _pointSize);
    }
    return touchedCount;
}

// Only the three oldest touches count.
double Game::nearestTouchDistance2(const PushPoint& circle) {
    const CTX& ctx = CTX::ctx();
    const std::vector<int32_t>& ids = ctx.input().touchIdList();
    const std::size_t counted = std::min<std::size_t>(LIVE_COUNT, ids.size());
    // Stays infinite without touches, which fails the hold test without a special case.
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < counted; ++j) {
        ctx.input().getTouchPoints(_touchCurrent, _touchPrev, _touchStart, ids[j]);
        // Touches count from the top left with y downward, circles from the middle with y upward.
        // On a 400 by 600 stage a touch at (300, 100) is the field point (100, 200).
        const double dx = _touchCurrent.x - ctx.width() / 2.0 - circle.x;
        const double dy = -(_touchCurrent.y - ctx.height() / 2.0) - circle.y;
        nearest = std::min(nearest, dx * dx + dy * dy);
    }
    return nearest;
}

double Game::targetSizeOf(int32_t i) const {
    // Once time is up the circles of all three roles shrink away.
    if (_time == 0) return 0;
    // Background circles grow with their index, from 0.25 at index 0 to under 0.9, so they get
    // larger with each shift toward the live places. A fresh bonus flash adds up to 0.5 per unit
    // on top.
    if (i < FIRST_LIVE) return double(i) / POINT_COUNT * 0.65 + 0.25 + _flashFactor * 0.5;
    if (i < FIRST_FADING) return _pushpoints[i].isTouched ? 1.5 : 1;
    return 2;
}

// The countdown runs from the first point on, and not while paused.
void Game::runCountdown(double dt) {
    if (score() <= 0 || _time <= 0) return;
    // The clamp makes the end exactly 0, which the comparisons with 0 elsewhere rely on. Once
    // there, the check above keeps later frames from ending the game again.
    _time = std::max(_time - dt, 0.0);
    _totalTime += dt;
    if (_time == 0) gameOver();
}

void Game::gameOver() {
    // Taken before the score enters the table and before sendAchievements() opens a mode, as both
    // change what counts as unlocked. noticeUnlocks() needs the difference.
    const std::vector<bool> unlockedBefore = achievementsUnlocked(currentDifficultyIndex());
    const int32_t openBefore = _maxDifficultyMode;
    _restartTimeout = RESTART_WAIT;
    playSound(_gameOverSound);
    _platform.stage.moments.gameOver.emit(score(), _currentDifficulty->title);
    _lastHighScorePlace = _highScores.add(_scoreTrack);
    saveSettings();
    GamingAPILayer::submitScore(score(), LEAD_HIGHSCORES(), LEAD_HIGHSCORES_IOS());
    requestGlobalHighscores();
    sendAchievements();
    // After sendAchievements(), which may have raised _maxDifficultyMode; otherwise a newly opened
    // mode would go unmentioned.
    noticeUnlocks(unlockedBefore, openBefore);
    offerRating();
}

// The highest achievement this game reached first, and the mode it opened.
void Game::noticeUnlocks(const std::vector<bool>& before, int32_t openBefore) {
    const std::vector<bool> now = achievementsUnlocked(currentDifficultyIndex());
    _unlockNotice.clear();
    // Counts down from the last index and stops after 0 without the unsigned k wrapping inside the
    // loop. If the best score in Easy was 40 and this game made 160, the thresholds 50, 100 and
    // 150 are new, and only 150 is named.
    for (std::size_t k = now.size(); k-- > 0;) {
        if (!now[k] || before[k]) continue;
        _unlockNotice = t.unlockedNotice + BoardTexts::achievementName(t, *_currentDifficulty, k);
        break;
    }
    // Winning Hard raises the value to 3, which has no entry in the list and so no title to
    // announce.
    if (_maxDifficultyMode > openBefore && _maxDifficultyMode < Difficulty::MODE_COUNT) {
        if (!_unlockNotice.empty()) _unlockNotice += '\n';
        _unlockNotice += t.unlockedNotice + _difficultyList[_maxDifficultyMode].title;
    }
    _noticeTimeLeft = _unlockNotice.empty() ? 0 : NOTICE_TIME;
}

std::vector<bool> Game::achievementsUnlocked(int32_t mode) const {
    const Difficulty& difficulty = _difficultyList.at(mode);
    const HighScores::Table& table = _highScores.table(mode);
    // Tables are sorted best first, so the front entry is enough; an empty table counts as 0.
    const int32_t best = table.empty() ? 0 : table.front()->currentScore();
    std::vector<bool> unlocked;
    for (std::size_t k = 0; k < difficulty.achievementPointList.size(); ++k) {
        // The last achievement also counts as reached when the next mode is already open, even if
        // no local score shows it, as after an unlock reported by the service.
        const bool opensNext = k + 1 == difficulty.achievementPointList.size() && _maxDifficultyMode > mode;
        const std::string& key = difficulty.achievementKeyList[k];
        const bool byService =
            std::find(_serviceUnlocked.begin(), _serviceUnlocked.end(), key) != _serviceUnlocked.end();
        unlocked.push_back(best >= difficulty.achievementPointList[k] || opensNext || byService);
    }
    return unlocked;
}

// Every achievement whose threshold the score reached, in threshold order, each game over anew;
// the last threshold opens the next mode.
void Game::sendAchievements() {
    const std::vector<int32_t>& thresholds = _currentDifficulty->achievementPointList;
    for (std::size_t k = 0; k < thresholds.size(); ++k) {
        if (score() < thresholds[k]) continue;
        if (k + 1 == thresholds.size()) {
            _maxDifficultyMode = std::max(_maxDifficultyMode, currentDifficultyIndex() + 1);
            // gameOver() saved before this mode was opened, so it takes another save to keep it.
            saveSettings();
        }
        const std::string& key = _currentDifficulty->achievementKeyList[k];
        GamingAPILayer::unlockAchievement(key, key);
    }
}

void Game::offerRating() {
    // Offered for more than 20 points, unless the player has declined for good or put it off.
    // Putting it off is not stored, so it holds only as long as this object.
    if (score() <= 20 || !_isRatingShown || _isRatingShownLater) return;
    _isRatePanelVisible = true;
    setBannerVisible(false);
}

void Game::setBannerVisible(bool visible) {
    if (_isAdmobEnabled) _platform.ads.setBannerVisible(visible);
}

void Game::onKeyDown(const platform::KeyEvent& event) {
    // Does nothing to the clock by itself: the shortened time runs down only once a point has been
    // scored.
    if (event.keyCode == KEY_FIVE_SECONDS_LEFT && _platform.device.developerKeys()) _time = TIME_LEFT_BY_KEY;
}

void Game::enterBackground() {
    // togglePause() ignores a game without points or without time left, so such a game enters the
    // background unpaused. Coming back does not lift the pause; the player does.
    if (!_isPaused) togglePause();
    _isInBackground = true;
}

void Game::leaveBackground() { _isInBackground = false; }

// The render target still holds the last frame's field; the interface shows the paused state.
void Game::drawStill() {
    presentPlayfield();
    _screens->drawStatusText(_cam);
    _screens->drawInterfaceTree(_cam);
}

void Game::togglePause() {
    if (score() == 0 || _time <= 0) return;
    _isPaused = !_isPaused;
}

void Game::toggleMedia() {
    // Stops a running game but does not resume one: after the panel closes, the game stays paused.
    if (!_isPaused) togglePause();
    _isMediaPanelVisible = !_isMediaPanelVisible;
}

void Game::toggleSound() {
    _isSoundOn = !_isSoundOn;
    saveSettings();
}

void Game::showLeaderboard() { openBoardPanel(BoardPanelKind::Leaderboard); }

void Game::showAchievements() { openBoardPanel(BoardPanelKind::Achievements); }

// The button of the open panel closes it; the other button switches to its panel.
void Game::openBoardPanel(BoardPanelKind kind) {
    if (_boardPanel == kind) {
        closeBoardPanel();
        return;
    }
    if (!_isPaused) togglePause();
    _isMediaPanelVisible = false;
    _boardPanel = kind;
    if (GamingAPILayer::isSignedIn()) {
        if (kind == BoardPanelKind::Leaderboard) {
            // Dropping the old board lets the panel show the request's status until the new one
            // arrives.
            _serviceBoard.reset();
            requestGlobalHighscores();
        } else {
            GamingAPILayer::loadAchievements();
        }
    }
    // Shows at once what is known; the service's answers compose the text again when they come.
    composeBoardText();
}

void Game::closeBoardPanel() {
    _boardPanel = BoardPanelKind::None;
    _boardText.clear();
}

void Game::composeBoardText() {
    switch (_boardPanel) {
    case BoardPanelKind::None: _boardText.clear(); break;
    case BoardPanelKind::Leaderboard:
        // Signed in, the panel shows the current mode's board from the service; signed out, the
        // local tables of the modes.
        _boardText = GamingAPILayer::isSignedIn()
                         ? BoardTexts::serviceLeaderboard(t, *_currentDifficulty, _globalHighscoresToday,
                                                          _serviceBoard ? &*_serviceBoard : nullptr)
                         : BoardTexts::localLeaderboard(t, _difficultyList, _highScores);
        break;
    case BoardPanelKind::Achievements:
        _boardText =
            BoardTexts::achievements(t, *_currentDifficulty, achievementsUnlocked(currentDifficultyIndex()));
        break;
    }
}

void Game::followTwitter() {
    _platform.links.open(std::string(BuildSettings::TWITTER_URL));
    toggleMedia();
}

void Game::followGPlus() {
    _platform.links.open(std::string(BuildSettings::GPLUS_URL));
    toggleMedia();
}

void Game::onSFXLinkClick() { _platform.links.open(std::string(BuildSettings::SOUNDS_SITE_URL)); }

void Game::onRateYes() {
    const bool storeApp = _platform.device.platformVersion().starts_with(ANDROID_VERSION_PREFIX);
    const std::string_view prefix =
        storeApp ? BuildSettings::STORE_LINK_PREFIX : BuildSettings::STORE_WEB_LINK_PREFIX;
    _platform.links.open(std::string(prefix) + std::string(BuildSettings::STORE_ID));
    // Going to the store settles the question too, so the panel is not offered again.
    onRateNo();
}

void Game::onRateLater() {
    // Kept in memory only, unlike the refusal in onRateNo(), which is saved.
    _isRatingShownLater = true;
    _isRatePanelVisible = false;
}

void Game::onRateNo() {
    _isRatingShown = false;
    saveSettings();
    _isRatePanelVisible = false;
}

void Game::nextDifficulty() { selectDifficulty((currentDifficultyIndex() + 1) % Difficulty::MODE_COUNT); }

void Game::prevDifficulty() {
    // MODE_COUNT is added because % keeps the sign in C++: from mode 0 this gives (0 - 1 + 3) % 3
    // = 2, not -1.
    selectDifficulty((currentDifficultyIndex() - 1 + Difficulty::MODE_COUNT) % Difficulty::MODE_COUNT);
}

void Game::selectDifficulty(int32_t index) {
    _currentDifficulty = &_difficultyList[index];
    updateDifficultyUI();
}

void Game::updateDifficultyUI(bool req) {
    if (req) requestGlobalHighscores();
    // The value is the highest open mode: with 1, Easy and Normal can be played and Hard is
    // locked.
    _difficultyLevelIsLocked = _maxDifficultyMode < currentDifficultyIndex();
    _screens->updateDifficultyUI(_currentDifficulty->title);
    _activeColors = &_currentDifficulty->colors;
    _scoreTrack->level = currentDifficultyIndex();
}

void Game::requestGlobalHighscores() {
    const bool requested = GamingAPILayer::loadScores(LEAD_HIGHSCORES(), LEAD_HIGHSCORES_IOS());
    // If no request went out, the status is empty rather than promising scores that will not come.
    _globalHighscoresToday = requested ? t.requestingGlobalHighscores : std::string();
}

void Game::updateGlobalHighscores(const std::vector<GamingScoreData>* scores) {
    // Null stands for a request without a result, unlike an empty list, which is a board without
    // entries.
    if (!scores) {
        _globalHighscoresToday = t.noGlobalHighscoresAvailable;
        composeBoardText();
        return;
    }
    // A copy of its own, since composeBoardText() may read the board again long after this call.
    _serviceBoard = *scores;
    composeBoardText();
    _globalHighscoresToday = t.todaysGlobalScores;
    const std::size_t shown = std::min<std::size_t>(GLOBAL_SCORES_SHOWN, scores->size());
    for (std::size_t i = 0; i < shown; ++i) {
        const GamingScoreData& entry = (*scores)[i];
        _globalHighscoresToday +=
            "\n" + entry.displayRank + " " + entry.playerName + " " + entry.displayScore;
    }
}

// Loaded achievements only ever open modes; the lock follows at the next change of mode or game.
void Game::updateAchievementData(const std::vector<GamingAchievementData>& achievements) {
    int32_t level = 0;
    for (const GamingAchievementData& achievement : achievements) {
        if (!achievement.isUnlocked || !achievement.achievementId) continue;
        const std::string& id = *achievement.achievementId;
        // Achievements may be reported again with each load, so an identifier is kept once only.
        if (std::find(_serviceUnlocked.begin(), _serviceUnlocked.end(), id) == _serviceUnlocked.end()) {
            _serviceUnlocked.push_back(id);
        }
        // Only the last keys of Easy and Normal open a mode, 1 and 2. The highest one found wins,
        // whatever order the service lists them in.
        if (*achievement.achievementId == _difficultyList[0].unlockNextDifficultyKey())
            level = std::max(level, 1);
        if (*achievement.achievementId == _difficultyList[1].unlockNextDifficultyKey())
            level = std::max(level, 2);
    }
    // Raises the value but never lowers it, so a mode opened locally stays open when the service
    // knows less.
    if (level > _maxDifficultyMode) {
        _maxDifficultyMode = level;
        saveSettings();
    }
    composeBoardText();
}

StoreValue& Game::storedData() { return _platform.store.open(STORE_NAME); }

// A store without settings is a first start: sound on, the rating panel offered, Easy open.
void Game::loadSettings() {
    const StoreValue& data = storedData();
    if (const StoreValue* settings = StoredValues::findRecord(data, "settings")) {
        _isSoundOn = StoredValues::flag(StoredValues::find(*settings, "isSoundOn"));
        _isRatingShown = StoredValues::flag(StoredValues::find(*settings, "showRating"));
        _maxDifficultyMode = StoredValues::wholeNumberIn(StoredValues::find(*settings, "maxDifficultyMode"),
                                                         0, HIGHEST_OPEN_MODE, 0);
    } else {
        _isSoundOn = true;
        _isRatingShown = true;
    }
    if (const StoreValue* highScores = StoredValues::findRecord(data, "highScores")) {
        _highScores.fromJSON(*highScores, _platform.device.wallClockMilliseconds());
    }
}

// Other root keys stay as they are; the tables replace their earlier form as a whole.
void Game::saveSettings() {
    StoreValue& data = storedData();
    StoreValue& settings = data["settings"];
    // A missing or malformed entry becomes an empty object first, because setting named fields on
    // a text or number would throw. Other fields of a valid record are kept.
    if (!settings.is_object()) settings = StoreValue::object();
    settings["isSoundOn"] = _isSoundOn;
    settings["showRating"] = _isRatingShown;
    settings["maxDifficultyMode"] = _maxDifficultyMode;
    data["highScores"] = _highScores.toJSON();
    _platform.store.flush(STORE_NAME);
}

// The field as the render target holds it, dimmed under an open panel.
void Game::presentPlayfield() {
    _playfield->drawToScreen(_isMediaPanelVisible || _boardPanel != BoardPanelKind::None,
                             _screens->fieldBrightness());
}

double Game::timeBonus() const { return _currentDifficulty->timeBonus; }

std::size_t Game::highScoreCount() const { return currentTable().size(); }

ScreenGame::HighScore Game::highScore(std::size_t place) const {
    // `place` counts from 0, the best score, to highScoreCount() - 1, within the current mode's
    // table.
    const ScoreTrack& entry = *currentTable().at(place);
    return {entry.creationTimeStamp(), entry.currentScore()};
}

const HighScores::Table& Game::currentTable() const { return _highScores.table(currentDifficultyIndex()); }
