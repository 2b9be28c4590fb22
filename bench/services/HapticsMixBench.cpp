// One tick of the haptics player with 8 clips playing: the envelope mixed at 1 ms, then the
// amplitude waveform the vibrator is given.
#include "bench/support/AllocationCounter.h"
#include "platform/android/DesktopVibrator.h"
#include "services/platform/haptics/ThrumblesPlayer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

void BM_HapticsTickMixing8Clips(benchmark::State& state) {
    auto vibrator = std::make_shared<Android::DesktopVibrator>();
    Thrumbles::ThrumblesPlayer player(vibrator);
    player.SetTimerEnabled(false);
    std::vector<Thrumbles::Haptic> clips;
    for (int i = 0; i < 8; ++i) {
        const float length = 0.2f + 0.05f * static_cast<float>(i);
        clips.push_back(player.PlayThrumble({0.0f, length * 0.3f, length * 0.7f, length},
                                            {0.1f * static_cast<float>(i % 4), 1.0f, 0.4f, 0.0f},
                                            {0.5f, 0.5f, 0.5f, 0.5f}, 0.5f));
    }
    const float now = 0.02f;
    std::vector<std::int64_t> timings;
    std::vector<int> amplitudes;
    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        const std::vector<float> envelope = Thrumbles::ThrumblesPlayer::Mix(clips, now, true);
        timings.clear();
        amplitudes.clear();
        Thrumbles::ThrumblesPlayer::AmplitudeWaveform(envelope, timings, amplitudes);
        vibrator->Vibrate(timings, amplitudes);
        benchmark::DoNotOptimize(timings.data());
        vibrator->Clear();
    }
    state.counters["allocs_per_tick"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HapticsTickMixing8Clips)->Unit(benchmark::kMicrosecond);

} // namespace
