// The booted game offers the progression framework to feature modules: its factories over the
// game's registries, the players' view flags in the save data and the main levels' progress.

#include "core/di/DIContainer.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "liveops/season_pass/SeasonPassRules.h"
#include "liveops/season_pass/SeasonPassScreens.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/ui/Text.h"
#include "services/platform/local_notifications/FeatureRequirements.h"
#include "services/user_settings/IUserSettings.h"
#include "tests/app/composition/BootedGame.h"

#include <gtest/gtest.h>

namespace ProgressionFeaturesBootTest {

namespace PF = FeaturesCommon::ProgressionFeature;

class ProgressionFeaturesBootTest : public BootedGameTesting::BootedGameTest {
protected:
    ProgressionFeaturesBootTest() : BootedGameTest("progression-features-boot-test") {}
};

TEST_F(ProgressionFeaturesBootTest, TheFrameworksProductsAreOneComposersAndTheFlagsLiveInTheSaveData) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto composer = resolver.Resolve<PF::ProgressionFeatureSystemComposer>();
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(resolver.Resolve<PF::IProgressionFeatureFactory>(), composer->progressionFeatureFactory);
    EXPECT_EQ(resolver.Resolve<PF::IManagedProgressionFeatureFactory>(),
              composer->managedProgressionFeatureFactory);
    EXPECT_EQ(resolver.Resolve<PF::IProgressionFeatureAssetsFactory>(), composer->featureAssetsFactory);
    EXPECT_EQ(resolver.Resolve<PF::IProgressionFeatureButtonEvents>(), composer->featureButtonEvents);
    auto model = resolver.Resolve<PF::IProgressionFeaturesModel>();
    ASSERT_EQ(model, composer->model);

    model->SetIntroViewHasBeenSeen("TemplateProgressionFeature", true);
    auto flags =
        resolver.Resolve<Korvane::IUserSettings>()->GetSettings<PF::ProgressionFeaturesPersistableState>();
    ASSERT_NE(flags, nullptr);
    EXPECT_TRUE(flags->HasIntroViewBeenSeen->at("TemplateProgressionFeature"));

    auto progression = resolver.Resolve<PF::IProgressionFeatureMainProgression>();
    ASSERT_NE(progression, nullptr);
    EXPECT_EQ(progression->Progress(),
              resolver.Resolve<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>()
                  ->CurrentLevelIndex());
}

// In the booted game a season pass card shows its reward as the item's own widget: the season
// pass's package widget controller serves the card's package widget with the game's reward widgets.
TEST_F(ProgressionFeaturesBootTest, ASeasonPassCardShowsItsRewardAsTheItemsWidget) {
    Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    Engine::GameObject* object = Engine::Object::Instantiate(Client::SeasonPass2::FreeCardTemplate);
    auto* card = object ? object->GetComponent<Client::SeasonPass2::SeasonPassRewardCard>() : nullptr;
    ASSERT_NE(card, nullptr);
    auto package = std::make_shared<KorvaneModules::GameItems::GameItemsPackage>();
    package->Items = {{KorvaneModules::GameItems::GameItemId("Inventory", "Coin"), 25}};
    card->UpdateVisuals(std::make_shared<KorvaneModules::SeasonPass2::SeasonPassRewardState>(
        std::make_shared<KorvaneModules::SeasonPass2::SeasonPassRewardIdentifier>(0, 0), false, false,
        package));
    ASSERT_TRUE(card->rewardPackageWidget);
    auto* widget =
        card->rewardPackageWidget->gameObject()->GetComponentInChildren<Client::Rewards::RewardWidget>(true);
    ASSERT_NE(widget, nullptr) << "the card's items were not shown";
    EXPECT_EQ(widget->amountLabel->text(), "25");
    Engine::Object::DestroyImmediate(object);
}

// A new player is far from every feature's unlock level; battle royale, which has none, is not
// held back, nor is the level climb, whose join needs no progress in the shipped configuration,
// while team collection waits for the level at which teams open.
TEST_F(ProgressionFeaturesBootTest, FeatureNotificationsWaitForTheirUnlockLevels) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    auto& resolver = boot->DIContainer()->Resolver();
    auto requirements =
        resolver.Resolve<KorvaneModules::LocalNotifications::ILocalNotificationsFeatureRequirementRegistry>();
    ASSERT_NE(requirements, nullptr);
    EXPECT_FALSE(requirements->AreRequirementsSatisfied("level-rush-2"));
    EXPECT_TRUE(requirements->AreRequirementsSatisfied("battle-royale"));
    EXPECT_FALSE(requirements->AreRequirementsSatisfied("team-collection"));
    EXPECT_TRUE(requirements->AreRequirementsSatisfied("level-climb-tournament"));
    EXPECT_TRUE(requirements->AreRequirementsSatisfied("daily-rewards")); // no requirement of its own
}

} // namespace ProgressionFeaturesBootTest
