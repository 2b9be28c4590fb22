// The booted game holds the daily spin wheel, shipped on, with its placement runnable, and the URL
// file cache with its 15-day expiry.

#include "boot/placements/Placements.h"
#include "core/di/DIContainer.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRecords.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "platform/engine/core/GameObject.h"
#include "services/files/UrlCaching.h"
#include "tests/app/composition/BootedGame.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace DailySpinWheelBootTest {

using namespace KorvaneModules;

class DailySpinWheelBootTest : public BootedGameTesting::BootedGameTest {
protected:
    DailySpinWheelBootTest() : BootedGameTest("daily-spin-wheel-boot-test") {}
};

TEST_F(DailySpinWheelBootTest, TheGameShipsTheWheelOnAndTheUrlCache) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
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
