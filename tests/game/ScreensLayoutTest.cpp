// Where the interface stands: the bar's buttons by the screen's size, the rate panel's text
// buttons on narrow screens, the selector, a landscape stage, safe insets, and a resize that
// re-places it all.
#include "game/ScreensFixture.h"

#include <cmath>
#include <vector>

namespace {

// The expected positions are in pixels from the screen centre, y up, so the screen's top edge is
// at half its height and its left edge at minus half its width.
class ScreensLayoutTest : public ScreensFixture {
protected:
    // The frame after the resize is needed: the tests read positions as drawn.
    void resize(int32_t width, int32_t height) {
        host.stage().deliverResize(width, height);
        tick();
    }
    // The centre of a bar button in pixels from the screen centre, as last drawn.
    static double centreX(const QuadElement& node) { return node.gx() + node.scaledWidth() / 2; }

    // The centres run from left to right, and top is the upper edge all the buttons share.
    void expectBar(double side, const std::vector<double>& centres, double top) {
        for (int32_t i = 0; i < ButtonBar::COUNT; ++i) {
            const QuadElement& button = screens->bar().button(i);
            EXPECT_DOUBLE_EQ(button.width(), side) << i;
            EXPECT_DOUBLE_EQ(button.height(), side) << i;
            EXPECT_DOUBLE_EQ(centreX(button), centres[i]) << i;
            EXPECT_DOUBLE_EQ(button.gy() + button.height(), top) << i;
        }
    }
    // Every node of the subtree that is drawn lies inside the screen's width.
    void expectInsideWidth(const QuadElement& node, double halfWidth) {
        // A hidden node ends the walk for its whole subtree, so children of a closed panel are not
        // checked.
        if (!node.visible()) return;
        // A node without width has no extent of its own to check, but its children are still
        // visited.
        if (node.width() > 0) {
            EXPECT_GE(node.gx(), -halfWidth) << node.name;
            EXPECT_LE(node.gx() + node.scaledWidth(), halfWidth) << node.name;
        }
        for (std::size_t i = 0; i < node.childCount(); ++i) expectInsideWidth(node.getChild(i), halfWidth);
    }
};

// A fifth of the width apart; 80 square up to a 540 x 960 screen's area, growing with the area
// beyond it, never wider than their spacing.
TEST_F(ScreensLayoutTest, BarButtonsFollowTheScreenSize) {
    struct Case {
        int32_t width;
        double side;
        std::vector<double> centres;
    };
    const Case cases[] = {
        {480, 80, {-192, -96, 0, 96, 192}},     {360, 72, {-144, -72, 0, 72, 144}},
        {400, 80, {-160, -80, 0, 80, 160}},     {720, 80 * std::sqrt(2.0), {-288, -144, 0, 144, 288}},
        {1080, 160, {-320, -160, 0, 160, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        resize(c.width, 2 * c.width);
        expectBar(c.side, c.centres, c.width);
    }
}

// Built at 720 × 1280 by the fixture; these take the sizes the game starts with.
TEST_F(ScreensLayoutTest, TheRatePanelKeepsItsButtonsAt720) {
    game.rateShown = true;
    tick();
    // The centres are as far apart as the buttons are wide, so the three stand edge to edge from
    // -195 to 195.
    const double centres[] = {-130, 0, 130};
    for (int32_t i = 0; i < 3; ++i) {
        const QuadElement& button = screens->rate().button(i);
        EXPECT_DOUBLE_EQ(button.width(), 130);
        EXPECT_DOUBLE_EQ(button.height(), 100);
        EXPECT_DOUBLE_EQ(centreX(button), centres[i]);
        EXPECT_DOUBLE_EQ(button.y() + button.height(), screens->rate().question().bottom() - 40);
    }
    const QuadElement& question = screens->rate().question();
    EXPECT_DOUBLE_EQ(question.gy() + question.height(), -260 * 0.6);
}

TEST_F(ScreensLayoutTest, AResizeReplacesTheInterfaceForTheNewSize) {
    game.rateShown = true;
    resize(360, 640);
    expectBar(72, {-144, -72, 0, 72, 144}, 320);
    expectInsideWidth(screens->root(), 180);
    const QuadElement& yes = screens->rate().button(0);
    EXPECT_LT(yes.width(), 130);
    EXPECT_DOUBLE_EQ(yes.width() / yes.height(), 1.3);
    EXPECT_GE(yes.gx(), -180 + RatePanel::EDGE_MARGIN - 1e-9);
    EXPECT_DOUBLE_EQ(screens->status().node().scale(), 0.3);
    EXPECT_DOUBLE_EQ(screens->selector().title().scale(), 360 / 800.0);
    EXPECT_DOUBLE_EQ(screens->selector().node().gy(), -320 + 8 + 72 / 2.0 + 8);
    resize(720, 1280);
    EXPECT_DOUBLE_EQ(screens->rate().button(0).width(), 130);
    expectBar(80 * 4 / 3.0, {-288, -144, 0, 144, 288}, 640);
}

// The rate panel's labels stay on their faces when the buttons shrink.
TEST_F(ScreensLayoutTest, TextButtonsFitA360WideScreen) {
    game.rateShown = true;
    resize(360, 640);
    for (int32_t i = 0; i < 3; ++i) {
        const QuadElement& button = screens->rate().button(i);
        // The label's position is relative to its button, so its face runs from 0 to the button's
        // width and height.
        const QuadElement& label = button.getChild(0);
        EXPECT_GE(label.x(), 0) << i;
        EXPECT_LE(label.x() + label.width(), button.width()) << i;
        EXPECT_GE(label.y(), 0) << i;
        EXPECT_LE(label.y() + label.height(), button.height()) << i;
    }
    expectInsideWidth(screens->rate().node(), 180);
}

// A tablet held sideways: the bar spreads over the width, an eighth of the height square; the
// texts and panels keep to the centred portrait area, 540 wide.
TEST_F(ScreensLayoutTest, ALandscapeStageSpreadsTheBarAndCentresTheRest) {
    resize(1280, 720);
    expectBar(90, {-320, -160, 0, 160, 320}, 360);
    game.points = 5;
    tick();
    const QuadElementBFText& status = screens->status().node();
    EXPECT_DOUBLE_EQ(status.top(), ScreenLayout::of(1280, 720).statusTop());
    EXPECT_LT(status.top(), 360 - 90);
    EXPECT_GT(status.y(), -360);
    game.rateShown = true;
    game.mediaShown = !game.mediaShown;
    tick();
    expectInsideWidth(screens->credits().node(), 270);
    expectInsideWidth(screens->rate().node(), 270);
}

// A notch and a home indicator: the bar hangs below the top inset, centred on the safe width, and
// the selector stands on the bottom inset.
TEST_F(ScreensLayoutTest, SafeInsetsMoveTheBarAndTheSelectorInside) {
    host.stage().deliverSafeInsets({40, 10, 30, 20});
    tick();
    const ScreenLayout layout = ScreenLayout::current();
    const double bw = (720 - 30) / 5.0;
    expectBar(layout.buttonSide(), {5 - 2 * bw, 5 - bw, 5, 5 + bw, 5 + 2 * bw}, 640 - 40);
    const QuadElement& arrow = screens->selector().nextButton();
    EXPECT_DOUBLE_EQ(arrow.gy(), -640 + 30 + ScreenLayout::GAP);
}

TEST_F(ScreensLayoutTest, TheSelectorStandsAtTheFootOnlyWhileAGameWaits) {
    tick();
    const DifficultySelector& selector = screens->selector();
    EXPECT_TRUE(selector.visible());
    const double side = 80 * 4 / 3.0;
    EXPECT_DOUBLE_EQ(selector.node().gy(), -640 + 8 + side / 2 + 8);
    for (const QuadElement* arrow : {&selector.nextButton(), &selector.prevButton()}) {
        EXPECT_DOUBLE_EQ(arrow->width(), side);
        EXPECT_DOUBLE_EQ(arrow->gy() + side / 2, selector.node().gy() - 8);
    }
    EXPECT_DOUBLE_EQ(centreX(selector.nextButton()), 240);
    EXPECT_DOUBLE_EQ(centreX(selector.prevButton()), -240);
    EXPECT_DOUBLE_EQ(selector.title().scale(), 0.9);
    EXPECT_DOUBLE_EQ(centreX(selector.title()), 0);

    game.points = 1;
    tick();
    EXPECT_FALSE(selector.visible());
    game.points = 0;
    game.mediaShown = !game.mediaShown;
    tick();
    EXPECT_FALSE(selector.visible());
    game.mediaShown = !game.mediaShown;
    game.time = 0;
    tick();
    EXPECT_FALSE(selector.visible());
}

TEST_F(ScreensLayoutTest, ANewModeTitleIsCentredAndFlashes) {
    tick();
    // No frame follows, so the text, the centring and both flash colours are what this call itself
    // sets.
    screens->updateDifficultyUI("Difficile");
    const QuadElementBFText& title = screens->selector().title();
    EXPECT_EQ(title.text(), "Difficile");
    EXPECT_DOUBLE_EQ(title.x() + title.width() / 2, 0);
    EXPECT_DOUBLE_EQ(title.rgbaMul.r, DifficultySelector::TITLE_FLASH.r);
    EXPECT_DOUBLE_EQ(screens->status().node().rgbaMul.b, StatusText::MODE_FLASH.b);
}

// Centred, the German game-over text would reach down into the rate panel; it stands above it.
class GermanScreensLayoutTest : public ScreensFixture {
protected:
    // The language is fixed when the fixture is built, so another language needs its own fixture
    // class.
    GermanScreensLayoutTest() : ScreensFixture(720, 1280, "de") {}
};

TEST_F(GermanScreensLayoutTest, TheGameOverTextStandsAboveTheRatePanel) {
    game.time = 0;
    game.points = 21;
    game.rateShown = true;
    tick();
    const QuadElementBFText& status = screens->status().node();
    const QuadElementBFText& question = screens->rate().question();
    const double panelTop = question.gy() + question.height();
    // Checks that the case is a real one: only when the centred text's lower edge would lie below
    // the panel's top does the next line prove that the text was moved.
    ASSERT_LT(-status.scaledHeight() / 2, panelTop) << "centred, it would reach into the panel";
    EXPECT_DOUBLE_EQ(status.y(), panelTop + StatusText::GAP_ABOVE_PANEL);
    game.rateShown = false;
    tick();
    // With the panel gone the same node returns to the centre, so the shift is worked out per
    // frame and not kept.
    EXPECT_DOUBLE_EQ(status.y(), -status.scaledHeight() / 2);
}

} // namespace
