#pragma once

#include "devtools/map_benchmark/MapBenchmarkRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Client::Map {

// Samples to percentile records, and the small sums of a phase report.
struct MapBenchmarkStats {
    static MapBenchmarkPercentiles FromMemoryKb(const std::vector<std::int64_t>& samplesKb);
    static MapBenchmarkPercentiles FromMemoryKb(const std::vector<std::int64_t>& samplesKb, std::size_t start,
                                                int count);
    static MapBenchmarkPercentiles FromFrameTimesMs(const std::vector<float>& frameTimesSeconds);
    // The value at index ceil(n * fraction) - 1 (n * fraction in single precision), clamped.
    static std::int64_t NearestRank(const std::vector<std::int64_t>& sorted, float fraction);
    static float NearestRank(const std::vector<float>& sorted, float fraction);
    static MapBenchmarkPercentiles Empty() { return {}; }

    // Whole percent of `part` in `total`, 0 for a total below 1.
    static int Percent(int part, int total);
    // Frames per second at the upper median frame time; 0 without frames or for a median <= 0.
    static int MedianFps(const std::vector<float>& frameTimesSeconds);
    // Frames strictly over the frame budget.
    static int CountOverBudget(const std::vector<float>& frameTimesSeconds);
};

} // namespace Client::Map
