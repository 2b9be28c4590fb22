/*
 * Pins down the arithmetic behind the report: frame times to percentiles, median rate and budget
 * counts, then percentages, ranks and memory percentiles. Most expectations follow from the
 * nearest-rank rule, which picks an existing sample and does not interpolate.
 */
#include "devtools/map_benchmark/MapBenchmarkStats.h"

#include <gtest/gtest.h>

namespace MapBenchmarkStatsTest {

using Client::Map::MapBenchmarkPercentiles;
using Client::Map::MapBenchmarkStats;

// Input is in seconds, while the expected percentiles are in whole milliseconds.
struct FrameCase {
    std::vector<float> seconds;
    MapBenchmarkPercentiles ms;
    int medianFps;
    int overBudget;
    int overBudgetPct;
};

class FrameTimes : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTimes, GiveRoundedPercentilesMedianFpsAndFramesOverBudget) {
    const auto& c = GetParam();
    EXPECT_EQ(MapBenchmarkStats::FromFrameTimesMs(c.seconds), c.ms);
    // The median and the 0.5 percentile differ for an even count: of 10, 20, 30 and 40 ms the rank
    // is ceil(0.5 * 4) = 2, so 20, while the median takes 30. The rate is cut, not rounded: 1 /
    // 0.017 = 58.8 gives 58.
    EXPECT_EQ(MapBenchmarkStats::MedianFps(c.seconds), c.medianFps);
    const int over = MapBenchmarkStats::CountOverBudget(c.seconds);
    EXPECT_EQ(over, c.overBudget);
    EXPECT_EQ(MapBenchmarkStats::Percent(over, static_cast<int>(c.seconds.size())), c.overBudgetPct);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameTimes,
    ::testing::Values(
        // Unsorted on purpose: the upper middle of 10, 20, 30, 40 is 30 ms, 33 frames per second.
        FrameCase{{0.040f, 0.010f, 0.030f, 0.020f}, {20, 40, 40, 40, 40}, 33, 3, 75},
        // Only the frame past one sixtieth of a second counts as over.
        FrameCase{{0.016f, 0.017f}, {16, 17, 17, 17, 17}, 58, 1, 50},
        // Half-way milliseconds go to the even integer.
        FrameCase{{0.0025f, 0.0035f}, {2, 4, 4, 4, 4}, 285, 0, 0}, FrameCase{{}, {0, 0, 0, 0, 0}, 0, 0, 0},
        FrameCase{{0.0f}, {0, 0, 0, 0, 0}, 0, 0, 0}));

TEST(MapBenchmarkPercent, TruncatesAndGivesZeroWithoutATotal) {
    // 300 / 7 is 42.86, and the fraction is dropped.
    EXPECT_EQ(MapBenchmarkStats::Percent(3, 7), 42);
    EXPECT_EQ(MapBenchmarkStats::Percent(7, 7), 100);
    EXPECT_EQ(MapBenchmarkStats::Percent(5, 0), 0);
    EXPECT_EQ(MapBenchmarkStats::Percent(0, -3), 0);
}

TEST(MapBenchmarkNearestRank, TakesCeilOfTheRankClampedToTheList) {
    // Each value equals its own rank, so a result can be read directly as the rank that was
    // chosen.
    const std::vector<std::int64_t> hundred = [] {
        std::vector<std::int64_t> v;
        for (int i = 1; i <= 100; ++i)
            v.push_back(i);
        return v;
    }();
    // Rank 0 is raised to 1 and rank 200 lowered to 100. The 0.99f case depends on float rounding:
    // the constant lies slightly above 0.99, and a product kept in double would have a ceiling of
    // 100.
    const std::pair<float, std::int64_t> cases[] = {{0.5f, 50}, {0.9f, 90},  {0.95f, 95}, {0.99f, 99},
                                                    {0.0f, 1},  {1.0f, 100}, {2.0f, 100}};
    for (const auto& [fraction, expected] : cases)
        EXPECT_EQ(MapBenchmarkStats::NearestRank(hundred, fraction), expected) << fraction;
    EXPECT_EQ(MapBenchmarkStats::NearestRank(std::vector<std::int64_t>{7}, 0.99f), 7);
    EXPECT_EQ(MapBenchmarkStats::NearestRank(std::vector<std::int64_t>{}, 0.5f), 0);
}

TEST(MapBenchmarkMemoryPercentiles, CoverTheWholeListOrAStopsSlice) {
    const std::vector<std::int64_t> samples = {500, 100, 400, 200, 300, 900};
    // Sorted, rank ceil(0.5 * 6) = 3 is 300, and ceil(0.9 * 6) = 6 is already the largest.
    EXPECT_EQ(MapBenchmarkStats::FromMemoryKb(samples), (MapBenchmarkPercentiles{300, 900, 900, 900, 900}));
    // Samples 1 to 4 (100, 400, 200, 300) are one stop's.
    EXPECT_EQ(MapBenchmarkStats::FromMemoryKb(samples, 1, 4),
              (MapBenchmarkPercentiles{200, 400, 400, 400, 400}));
    EXPECT_EQ(MapBenchmarkStats::FromMemoryKb(samples, 2, 0), MapBenchmarkStats::Empty());
    // The start is one past the last sample, so the slice is empty despite its count of 3.
    EXPECT_EQ(MapBenchmarkStats::FromMemoryKb(samples, 6, 3), MapBenchmarkStats::Empty());
}

} // namespace MapBenchmarkStatsTest
