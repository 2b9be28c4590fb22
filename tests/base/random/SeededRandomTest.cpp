/*
 * Pins the seeded generator to exact numbers, so that a seed keeps giving the same stream. Literal
 * sequences cover integer ranges, floats and very wide ranges. Other tests fix how many samples a
 * call takes, since one draw too many or too few shifts all the numbers after it. A second, direct
 * implementation of the algorithm is then compared with the generator over many seeds, for new
 * objects and for a reseeded one.
 */
#include "base/random/SeededRandom.h"

#include "platform/system/Exceptions.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace SeededRandomTest {

using KorvaneModules::Random::SeededRandom;

namespace {

// Takes the generator by reference and advances it, so a later call on the same object continues
// its stream.
std::vector<std::int32_t> Draw(SeededRandom& random, int count, std::int32_t minValue,
                               std::int32_t maxValue) {
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.Range(minValue, maxValue));
    return values;
}

constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();

} // namespace

// Golden values from an independent reference implementation of the subtractive generator
// (arbitrary-precision arithmetic, wrapped to 32 bits where the generator wraps).
struct GoldenCase {
    std::int32_t seed;
    std::vector<std::int32_t> rangeTo100;
};

class SeededRandomGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SeededRandomGolden, RangeSequenceMatchesReference) {
    SeededRandom random(GetParam().seed);
    EXPECT_EQ(Draw(random, 8, 0, 100), GetParam().rangeTo100);
}

// The sign of a seed is dropped, so 42 and -42 share one row. IntMin has no positive counterpart
// in 32 bits and is expected to give the sequence of seed 0.
INSTANTIATE_TEST_SUITE_P(
    Seeds, SeededRandomGolden,
    ::testing::Values(GoldenCase{0, {72, 81, 76, 55, 20, 55, 90, 44}},
                      GoldenCase{1, {24, 11, 46, 77, 65, 43, 35, 94}},
                      GoldenCase{42, {66, 14, 12, 52, 16, 26, 72, 51}},
                      GoldenCase{-42, {66, 14, 12, 52, 16, 26, 72, 51}},
                      GoldenCase{IntMin, {72, 81, 76, 55, 20, 55, 90, 44}},
                      // Large seeds leave negative table entries whose subtraction wraps around.
                      GoldenCase{2147483646, {20, 52, 6, 34, 75, 68, 45, 94}},
                      GoldenCase{1000000000, {91, 40, 24, 14, 97, 24, 49, 25}}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
        // A test name cannot contain a minus sign, so the word Minus replaces it. Widening to 64
        // bits before negating keeps IntMin from overflowing: it becomes Minus2147483648.
        const auto seed = info.param.seed;
        return (seed < 0 ? "Minus" : "") + std::to_string(seed < 0 ? -static_cast<std::int64_t>(seed) : seed);
    });

TEST(SeededRandom, StreamKeepsMatchingPastTheTableLength) {
    SeededRandom random(0);
    const auto values = Draw(random, 200, 0, 1000000);
    // Samples come from 55 table slots in turn, so index 55 is the first draw from a slot that has
    // already been overwritten, and index 110 begins the third pass.
    EXPECT_EQ(values[55], 878191);
    EXPECT_EQ(values[56], 825423);
    EXPECT_EQ(values[110], 149097);
    EXPECT_EQ(values[199], 972887);
}

TEST(SeededRandom, FloatsAreSamplesRoundedToSinglePrecision) {
    SeededRandom random(0);
    // The same draws appear in the golden row for seed 0: 0.726 scaled to 100 and truncated is 72,
    // and 0.817 gives 81.
    EXPECT_EQ(random.GetNextFloat(), 0.726243257522583f);
    EXPECT_EQ(random.GetNextFloat(), 0.8173253536224365f);
    EXPECT_EQ(random.GetNextFloat(), 0.7680227160453796f);
    EXPECT_EQ(random.GetNextFloat(), 0.558161199092865f);
}

TEST(SeededRandom, RangesWiderThanTheIntRangeDrawTwoSamples) {
    SeededRandom random(7);
    EXPECT_EQ(Draw(random, 5, IntMin, IntMax),
              (std::vector<std::int32_t>{822959690, -1419354886, -786909591, -91104739, 1811545598}));

    // A mixed run pins how many samples each call consumes.
    SeededRandom mixed(12345);
    EXPECT_EQ(mixed.Range(-5, 5), -5);
    EXPECT_EQ(mixed.GetNextFloat(), 0.07015950977802277f);
    EXPECT_EQ(mixed.Range(10, 11), 10);
    EXPECT_EQ(mixed.Range(IntMin, IntMax), 1097663220);
    EXPECT_EQ(mixed.Range(0, IntMax), 1776631026);
}

TEST(SeededRandom, EmptyRangesReturnTheLowerBoundAndStillDraw) {
    SeededRandom random(3);
    SeededRandom reference(3);
    // Three discarded draws match the three empty-range calls below, so equal floats at the end
    // show that those calls took three samples in total.
    reference.GetNextFloat();
    reference.GetNextFloat();
    reference.GetNextFloat();

    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.RangeFloat(2.0f, 2.0f), 2.0f);
    // Reversed bounds are accepted for floats and give the first argument, whereas the integer
    // Range throws for them.
    EXPECT_EQ(random.RangeFloat(3.0f, 1.0f), 3.0f);
    EXPECT_EQ(random.GetNextFloat(), reference.GetNextFloat());
}

