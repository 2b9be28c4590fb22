/*
 * Turns raw memory and frame-time samples into percentile records and the whole-number figures of
 * a phase report. Percentile and median methods sort a copy of their input, so the caller's
 * samples keep their capture order. Both NearestRank overloads share one index rule and expect
 * sorted input. Nothing is kept between calls, and input without samples gives zeros or the empty
 * record.
 */
#include "devtools/map_benchmark/MapBenchmarkStats.h"

#include "devtools/map_benchmark/MapBenchmarkConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Client::Map {

namespace {

// The vector must not be empty, since size() - 1 would wrap; both callers test that first. With 10
// samples, 0.5 gives ceil(5) - 1 = 4, the fifth smallest, and 0.95 gives ceil(9.5) - 1 = 9, the
// largest.
template <class T> std::size_t RankIndex(const std::vector<T>& sorted, float fraction) {
    const float scaled = static_cast<float>(sorted.size()) * fraction;
    const double index = std::ceil(static_cast<double>(scaled)) - 1.0;
    // Written as a negation so that NaN lands on index 0 too, instead of reaching the cast to an
    // unsigned type.
    if (!(index > 0.0)) return 0;
    const double last = static_cast<double>(sorted.size() - 1);
    return static_cast<std::size_t>(std::min(index, last));
}

int ToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Half-way values go to the even integer, as the report's millisecond figures are rounded.
int RoundToEven(float value) {
    // clamp would let NaN through, and casting NaN to int is undefined.
    if (!std::isfinite(value)) return 0;
    // nearbyint follows the current rounding mode, which is half-to-even by default: 2.5 gives 2
    // and 3.5 gives 4.
    const double rounded = std::nearbyint(static_cast<double>(value));
    return static_cast<int>(std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace

std::int64_t MapBenchmarkStats::NearestRank(const std::vector<std::int64_t>& sorted, float fraction) {
    return sorted.empty() ? 0 : sorted[RankIndex(sorted, fraction)];
}

float MapBenchmarkStats::NearestRank(const std::vector<float>& sorted, float fraction) {
    return sorted.empty() ? 0.0f : sorted[RankIndex(sorted, fraction)];
}

MapBenchmarkPercentiles MapBenchmarkStats::FromMemoryKb(const std::vector<std::int64_t>& samplesKb) {
    // The window length is an int, so the size is capped at the largest int before the cast.
    return FromMemoryKb(samplesKb, 0, static_cast<int>(std::min<std::size_t>(samplesKb.size(), 0x7fffffff)));
}

MapBenchmarkPercentiles MapBenchmarkStats::FromMemoryKb(const std::vector<std::int64_t>& samplesKb,
                                                        std::size_t start, int count) {
    if (count < 1 || start >= samplesKb.size()) return Empty();
    // A window reaching past the samples is cut short: start 8 and count 5 over 10 samples leaves
    // samples 8 and 9. With the test above, at least one sample remains, which back() relies on.
    const std::size_t end = std::min(samplesKb.size(), start + static_cast<std::size_t>(count));
    std::vector<std::int64_t> sorted(samplesKb.begin() + static_cast<std::ptrdiff_t>(start),
                                     samplesKb.begin() + static_cast<std::ptrdiff_t>(end));
    std::sort(sorted.begin(), sorted.end());
    return {ToInt(NearestRank(sorted, 0.5f)), ToInt(NearestRank(sorted, 0.9f)),
            ToInt(NearestRank(sorted, 0.95f)), ToInt(NearestRank(sorted, 0.99f)), ToInt(sorted.back())};
}

MapBenchmarkPercentiles MapBenchmarkStats::FromFrameTimesMs(const std::vector<float>& frameTimesSeconds) {
    if (frameTimesSeconds.empty()) return Empty();
    std::vector<float> ms;
    ms.reserve(frameTimesSeconds.size());
    for (float seconds : frameTimesSeconds)
        ms.push_back(seconds * 1000.0f);
    std::sort(ms.begin(), ms.end());
    return {RoundToEven(NearestRank(ms, 0.5f)), RoundToEven(NearestRank(ms, 0.9f)),
            RoundToEven(NearestRank(ms, 0.95f)), RoundToEven(NearestRank(ms, 0.99f)), RoundToEven(ms.back())};
}

int MapBenchmarkStats::Percent(int part, int total) {
    if (total < 1) return 0;
    // Widened before multiplying, since a part above 21,474,836 times 100 would overflow an int.
    // The division truncates, so 2 of 3 gives 66.
    return static_cast<int>(static_cast<std::int64_t>(part) * 100 / total);
}

int MapBenchmarkStats::MedianFps(const std::vector<float>& frameTimesSeconds) {
    if (frameTimesSeconds.empty()) return 0;
    std::vector<float> sorted = frameTimesSeconds;
    std::sort(sorted.begin(), sorted.end());
    // For an even count this is the higher of the two middle values: index 2 of 4 samples.
    const float median = sorted[sorted.size() / 2];
    if (!(median > 0.0f)) return 0;
    const float fps = 1.0f / median;
    // As a float the largest int rounds up to 2^31, so >= catches each value the cast could not
    // hold. Other values are truncated: a median of 0.0167 s gives 59.
    return fps >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                      : static_cast<int>(fps);
}

int MapBenchmarkStats::CountOverBudget(const std::vector<float>& frameTimesSeconds) {
    constexpr float budgetSeconds = MapBenchmarkConstants::FrameBudgetMs / 1000.0f;
    return static_cast<int>(std::count_if(frameTimesSeconds.begin(), frameTimesSeconds.end(),
                                          [](float t) { return t > budgetSeconds; }));
}

} // namespace Client::Map
