// The game's own images and sounds as the binary carries them: each is embedded and decodes, and
// holds the light the drawing expects of it; the sounds are clean 16-bit clips.
#include "engine/TestHost.h"
#include "game/BakedImage.h"
#include "game/GameAssets.h"
#include "orvik/CTX.h"
#include "orvik/resources/CTXTexture.h"
#include "platform/Bitmap.h"
#include "platform/BitmapDecoder.h"
#include "platform/gpu/TextureContainer.h"
#include "platform/headless/RecordingGpu.h"
#include "platform/headless/RecordingSound.h"
#include "util/Assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::Bitmap;

// What the drawing does with an image, and so what its pixels must be.
enum class Light {
    // White, coverage in alpha, nothing on the border ring: once decoded r = g = b = a, so
    // undoing the premultiplication gives white, which the game tints.
    WhiteInAlpha,
    // Opaque grey: added to the picture as it is.
    OpaqueGrey,
};

struct ImageCase {
    std::string_view path;
    int32_t width;
    int32_t height;
    Light light;
};

constexpr ImageCase IMAGES[] = {
    {GameAssets::ICON_FOLLOWME, 128, 128, Light::WhiteInAlpha},
    {GameAssets::ICON_SOUND, 128, 128, Light::WhiteInAlpha},
    {GameAssets::ICON_SOUND_OFF, 128, 128, Light::WhiteInAlpha},
    {GameAssets::ICON_PAUSE, 128, 128, Light::WhiteInAlpha},
    {GameAssets::ICON_PLAY, 128, 128, Light::WhiteInAlpha},
    {GameAssets::ICON_LEADERBOARD, 128, 128, Light::WhiteInAlpha},
    {GameAssets::ICON_ACHIEVEMENT, 128, 128, Light::WhiteInAlpha},
    {GameAssets::ICON_NEXT, 128, 128, Light::WhiteInAlpha},
    {GameAssets::ICON_PREV, 128, 128, Light::WhiteInAlpha},
    {GameAssets::ICON_GPLUS, 128, 128, Light::WhiteInAlpha},
    {GameAssets::ICON_SQUARE, 128, 128, Light::WhiteInAlpha},
    {GameAssets::IMG_CIRCLE, 256, 256, Light::OpaqueGrey},
    {GameAssets::IMG_CONNECTION, 256, 64, Light::OpaqueGrey},
};

uint32_t alphaOf(uint32_t argb) { return argb >> 24; }
uint32_t redOf(uint32_t argb) { return (argb >> 16) & 0xFF; }
uint32_t greenOf(uint32_t argb) { return (argb >> 8) & 0xFF; }
uint32_t blueOf(uint32_t argb) { return argb & 0xFF; }

bool isGrey(uint32_t argb) { return redOf(argb) == greenOf(argb) && greenOf(argb) == blueOf(argb); }

Bitmap decoded(std::string_view path) { return bakedImage(path); }

// Grey level 0..1 of an opaque grey image, bilinear at texture coordinates (u, v) like the GPU.
double lightAt(const Bitmap& image, double u, double v) {
    const double x = std::clamp(u * image.width() - 0.5, 0.0, image.width() - 1.0);
    const double y = std::clamp(v * image.height() - 0.5, 0.0, image.height() - 1.0);
    const auto x0 = static_cast<int32_t>(x);
    const auto y0 = static_cast<int32_t>(y);
    const int32_t x1 = std::min(x0 + 1, image.width() - 1);
    const int32_t y1 = std::min(y0 + 1, image.height() - 1);
    const auto grey = [&](int32_t px, int32_t py) { return redOf(image.pixel(px, py)) / 255.0; };
    const double fx = x - x0;
    const double fy = y - y0;
    return (grey(x0, y0) * (1 - fx) + grey(x1, y0) * fx) * (1 - fy) +
           (grey(x0, y1) * (1 - fx) + grey(x1, y1) * fx) * fy;
}

