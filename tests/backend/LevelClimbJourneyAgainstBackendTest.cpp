// A player's level climb in the composed game against the development server over loopback, as
// ./scripts/play runs it: the side button in the left column, the intro, the join behind the busy
// view, a won level and the player's climber moving up its lane.
#include "base/build/DevelopmentBuild.h"
#include "boot/constants/BuildSecrets.h"
#include "core/fibers/FiberCtrl.h"
#include "liveops/level_climb/LevelClimbServices.h"
#include "liveops/level_climb/LevelClimbSystemBuilder.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "liveops/level_climb/game/LevelClimbViews.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Clock.h"
#include "tests/app/journeys/Journey.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/JourneyAgainstBackend.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace LC = KorvaneModules::LevelClimb;
namespace LCC = Client::LevelClimbClient;
using BackendTests::BackendProcess;
using BackendTests::FindShownComponent;

class LevelClimbJourney : public BackendTests::JourneyWithShiftedClock {
protected:
    // From the home screen: plays the level on its board until it is won, and comes home.
    void WinTheLevel() {
        const std::int32_t level = Level();
        ASSERT_TRUE(PlayFromHome());
        // The shipped levels now ask for care; this journey is about the climb's lane, so a
        // development build wins with its Win button, and only a release build plays it out.
        int taps = 0;
        if (Brisevale::Build::IsDevelopmentBuild() && TapView("WinLevelButton"))
            StepUntil([&] { return Level() != level; }, 1800, "the level won with the Win button");
        else
            taps = PlayUntil([&] { return Level() != level; }, 80);
        ASSERT_EQ(Level(), level + 1) << "level " << level << " not won with " << taps << " taps";
        ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 900, "level won view"));
        LeaveWonView();
        ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home screen after the win"));
        CloseWhatOpensByItself();
    }
    // The development server two minutes on and the game at the climb's level (6), home with the
    // climb's side button.
    void StartAtTheClimbsLevel() {
        {
            BackendProcess seeding(serverFolder / "data");
            ASSERT_FALSE(seeding.Url().empty());
            ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
        }
        server.emplace(serverFolder / "data", std::vector<std::string>{"--time-shift", "120"});
        ASSERT_FALSE(server->Url().empty());
        PointTheGameAt(server->Url());
        StartAt(6);
        if (HasFatalFailure()) return;
        CloseWhatOpensByItself();
        ASSERT_TRUE(StepUntil([&] { return SideButton() != nullptr; }, 600, "the climb's side button"));
    }
    // The climb joined as its Join button joins it.
    void Join() {
        auto climb = Get<LC::ILevelClimbTournamentAggregate>();
        auto joined = std::make_shared<Fibers::EnumeratorResult<bool>>();
        auto error = std::make_shared<Fibers::EnumeratorResult<std::optional<std::string>>>();
        // The join runs on the controller, which lives until it ends.
        const auto controller = climb->CloudControllerFactory()->CreateJoinController();
        Fibers::FiberCtrl::Pool().Run(controller->JoinIfNeeded(joined, error), false);
        ASSERT_TRUE(StepUntil([&] { return joined->value || error->value.has_value(); }, 1800, "the join"));
        Step(2);
        ASSERT_TRUE(joined->value) << error->value.value_or("");
    }
    // Joined, then a level's climb counted as a won level counts it, for the server to hear with the
    // next won level's.
    void JoinAndClimbOne() {
        ASSERT_NO_FATAL_FAILURE(Join());
        auto climb = Get<LC::ILevelClimbTournamentAggregate>();
        Get<LC::ILevelClimbProgression>()->IncrementProgression(1, climb->Tier()->GetLevelsInCurrentTier());
    }
    // The climb joined and its three levels counted, each submitted as a won level's count is: the
    // server holds the player at the top of the tier.
    void ClimbToTheTop() {
        ASSERT_NO_FATAL_FAILURE(JoinAndClimbOne());
        auto climb = Get<LC::ILevelClimbTournamentAggregate>();
        auto progression = Get<LC::ILevelClimbProgression>();
        const auto submit = std::make_shared<LC::LevelClimbSubmitController>(
            Get<LC::LevelClimbFeatureSystemComposer>()->activeFeatureQuerier, climb->TournamentCloud(),
            climb->LeaderboardUpdater(), progression);
        for (int level = 1; level <= 3; ++level) {
            if (level > 1) progression->IncrementProgression(1, climb->Tier()->GetLevelsInCurrentTier());
            Fibers::Fiber fiber;
            fiber.Start(submit->Run());
            ASSERT_TRUE(StepUntil([&] { return !fiber.Step(); }, 1800, "the climb's submit"));
            ASSERT_FALSE(progression->HasUnsubmittedProgression()) << level;
        }
    }
    LCC::LevelClimbFeatureButton* SideButton() { return FindShownComponent<LCC::LevelClimbFeatureButton>(); }
    LCC::LevelClimbProgressionView* ProgressionView() {
        return FindShownComponent<LCC::LevelClimbProgressionView>();
    }

    TestSupport::TempFolder serverFolder{"level-climb-journey-backend"};
    std::optional<BackendProcess> server;
};

