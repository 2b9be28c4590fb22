// Boots the composed game in-process, headless, as the executable does: the boot object's
// component runs on the fiber pool, stepped by the engine player, over a fresh data folder.

#include "BuildPaths.h"
#include "app/composition/Boot.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "boot/profiling/BootProfilerSample.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/FiberCtrl.h"
#include "core/localization/CurrentCulture.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace BootGameTest {

using namespace KorvaneModules;
using ::testing::HasSubstr;

Fibers::Routine Frames(int count) {
    for (int i = 0; i < count; ++i)
        co_yield nullptr;
}

// Stands for the game's loading tasks, which their packages register as they land: one quick and
// one slower initializer, so the bar shows the content phase move in steps.
class LoadingTasksComposer : public SystemComposition::ISystemComposer {
public:
    explicit LoadingTasksComposer(
        std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader) {
        systemContentLoader->RegisterInitializer("BootGameTest.Quick", Frames(1), 1);
        systemContentLoader->RegisterInitializer("BootGameTest.Slow", Frames(4), 3);
    }
};

// The game's boot with the test's tasks composed last in the full-game list.
class BootWithLoadingTasks : public Code::BootStrapping::Boot {
protected:
    std::vector<const TypeInfo*> GetTypesForDI() override {
        auto types = Boot::GetTypesForDI();
        types.push_back(Registry().TypeOf<LoadingTasksComposer>());
        return types;
    }
    TypeList GetTypesToResolveForFullGame() override {
        TypeList types = Boot::GetTypesToResolveForFullGame();
        types.push_back(typeid(LoadingTasksComposer));
        return types;
    }
};

class BootGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        logs.emplace();
        Engine::Application::SetDataPath(BRISEVALE_RESOURCE_ROOT);
        Engine::Application::SetPersistentDataPath(folder.Path().string());
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        Engine::PlayerPrefs::Open(folder.Path().string());
        player = std::make_unique<Engine::Player>(nullptr);
        // The fibers are stepped here rather than by the controller's own hook so that a failed
        // boot shows its cause instead of the pool's wrapper.
        fiberHook = player->AddHook(Engine::FramePoint::AfterUpdate, [this] {
            try {
                Fibers::FiberCtrl::instance().Update();
            } catch (const Fibers::FiberCtrl::FiberUnhandledException& e) {
                failure = Describe(e.InnerException());
            }
        });
    }

    void TearDown() override {
        Fibers::FiberCtrl::TerminateAll();
        fiberHook.Reset();
        player.reset();
        Engine::PlayerPrefs::Close();
        logs.reset();
    }

    static std::string Describe(const std::exception_ptr& inner) {
        try {
            if (inner) std::rethrow_exception(inner);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "unknown error";
    }

    // One frame, then what the loading bar shows.
    void Step() {
        player->Step(1.0 / 60.0);
        ++frames;
    }

    TestSupport::TempFolder folder{"boot-game-test"};
    std::optional<TestSupport::LogCapture> logs;
    std::unique_ptr<Engine::Player> player;
    Engine::Subscription fiberHook;
    std::string failure;
    int frames = 0;
};

