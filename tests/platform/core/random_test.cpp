/*
 * Checks the ends of the random ranges, repeatable seeds and scripted draws, which are used up
 * before generated ones and forced into the range asked for.
 */
#include "platform/core/random.hpp"

#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace Platform;

TEST(Random, RangesKeepTheirStatedEnds) {
    Random r(7);
    std::set<int> exclusive, inclusive;
    // With a fixed seed the 2000 draws are the same on each run, and are plenty to hit all three
    // or four values.
    for (int i = 0; i < 2000; ++i) {
        exclusive.insert(r.RangeExclusive(0, 3));
        inclusive.insert(r.RangeInclusive(0, 3));
        float f = r.RangeFloat(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_EQ(exclusive, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(inclusive, (std::set<int>{0, 1, 2, 3}));
    // Empty ranges answer their lower end.
    EXPECT_EQ(r.RangeExclusive(5, 5), 5);
    EXPECT_EQ(r.RangeInclusive(5, 4), 5);
}

TEST(Random, SameSeedSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.RangeExclusive(0, 1000), b.RangeExclusive(0, 1000));
}

TEST(Random, ScriptedDrawsComeFirstAndAreClampedIntoTheRange) {
    Random r(1);
    // The queue is used in order: 2 fits, 9 becomes 4, the largest int below 5, and 0.5 goes to
    // the float draw.
    r.Script({2, 9, 0.5});
    Log::Capture log;
    EXPECT_EQ(r.RangeExclusive(0, 5), 2);
    EXPECT_EQ(r.RangeExclusive(0, 5), 4);  // 9 is outside [0, 5)
    EXPECT_EQ(log.Count(Log::Level::Warning, "outside"), 1);
    EXPECT_FLOAT_EQ(r.RangeFloat(0, 1), 0.5f);
    EXPECT_FALSE(r.HasScripted());

    // A NaN draw is outside every range: it counts as the lower end.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a plain clamp could let it pass. These three draws raise
    // the warning count from 1 to 4.
    r.Script({nan, nan, nan});
    EXPECT_EQ(r.RangeExclusive(3, 5), 3);
    EXPECT_EQ(r.RangeInclusive(-2, 2), -2);
    EXPECT_EQ(r.RangeFloat(0.5f, 1), 0.5f);
    EXPECT_EQ(log.Count(Log::Level::Warning, "outside"), 4);
}

TEST(Random, FloatDrawsStayWithinTheirEndsAtTheEdgesOfTheFloatRange) {
    const float big = std::numeric_limits<float>::max();
    struct Case {
        float min, max;
    };
    // Spans wider than the largest float.
    const Case cases[] = {{-big, big}, {-3e38f, 3e38f}, {-big, 1e38f}};
    // Here max - min overflows a float: 3e38 - (-3e38) is 6e38, above the limit of about 3.4e38.
    Random r(11);
    for (const auto& c : cases) {
        for (int i = 0; i < 200; ++i) {
            float f = r.RangeFloat(c.min, c.max);
            ASSERT_GE(f, c.min) << c.min << ".." << c.max;
            ASSERT_LE(f, c.max) << c.min << ".." << c.max;
        }
    }
}
