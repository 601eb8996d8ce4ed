/*
 * Checks the seeded random picks that Random.h provides. The tests show that RandomizeWithSeconds
 * makes the sequence of RandomRange results depend on the seed alone, and that Randomize gives the
 * same sequence as seeding with the current whole second. They also show that RandomRange returns
 * values from the lower bound up to but not including the upper one, spread evenly, even with
 * swapped bounds or the whole int range.
 */
#include "Random.h"

#include <climits>
#include <ctime>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Draws in order from the one shared generator, so the values depend on every draw since the last
// seed.
std::vector<int> picks(int count, int from, int to) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(RandomRange(from, to));
    return out;
}

TEST(RandomTest, SameSecondGivesSamePicks) {
    RandomizeWithSeconds(1700000000);
    auto first = picks(20, 0, 1000);
    RandomizeWithSeconds(1700000000);
    EXPECT_EQ(first, picks(20, 0, 1000));
    RandomizeWithSeconds(1700000001);
    EXPECT_NE(first, picks(20, 0, 1000));
}

TEST(RandomTest, RandomizeSeedsFromTheClockInWholeSeconds) {
    // Retry if a second boundary falls between the two clock readings.
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::time_t before = std::time(nullptr);
        Randomize();
        auto fromClock = picks(10, 0, 1000000);
        RandomizeWithSeconds(before);
        auto fromSeconds = picks(10, 0, 1000000);
        // Randomize reads the clock somewhere between the two readings, so only an unchanged
        // second proves that it used the same seed as before.
        if (std::time(nullptr) != before) continue;
        EXPECT_EQ(fromClock, fromSeconds);
        return;
    }
    FAIL() << "clock kept crossing second boundaries";
}

TEST(RandomTest, PicksStayInRangeAndSpreadEvenly) {
    RandomizeWithSeconds(42);
    std::map<int, int> counts;
    constexpr int kDraws = 120000;
    for (int pick : picks(kDraws, 3, 9)) ++counts[pick];
    // Six keys with 3 as the lowest and 8 as the highest means 9, the upper bound, never came out.
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, 3);
    EXPECT_EQ(counts.rbegin()->first, 8);
    // Each of the six values should appear about 120000 / 6 = 20000 times, give or take 1000,
    // which is 5 percent.
    for (auto [value, count] : counts) EXPECT_NEAR(count, kDraws / 6, kDraws / 6 / 20) << value;
}

TEST(RandomTest, EdgeRanges) {
    RandomizeWithSeconds(7);
    EXPECT_EQ(RandomRange(5, 5), 5);
    for (int pick : picks(1000, 5, 6)) EXPECT_EQ(pick, 5);
    for (int pick : picks(1000, -3, 0)) {
        EXPECT_GE(pick, -3);
        EXPECT_LT(pick, 0);
    }
    for (int pick : picks(1000, 8, 3)) {  // swapped bounds
        EXPECT_GE(pick, 3);
        EXPECT_LT(pick, 8);
    }
    // The span from INT_MIN to INT_MAX does not fit in an int, yet the upper bound must still be
    // excluded.
    for (int pick : picks(1000, INT_MIN, INT_MAX)) EXPECT_LT(pick, INT_MAX);
}

}  // namespace
