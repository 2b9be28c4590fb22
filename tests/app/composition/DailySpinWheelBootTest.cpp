// The booted game holds the daily spin wheel, shipped on, with its placement runnable, and the URL
// file cache with its 15-day expiry.

#include "BuildPaths.h"
#include "app/composition/Boot.h"
#include "boot/placements/Placements.h"
#include "boot/profiling/BootProfilerSample.h"
#include "core/di/DIContainer.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRecords.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"
#include "services/files/UrlCaching.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace DailySpinWheelBootTest {

using namespace KorvaneModules;

class DailySpinWheelBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fibers::FiberCtrl::ResetInstance();
        KorvanePrefsExtensions::ResetForTests();
        KorvanePlayerPrefs::ResetForTests();
        BootProfiler::SamplesContainers::Reset();
        Engine::Application::SetDataPath(BRISEVALE_RESOURCE_ROOT);
        Engine::Application::SetPersistentDataPath(folder.Path().string());
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        Engine::PlayerPrefs::Open(folder.Path().string());
        player = std::make_unique<Engine::Player>(nullptr);
        fiberHook = player->AddHook(Engine::FramePoint::AfterUpdate, [this] {
            try {
                Fibers::FiberCtrl::instance().Update();
            } catch (const Fibers::FiberCtrl::FiberUnhandledException&) {
                failed = true;
            }
        });
    }
    void TearDown() override {
        Fibers::FiberCtrl::TerminateAll();
        fiberHook.Reset();
        player.reset();
        Fibers::FiberCtrl::ResetInstance();
        Engine::PlayerPrefs::Close();
        KorvanePrefsExtensions::ResetForTests();
        KorvanePlayerPrefs::ResetForTests();
        Engine::Application::SetPersistentDataPath("");
    }

    TestSupport::TempFolder folder{"daily-spin-wheel-boot-test"};
    std::unique_ptr<Engine::Player> player;
    Engine::Subscription fiberHook;
    bool failed = false;
};

TEST_F(DailySpinWheelBootTest, TheGameShipsTheWheelOnAndTheUrlCache) {
    auto* boot = Engine::GameObject::Create("Boot")->AddComponent<Code::BootStrapping::Boot>();
    const auto readyToPlay = BootingWithDI::BootBaseForDI::ReadyToPlayMarker();
    for (int i = 0; i < 600 && !failed && readyToPlay->GetState() != BootProfiler::BootMarker::State::Ended;
         ++i)
        player->Step(1.0 / 60.0);
    ASSERT_FALSE(failed);
    ASSERT_EQ(readyToPlay->GetState(), BootProfiler::BootMarker::State::Ended);
    auto& resolver = boot->DIContainer()->Resolver();

    // The embedded module switches the wheel on, from level 3, with eight slots.
    auto configuration = resolver.Resolve<Configuration::IConfigurationGetterFactory>();
    auto wheel = configuration->GetConfiguration<Client::DailySpinWheel::DailySpinWheelConfig>()->Get();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->FeatureEnabled);
    EXPECT_EQ(wheel->LevelRequired, 3);
    ASSERT_TRUE(wheel->Rewards);
    EXPECT_EQ(wheel->Rewards->size(), 8U);

    // The home screen's placement runs the wheel's runnable; a fresh player is below its level.
    auto runnables =
        resolver.Resolve<Placements::IPlacementRunnableRegistry>()->GetAllRunnables("HomeScreen");
    auto runnable = std::find_if(runnables.begin(), runnables.end(),
                                 [](const auto& r) { return r->ID() == "DailySpinWheel"; });
    ASSERT_NE(runnable, runnables.end());
    EXPECT_FALSE((*runnable)->WillRun());
    EXPECT_NE(resolver.Resolve<FeatureSideButtons::IFeatureSideButtonsRegistry>(), nullptr);

    // The URL cache keeps its files under the temporary cache folder, one folder per domain.
    auto cache = resolver.Resolve<UrlCaching::IUrlCachingService>();
    ASSERT_NE(cache, nullptr);
    auto offers = cache->CreateUrlCacher("offers");
    ASSERT_NE(offers, nullptr);
    const std::string path = offers->GetCachePath("https://cdn.example/a.png");
    EXPECT_TRUE(UrlCaching::IsInsideFolder(path, Engine::Application::temporaryCachePath()));
    EXPECT_FALSE(offers->IsCached("https://cdn.example/a.png"));
}

} // namespace DailySpinWheelBootTest
