/*
 * Checks that the seeded factories make sources matching ones built directly from the same seed,
 * and that the engine-backed factory takes seed 0 but refuses 1.
 */
#include "base/random/RandomFactories.h"

#include <gtest/gtest.h>

namespace RandomFactoriesTest {

using namespace KorvaneModules::Random;

TEST(RandomFactories, MakeTheirSourcesAndEngineRandomRefusesSeeds) {
    auto seeded = SeededRandomFactory().MakeRandom(42);
    SeededRandom reference(42);
    EXPECT_EQ(seeded->Range(0, 100), reference.Range(0, 100));

    auto noise = NoiseRNGFactory().MakeRandom(9);
    NoiseRNG noiseReference(9);
    EXPECT_EQ(noise->Range(0, 1000), noiseReference.Range(0, 1000));

    EXPECT_NE(std::dynamic_pointer_cast<EngineRandom>(EngineRandomFactory().MakeRandom(0)), nullptr);
    try {
        EngineRandomFactory().MakeRandom(1);
        // Reached only when no exception was thrown; without it the test would pass silently.
        FAIL();
    } catch (const System::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "EngineRandom does not support seeds");
    }
}

TEST(EngineRandom, StaysInItsRanges) {
    EngineRandom random;
    // These numbers have no expected sequence, so 500 rounds check the bounds instead: integers
    // exclude the upper one, floats may equal it.
    for (int i = 0; i < 500; ++i) {
        const float unit = random.GetNextFloat();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LE(unit, 1.0f);
        const auto n = random.Range(-3, 3);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 3);
        const float f = random.RangeFloat(2.0f, 4.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 4.0f);
    }
    EXPECT_EQ(random.Range(5, 5), 5);
}

} // namespace RandomFactoriesTest
