/*
 * Checks how HostOptions turns a command line into settings and which command lines it refuses.
 * Two tables hold most cases: accepted ones carry a condition on the parsed result, refused ones a
 * piece of the error text. Separate tests cover the defaults, the shortening of long values in
 * errors, and the usage text. The option names, limits and messages are written out here, so
 * changing one in the parser means changing its row too.
 */
#include "platform/host/HostOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using platform::HostOptions;
using platform::HostOptionsError;
using platform::SimulatedPlatform;

namespace {

// Lets a test write its command line as a braced list. The program name is not part of it: the
// first element is already an option.
HostOptions parse(std::vector<std::string_view> arguments) { return HostOptions::parse(arguments); }

} // namespace

TEST(HostOptions, DefaultsAreAPhoneSizedWindowWithoutSimulations) {
    const HostOptions options = parse({});
    EXPECT_EQ(options.width, 540);
    EXPECT_EQ(options.height, 960);
    EXPECT_FALSE(options.fullScreen || options.headless || options.simulatedAds);
    EXPECT_EQ(options.services, platform::SimulatedServices::Off);
    EXPECT_EQ(options.serviceFailures, platform::SimulatedServiceFailures{});
    // These stay empty when not given, which keeps "not asked for" apart from any real value.
    EXPECT_FALSE(options.language || options.seed || options.script);
    // With no platform simulated, the name passed in appears in the version. The accepted cases
    // below pass "Linux" too and get IOS or AND instead.
    EXPECT_EQ(options.platformVersion("Linux"), "Linux 1.0");
}

// One row of the accepted table. The name becomes part of the test's name, so it must be unique
// and use only letters and digits. The condition should look at every setting the row is about,
// because a failure reports only that it was false.
struct AcceptedCase {
    const char* name;
    std::vector<std::string_view> arguments;
    std::function<bool(const HostOptions&)> holds;
};

class AcceptedOptions : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedOptions, AreTakenUp) { EXPECT_TRUE(GetParam().holds(parse(GetParam().arguments))); }