TEST(GameAssetsTest, EveryImageIsEmbeddedAtItsSizeWithTheLightItsDrawingNeeds) {
    EXPECT_TRUE(Assets::find(GameAssets::IMG_FONT).has_value());
    EXPECT_TRUE(Assets::findText(GameAssets::FONT_TXT).has_value());
    for (const ImageCase& image : IMAGES) {
        SCOPED_TRACE(image.path);
        const Bitmap bitmap = decoded(image.path);
        ASSERT_EQ(bitmap.width(), image.width);
        ASSERT_EQ(bitmap.height(), image.height);
        const auto pixels = bitmap.pixels();
        if (image.light == Light::OpaqueGrey) {
            EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(),
                                    [](uint32_t p) { return alphaOf(p) == 0xFF && isGrey(p); }));
            continue;
        }
        EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(),
                                [](uint32_t p) { return isGrey(p) && redOf(p) == alphaOf(p); }));
        // The symbol is solid light somewhere, and its glow ends inside the image.
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return alphaOf(p) == 0xFF; }));
        for (int32_t i = 0; i < bitmap.width(); ++i) {
            const int32_t last = bitmap.width() - 1;
            EXPECT_EQ(alphaOf(bitmap.pixel(i, 0)) + alphaOf(bitmap.pixel(i, last)) +
                          alphaOf(bitmap.pixel(0, i)) + alphaOf(bitmap.pixel(last, i)),
                      0u)
                << "at " << i;
        }
    }
}

// The ring mesh draws the circle from 0.3 to 1 of its radius; its rims must stay dark so that
// their sixteen corners never show, and with the live circles' tints up to 4.5 only a thin line
// may saturate while a wide halo glows.
TEST(GameAssetsTest, CircleIsARoundRingOfLightThatGlowsWithoutSaturating) {
    const Bitmap circle = decoded(GameAssets::IMG_CIRCLE);
    const int32_t last = circle.width() - 1;
    for (int32_t y = 0; y < circle.height(); ++y) {
        for (int32_t x = 0; x < circle.width(); ++x) {
            const int32_t here = static_cast<int32_t>(redOf(circle.pixel(x, y)));
            for (const uint32_t image :
                 {circle.pixel(last - x, y), circle.pixel(x, last - y), circle.pixel(y, x)}) {
                ASSERT_LE(std::abs(here - static_cast<int32_t>(redOf(image))), 1)
                    << "not symmetric at " << x << "," << y;
            }
        }
    }
    constexpr int steps = 400;
    constexpr double maxTint = 4.5;
    for (const double degrees : {0.0, 10.0, 22.5, 37.0, 45.0}) {
        SCOPED_TRACE(degrees);
        const double angle = degrees * std::numbers::pi / 180;
        const auto along = [&](double r) {
            return lightAt(circle, 0.5 + 0.5 * r * std::cos(angle), 0.5 + 0.5 * r * std::sin(angle));
        };
        double brightest = 0;
        double brightestAt = 0;
        int saturated = 0;
        int glowing = 0;
        for (int i = 0; i <= steps; ++i) {
            const double r = 0.3 + 0.7 * i / steps;
            const double light = along(r);
            if (light > brightest) {
                brightest = light;
                brightestAt = r;
            }
            saturated += light * maxTint >= 1 ? 1 : 0;
            glowing += light * maxTint >= 0.05 ? 1 : 0;
        }
        EXPECT_GT(brightest, 0.95);
        EXPECT_NEAR(brightestAt, 0.65, 0.05);
        EXPECT_LT(saturated, steps / 5);
        EXPECT_GT(glowing, steps / 3);
        EXPECT_EQ(along(0.3), 0);
        EXPECT_EQ(along(0.29), 0);
        EXPECT_EQ(along(0.975), 0);
    }
}

