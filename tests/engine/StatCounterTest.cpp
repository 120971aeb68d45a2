/*
 * Checks the arithmetic and the text of StatCounter's named counters. A table of cases applies
 * operations to the key "k" of a fresh StatCounter and compares each field of the resulting
 * counter; the plain tests cover return values, saturation and the printed lines. No state is
 * shared between tests, so they can run in any order.
 */
#include "orvik/StatCounter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The cases fill this by position, so the field order matters. All four bounds start from 0: a
// first setTo of 5 gives a minimum of 0 and a maximum of 5 for both count and increment.
struct CounterCase {
    const char* name;
    void (*apply)(StatCounter&);
    double count;
    int32_t increments;
    double minCount, maxCount, minIncrement, maxIncrement;
};

const CounterCase COUNTER_CASES[] = {
    {"setToOnNewKey", [](StatCounter& s) { s.setTo("k", 5); }, 5, 1, 0, 5, 0, 5},
    {"decOnNewKey", [](StatCounter& s) { s.dec("k"); }, -1, 1, -1, 0, -1, 0},
    {"setToCountsTheDifference",
     [](StatCounter& s) {
         s.inc("k", 10);
         // Going from 10 to 4 counts as a second increment of -6, which sets the smallest
         // increment while the smallest count stays 0.
         s.setTo("k", 4);
     },
     4, 2, 0, 10, -6, 10},
    {"extremesKeepTheirBounds",
     [](StatCounter& s) {
         // The count runs 3, -4, -2, so its bounds are -4 and 3, while those of the increments are
         // -7 and 3. The last step lies inside both and must move neither.
         s.inc("k", 3);
         s.inc("k", -7);
         s.inc("k", 2);
     },
     -2, 3, -4, 3, -7, 3},
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class CounterTest : public testing::TestWithParam<CounterCase> {};

TEST_P(CounterTest, FieldsAfterOperations) {
    const CounterCase& c = GetParam();
    StatCounter stats;
    c.apply(stats);
    const StatCounter::Counter* counter = stats.counter("k");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->key, "k");
    EXPECT_DOUBLE_EQ(counter->count, c.count);
    EXPECT_EQ(counter->increments, c.increments);
    EXPECT_DOUBLE_EQ(counter->minCount, c.minCount);
    EXPECT_DOUBLE_EQ(counter->maxCount, c.maxCount);
    EXPECT_DOUBLE_EQ(counter->minIncrement, c.minIncrement);
    EXPECT_DOUBLE_EQ(counter->maxIncrement, c.maxIncrement);
}

INSTANTIATE_TEST_SUITE_P(StatCounter, CounterTest, testing::ValuesIn(COUNTER_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(StatCounter, IncAndDecReturnTheNewCount) {
    StatCounter stats;
    EXPECT_DOUBLE_EQ(stats.inc("a"), 1);
    EXPECT_DOUBLE_EQ(stats.inc("a", 0.5), 1.5);
    EXPECT_EQ(stats.dec("a", 4), -2); // -2.5 cut toward zero
    // Only the returned value is cut, not the stored count: -2.5 + 10 is 7.5, returned as 7. Had
    // -2 been stored, this would give 8.
    EXPECT_EQ(stats.dec("a", -10), 7);
    EXPECT_EQ(stats.counter("never"), nullptr);
}

TEST(StatCounter, DecOfAHugeCountSaturates) {
    StatCounter stats;
    // The count of -1e12 does not fit the returned int32_t, so the nearest limit comes back.
    EXPECT_EQ(stats.dec("a", 1e12), INT32_MIN);
    EXPECT_EQ(stats.dec("b", -1e12), INT32_MAX);
}

TEST(StatCounter, TextListsCountersSortedByCharacterCode) {
    StatCounter stats;
    stats.inc("b", 2);
    stats.inc("b", 3);
    stats.inc("B");
    stats.setTo("a counter with a long key", 4);
    // Capitals sort before small letters. Short keys are padded to one width and a longer key is
    // kept whole. The mean is the count over the increments, 5 / 2 = 2.50 for "b".
    EXPECT_EQ(stats.toString(), "B                    = ↓0.00 ∑1.00 ↑1.00 ∩1.00 №1\n"
                                "a counter with a long key = ↓0.00 ∑4.00 ↑4.00 ∩4.00 №1\n"
                                "b                    = ↓0.00 ∑5.00 ↑5.00 ∩2.50 №2");
}

TEST(StatCounter, CounterLineShowsNegativesAndMeansWithTwoDecimals) {
    StatCounter stats;
    // The count runs -1, -2, -1: the maximum stays at the starting 0 and the mean is -1 / 3.
    stats.inc("dt", -1);
    stats.inc("dt", -1);
    stats.inc("dt", 1);
    EXPECT_EQ(stats.counter("dt")->toString(), "dt                   = ↓-2.00 ∑-1.00 ↑0.00 ∩-0.33 №3");
}

TEST(StatCounter, EmptyCounterTextIsEmptyAndWriteToReplacesTheBuffer) {
    StatCounter stats;
    EXPECT_EQ(stats.toString(), "");
    std::string buffer = "old text";
    stats.inc("x");
    stats.writeTo(buffer);
    EXPECT_EQ(buffer, stats.toString());
}

} // namespace
