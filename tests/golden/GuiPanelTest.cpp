// The interface tree on real GL: a bar of icon buttons along the top edge and a rate panel with a
// centred multi-line question and three text buttons whose labels are centred on their faces, in
// the game's font, built and drawn as the game builds and draws its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/EmbeddedTexture.h"
#include "golden/GoldenScene.h"
#include "orvik/CTX.h"
#include "orvik/gui/BitmapFont.h"
#include "orvik/gui/QuadElement.h"
#include "orvik/gui/QuadElementBFText.h"
#include "orvik/math/M44.h"
#include "orvik/resources/CTXTexture.h"
#include "platform/Bitmap.h"
#include "platform/gpu/GpuTypes.h"
#include "util/Assets.h"

namespace {

using platform::Bitmap;

constexpr int32_t WIDTH = 256;
constexpr int32_t HEIGHT = 192;
constexpr double ICON_SIZE = 40;
constexpr double TEXT_SCALE = 0.26;

// Whether a point of the unit square (y down) lies in the shape.
using Shape = std::function<bool(double u, double v)>;

// The shape in a colour (0xRRGGBB) on transparent, premultiplied, edges smoothed by 4 × 4 samples
// a pixel.
Bitmap paintShape(int32_t size, uint32_t rgb, const Shape& inside) {
    return golden::paint(size, size, [&](int32_t x, int32_t y) {
        int32_t covered = 0;
        for (int32_t sy = 0; sy < 4; ++sy) {
            for (int32_t sx = 0; sx < 4; ++sx) {
                covered += inside((x + (sx + 0.5) / 4) / size, (y + (sy + 0.5) / 4) / size) ? 1 : 0;
            }
        }
        const auto scaled = [covered](uint32_t channel) { return channel * covered / 16; };
        return scaled(255) << 24 | scaled(rgb >> 16 & 0xFF) << 16 | scaled(rgb >> 8 & 0xFF) << 8 |
               scaled(rgb & 0xFF);
    });
}

double distanceFromCentre(double u, double v) { return std::hypot(u - 0.5, v - 0.5); }

const Shape RING = [](double u, double v) {
    const double r = distanceFromCentre(u, v);
    return r > 0.28 && r < 0.42;
};
const Shape SPEAKER = [](double u, double v) {
    const bool box = u > 0.18 && u < 0.36 && v > 0.38 && v < 0.62;
    const bool cone = u >= 0.36 && u < 0.62 && std::abs(v - 0.5) < 0.12 + (u - 0.36) * 1.1;
    const bool wave = u > 0.66 && u < 0.74 && std::abs(v - 0.5) < 0.22;
    return box || cone || wave;
};
const Shape PAUSE = [](double u, double v) {
    return v > 0.2 && v < 0.8 && ((u > 0.25 && u < 0.42) || (u > 0.58 && u < 0.75));
};
const Shape BARS = [](double u, double v) {
    return v < 0.82 && ((u > 0.14 && u < 0.34 && v > 0.5) || (u > 0.4 && u < 0.6 && v > 0.18) ||
                        (u > 0.66 && u < 0.86 && v > 0.34));
};
const Shape DIAMOND = [](double u, double v) {
    const double d = std::abs(u - 0.5) + std::abs(v - 0.5);
    return d < 0.4 && d > 0.16;
};
// The text-button face: a rounded rectangle.
const Shape FACE = [](double u, double v) {
    const double r = 0.2;
    const double dx = std::max(std::abs(u - 0.5) - (0.46 - r), 0.0);
    const double dy = std::max(std::abs(v - 0.5) - (0.46 - r), 0.0);
    return std::hypot(dx, dy) < r;
};

class GuiPanel : public golden::GoldenScene {
protected:
    GuiPanel() : GoldenScene(WIDTH, HEIGHT) {
        loadFont();
        buildBar();
        buildRatePanel();
    }
    ~GuiPanel() override { QuadElement::resetSharedShadersForTests(); }