// The strip is drawn with its colour times 0.15 of its half-width in pixels: up to about 26 on
// a 1080-pixel-wide screen. Its edges and ends are dark, its middle line bright and thin.
TEST(GameAssetsTest, ConnectionIsAThinBrightLineInASoftHaloDarkAtItsEdgesAndEnds) {
    const Bitmap strip = decoded(GameAssets::IMG_CONNECTION);
    const int32_t last = strip.height() - 1;
    for (int32_t x = 0; x < strip.width(); ++x) {
        EXPECT_EQ(redOf(strip.pixel(x, 0)) + redOf(strip.pixel(x, last)), 0u) << x;
        for (int32_t y = 0; y < strip.height(); ++y) {
            ASSERT_EQ(redOf(strip.pixel(x, y)), redOf(strip.pixel(x, last - y))) << x << "," << y;
        }
    }
    for (int32_t y = 0; y < strip.height(); ++y) {
        EXPECT_EQ(redOf(strip.pixel(0, y)) + redOf(strip.pixel(strip.width() - 1, y)), 0u) << y;
    }
    constexpr double largestTint = 0.15 * 0.65 * 0.2 * 1080 / 2 * 2.5;
    constexpr int steps = 200;
    int saturated = 0;
    int glowing = 0;
    double centre = 0;
    for (int i = 0; i <= steps; ++i) {
        const double light = lightAt(strip, 0.5, static_cast<double>(i) / steps);
        centre = std::max(centre, light);
        saturated += light * largestTint >= 1 ? 1 : 0;
        glowing += light * largestTint >= 0.05 ? 1 : 0;
    }
    EXPECT_DOUBLE_EQ(centre, lightAt(strip, 0.5, 0.5));
    EXPECT_LT(saturated, steps / 5);
    EXPECT_GT(glowing, steps / 2);
}

struct Wave {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bits = 0;
    std::vector<int16_t> samples;
};

uint32_t little(std::span<const uint8_t> bytes, std::size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// Reads the fmt and data chunks of a RIFF WAVE file; nothing if either is missing or cut short.
std::optional<Wave> parseWave(std::span<const uint8_t> file) {
    Wave wave;
    bool format = false;
    bool data = false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const auto id = std::string_view(reinterpret_cast<const char*>(file.data() + at), 4);
        const std::size_t size = little(file, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > file.size()) {
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            wave.format = static_cast<uint16_t>(little(file, body, 2));
            wave.channels = static_cast<uint16_t>(little(file, body + 2, 2));
            wave.sampleRate = little(file, body + 4, 4);
            wave.bits = static_cast<uint16_t>(little(file, body + 14, 2));
            format = true;
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wave.samples.push_back(static_cast<int16_t>(little(file, body + i, 2)));
            }
            data = true;
        }
        at = body + size + size % 2;
    }
    return format && data ? std::optional(wave) : std::nullopt;
}

double rms(std::span<const int16_t> samples) {
    double energy = 0;
    for (const int16_t s : samples) {
        energy += static_cast<double>(s) * s;
    }
    return std::sqrt(energy / static_cast<double>(samples.size()));
}

int32_t peakOf(std::span<const int16_t> samples) {
    int32_t peak = 0;
    for (const int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int32_t>(s)));
    }
    return peak;
}

// Frequency from the sign changes over the first tenth of a second, where the fundamental
// rules a struck bar's sound.
double pitchOf(const Wave& wave) {
    const std::size_t span = wave.sampleRate / 10;
    int changes = 0;
    for (std::size_t i = 1; i < span; ++i) {
        changes += (wave.samples[i - 1] < 0) != (wave.samples[i] < 0) ? 1 : 0;
    }
    return changes / 2.0 * 10;
}

Wave loadedWave(std::string_view path) {
    const auto bytes = Assets::find(path);
    if (!bytes) {
        throw std::runtime_error("not embedded: " + std::string(path));
    }
    platform::RecordingSound sound;
    sound.play(sound.load(*bytes));
    const std::optional<Wave> wave = parseWave(*bytes);
    if (!wave) {
        throw std::runtime_error("no fmt and data chunks in " + std::string(path));
    }
    return *wave;
}