TEST(SeededRandom, RangeFloatScalesOneDraw) {
    SeededRandom random(0);
    const float value = random.RangeFloat(10.0f, 20.0f);
    // The first 10 is the width of the range and the last one its lower bound, which gives about
    // 17.26.
    EXPECT_EQ(value, 10.0f * 0.726243257522583f + 10.0f);
}

TEST(SeededRandom, MinAboveMaxIsAnArgumentError) {
    SeededRandom random(0);
    EXPECT_THROW(random.Range(2, 1), System::ArgumentOutOfRangeException);
}

TEST(SeededRandom, ReseedingRestartsTheStream) {
    SeededRandom random(99);
    // Seventy draws run past the 55 table slots, so Seed has to restore the read positions as well
    // as the whole table for the second run to match.
    const auto first = Draw(random, 70, 0, 1000);
    random.Seed(99);
    EXPECT_EQ(Draw(random, 70, 0, 1000), first);
}

namespace {

// The table filled the textbook way, with the divisions, and read out as the generator reads it.
std::vector<std::int32_t> ReferenceSamples(std::int32_t seed, int count) {
    // Sums are formed in 64 bits and cut to the low 32, which gives wrap-around without signed
    // overflow: 2147483648 becomes -2147483648.
    const auto wrap = [](std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); };
    constexpr std::int32_t modulus = IntMax;
    std::int32_t table[56] = {};
    // Negating IntMin would overflow, so modulus takes its place.
    const std::int32_t s = seed == IntMin ? modulus : (seed < 0 ? -seed : seed);
    std::int32_t a = wrap(std::int64_t{161803398} - s);
    table[55] = a;
    std::int32_t b = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so k visits each slot from 1 to 54 once, in the order 21, 42,
        // 8 and so on. Slot 55 is filled before the loop, and slot 0 stays unused.
        const int k = (21 * i) % 55;
        table[k] = b;
        b = wrap(std::int64_t{a} - b);
        if (b < 0) b = wrap(std::int64_t{b} + modulus);
        a = table[k];
    }
    for (int round = 0; round < 4; ++round)
        for (int i = 1; i < 56; ++i) {
            // The subtracted slot lies 31 places further on, wrapping within 1 to 55: i = 1 uses
            // slot 32, and i = 25 uses slot 1.
            table[i] = wrap(std::int64_t{table[i]} - table[1 + (i + 30) % 55]);
            if (table[i] < 0) table[i] = wrap(std::int64_t{table[i]} + modulus);
        }
    std::vector<std::int32_t> samples;
    int read = 0;
    // Both positions are raised before they are used, so the first sample combines slots 1 and 22.
    // Each goes from 55 back to 1, skipping the unused slot 0.
    int lagged = 21;
    for (int n = 0; n < count; ++n) {
        if (++read >= 56) read = 1;
        if (++lagged >= 56) lagged = 1;
        std::int32_t v = wrap(std::int64_t{table[read]} - table[lagged]);
        // Keeps every sample below modulus, so that a sample divided by IntMax stays below 1.
        if (v == modulus) v = modulus - 1;
        if (v < 0) v = wrap(std::int64_t{v} + modulus);
        // The sample replaces the slot it was read from, so later draws are computed from earlier
        // ones.
        table[read] = v;
        samples.push_back(v);
    }
    return samples;
}

} // namespace

// Range(0, IntMax) scales one sample by about 1, so it shows the samples themselves: every table
// entry, twice over, matches the textbook filling for seeds across the whole range.
TEST(SeededRandom, SeedingMatchesTheTextbookTable) {
    // Beside the ends of the int range, the list has the two seeds at which the first table entry,
    // 161803398 minus the seed, becomes 0 and -1.
    std::vector<std::int32_t> seeds = {0,         1,         -1,     2,          54,     55,        56,
                                       161803398, 161803399, IntMax, IntMax - 1, IntMin, IntMin + 1};
    for (std::int64_t seed = -3000000000LL; seed <= 3000000000LL; seed += 7654321)
        seeds.push_back(static_cast<std::int32_t>(seed));
    // This one object is reseeded for every seed without being rebuilt, so anything left over from
    // the previous seed would show up as a difference.
    SeededRandom reseeded(5);
    for (const std::int32_t seed : seeds) {
        std::vector<std::int32_t> expected;
        // Multiplying by 1.0 / IntMax and then by IntMax need not return the exact sample in
        // double arithmetic, so the expected values go through the same steps before they are
        // truncated.
        for (const std::int32_t sample : ReferenceSamples(seed, 120))
            expected.push_back(
                static_cast<std::int32_t>(sample * (1.0 / IntMax) * static_cast<double>(IntMax)));
        SeededRandom random(seed);
        EXPECT_EQ(Draw(random, 120, 0, IntMax), expected) << "seed " << seed;
        reseeded.Seed(seed);
        EXPECT_EQ(Draw(reseeded, 120, 0, IntMax), expected) << "reseeded " << seed;
    }
}

} // namespace SeededRandomTest