// The rows cover both spellings of a value, "--width 720" and "--height=1280", and a repeated
// option, where the last one wins: "--ads on --ads off" leaves ads off. The largest seed,
// 18446744073709551615, needs all 64 unsigned bits. Some rows test a value derived from others,
// such as the GPU kind, which is Gl with a window and Recording when headless, unless --gpu says
// otherwise.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedOptions,
    testing::Values(
        AcceptedCase{"Size",
                     {"--width", "720", "--height=1280"},
                     [](const HostOptions& o) { return o.width == 720 && o.height == 1280; }},
        AcceptedCase{"FullScreen", {"--fullscreen"}, [](const HostOptions& o) { return o.fullScreen; }},
        AcceptedCase{
            "Language", {"--language", "de"}, [](const HostOptions& o) { return o.language == "de"; }},
        AcceptedCase{"Ios",
                     {"--platform", "ios"},
                     [](const HostOptions& o) {
                         // The version follows the simulated platform and ignores the "Linux"
                         // passed in.
                         return o.platform == SimulatedPlatform::Ios &&
                                o.platformVersion("Linux").starts_with("IOS");
                     }},
        AcceptedCase{"Android",
                     {"--platform=android"},
                     [](const HostOptions& o) { return o.platformVersion("Linux").starts_with("AND "); }},
        AcceptedCase{"Simulations",
                     {"--services", "android", "--ads", "on"},
                     [](const HostOptions& o) {
                         // One command line turns on two independent simulations, and neither may
                         // reset the other.
                         return o.services == platform::SimulatedServices::Android && o.simulatedAds;
                     }},
        AcceptedCase{"PlatformFollowsTheService",
                     {"--services", "ios"},
                     [](const HostOptions& o) { return o.platformVersion("Linux").starts_with("IOS"); }},
        AcceptedCase{"AndroidServiceOnTheDesktop",
                     {"--services", "android", "--platform", "desktop"},
                     [](const HostOptions& o) { return o.platform == SimulatedPlatform::Desktop; }},
        AcceptedCase{"ServiceFailures",
                     {"--services", "ios", "--service-failures", "load,signin"},
                     [](const HostOptions& o) {
                         // The fields stand in the order signin, submit, load. The option names
                         // load first, so this also shows that the order of the list does not
                         // matter.
                         return o.serviceFailures == platform::SimulatedServiceFailures{true, false, true};
                     }},
        AcceptedCase{
            "NoServiceFailures",
            {"--services", "android", "--service-failures", "none"},
            [](const HostOptions& o) { return o.serviceFailures == platform::SimulatedServiceFailures{}; }},
        AcceptedCase{
            "AdsOff", {"--ads", "on", "--ads", "off"}, [](const HostOptions& o) { return !o.simulatedAds; }},
        AcceptedCase{"Seed",
                     {"--seed", "18446744073709551615"},
                     [](const HostOptions& o) { return o.seed == UINT64_MAX; }},
        AcceptedCase{"RecordWithATick",
                     {"--record", "s.txt", "--tick", "10"},
                     [](const HostOptions& o) {
                         // A fixed tick is allowed with a window too, unlike --frames and
                         // --script, which need --headless.
                         return o.record == "s.txt" && o.tickMilliseconds == 10 && !o.headless;
                     }},
        AcceptedCase{"WallClock",
                     {"--headless", "--wall-clock", "1766000000000"},
                     [](const HostOptions& o) { return o.wallClockStart == 1766000000000; }},
        AcceptedCase{"DataFolder",
                     {"--data", "/tmp/x y"},
                     [](const HostOptions& o) { return o.dataFolder == "/tmp/x y"; }},
        AcceptedCase{"Headless",
                     {"--headless", "--frames", "7", "--script", "in.txt", "--tick", "20"},
                     [](const HostOptions& o) {
                         return o.headless && o.frames == 7 && o.script == "in.txt" &&
                                o.tickMilliseconds == 20;
                     }},
        AcceptedCase{
            "GpuDefaults", {}, [](const HostOptions& o) { return o.gpuKind() == platform::GpuKind::Gl; }},
        AcceptedCase{"HeadlessRecordsByDefault",
                     {"--headless"},
                     [](const HostOptions& o) { return o.gpuKind() == platform::GpuKind::Recording; }},
        AcceptedCase{"HeadlessGl",
                     {"--headless", "--gpu", "gl"},
                     [](const HostOptions& o) { return o.gpuKind() == platform::GpuKind::Gl; }},
        AcceptedCase{"Screenshot",
                     {"--headless", "--gpu", "gl", "--screenshot", "shot.png"},
                     [](const HostOptions& o) { return o.screenshot == "shot.png"; }},
        AcceptedCase{"Help", {"--help"}, [](const HostOptions& o) { return o.help; }}),
    [](const testing::TestParamInfo<AcceptedCase>& entry) { return entry.param.name; });

// One row of the refused table. The message is only a part of the error text, so the wording
// around it may change freely.
struct RefusedCase {
    const char* name;
    std::vector<std::string_view> arguments;
    const char* message;
};

class RefusedOptions : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOptions, RaiseAClearError) {
    try {
        parse(GetParam().arguments);
        // FAIL records the failure and returns from the test. It does not throw, so the handler
        // below cannot swallow it.
        FAIL() << "accepted";
    } catch (const HostOptionsError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr(GetParam().message));
    }
}

