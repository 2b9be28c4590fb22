// The level-end and won flows compose in the game's container from the game's own registrations,
// over the consequences, the rewarded-video ads and the shipped consequences bundle.

#include "app/composition/GameBootPlugins.h"
#include "core/di/DIContainer.h"
#include "economy/ads/RewardedVideoAds.h"
#include "game/ads/rewarded/RewardedAdsClient.h"
#include "game/level_end_flow/ContinueFlow.h"
#include "game/level_end_flow/ContinueServices.h"
#include "game/level_end_flow/LevelEndFlowSystemComposer.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/level_rewards/PendingVisualRewards.h"
#include "game/level_won/LevelWonFlow.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/win_streak/WinStreak.h"
#include "tests/app/composition/GameContainer.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace LevelEndCompositionTest {

using namespace KorvaneModules;

// The level rewards are composed by the level road, which is not built yet.
class NoLevelRewards final : public Client::LevelRewards::ILevelRewardsProviderRepository,
                             public Client::LevelRewards::IPendingVisualRewardsRepository {
public:
    std::vector<GameItems::GameItemAmount> GetAllRewards() override { return {}; }
    void Add(const std::vector<GameItems::GameItemAmount>&) override {}
    bool HasPendingRewards() const override { return false; }
    std::vector<GameItems::GameItemAmount> Get() const override { return {}; }
    void Clear() override {}
};

// The game core's plug-in is part of these containers.
class LevelEndCompositionTest : public GameContainerTesting::GameContainerTest {
protected:
    LevelEndCompositionTest()
        : GameContainerTest("level-end-composition-secret",
                            Code::BootStrapping::BootPlugins{Code::BootStrapping::GameBootPlugins{}}) {}
};

TEST_F(LevelEndCompositionTest, TheContainerBuildsTheLevelEndAndWonFlowsOverTheSharedConsequences) {
    // The failed and quit flows lease the board blocker the game core's plug-in binds.
    DI::DIContainer& container = Compose();
    auto& resolver = container.Resolver();

    auto consequences = resolver.Resolve<Consequences::ConsequencesSystemComposer>();
    ASSERT_NE(consequences, nullptr);
    auto view = resolver.Resolve<Consequences::ConsequencesViewSystemComposer>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(resolver.Resolve<Consequences::IConsequenceState>(), view->consequenceState);
    EXPECT_EQ(resolver.Resolve<Consequences::IConsequencePresenter>(), view->consequencePresenter);
    // The win streak's loss is registered beside the lives once its composer runs.
    ASSERT_NE(resolver.Resolve<Client::WinStreak::WinStreakConsequenceSystemComposer>(), nullptr);
    std::vector<std::string> registered;
    for (const auto& consequence : consequences->consequenceRegistry->RegisteredConsequences())
        registered.push_back(consequence->Identifier());
    EXPECT_NE(std::find(registered.begin(), registered.end(), "WinStreak"), registered.end());
    auto assets = resolver.Resolve<Client::Consequences::ConsequencesAssetsSystemComposer>();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(resolver.Resolve<Client::Consequences::IConsequencesAssets>(), assets->consequencesAssets);
    auto ads = resolver.Resolve<Ads::AdsSystemComposer>();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(resolver.Resolve<Ads::IRewardedVideoPresenter>()->CanShowRewardedVideo({"Aftermath"}));
    // The rewarded ads package and the game's placements over it; the won screen's placement is
    // configured but inactive, so it gets a controller that shows nothing.
    ASSERT_NE(resolver.Resolve<RewardedVideoAdsViews::RewardedVideoAdsViewsSystemComposer>(), nullptr);
    ASSERT_NE(resolver.Resolve<Ads::RewardedAdsPlacementsSystemComposer>(), nullptr);
    auto adControllers = resolver.Resolve<RewardedVideoAds::IRewardedVideoAdsControllerFactory>();
    ASSERT_NE(adControllers, nullptr);
    EXPECT_FALSE(adControllers->Create("Aftermath")->HasAdToShow());

    auto levelEnd = resolver.Resolve<Client::LevelEndFlow::LevelEndFlowSystemComposer>();
    ASSERT_NE(levelEnd, nullptr);
    EXPECT_EQ(resolver.Resolve<Client::LevelEndFlow::IContinueFlowRunner>(), levelEnd->continueFlowRunner);
    EXPECT_EQ(resolver.Resolve<Client::LevelEndFlow::IContinueEvents>(), levelEnd->continueEvents);
    EXPECT_EQ(resolver.Resolve<Client::LevelEndFlow::IContinueCountReader>(), levelEnd->continueCountReader);
    EXPECT_EQ(levelEnd->askForContinueReasonState->GetReason(), "You ran out of moves!");
    EXPECT_EQ(levelEnd->continueCountReader->GetContinueCount(), 0);

    auto rewards = std::make_shared<NoLevelRewards>();
    container.Configuration()
        .ForAll()
        .WhenInjecting<Client::LevelRewards::ILevelRewardsProviderRepository>()
        .UseObject(std::static_pointer_cast<Client::LevelRewards::ILevelRewardsProviderRepository>(rewards));
    container.Configuration()
        .ForAll()
        .WhenInjecting<Client::LevelRewards::IPendingVisualRewardsRepository>()
        .UseObject(std::static_pointer_cast<Client::LevelRewards::IPendingVisualRewardsRepository>(rewards));
    auto won = resolver.Resolve<Client::LevelWonFlow::LevelWinFlowSystemComposer>();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(resolver.Resolve<Client::LevelWonFlow::ILevelWonFlowRunner>(), won->levelWonFlowRunner);
}

} // namespace LevelEndCompositionTest
