// The booted game's level climb: what the rest of the game reads of it is the climb's own.

#include "app/composition/GameAdapters.h"
#include "boot/content/ISystemContentLoader.h"
#include "core/di/DIContainer.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/level_climb/LevelClimbContracts.h"
#include "liveops/level_climb/game/LevelClimbAssetLoader.h"
#include "liveops/level_climb/game/LevelClimbFeatureHandling.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesRequirements.h"
#include "services/assets/AssetDownloads.h"
#include "services/view_assets/FeatureAssets.h"
#include "tests/app/composition/BootedGame.h"
#include "tests/app/composition/ComposedGame.h"

#include <gtest/gtest.h>

namespace LevelClimbBootTest {

namespace LC = KorvaneModules::LevelClimb;

class LevelClimbBootTest : public BootedGameTesting::BootedGameTest {
protected:
    LevelClimbBootTest() : BootedGameTest("level-climb-boot-test") {}
};

TEST_F(LevelClimbBootTest, TheNotificationsReadTheClimbsSwitchFromItsConfiguration) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto enabled = resolver.Resolve<Client::LocalNotificationsForFeatures::ILevelClimbFeatureEnabled>();
    ASSERT_NE(enabled, nullptr);
    EXPECT_NE(dynamic_cast<Code::BootStrapping::LevelClimbFeatureEnabledFromConfig*>(enabled.get()), nullptr);
    // The embedded "LevelClimb" entry is switched on, and the switch is the provider's.
    auto provider = resolver.Resolve<LC::ILevelClimbConfigProvider>();
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(provider->FeatureEnabled());
    EXPECT_EQ(enabled->FeatureEnabled(), provider->FeatureEnabled());
}

// The climb's assets as a player sees them before the bundle is there.
struct MissingAssets final
    : KorvaneModules::ViewAssetBundles::IFeatureAssets<Client::LevelClimbClient::ILevelClimbAssetModel> {
    bool AreAssetsAvailable() override { return false; }
    std::shared_ptr<Client::LevelClimbClient::ILevelClimbAssetModel> GetAssetModel() override {
        return nullptr;
    }
};

// Hands every task on to the game's runner, noting its id and whether it is profiled live.
struct RecordingRunner final : KorvaneModules::SystemContentLoader::IBackgroundTaskRunner {
    explicit RecordingRunner(
        std::shared_ptr<KorvaneModules::SystemContentLoader::IBackgroundTaskRunner> inner)
        : inner(std::move(inner)) {}
    void AddTask(std::string id, Fibers::Routine enumerator, bool sendToLiveProfiler) override {
        added.emplace_back(id, sendToLiveProfiler);
        inner->AddTask(std::move(id), std::move(enumerator), sendToLiveProfiler);
    }
    std::shared_ptr<KorvaneModules::SystemContentLoader::IBackgroundTaskRunner> inner;
    std::vector<std::pair<std::string, bool>> added;
};

TEST_F(LevelClimbBootTest, TheBundleLoaderIsBuiltAtStartUpAndFetchesInTheBackgroundAfterALevel) {
    namespace VAB = KorvaneModules::ViewAssetBundles;
    namespace SCL = KorvaneModules::SystemContentLoader;
    namespace MLP = KorvaneModules::MainLevelsProgression;
    using Client::LevelClimbClient::LevelClimbAssetLoaderSystemComposer;
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    // The game's own loader: over the shipped bundle the climb's assets are there, so a level won
    // needs no fetch.
    auto composer = resolver.Resolve<LevelClimbAssetLoaderSystemComposer>();
    ASSERT_NE(composer, nullptr);
    ASSERT_NE(composer->assetLoader, nullptr);
    auto clientSystem = resolver.Resolve<Client::LevelClimbClient::LevelClimbClientSystem>();
    ASSERT_NE(clientSystem, nullptr);
    ASSERT_NE(clientSystem->featureAssets, nullptr);
    EXPECT_TRUE(clientSystem->featureAssets->AreAssetsAvailable());
    auto progressor = resolver.Resolve<MLP::IMainLevelsProgressor>();
    ASSERT_NE(progressor, nullptr);
    progressor->ProgressToNextLevel();
    EXPECT_FALSE(composer->assetLoader->DownloadInProgress());

    // Over the game's own services, with the assets not yet there: the next level won queues the
    // fetch among the game's background tasks, and the task ends on its own (the shipped bundle
    // can be had at once, so it asks for no download).
    auto gameRunner = resolver.Resolve<SCL::IBackgroundTaskRunner>();
    ASSERT_NE(gameRunner, nullptr);
    auto runner = std::make_shared<RecordingRunner>(gameRunner);
    LevelClimbAssetLoaderSystemComposer early(
        resolver.Resolve<KorvaneModules::AssetDelivery::IDownloadRequestFactory>(),
        std::make_shared<MissingAssets>(), resolver.Resolve<VAB::IViewAssetBundlesFacade>(),
        resolver.Resolve<VAB::IAutomaticAssetBundleProvider>(), runner,
        resolver.Resolve<MLP::IMainLevelsProgression>(),
        resolver.Resolve<LC::ILevelClimbClientConfigProvider>());
    progressor->ProgressToNextLevel();
    EXPECT_EQ(runner->added, (std::vector<std::pair<std::string, bool>>{{"LevelClimbDefault", true}}));
    for (int i = 0; i < 120 && early.assetLoader->DownloadInProgress(); ++i)
        Frames(1);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(early.assetLoader->DownloadInProgress());
}

} // namespace LevelClimbBootTest

namespace LevelClimbRestartTest {

// A player past the climb's unlock level restarts the game: the climb's side of the game lets the
// first run go whole, so the second boots as the first did.
class LevelClimbRestartTest : public ComposedGameTest::ComposedGame {
protected:
    LevelClimbRestartTest() : ComposedGame("level-climb-restart-test") {}
};

TEST_F(LevelClimbRestartTest, APlayerPastTheUnlockLevelRestartsCleanly) {
    StartAtLevel(9);
    if (HasFatalFailure()) return;
    Step(30);
    // Nothing of the run may hold its feature manager once the run is over.
    Stop();
    EXPECT_EQ(KorvaneModules::FeatureManager::FeatureManager::Instance(), nullptr);
}

} // namespace LevelClimbRestartTest