// The first rows break a single option: an unknown name, a missing or malformed value, a number
// out of range. Others combine options that are each valid but do not fit together, such as an ios
// service on android. Those can be judged only with the whole command line known, because either
// option may come first. A list with an empty entry, "submit,", is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedOptions,
    testing::Values(
        RefusedCase{"Unknown", {"--colour", "red"}, "unknown option \"--colour\""},
        RefusedCase{"MissingValue", {"--width"}, "--width needs a value"},
        RefusedCase{"NotANumber", {"--width", "wide"}, "--width needs a whole number"},
        RefusedCase{"TrailingGarbage", {"--height=960px"}, "not \"960px\""},
        RefusedCase{"TooSmall", {"--width", "10"}, "from 64 to 8192"},
        RefusedCase{"NegativeFrames", {"--headless", "--frames", "-1"}, "--frames needs a whole number"},
        RefusedCase{"BadSwitch", {"--ads", "yes"}, "--ads is on or off"},
        RefusedCase{"BadServices", {"--services", "on"}, "--services is android, ios or off"},
        RefusedCase{"IosServiceElsewhere",
                    {"--platform", "android", "--services", "ios"},
                    "--services ios needs --platform ios"},
        RefusedCase{"AndroidServiceOnIos",
                    {"--services", "android", "--platform", "ios"},
                    "--services android needs --platform android or desktop"},
        RefusedCase{"BadFailure",
                    {"--services", "ios", "--service-failures", "signin,crash"},
                    "list of signin, submit and load"},
        RefusedCase{"EmptyFailure",
                    {"--services", "ios", "--service-failures", "submit,"},
                    "list of signin, submit and load"},
        RefusedCase{
            "FailuresWithoutService", {"--service-failures", "load"}, "--service-failures needs --services"},
        RefusedCase{"BadPlatform", {"--platform", "windows"}, "desktop, android or ios"},
        RefusedCase{"BadGpu", {"--gpu", "vulkan"}, "--gpu is gl or recording"},
        RefusedCase{"EmptyLanguage", {"--language="}, "--language needs a language code"},
        RefusedCase{"FlagWithValue", {"--fullscreen=1"}, "takes no value"},
        RefusedCase{"EmptyData", {"--data="}, "--data needs a path"},
        RefusedCase{"EmptyScript", {"--headless", "--script", ""}, "--script needs a path"},
        RefusedCase{"ScriptWithoutHeadless", {"--script", "a.txt"}, "--script needs --headless"},
        RefusedCase{"FramesWithoutHeadless", {"--frames", "3"}, "--frames needs --headless"},
        RefusedCase{"WallClockWithoutHeadless", {"--wall-clock", "3"}, "--wall-clock needs --headless"},
        RefusedCase{"RecordHeadless", {"--headless", "--record", "s.txt"}, "--record needs a window"},
        RefusedCase{"FullScreenHeadless", {"--headless", "--fullscreen"}, "exclude each other"},
        RefusedCase{"ScreenshotWithoutHeadless", {"--screenshot", "a.png"}, "--screenshot needs --headless"},
        RefusedCase{
            "ScreenshotWithoutGl", {"--headless", "--screenshot", "a.png"}, "--screenshot needs --gpu gl"}),
    [](const testing::TestParamInfo<RefusedCase>& entry) { return entry.param.name; });

TEST(HostOptions, ErrorsEchoAValueCutToAReadableLength) {
    // Far longer than any message should be, so an uncut echo would break the limit of 160 bytes
    // checked below.
    const std::string xs(100000, 'x');
    std::string accents;
    for (int i = 0; i < 100; ++i) {
        // This character takes two bytes in UTF-8, so a hundred of them make the 200 bytes the
        // error reports. A cut at an odd byte would leave half a character.
        accents += "\u00e9";
    }
    // The arguments are owned strings because parse takes views into them, and they must outlive
    // the call. The reported size counts what is echoed: 100000 for a value alone, but 100002 for
    // an unknown option, whose two dashes belong to it.
    const struct {
        std::string argument;
        const char* echo;
    } cases[] = {
        {"--language=" + xs, "not \"xxxx"},
        {"--width=" + xs, "xxxx...\" (100000 bytes)"},
        {"--" + xs, "\"--xxxx"},
        {"--" + xs, "xxxx...\" (100002 bytes)"},
        // Cut between characters, never inside one.
        {"--platform=" + accents, "\u00e9\u00e9...\" (200 bytes)"},
    };
    for (const auto& tooLong : cases) {
        try {
            parse({tooLong.argument});
            FAIL() << "accepted";
        } catch (const HostOptionsError& e) {
            const std::string message = e.what();
            // Checks the whole message, so the fixed words and the shortened value must fit
            // together.
            EXPECT_LT(message.size(), 160u) << message;
            EXPECT_THAT(message, testing::HasSubstr(tooLong.echo));
        }
    }
}

TEST(HostOptions, UsageNamesEveryOption) {
    const std::string usage = HostOptions::usage("lumadex");
    // The list is kept by hand. A new option is covered only once it is added here.
    for (const char* option :
         {"--width", "--height", "--fullscreen", "--language", "--platform", "--services",
          "--service-failures", "--ads", "--seed", "--data", "--headless", "--frames", "--script", "--tick",
          "--gpu", "--screenshot", "--wall-clock", "--record", "--help"}) {
        EXPECT_THAT(usage, testing::HasSubstr(option));
    }
}
