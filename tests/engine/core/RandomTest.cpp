#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace {

TEST(Random, IntRangeExcludesItsTopAndReachesEveryOtherValue) {
    engine::Random random(7);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i)
        ++seen[random.Range(0, 3)];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(3), 0u);
    for (int value = 0; value < 3; ++value)
        EXPECT_GT(seen[value], 750) << value;  // about a third each, not merely present
}

struct IntCase {
    int min, max;
    int lowest, highest;  // of the values that may come out
};

class RandomIntRange : public ::testing::TestWithParam<IntCase> {};

TEST_P(RandomIntRange, StaysInsideItsHalfOpenRange) {
    const IntCase c = GetParam();
    engine::Random random(11);
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(c.min, c.max);
        EXPECT_GE(value, c.lowest);
        EXPECT_LE(value, c.highest);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomIntRange,
                         ::testing::Values(IntCase{-2, 2, -2, 1}, IntCase{5, 6, 5, 5},
                                           // An empty or reversed range gives its minimum.
                                           IntCase{5, 5, 5, 5}, IntCase{5, 2, 5, 5},
                                           IntCase{INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1}));

TEST(Random, FloatRangeOfOnePointIsThatPoint) {
    engine::Random random(3);
    for (float a : {0.0f, -3.5f, 1e6f, 0.1f})
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(random.Range(a, a), a);
}

// The generator puts out its lowest or highest 24-bit draw once in about 16 million, too rare to
// wait for in a test, so these seeds were found by searching for a first draw at each extreme.
constexpr std::uint64_t kSeedOfLowestDraw = 5322908;
constexpr std::uint64_t kSeedOfHighestDraw = 3138459;

TEST(Random, FloatRangeReachesBothEndsExactly) {
    struct Ends {
        float min, max;
    };
    for (Ends e : {Ends{2.5f, 7.5f}, Ends{-3.25f, 1.5f}, Ends{0.0f, 1.0f}}) {
        EXPECT_EQ(engine::Random(kSeedOfLowestDraw).Range(e.min, e.max), e.min);
        EXPECT_EQ(engine::Random(kSeedOfHighestDraw).Range(e.min, e.max), e.max);
        // Reversed ends mean the same range.
        EXPECT_EQ(engine::Random(kSeedOfLowestDraw).Range(e.max, e.min), e.min);
        EXPECT_EQ(engine::Random(kSeedOfHighestDraw).Range(e.max, e.min), e.max);
    }
    EXPECT_EQ(engine::Random(kSeedOfLowestDraw).Value(), 0.0f);
    EXPECT_EQ(engine::Random(kSeedOfHighestDraw).Value(), 1.0f);
}

TEST(Random, FloatRangeStaysInsideAndSpreadsOverIt) {
    engine::Random random(5);
    float lowest = 10.0f, highest = -10.0f;
    double sum = 0.0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const float value = random.Range(-2.0f, 6.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 6.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        sum += value;
    }
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 5.99f);
    EXPECT_NEAR(sum / kDraws, 2.0, 0.05);
}

TEST(Random, OneSeedRepeatsOneSequence) {
    engine::Random a(42), b(42);
    std::vector<float> first, second;
    for (int i = 0; i < 50; ++i) {
        first.push_back(a.Range(0.0f, 10.0f) + static_cast<float>(a.Range(0, 100)));
        second.push_back(b.Range(0.0f, 10.0f) + static_cast<float>(b.Range(0, 100)));
    }
    EXPECT_EQ(first, second);
    a.Seed(42);
    EXPECT_EQ(a.Range(0.0f, 10.0f) + static_cast<float>(a.Range(0, 100)), first.front());
}

}  // namespace