TEST_F(LevelClimbJourney, JoinFromTheSideButtonAndSeeTheLanes) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheClimbsLevel());
    Settle();
    Visit("home with the climb's button");
    LCC::LevelClimbFeatureButton* button = SideButton();
    EXPECT_EQ(button->rankLabel->text(), "#");

    TapObject(*button->gameObject());
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("JoinButton"); }, 600, "the climb's intro"));
    Settle();
    Visit("the climb's intro");
    TapView("JoinButton");
    Shot("joining");
    ASSERT_TRUE(
        StepUntilPastTheProfile([&] { return ProgressionView() != nullptr; }, 3000, "the progression view"));
    Step(120);
    Visit("the lanes after the join");
    EXPECT_FALSE(ProgressionView()->GetLanes().empty()) << "the lanes after the join show no climber";
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home after the lanes"));
    CloseWhatOpensByItself();
    Visit("home after the join");
    // What the next part starts from: joined, no level of the climb won yet.
    EXPECT_EQ(Get<LC::ILevelClimbProgression>()->GetProgression(), 0);
}

// A player who has joined the climb, as the journey above leaves one: a won level moves the
// player's climber up its lane.
TEST_F(LevelClimbJourney, AWonLevelMovesTheClimberUpItsLane) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheClimbsLevel());
    ASSERT_NO_FATAL_FAILURE(Join());
    ASSERT_EQ(Get<LC::ILevelClimbProgression>()->GetProgression(), 0);
    Settle();
    Visit("home with the climb joined");
    TapObject(*SideButton()->gameObject());
    ASSERT_TRUE(StepUntil([&] { return ProgressionView() != nullptr; }, 900, "the progression view"));
    Step(120);
    Visit("the lanes before the win");
    auto* view = ProgressionView();
    const float before = view->GetLanes()[0]->GetVehiclePosition();
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home after the lanes"));
    CloseWhatOpensByItself();

    // Coming home refreshes the standings the lanes show, but at most once in the configured
    // minimum time after the join's: the game's clock is moved past it rather than waited on.
    const auto stale = [&] {
        return Get<LC::ILevelClimbTournamentAggregate>()->Leaderboard()->ShouldUpdateBasedOnTime();
    };
    clock->Advance(
        System::TimeSpan::FromSeconds(Get<LC::ILevelClimbConfigProvider>()->MinimumTimeBetweenUpdates() + 1));
    ASSERT_TRUE(StepUntil(stale, 60, "the standings due again"));
    WinTheLevel();
    if (HasFatalFailure()) return;
    Visit("home after the win");
    EXPECT_EQ(Get<LC::ILevelClimbProgression>()->GetProgression(), 1);
    ASSERT_NE(SideButton(), nullptr);
    TapObject(*SideButton()->gameObject());
    ASSERT_TRUE(StepUntil([&] { return ProgressionView() != nullptr; }, 900, "the progression view again"));
    Step(20);
    Shot("the climb begins");
    Step(200);
    Visit("the climber moved");
    view = ProgressionView();
    EXPECT_GT(view->GetLanes()[0]->GetVehiclePosition(), before);
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home after the lanes"));
    CloseWhatOpensByItself();
}

// A player who joined and climbed a level, as the journey above leaves one: two more won levels
// reach the top of the tier's three, and the server hears them.
TEST_F(LevelClimbJourney, TwoMoreWonLevelsReachTheTopOfTheTier) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheClimbsLevel());
    ASSERT_NO_FATAL_FAILURE(JoinAndClimbOne());
    ASSERT_EQ(Get<LC::ILevelClimbProgression>()->GetProgression(), 1);
    Settle();
    Visit("home with a level climbed");
    for (int i = 0; i < 2; ++i) {
        WinTheLevel();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(Get<LC::ILevelClimbProgression>()->GetProgression(), 3);
    EXPECT_FALSE(Get<LC::ILevelClimbTournamentAggregate>()->Tournament()->GetTournamentId().empty());
    // What the next part starts from: the top of the tier, all of it told to the server.
    EXPECT_TRUE(StepUntil([&] { return !Get<LC::ILevelClimbProgression>()->HasUnsubmittedProgression(); },
                          600, "the won levels submitted"));
}

