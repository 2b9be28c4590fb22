/*
 * Times two ways of reading story content. The first loads the chapter texts once, outside the
 * timing, and then decodes each chapter and its tasks; the second builds a new manifest composer
 * in each iteration and preloads its databases to the end. Both count their own runs and pass them
 * to one helper that averages the allocations. The resource root has to be set before anything is
 * read from the bundles.
 */
#include "BuildPaths.h"
#include "bench/support/AllocationCounter.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/storage/Resources.h"
#include "story/story_assets/ChapterAssets.h"
#include "story/story_background/StoryBackground.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryContentRecords.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_content/TaskScript.h"
#include "story/story_dialogs/StoryDialogs.h"
#include "story/story_map/StoryMapSteps.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace Client::Story;

// Averages the allocations made since before was sampled: 1000 then and 4000 now over 3 runs gives
// 1000 per run. Call it straight after the loop, since anything allocated in between is counted
// too. Zero runs divide by 1.
void Report(benchmark::State& state, std::uint64_t before, std::int64_t runs) {
    state.counters["allocs_per_run"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(runs ? runs : 1));
}

// Steps the routine by hand until it reports that it is done, with no frame or pause in between. A
// routine that never finishes would keep this loop going for ever.
void RunToEnd(Fibers::Routine routine) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    while (fiber.Step()) {
    }
}

// The shipped chapters' texts, read once: what the runner decodes when a task starts.
std::vector<std::string> ShippedChapterTexts() {
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    std::vector<std::string> texts;
    for (const char* id : {"Main_Chapter1", "Main_Chapter2", "Main_Chapter3"}) {
        auto bundle = Engine::AssetBundle::LoadFromFile(ShippedStoryBundles::FilePath(id));
        // Cuts off the 12 characters of the common prefix: "Main_Chapter2" leaves "2", which names
        // the text "Chapter2Asset".
        const std::string number = std::string(id).substr(std::string("Main_Chapter").size());
        // A bundle or text that cannot be loaded is passed over, so the list may come back shorter
        // than three; the tasks counter then drops as well.
        if (bundle)
            if (auto text = bundle->LoadAssetText("Chapter" + number + "Asset")) texts.push_back(*text);
    }
    return texts;
}

// Decoding the shipped story's three chapters and each of their fifteen task scripts.
void BM_StoryDecodesTheShippedTasks(benchmark::State& state) {
    // The task types are registered once, before any decoding and outside the timed loop.
    Client::StoryBackground::RegisterStoryBackgroundTaskTypes();
    Client::StoryDialog::RegisterStoryDialogTaskTypes();
    Client::Story::RegisterStoryMapTaskTypes();
    const auto texts = ShippedChapterTexts();
    std::int64_t runs = 0;
    std::size_t tasks = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        // Starts again in each iteration, so the counter shows the tasks of one pass, not the sum
        // of them all.
        tasks = 0;
        for (const auto& text : texts) {
            std::string error;
            auto chapter = DecodeChapterAsset(text, error);
            for (const auto& task : chapter->taskAssets) {
                benchmark::DoNotOptimize(Decode(task));
                ++tasks;
            }
        }
        ++runs;
    }
    // Comes before the next counter is added, so that counter's own allocation is not averaged in.
    Report(state, before, runs);
    state.counters["tasks"] = static_cast<double>(tasks);
}
BENCHMARK(BM_StoryDecodesTheShippedTasks)->Unit(benchmark::kMillisecond);

// The boot's preload: the shipped manifest bundle read and the story's three databases decoded.
void BM_StoryPreloadsTheDatabases(benchmark::State& state) {
    // Set here as well, because a benchmark can be run alone through the filter.
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    std::int64_t runs = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        // Composer and getters are made and destroyed within the iteration, so their cost is part
        // of the figure and no run reuses the objects of the one before.
        StoryContentManifestSystemComposer composer;
        auto story = composer.facade->CreateDatabaseGetter<StoryDatabase>(StoryConstants::DatabasePath());
        auto ids = composer.facade->CreateDatabaseGetter<StoryAssetBundleIdsDatabase>("");
        auto previews = composer.facade->CreateDatabaseGetter<StoryTaskPreviewDatabase>("");
        RunToEnd(composer.facade->PreloadDatabases());
        // Read only after RunToEnd has returned, when the preload routine has finished.
        benchmark::DoNotOptimize(story->Get());
        ++runs;
    }
    Report(state, before, runs);
}
BENCHMARK(BM_StoryPreloadsTheDatabases)->Unit(benchmark::kMillisecond);

} // namespace