constexpr std::string_view SOUNDS[] = {GameAssets::SCORESOUND, GameAssets::SCORESOUNDB,
                                       GameAssets::BONUSSOUND, GameAssets::GAMEOVERSOUND};

TEST(GameAssetsTest, EverySoundIsAShortCleanClipThatStartsAndEndsInSilence) {
    for (const std::string_view path : SOUNDS) {
        SCOPED_TRACE(path);
        const Wave wave = loadedWave(path);
        EXPECT_EQ(wave.format, 1);
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.bits, 16);
        EXPECT_EQ(wave.sampleRate, 22050u);
        const double seconds = static_cast<double>(wave.samples.size()) / wave.sampleRate;
        EXPECT_GT(seconds, 0.2);
        EXPECT_LT(seconds, 2.0);
        const std::span<const int16_t> samples(wave.samples);
        const int32_t peak = peakOf(samples);
        EXPECT_LT(peak, 32767) << "clips";
        EXPECT_GT(peak, 32767 / 4) << "too quiet";
        EXPECT_EQ(samples.front(), 0);
        EXPECT_EQ(samples.back(), 0);
        // No click: the first half millisecond rises gently, the last one is all but silent.
        const std::size_t halfMs = wave.sampleRate / 2000;
        EXPECT_LT(peakOf(samples.first(halfMs)), peak / 4);
        EXPECT_LT(peakOf(samples.last(2 * halfMs)), peak / 100);
        // It rings out: the last 50 ms are at least 20 dB below the first.
        const std::size_t fiftyMs = wave.sampleRate / 20;
        EXPECT_LT(rms(samples.last(fiftyMs)), rms(samples.first(fiftyMs)) / 10);
    }
}

TEST(GameAssetsTest, QuickPointSoundsHigherThanAPoint) {
    const double point = pitchOf(loadedWave(GameAssets::SCORESOUND));
    const double quick = pitchOf(loadedWave(GameAssets::SCORESOUNDB));
    EXPECT_GT(point, 200);
    EXPECT_GT(quick, point * 1.2);
}

// The build bakes every image with the mip chain that a texture makes at run time from the PNG
// file: uploading the source with mipmaps gives the same pixels, level by level, as the container.
TEST(GameAssetsTest, EveryBakedContainerHoldsTheMipChainTheTextureMakesFromItsImage) {
    TestHost host;
    CTX::resetForTests();
    CTX::init(host.platform());
    host.provideGpu();
    std::vector<std::string_view> paths{GameAssets::IMG_FONT};
    for (const ImageCase& image : IMAGES) {
        paths.push_back(image.path);
    }
    for (const std::string_view path : paths) {
        SCOPED_TRACE(path);
        std::string source = std::string(LUMADEX_ASSETS_DIR "/") + std::string(path);
        source.replace(source.size() - 3, 3, "png");
        std::ifstream in(source, std::ios::binary);
        const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Bitmap bitmap = platform::BitmapDecoder::decode(png);
        CTXTexture texture;
        texture.uploadBitmapData(bitmap, true);
        const auto& made = static_cast<const platform::RecordingGpu::Texture&>(*texture.texHandle);
        const auto bytes = Assets::find(path);
        ASSERT_TRUE(bytes.has_value());
        const platform::TextureContainer baked(*bytes);
        ASSERT_EQ(baked.format(), platform::TextureFormat::Bgra);
        ASSERT_EQ(baked.levels().size(), static_cast<std::size_t>(std::bit_width(static_cast<uint32_t>(
                                             std::max(bitmap.width(), bitmap.height())))));
        for (std::size_t level = 0; level < baked.levels().size(); ++level) {
            const std::vector<uint32_t>& pixels = made.level(static_cast<uint32_t>(level));
            const auto data = baked.levels()[level].data;
            ASSERT_EQ(data.size(), pixels.size() * 4) << "level " << level;
            EXPECT_EQ(std::memcmp(data.data(), pixels.data(), data.size()), 0) << "level " << level;
        }
    }
    CTX::resetForTests();
}

} // namespace
