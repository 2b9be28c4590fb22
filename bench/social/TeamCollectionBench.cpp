// The team-collection event's two per-frame rules over 20 tiers of 10 milestones: the walk that
// records how far along the bar the player has seen, and the bar's fill; neither may allocate.

#include "bench/support/AllocationCounter.h"
#include "social/team_collection/TeamCollectionMilestones.h"
#include "social/team_collection/TeamCollectionState.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace Client::TeamCollectionClient;

constexpr int Tiers = 20;
constexpr int Milestones = 10;

// Three parallel lists of one tier: the same index means the same milestone in each of them.
struct Tier {
    std::vector<MilestoneSegment> segments;
    std::vector<std::int32_t> cumulative;
    std::vector<TeamCollectionMilestoneProgressData> records;
};

std::vector<Tier> MakeTiers() {
    std::vector<Tier> tiers(Tiers);
    for (int t = 0; t < Tiers; ++t) {
        std::int32_t total = 0;
        for (int m = 0; m < Milestones; ++m) {
            // Lengths grow along the bar and from tier to tier. The first tier runs 50, 60, up to
            // 140 and ends at 950; the last runs 1000 to 1090 and ends at 10450.
            const std::int32_t length = 50 * (t + 1) + 10 * m;
            total += length;
            // The running total comes first, then the length: the first tier starts with {50, 50}
            // and {110, 60}.
            tiers[static_cast<std::size_t>(t)].segments.push_back({total, length});
            tiers[static_cast<std::size_t>(t)].cumulative.push_back(total);
            tiers[static_cast<std::size_t>(t)].records.push_back({total, 0});
        }
    }
    return tiers;
}

void BM_SeenProgressWalkOver20TiersOf10Milestones(benchmark::State& state) {
    std::vector<Tier> tiers = MakeTiers();
    // The tiers are built before this reading, so the growth of their vectors is not charged to
    // the walk.
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    std::int32_t step = 0;
    for (auto _ : state) {
        for (Tier& tier : tiers) {
            // A report somewhere along the bar, then the walk back to nothing seen.
            const std::int32_t progress = (step * 37) % (tier.cumulative.back() + 1);
            RecordSeenProgress(tier.records, tier.segments, progress);
            benchmark::DoNotOptimize(tier.records.data());
            // Each run must start from records with nothing seen; otherwise it would depend on the
            // report before it. This reset is part of the measured time.
            for (auto& r : tier.records)
                r.MilestoneProgress = 0;
        }
        ++step;
        ++runs;
    }
    state.counters["allocs_per_run"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
}
BENCHMARK(BM_SeenProgressWalkOver20TiersOf10Milestones)->Unit(benchmark::kNanosecond);

void BM_BarFillOver20TiersOf10Milestones(benchmark::State& state) {
    const std::vector<Tier> tiers = MakeTiers();
    const auto before = BenchAllocationCount();
    std::int64_t runs = 0;
    std::int32_t step = 0;
    for (auto _ : state) {
        float sum = 0;
        for (const Tier& tier : tiers)
            sum += CalculateBarFill((step * 53) % (tier.cumulative.back() + 1), tier.cumulative);
        // The fills are added up so that one use of the sum keeps all 20 calls from being
        // optimized away.
        benchmark::DoNotOptimize(sum);
        ++step;
        ++runs;
    }
    state.counters["allocs_per_run"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
}
BENCHMARK(BM_BarFillOver20TiersOf10Milestones)->Unit(benchmark::kNanosecond);

} // namespace