    void loadFont() {
        const auto descriptor = Assets::findText("font/dejavu-sans.fnt");
        ASSERT_TRUE(descriptor);
        EmbeddedTexture::upload(fontPage, "font/dejavu-sans_0.lxt");
        font.load(&fontPage, *descriptor);
    }

    // Five icons, 40 pixels square, spaced by a fifth of the width, hanging 4 below the top edge.
    void buildBar() {
        bar.setPosition(0, HEIGHT / 2.0);
        const Shape* shapes[] = {&RING, &SPEAKER, &PAUSE, &BARS, &DIAMOND};
        const uint32_t colours[] = {0x40E0FF, 0xFFFFFF, 0xFFA040, 0x60FF80, 0xFFD040};
        for (int32_t i = 0; i < 5; ++i) {
            CTXTexture& icon = texture(paintShape(64, colours[i], *shapes[i]));
            QuadElement& button = node();
            button.setTexture(&icon, true).setIsPremultiplied(true).setRGBAMul(1.5, 1.5, 1, 1);
            button.setSize(ICON_SIZE, ICON_SIZE)
                .setPosition((i - 2) * WIDTH / 5.0 - ICON_SIZE / 2, -ICON_SIZE - 4)
                .addToParent(bar);
        }
        // A pressed button flashes: this one as if touched a moment ago.
        bar.getChild(2).setRGBAMul(6, 4, 1.5, 1);
    }

    // The question hangs from 62 below the top edge, centred; the buttons stand side by side 16
    // below it.
    void buildRatePanel() {
        QuadElement& panel = node();
        panel.setPosition(0, -62).addToParent(bar);
        QuadElementBFText& question =
            text("Gut gemacht!\n\nTust du mir den Gefallen\nund bewertest das Spiel?");
        question.setRGBAMul(0.95, 0.97, 2, 1);
        question.setPosition(-question.width() / 2, -question.height()).addToParent(panel);
        CTXTexture& face = texture(paintShape(64, 0x203A66, FACE));
        const char* titles[] = {"Ja", "Später", "Nein"};
        for (int32_t i = 0; i < 3; ++i) {
            QuadElement& button = node();
            button.setTexture(&face).setSize(76, 40).setRGBAMul(1.4, 1.4, 1, 1);
            button.setPosition((i - 1) * 84 - 38, question.bottom() - 40 - 16).addToParent(panel);
            QuadElementBFText& label = text(titles[i]);
            label.addToParent(button).centerOnParent(0, 2);
            label.pickingMask = 0;
        }
    }

    QuadElement& node() { return *nodes.emplace_back(std::make_unique<QuadElement>()); }
    QuadElementBFText& text(const char* content) {
        auto made = std::make_unique<QuadElementBFText>(content, BitmapFont::ALIGN_CENTER, &font, TEXT_SCALE);
        QuadElementBFText& shown = *made;
        nodes.push_back(std::move(made));
        return shown;
    }
    CTXTexture& texture(Bitmap pixels) {
        CTXTexture& made = *textures.emplace_back(std::make_unique<CTXTexture>());
        made.uploadBitmapData(pixels, true);
        return made;
    }

    CTXTexture fontPage;
    BitmapFont font;
    std::vector<std::unique_ptr<CTXTexture>> textures;
    QuadElement bar;
    std::vector<std::unique_ptr<QuadElement>> nodes;
};

TEST_F(GuiPanel, IconButtonsAndCentredTextsInTheGameFont) {
    CTX::ctx().clearColor().setXYZ(0.03, 0.04, 0.12);
    const M44 identity;
    expectScene("gui-panel", [&] {
        // The game's state for the interface: additive glow, no depth test.
        CTX::ctx().setBlendMode(platform::BlendFactor::SourceAlpha, platform::BlendFactor::One);
        CTX::ctx().setDepthTest(false, platform::CompareMode::Always);
        EXPECT_EQ(bar.draw(identity, camera, true), 1 + 5 + 1 + 1 + 3 * 2);
    });
}

} // namespace
