// Frames of the whole game at rest on the home screen, headless and offline: what every frame
// costs when the player only looks (the decoration map, the top bar, the live events' buttons,
// the tab bar).
#include "BuildPaths.h"
#include "app/composition/Boot.h"
#include "bench/support/AllocationCounter.h"
#include "boot/profiling/BootProfilerSample.h"
#include "core/fibers/FiberCtrl.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/HeadlessBackend.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"
#include "story/story_facade/StoryFacade.h"
#include "story/view_tutorials/ViewTutorials.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

namespace {

using namespace KorvaneModules;

// What a window builds of each frame before it presents it.
void BuildDrawList(Engine::FrameScratch& frame) {
    auto list = Engine::DrawList::Build(frame);
    benchmark::DoNotOptimize(list);
}

// One run of the game over a data folder, booted to the home screen.
class Game {
public:
    explicit Game(const TestSupport::TempFolder& folder) {
        Fibers::FiberCtrl::ResetInstance();
        Engine::Application::SetDataPath(BRISEVALE_RESOURCE_ROOT);
        Engine::Application::SetPersistentDataPath(folder.Path().string());
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        Engine::PlayerPrefs::Open(folder.Path().string());
        player = std::make_unique<Engine::Player>(std::make_unique<Engine::HeadlessBackend>(1080, 1920));
        fiberHook =
            player->AddHook(Engine::FramePoint::AfterUpdate, [] { Fibers::FiberCtrl::instance().Update(); });
        boot = Engine::GameObject::Create("Boot")->AddComponent<Code::BootStrapping::Boot>();
        const auto ready = BootingWithDI::BootBaseForDI::ReadyToPlayMarker();
        for (int i = 0; i < 900 && ready->GetState() != BootProfiler::BootMarker::State::Ended; ++i)
            Step();
        for (int i = 0; i < 300 && Engine::GameObject::Find("MainView(Clone)") == nullptr; ++i)
            Step();
        home = Engine::GameObject::Find("MainView(Clone)") != nullptr;
        auto story = Get<Client::Story::IStoryFacade>();
        for (int i = 0; i < 1800 && story && story->IsTaskRunning(); ++i)
            Step();
        Step(30);
    }
    ~Game() {
        Fibers::FiberCtrl::TerminateAll();
        fiberHook.Reset();
        player.reset();
        Fibers::FiberCtrl::ResetInstance();
        FeatureManager::FeatureManager::ResetInstance();
        Engine::PlayerPrefs::Close();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            player->Step(1.0 / 60.0);
    }
    template <class T> std::shared_ptr<T> Get() { return boot->DIContainer()->Resolver().Resolve<T>(); }

    std::unique_ptr<Engine::Player> player;
    Engine::Subscription fiberHook;
    Code::BootStrapping::Boot* boot = nullptr;
    bool home = false;
};

// state.range(0): 0 the headless frame, 1 the frame and the draw list a window builds for it, whose
// building fits and lays out the canvases (the headless frame lays nothing out).
void BM_HomeScreenFrameAtRest(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    const auto previousSink = Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    TestSupport::TempFolder folder("brisevale-home-bench");
    {
        // A player past the first levels, who has seen the first-time tutorials, starts at home.
        Game first(folder);
        first.Get<MainLevelsProgression::IMainLevelsProgressor>()->SetLevelNumber(12);
        for (const auto& tutorial : first.Get<ViewTutorials::ITutorialDatabase>()->RegisteredTutorials())
            first.Get<ViewTutorials::ITutorialPersistence>()->AddCompletedTutorial(tutorial->persistId);
        first.Step(2);
    }
    std::optional<Game> game;
    game.emplace(folder);
    if (!game->home) {
        state.SkipWithError("the game showed no home screen");
        game.reset();
        Engine::Debug::SetSink(previousSink);
        return;
    }
    Engine::FrameScratch frame;
    const auto before = BenchAllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        game->Step();
        if (drawn) BuildDrawList(frame);
        ++frames;
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                                                        static_cast<double>(frames));
    game.reset();
    Engine::Debug::SetSink(previousSink);
}
BENCHMARK(BM_HomeScreenFrameAtRest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
