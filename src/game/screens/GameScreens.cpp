#include "game/screens/GameScreens.h"

#include <string>
#include <utility>

#include "game/BuildSettings.h"
#include "game/screens/ScreenGame.h"
#include "orvik/CTX.h"
#include "orvik/Camera.h"
#include "orvik/math/Ray.h"
#include "platform/AdExtension.h"
#include "platform/Links.h"

GameScreens::GameScreens(ScreenGame& game, const ScreenIcons& icons, const BitmapFont& font, const Text& t,
                         Services services, std::string_view modeTitle)
    : _game(game),
      _services(std::move(services)),
      _layout(ScreenLayout::of(CTX::ctx().width(), CTX::ctx().height())),
      _tree(font),
      _bar(_tree, icons, _layout,
           {action(&GameScreens::toggleMedia), gameAction(&ScreenGame::toggleSound),
            gameAction(&ScreenGame::togglePause), gameAction(&ScreenGame::showLeaderboard),
            gameAction(&ScreenGame::showAchievements)}),
      _selector(_tree, icons, _layout, modeTitle, gameAction(&ScreenGame::nextDifficulty),
                gameAction(&ScreenGame::prevDifficulty)),
      _status(font, t, _layout),
      _credits(_tree, icons, t, _layout,
               {action(&GameScreens::followTwitter), action(&GameScreens::followGPlus),
                action(&GameScreens::onSFXLinkClick)}),
      _rate(_tree, icons, t, _layout,
            {action(&GameScreens::onRateYes), action(&GameScreens::onRateLater), action(&GameScreens::onRateNo)}) {}

ScreenTree::Action GameScreens::action(Handler handler) {
    return [this, handler](QuadElement& el) { (this->*handler)(el); };
}

// The game's actions ignore the node they were given.
ScreenTree::Action GameScreens::gameAction(void (ScreenGame::*act)()) {
    return [this, act](QuadElement&) { (_game.*act)(); };
}

void GameScreens::onInit() {
    _bar.showSound(_game.isSoundOn());
    _bar.showPaused(false);
    hideRatePanel();
    setBannerVisible(true);
}

void GameScreens::offerRating() {
    _rate.setVisible(true);
    setBannerVisible(false);
}

void GameScreens::updateDifficultyUI(std::string_view modeTitle) {
    _selector.showTitle(modeTitle);
    _status.flash(StatusText::MODE_FLASH);
}

void GameScreens::updateStatusText() {
    const InputState& input = CTX::ctx().input();
    _status.update(_game, {input.isTouched() && !input.wasTouched(), input.touchIdList().size(), _rate.visible()});
}

void GameScreens::drawAndDispatch(const Camera& camera, bool restartWanted) {
    followScreenSize();
    _selector.setVisible(_game.remainingTime() > 0 && _game.score() == 0 && !_credits.visible());
    _status.draw(_game, _layout, camera);
    _tree.root().setPosition(0, CTX::ctx().height() / 2.0);
    dispatchTouch(camera, restartWanted);
    _bar.showSound(_game.isSoundOn());
    _bar.showPaused(_game.isPaused());
    _tree.root().draw(_identity, camera, true);
}

void GameScreens::followScreenSize() {
    const ScreenLayout now = ScreenLayout::of(CTX::ctx().width(), CTX::ctx().height());
    if (now == _layout) return;
    _layout = now;
    _bar.place(_layout);
    _selector.place(_layout);
    _status.place(_layout);
    _credits.place(_layout);
    _rate.place(_layout);
}

// The search finds the nodes where the previous frame drew them.
void GameScreens::dispatchTouch(const Camera& camera, bool restartWanted) {
    InputState& input = CTX::ctx().input();
    if (!input.isTouched() || input.wasTouched()) return;
    const V3& pos = input.getTouchPos();
    const Ray& ray = camera.getPickRay(pos.x, pos.y);
    QuadElement* hit = _tree.root().findTopQuadByRay(ray, QuadElement::PICK_STATUS_MOUSE_PRESSED);
    if (!_tree.runAction(hit) && restartWanted) _game.init();
}

// Opening the panel pauses a running game; closing it leaves the game paused.
void GameScreens::toggleMedia(QuadElement&) {
    if (!_game.isPaused()) _game.togglePause();
    _credits.setVisible(!_credits.visible());
    _status.node().setVisible(!_credits.visible());
}

void GameScreens::followTwitter(QuadElement& el) {
    _services.links.open(std::string(BuildSettings::TWITTER_URL));
    toggleMedia(el);
}

void GameScreens::followGPlus(QuadElement& el) {
    _services.links.open(std::string(BuildSettings::GPLUS_URL));
    toggleMedia(el);
}

void GameScreens::onSFXLinkClick(QuadElement&) {
    _services.links.open(std::string(BuildSettings::SOUNDS_SITE_URL));
}

// The same store link on every platform.
void GameScreens::onRateYes(QuadElement&) {
    _services.links.open(std::string(BuildSettings::STORE_LINK_PREFIX) + std::string(BuildSettings::STORE_ID));
    _game.stopOfferingRating();
    hideRatePanel();
}

void GameScreens::onRateLater(QuadElement&) {
    _game.offerRatingLater();
    hideRatePanel();
}

void GameScreens::onRateNo(QuadElement&) {
    _game.stopOfferingRating();
    hideRatePanel();
}

void GameScreens::hideRatePanel() {
    _rate.setVisible(false);
}

void GameScreens::setBannerVisible(bool visible) {
    if (_services.isAdReceived && _services.isAdReceived()) _services.ads.setBannerVisible(visible);
}