TEST_F(BootGameTest, ComposedGameBootsToBootCompletedUnderTheLoadingBar) {
    ReflectionUtilities::TypeRegistry::Default()
        .Assembly("tests.bootgame")
        .Class<LoadingTasksComposer>("BootGameTest.LoadingTasksComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<SystemContentLoader::ISystemContentLoader>>(
            {.Parameters = {"systemContentLoader"}});
    Engine::GameObject* bootObject = Engine::GameObject::Create("Boot");
    auto* boot = bootObject->AddComponent<BootWithLoadingTasks>();
    ASSERT_NE(boot, nullptr);

    std::vector<float> bar;
    int bootCompletedHeard = 0;
    float barAtBootCompleted = -1;
    Engine::Subscription bootCompleted;
    const auto readyToPlay = BootingWithDI::BootBaseForDI::ReadyToPlayMarker();
    ASSERT_NE(readyToPlay, nullptr);
    while (frames < 600 && failure.empty() &&
           readyToPlay->GetState() != BootProfiler::BootMarker::State::Ended) {
        Step();
        if (!bootCompleted && boot->DIContainer() != nullptr) {
            // The life-cycle events are composed in the boot-flow batch, before any frame of loading.
            auto events = boot->DIContainer()
                              ->InstanceLocator()
                              .Get<ApplicationLifeCycle::IApplicationLifeCycleEvents>();
            bootCompleted = events->BootCompleted().Subscribe([&] {
                ++bootCompletedHeard;
                barAtBootCompleted = boot->ProgressTrackers()->CalculateProgressPercent();
            });
        }
        if (const auto trackers = boot->ProgressTrackers()) {
            const float value = trackers->CalculateProgressPercent();
            if (bar.empty() || bar.back() != value) bar.push_back(value);
        }
    }
    ASSERT_EQ(failure, "");
    ASSERT_EQ(readyToPlay->GetState(), BootProfiler::BootMarker::State::Ended)
        << "no BootCompleted within 600 frames";
    // A few frames more: the boot routine ends and nothing raises the event again.
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(failure, "");
    // Heard once, after content loading, although the boot reports completion three times.
    EXPECT_EQ(bootCompletedHeard, 1);
    EXPECT_FLOAT_EQ(barAtBootCompleted, 1.0f);

    // The bar: composition weighted 25 fills it to 25/125 (in steps when a loaded machine makes it
    // span frames); content loading (weight 100) follows its tasks by weight, 1 of 28 for each quick
    // task (the game's quick task, the rich-text fallbacks, the selected game's content activation,
    // the home view's, the settings screen's, the level map's, the shop tab's, the teams view's and
    // the leaderboard view's prewarms, the teams client's start, the story and map, the rewarded ads'
    // three template databases and their analytics) and 10 of 28 for the cloud synchronization's boot
    // pass, then all of it.
    const auto trackers = boot->ProgressTrackers();
    std::vector<std::int32_t> weights;
    for (const auto& tracker : trackers->IterateTrackers())
        weights.push_back(tracker->MaxProgress());
    EXPECT_EQ(weights, (std::vector<std::int32_t>{25, 100}));
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << "the bar never goes back";
    std::vector<float> loading;
    for (float value : bar)
        if (value > 25.0f / 125) loading.push_back(value);
    ASSERT_FALSE(loading.empty());
    EXPECT_FLOAT_EQ(loading.back(), 1.0f);
    for (float value : loading) {
        // The loader reports whole percents of its tasks' weight.
        const float percent = value * 125 - 25;
        bool wholeTasks = false;
        for (int k = 0; k <= 28; ++k)
            wholeTasks =
                wholeTasks || std::fabs(percent - std::floor(100.0f * static_cast<float>(k) / 28)) < 1e-2f;
        EXPECT_TRUE(wholeTasks) << value << " is not a whole number of task weights";
    }

    // The content loader ran its tasks and reported them; nothing was logged as an error.
    std::string report;
    for (const auto& line : logs->Console()) {
        if (line.message.find("-- System Content Loader Report --") != std::string::npos)
            report = line.message;
        // The game core is registered before its play flow's attempt runner factory is: the
        // hub's wiring check reports that until the play-flow composer joins the plug-in.
        if (line.message.find("RaviZezu wiring problem") != std::string::npos) continue;
        EXPECT_NE(line.type, Engine::LogType::Error) << line.message;
    }
    EXPECT_THAT(report, HasSubstr("\nBootGameTest.Quick Took "));
    EXPECT_THAT(report, HasSubstr("\nBootGameTest.Slow Took "));
    EXPECT_THAT(report, HasSubstr("\n[network] CloudSynchronization Took "));

    // The boot profile holds the markers of the chain, in the order they ended.
    const auto profile = BootProfiler::SamplesContainers::DefaultContainer();
    ASSERT_NE(profile, nullptr);
    std::vector<std::string> names;
    for (const auto& sample : profile->Samples)
        names.push_back(sample.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"InitializeCrashReporter", "PreResolveInitializations",
                                               "PreResolveInitializations", "LoadAssets", "ReadyToPlay"}));

    // The configuration service is in the container's list and composes over the embedded
    // default for the consumers that ask for it.
    auto configuration =
        boot->DIContainer()->Resolver().Resolve<Configuration::IConfigurationGetterFactory>();
    ASSERT_NE(configuration, nullptr);
    EXPECT_NE(configuration->GetRepositoryGetter(), nullptr);
}

