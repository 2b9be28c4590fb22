#include "bench/support/AllocationCounter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "ui/rich_text_effects/RichTextCharacterWaveAnimator.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// The character wave on a 300-character label (five lines), its three timelines moving each
// frame as the view's animations move them; a frame copies the cached mesh back and rewrites the
// quads, so it should allocate nothing.
void BM_CharacterWaveFrameOn300Characters(benchmark::State& state) {
    Engine::Player player;
    Engine::GameObject* host = Engine::GameObject::Create("Wave");
    Engine::UI::RectTransform::Of(host)->SetSizeDelta({1000, 400});
    auto* label = host->AddComponent<Engine::UI::RichTextLabel>();
    std::string text;
    for (int i = 0; i < 300; ++i)
        text.push_back(i % 60 == 59 ? '\n' : static_cast<char>('a' + i % 26));
    label->SetText(text);
    auto* wave = host->AddComponent<KorvaneModules::RichTextUtilities::RichTextCharacterWaveAnimator>();
    wave->bendRadius = 1500.0f;
    player.Step(1.0 / 60);
    std::int64_t frames = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        const float t = static_cast<float>(frames % 120) / 60.0f;
        wave->SetProgress(t);
        wave->SetIdleProgress(t);
        wave->SetOutroProgress(t / 2);
        player.Step(1.0 / 60);
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(frames > 0 ? frames : 1));
    state.counters["characters"] = static_cast<double>(label->textInfo().characterCount);
    Engine::Object::DestroyImmediate(host);
}
BENCHMARK(BM_CharacterWaveFrameOn300Characters);

} // namespace
