// The booted game holds the streak core, the level win streak over the game's win streak, the
// level streak tracking and the level rush package without a handler.

#include "core/di/DIContainer.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "liveops/level_rush/LevelRush.h"
#include "liveops/level_streak/ILevelStreakTracking.h"
#include "liveops/level_win_streak/ILevelWinStreak.h"
#include "liveops/streak_core/IStreak.h"
#include "liveops/win_streak/WinStreakViews.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/composition/BootedGame.h"

#include <gtest/gtest.h>

namespace StreaksBootTest {

using namespace KorvaneModules;

class StreaksBootTest : public BootedGameTesting::BootedGameTest {
protected:
    StreaksBootTest() : BootedGameTest("streaks-boot-test") {}
};

TEST_F(StreaksBootTest, TheStreakPackagesAreComposedOverTheGamesWinStreakAndTheLevelRushWithoutAHandler) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    EXPECT_NE(resolver.Resolve<StreakCore::IStreakCore>(), nullptr);
    auto winStreak = resolver.Resolve<LevelWinStreak::ILevelWinStreak>();
    ASSERT_NE(winStreak, nullptr);
    // The embedded module: on from level index 9, three tiers; a new player is below it.
    EXPECT_EQ(winStreak->GetStreakState().AvailabilityState, StreakCore::StreakAvailabilityState::Locked);
    EXPECT_EQ(winStreak->GetStreakState().MaxTier, 3);
    EXPECT_EQ(winStreak->GetStreakRefillCost(), 250);

    auto tracking = resolver.Resolve<LevelStreakTracking::ILevelStreakTracking>();
    ASSERT_NE(tracking, nullptr);
    // A session that the game's level-session events report is counted.
    auto invoker = resolver.Resolve<LevelAbstractions::ILevelSessionEventsInvoker>();
    auto session = std::make_shared<LevelSessionRunner::LevelSessionData>(
        "s", LevelAbstractions::LevelPlayingContext("Main", "regular", "normal"));
    invoker->InvokeAttemptStarted(session);
    EXPECT_EQ(tracking->CurrentLevelAttempts(), 1);
    session->SetCompletedStatus(true);
    invoker->InvokeFinalResult(session);
    EXPECT_EQ(tracking->CurrentWinStreak(), 1);
    EXPECT_EQ(tracking->TotalFirstAttemptWins(), 1);
    EXPECT_EQ(winStreak->GetStreakState().CurrentTier, 0) << "the locked win streak does not move";

    // The embedded module switches the level rush on from level 12, within the shipped levels.
    auto configuration = resolver.Resolve<Configuration::IConfigurationGetterFactory>();
    auto rushConfig = configuration->GetConfiguration<LevelRush::LevelRushConfig>()->Get();
    ASSERT_NE(rushConfig, nullptr);
    EXPECT_TRUE(rushConfig->FeatureEnabled);
    EXPECT_EQ(rushConfig->UnlocksAtLevel, 12);
    auto activator = resolver.Resolve<LevelRush::ILevelRushActivator>();
    ASSERT_NE(activator, nullptr);
    EXPECT_FALSE(activator->IsScheduled());
    EXPECT_FALSE(activator->TryActivate());
    EXPECT_EQ(resolver.Resolve<LevelRush::ILevelRushRewards>()->TierCount(), 0);
}

// The widget binds itself wherever it is placed: a new player sees it locked, with the configured
// unlock value (9) in its label.
TEST_F(StreaksBootTest, TheWinStreakViewsAreComposedAndAPlacedWidgetIsBoundAsItStarts) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();
    EXPECT_NE(resolver.Resolve<Client::WinStreak::IWinStreakInfoViewDisplayer>(), nullptr);
    EXPECT_NE(resolver.Resolve<Client::WinStreak::IWinStreakRefillViewDisplayer>(), nullptr);

    Engine::GameObject* object = Engine::Object::Instantiate(Client::WinStreak::WidgetPath);
    ASSERT_NE(object, nullptr);
    Frames(2);
    auto* widget = object->GetComponent<Client::WinStreak::WinStreakWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->lockedPivot->activeSelf());
    EXPECT_FALSE(widget->activePivot->activeSelf());
    EXPECT_EQ(widget->unlockLabel->text(), "Unlocks at level 9");
    Engine::Object::Destroy(object);
    Frames(1);
}

} // namespace StreaksBootTest