// The game's boot with every step of the chain written down as it runs.
class RecordingBoot : public Code::BootStrapping::Boot {
public:
    std::vector<std::string> steps;
    BootProfiler::BootMarker::State readyToPlayAtStartGame = BootProfiler::BootMarker::State::Created;

protected:
    void InitializeCrashReporter() override {
        steps.push_back("InitializeCrashReporter");
        Boot::InitializeCrashReporter();
    }
    void SetPhysicsProperties() override {
        steps.push_back("SetPhysicsProperties");
        Boot::SetPhysicsProperties();
    }
    void RegisterJsonEncoders() override {
        steps.push_back("RegisterJsonEncoders");
        Boot::RegisterJsonEncoders();
    }
    std::vector<const TypeInfo*> GetTypesForDI() override {
        steps.push_back("GetTypesForDI");
        return Boot::GetTypesForDI();
    }
    void ConfigureDI(DI::IDIConfiguration& configuration) override {
        steps.push_back("ConfigureDI");
        Boot::ConfigureDI(configuration);
    }
    void ResolveObjects(DI::IDIResolver& resolver) override {
        steps.push_back("ResolveObjects");
        Boot::ResolveObjects(resolver);
        // From here on the boot-flow systems exist: hear the event the way any system would.
        bootCompleted_ = DIContainer()
                             ->InstanceLocator()
                             .Get<ApplicationLifeCycle::IApplicationLifeCycleEvents>()
                             ->BootCompleted()
                             .Subscribe([this] { steps.push_back("event BootCompleted"); });
    }
    void CustomResolveForFullGame(DI::DIContainer& container) override {
        steps.push_back("CustomResolveForFullGame");
        Boot::CustomResolveForFullGame(container);
    }
    TypeList GetTypesToResolveForFullGame() override {
        steps.push_back("GetTypesToResolveForFullGame");
        return Boot::GetTypesToResolveForFullGame();
    }
    Fibers::Routine
    CustomLoadingSteps(DI::DIContainer* container,
                       std::shared_ptr<BootFramework::ILoadingProgressTrackers> trackers) override {
        steps.push_back("CustomLoadingSteps");
        return Boot::CustomLoadingSteps(container, std::move(trackers));
    }
    void BootCompleted() override {
        steps.push_back("BootCompleted");
        Boot::BootCompleted();
    }
    Fibers::Routine StartGame(DI::IDIInstanceLocator& instanceLocator) override {
        steps.push_back("StartGame");
        readyToPlayAtStartGame = ReadyToPlayMarker()->GetState();
        return Boot::StartGame(instanceLocator);
    }

private:
    Engine::Subscription bootCompleted_;
};

TEST_F(BootGameTest, ChainRunsItsStepsInOrderAndReportsCompletionOnce) {
    // A device in German: the boot sets the invariant culture before anything formats.
    Localization::SetCurrentCulture(Localization::CultureInfo::Get("de-DE"));
    Engine::GameObject* bootObject = Engine::GameObject::Create("Boot");
    auto* boot = bootObject->AddComponent<RecordingBoot>();
    // The creation callback does its synchronous part only; the routine waits for the pool.
    EXPECT_EQ(boot->steps, (std::vector<std::string>{"InitializeCrashReporter", "SetPhysicsProperties"}));
    EXPECT_EQ(BootingWithDI::BootBaseForDI::ReadyToPlayMarker()->GetState(),
              BootProfiler::BootMarker::State::Started);
    const auto& settings = BootingWithDI::BootApplicationSettings::Current();
    EXPECT_TRUE(settings.multiTouchEnabled);
    EXPECT_EQ(settings.assetBundleCacheExpirationSeconds, 2419200);
    EXPECT_EQ(settings.profilerMaxUsedMemory, 268435456);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(Localization::StringFormatter().Culture.Name, "");
    EXPECT_EQ(Localization::StringFormatter().Culture.ShortDatePattern, "MM/dd/yyyy");

    for (int i = 0; i < 120 && failure.empty(); ++i)
        Step();
    ASSERT_EQ(failure, "");
    EXPECT_EQ(boot->steps, (std::vector<std::string>{
                               "InitializeCrashReporter", "SetPhysicsProperties", "RegisterJsonEncoders",
                               "GetTypesForDI", "ConfigureDI", "ResolveObjects", "CustomResolveForFullGame",
                               "GetTypesToResolveForFullGame", "CustomLoadingSteps", "event BootCompleted",
                               "BootCompleted", "StartGame", "BootCompleted"}));
    // The time a player spends in the game start's dialogs is not part of the boot's time.
    EXPECT_EQ(boot->readyToPlayAtStartGame, BootProfiler::BootMarker::State::Ended);
    // Both runs of the completion step are measured.
    int completionMarkers = 0;
    if (const auto verbose = BootProfiler::SamplesContainers::GetContainer("verbose"))
        for (const auto& sample : verbose->Samples)
            completionMarkers += sample.Name == "LifeCycleBootCompletedEvent" ? 1 : 0;
    EXPECT_EQ(completionMarkers, 2);
}

} // namespace BootGameTest