// A player at the top of the tier, as the journey above leaves one: the button offers the claim,
// and the record survives a restart.
TEST_F(LevelClimbJourney, TheTopOfTheTierIsKeptOverARestartAndItsChestClaimed) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheClimbsLevel());
    ASSERT_NO_FATAL_FAILURE(ClimbToTheTop());
    EXPECT_EQ(Get<LC::ILevelClimbProgression>()->GetProgression(), 3);
    const std::string tournament = Get<LC::ILevelClimbTournamentAggregate>()->Tournament()->GetTournamentId();
    EXPECT_FALSE(tournament.empty());
    Restart();
    CloseWhatOpensByItself();
    EXPECT_EQ(Get<LC::ILevelClimbProgression>()->GetProgression(), 3);
    EXPECT_EQ(Get<LC::ILevelClimbTournamentAggregate>()->Tournament()->GetTournamentId(), tournament);
    ASSERT_TRUE(StepUntil([&] { return SideButton() != nullptr; }, 600, "the climb's side button"));
    Visit("home at the top of the tier");
    const std::int32_t coins = Amount("Coin");
    TapObject(*SideButton()->gameObject());
    ASSERT_TRUE(StepUntil([&] { return ProgressionView() != nullptr; }, 900, "the lanes at the top"));
    Step(300);
    Visit("the lanes at the top");
    ASSERT_TRUE(IsDrawn("ClaimButton"));
    TapView("ClaimButton");
    // The chest's presentation ends at a tap, then the completed view comes.
    for (int i = 0; i < 1800 && !IsShown("LevelClimbCompletedView"); ++i) {
        Step();
        if (i % 60 == 59 && IsShown("RewardView"))
            TapAt({static_cast<float>(Engine::Screen::width()) / 2,
                   static_cast<float>(Engine::Screen::height()) / 2});
        if (i == 120) Visit("the chest");
    }
    ASSERT_TRUE(StepUntil([&] { return IsShown("LevelClimbCompletedView"); }, 60, "the completed view"));
    Settle();
    Visit("the climb completed");
    EXPECT_EQ(Amount("Coin"), coins + 150) << "the first place's chest of the first tier";
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home after the climb"));
    Visit("home after the climb");
}

} // namespace

namespace {

// A climb whose time runs out while the game is closed is not lost with it: back days later, the
// side button is still there and opens the climb's end, with its chest when it was won.
class LevelClimbEndedWhileClosed : public LevelClimbJourney {
protected:
    // Five days on, past the climb's three days, by the server's clock and by the device's; the game
    // started again, home with the climb's button tapped and its lanes shown.
    void ReturnAfterTheEndAndOpenTheClimb() {
        ASSERT_EQ(server->Stop(), std::optional<int>(0));
        constexpr int kFiveDays = 5 * 24 * 3600;
        clock->Advance(System::TimeSpan::FromSeconds(kFiveDays));
        server.emplace(serverFolder / "data",
                       std::vector<std::string>{"--time-shift", std::to_string(kFiveDays)});
        ASSERT_FALSE(server->Url().empty());
        PointTheGameAt(server->Url());
        Restart();
        CloseWhatOpensByItself();
        ASSERT_TRUE(StepUntil([&] { return SideButton() != nullptr; }, 600, "the ended climb's side button"));
        Visit("home after the climb's time ran out");
        TapObject(*SideButton()->gameObject());
        ASSERT_TRUE(StepUntil([&] { return ProgressionView() != nullptr; }, 900, "the ended climb's lanes"));
        Step(300);
        Visit("the ended climb's lanes");
    }
    // The completed view closed, home without the climb's button.
    void CloseTheCompletedView() {
        ASSERT_TRUE(StepUntil([&] { return IsShown("LevelClimbCompletedView"); }, 600, "the completed view"));
        Settle();
        TapView("CloseButton");
        ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home after the climb"));
        EXPECT_TRUE(StepUntil([&] { return SideButton() == nullptr; }, 600, "the ended climb's button gone"));
        EXPECT_FALSE(Get<LC::ILevelClimbTournamentAggregate>()->Tournament()->IsInTournament());
    }
};

TEST_F(LevelClimbEndedWhileClosed, AWonClimbOffersItsChest) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheClimbsLevel());
    ASSERT_NO_FATAL_FAILURE(ClimbToTheTop());
    ASSERT_NO_FATAL_FAILURE(ReturnAfterTheEndAndOpenTheClimb());
    const std::int32_t coins = Amount("Coin");
    ASSERT_TRUE(IsDrawn("ClaimButton")) << "the first place's chest is not offered";
    TapView("ClaimButton");
    for (int i = 0; i < 1800 && !IsShown("LevelClimbCompletedView"); ++i) {
        Step();
        if (i % 60 == 59 && IsShown("RewardView"))
            TapAt({static_cast<float>(Engine::Screen::width()) / 2,
                   static_cast<float>(Engine::Screen::height()) / 2});
    }
    EXPECT_EQ(Amount("Coin"), coins + 150) << "the first place's chest of the first tier";
    ASSERT_NO_FATAL_FAILURE(CloseTheCompletedView());
}

TEST_F(LevelClimbEndedWhileClosed, AnUnfinishedClimbEndsLost) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheClimbsLevel());
    ASSERT_NO_FATAL_FAILURE(JoinAndClimbOne());
    ASSERT_NO_FATAL_FAILURE(ReturnAfterTheEndAndOpenTheClimb());
    auto climb = Get<LC::ILevelClimbTournamentAggregate>()->Tournament();
    EXPECT_TRUE(climb->ShouldEnd());
    EXPECT_EQ(climb->GetEndState(), LC::LevelClimbEndState::Lost);
    EXPECT_FALSE(IsDrawn("ClaimButton"));
    const std::int32_t coins = Amount("Coin");
    ASSERT_TRUE(TapView("CloseButton"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCompletedView());
    EXPECT_EQ(Amount("Coin"), coins);
}

} // namespace
