/*
 * Checks a random source whose numbers are computed from a call counter and a seed, first through
 * the static math functions and then through the object that does the counting.
 */
#include "base/random/NoiseRNG.h"

#include "base/random/NoiseRNGMath.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace NoiseRNGTest {

using KorvaneModules::Random::NoiseRNG;
using KorvaneModules::Random::NoiseRNGMath;

TEST(NoiseRNGMath, NoiseValuesMatchTheWorkedValues) {
    EXPECT_EQ(NoiseRNGMath::Value(1u, 0u), 39386595u);
    EXPECT_EQ(NoiseRNGMath::Value(2u, 0u), 211550770u);
    EXPECT_EQ(NoiseRNGMath::Value(3u, 0u), 1098393506u);
    // A signed seed is its bit pattern.
    EXPECT_EQ(NoiseRNGMath::Value(5u, -1), NoiseRNGMath::Value(5u, 0xFFFFFFFFu));
}

TEST(NoiseRNGMath, RangeMappingHitsBothEnds) {
    // The upper bound is excluded for integers but reachable for floats: the largest input gives 7
    // for the range 3 to 8, and exactly 5.0 for 2 to 5.
    EXPECT_EQ(NoiseRNGMath::GetIntInRangeFromUint(0, 3, 8), 3);
    EXPECT_EQ(NoiseRNGMath::GetIntInRangeFromUint(4294967295u, 3, 8), 7);
    EXPECT_EQ(NoiseRNGMath::GetDoubleFromUint(4294967295u), 1.0);
    EXPECT_EQ(NoiseRNGMath::GetFloatInRangeFromUint(4294967295u, 2.0f, 5.0f), 5.0f);
    EXPECT_EQ(NoiseRNGMath::GetFloatInRangeFromUint(0, 2.0f, 5.0f), 2.0f);
    // A tiny value against a large lower bound vanishes in the product: the lower bound.
    EXPECT_EQ(NoiseRNGMath::GetIntInRangeFromUint(1, 1000000000, 1000000002), 1000000000);
}

TEST(NoiseRNG, SequenceMatchesTheWorkedValues) {
    NoiseRNG random;
    EXPECT_EQ(random.Range(0, 10), 0);
    EXPECT_EQ(random.Range(0, 10), 0);
    EXPECT_EQ(random.Range(0, 10), 2);

    NoiseRNG fresh;
    // This is the first worked value, 39386595 divided by 4294967295, so a default-constructed
    // source starts at counter 1 with seed 0.
    EXPECT_NEAR(fresh.GetNextFloat(), 0.0091704065f, 1e-9f);
}

TEST(NoiseRNG, EmptyRangesReturnTheLowerBoundAndStillAdvance) {
    NoiseRNG random(17);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
    EXPECT_EQ(random.RangeFloat(4.0f, 4.0f), 4.0f);
    // Each of the three calls above used up one counter step, so the next value belongs to counter
    // 4.
    EXPECT_EQ(random.GetNextValue(), NoiseRNGMath::Value(4u, 17));
}

TEST(NoiseRNG, SameSeedAndCallCountGiveTheSameNumbers) {
    NoiseRNG a(-12345);
    NoiseRNG b(-12345);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Range(-100, 100), b.Range(-100, 100));
    EXPECT_EQ(a.RangeFloat(0.0f, 1.0f), b.RangeFloat(0.0f, 1.0f));
}

} // namespace NoiseRNGTest
