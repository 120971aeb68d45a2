/*
 * Checks how achievement mappings are registered with the facade: a service key that is mapped
 * already is refused with a GamingAPILayerError, and absent keys are accepted without effect. The
 * parameterised cases add their earlier mappings, which must succeed, and then one more whose
 * error text is compared. The map is static state of the facade, so each test here clears it with
 * resetForTests before and after its work. Adding mappings needs neither a host nor init.
 */
#include "services/GamingAPILayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/GamingAPILayerError.h"

namespace {

using Key = std::optional<std::string>;

struct Mapping {
    std::string key;
    Key googlePlay;
    Key gameCenter;
};

struct MappingCase {
    const char* name;
    // Added in order outside the try block, so an error from one of these escapes the test body
    // and fails the case.
    std::vector<Mapping> earlier;
    Mapping second;
    // The whole error text: both keys of the refused call, Google Play first, with null for an
    // absent one, whichever of the two clashed.
    std::string message;
};

class FacadeMappingTest : public testing::TestWithParam<MappingCase> {
protected:
    FacadeMappingTest() { GamingAPILayer::resetForTests(); }
    ~FacadeMappingTest() override { GamingAPILayer::resetForTests(); }
};

void add(const Mapping& m) { GamingAPILayer::addAchievementMapping(m.key, m.googlePlay, m.gameCenter); }

} // namespace

TEST_P(FacadeMappingTest, AKeyMappedAlreadyFailsWithBothKeysInTheMessage) {
    const MappingCase& c = GetParam();
    for (const Mapping& m : c.earlier) {
        add(m);
    }
    try {
        add(c.second);
        // Reached only when add returned normally, so a duplicate that is silently accepted fails
        // the test.
        FAIL() << "no error";
    } catch (const GamingAPILayerError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FacadeMappingTest,
                         testing::Values(MappingCase{"GooglePlayAgainWithoutGameCenter",
                                                     {{"a", "CgkI_a", std::nullopt}},
                                                     {"a", "CgkI_a", std::nullopt},
                                                     "API key already set: CgkI_a / null"},
                                         MappingCase{"GameCenterKeyAgain",
                                                     {{"a", std::nullopt, "gc.a"}},
                                                     {"b", "CgkI_b", "gc.a"},
                                                     "API key already set: CgkI_b / gc.a"},
                                         // One map serves both services: a Game Center key equal to a Google
                                         // Play one is the same entry.
                                         MappingCase{"GameCenterKeyEqualToAGooglePlayKey",
                                                     {{"a", "shared", std::nullopt}},
                                                     {"b", std::nullopt, "shared"},
                                                     "API key already set: null / shared"},
                                         MappingCase{"AfterOthers",
                                                     {{"a", "A", "a"}, {"b", "B", "b"}},
                                                     {"c", "C", "b"},
                                                     "API key already set: C / b"}),
                         [](const testing::TestParamInfo<MappingCase>& entry) { return entry.param.name; });

TEST(FacadeMapping, AbsentOrEmptyServiceKeysStoreNothingAndNeverFail) {
    GamingAPILayer::resetForTests();
    // The second round repeats both calls unchanged; had the first stored anything under these
    // service keys, the repeat would throw as a duplicate.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NO_THROW(GamingAPILayer::addAchievementMapping("k", std::nullopt, std::nullopt));
        EXPECT_NO_THROW(GamingAPILayer::addAchievementMapping("k", "", ""));
    }
    GamingAPILayer::resetForTests();
}

TEST(FacadeMapping, AFailedMappingLeavesTheMapAsItWas) {
    GamingAPILayer::resetForTests();
    GamingAPILayer::addAchievementMapping("a", "A", std::nullopt);
    // "B" is new but "A" is taken: neither may be stored by the failing call.
    EXPECT_THROW(GamingAPILayer::addAchievementMapping("b", "B", "A"), GamingAPILayerError);
    // Had the failing call inserted B before it found A taken, this B would now be a duplicate and
    // throw.
    EXPECT_NO_THROW(GamingAPILayer::addAchievementMapping("b", "B", std::nullopt));
    GamingAPILayer::resetForTests();
}
