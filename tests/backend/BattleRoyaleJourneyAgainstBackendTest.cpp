// A player's battle royale in the composed game against the development server over loopback, as
// ./scripts/play runs it: the seeded event's side button, the intro, Play, the lobby filling up to
// the fifty players, a won level and the main view after it with the field thinned out, then a quit
// level: the warning of the run on the quit's screen and the fall into the water.
#include "base/build/DevelopmentBuild.h"
#include "boot/constants/BuildSecrets.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/BattleRoyaleSprint.h"
#include "liveops/battle_royale/game/BattleRoyaleAssets.h"
#include "liveops/battle_royale/game/BattleRoyaleLobbyView.h"
#include "liveops/battle_royale/game/BattleRoyaleMainView.h"
#include "liveops/battle_royale/game/BattleRoyaleSideButton.h"
#include "liveops/battle_royale/game/BattleRoyaleViewTexts.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/journeys/Journey.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/JourneyAgainstBackend.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace BR = KorvaneModules::BattleRoyale;
namespace BRC = Client::BattleRoyale;
using BackendTests::BackendProcess;
using BackendTests::FindShownComponent;

class BattleRoyaleJourney : public BackendTests::JourneyAgainstBackend {
protected:
    // For a play in a real window: with BRISEVALE_KEEP_JOURNEY_DATA set, the game's and the server's
    // data folders as they stand at the journey's start are copied there ("game", "server").
    void KeepTheData() {
        const char* keep = std::getenv("BRISEVALE_KEEP_JOURNEY_DATA");
        if (keep == nullptr || *keep == '\0') return;
        namespace fs = std::filesystem;
        const fs::path target(keep);
        fs::remove_all(target);
        fs::create_directories(target);
        fs::copy(folder.Path(), target / "game", fs::copy_options::recursive);
        fs::copy(serverFolder / "data", target / "server", fs::copy_options::recursive);
    }
    BRC::BattleRoyaleProgressionFeatureButton* SideButton() {
        return FindShownComponent<BRC::BattleRoyaleProgressionFeatureButton>();
    }

    // The development server two minutes on, past the seeded event's start and fifty seconds after
    // the first start, and the game at the battle royale's unlock level (6), on a level a few taps
    // win; `past` makes the rest of the player's past once the event runs. Ends on the home screen
    // with the side button.
    void StartAtTheUnlockLevel(const std::function<void()>& past = {}) {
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
        KeepTheData();
        CloseWhatOpensByItself();
        ASSERT_TRUE(
            StepUntil([&] { return SideButton() != nullptr; }, 900, "the battle royale's side button"));
        // The event runs from the first home screen after the first levels on: the rest of the past
        // is made there, as the event's own development commands make it.
        if (past) past();
        Settle();
        Visit("home with the battle royale's button");
    }
    // A run started as Play starts it, with `won` of its levels won as a won level counts one.
    void StartTheRun(int won) {
        auto sprint = Get<BR::IBattleRoyaleSprintAggregate>();
        sprint->StartSprint();
        for (int i = 0; i < won; ++i)
            sprint->UpdateSprint();
    }

    TestSupport::TempFolder serverFolder{"battle-royale-journey-backend"};
    std::optional<BackendProcess> server;
};

TEST_F(BattleRoyaleJourney, PlayFromTheSideButtonThroughTheLobbyOntoTheField) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheUnlockLevel());
    auto progression = Get<BR::IBattleRoyaleProgression>();
    ASSERT_NE(progression, nullptr);
    EXPECT_EQ(progression->GetProgressionState(), BR::BattleRoyaleProgressionState::Ready);
    EXPECT_EQ(progression->ProgressRequiredForCompletion(), 7) << "the seeded event's run";

    TapObject(*SideButton()->gameObject());
    ASSERT_TRUE(StepUntil([&] { return FindShownComponent<BRC::BattleRoyaleIntroView>() != nullptr; }, 600,
                          "the intro"));
    Settle();
    Visit("the intro");
    auto* intro = FindShownComponent<BRC::BattleRoyaleIntroView>();
    auto* texts = intro->GetComponent<BRC::BattleRoyaleIntroViewWidget>();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->startText->text(), "Win 7 levels in a row!");
    TapObject(*intro->playButton->gameObject());

    // Play: a profile is made if needed, the run starts and the lobby fills up.
    ASSERT_TRUE(StepUntilPastTheProfile(
        [&] { return FindShownComponent<BRC::BattleRoyaleLobbyView>() != nullptr; }, 3000, "the lobby"));
    EXPECT_EQ(progression->GetProgressionState(), BR::BattleRoyaleProgressionState::InProgress);
    EXPECT_EQ(progression->GetNumberOfPlayersInCurrentRun(), 50);
    // The lobby fills on the game's time.
    StepFastForward(400, 4);
    Visit("the lobby filled");
    auto* lobby = FindShownComponent<BRC::BattleRoyaleLobbyView>();
    EXPECT_EQ(lobby->playerCounter->text(), "50/50");
    TapObject(*lobby->continueButton);
    // The run is on: the side button's flow goes on to the main view, on its start tile.
    ASSERT_TRUE(StepUntil([&] { return FindShownComponent<BRC::BattleRoyaleMainView>() != nullptr; }, 600,
                          "the main view after the lobby"));
    Settle();
    Visit("the field at the start");
    auto* start = FindShownComponent<BRC::BattleRoyaleMainView>();
    EXPECT_EQ(start->levelCounter->text(), "0/7");
    EXPECT_EQ(start->playersCounter->text(), "50/50");
    // Placed before the view was scaled to the screen, the field stood huddled off its tile.
    const BRC::BattleRoyaleTile* startTile = start->GetTile(start->CachedData());
    ASSERT_NE(startTile, nullptr);
    ASSERT_FALSE(start->avatarContainer.userImages.empty());
    for (std::size_t i = 0; i < start->avatarContainer.userImages.size(); ++i) {
        const Engine::Vector3 at = start->avatarContainer.userImages[i]->transform()->position();
        const Engine::Vector3 pivot = startTile->avatarPivots[i].startPivot->position();
        EXPECT_NEAR(at.x, pivot.x, 0.05f) << "avatar " << i;
        EXPECT_NEAR(at.y, pivot.y, 0.05f) << "avatar " << i;
    }
    ASSERT_TRUE(start->closeButton);
    TapObject(*start->closeButton->gameObject());
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 600, "home after the main view"));
    CloseWhatOpensByItself();
    Visit("home with a run on");

    // What the next parts start from: a run on, none of it played yet.
    EXPECT_EQ(progression->GetProgressionState(), BR::BattleRoyaleProgressionState::InProgress);
    EXPECT_EQ(progression->GetProgress(), 0);
}

// A player with a run on, as the journey above leaves one.
TEST_F(BattleRoyaleJourney, AWonLevelThinsTheField) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheUnlockLevel([&] { StartTheRun(0); }));
    auto progression = Get<BR::IBattleRoyaleProgression>();
    ASSERT_EQ(progression->GetProgressionState(), BR::BattleRoyaleProgressionState::InProgress);
    Visit("home with a run on");

    // A won level: the main view after it shows the field thinned out, then home again.
    const std::int32_t level = Level();
    ASSERT_TRUE(PlayFromHome());
    // The shipped levels now ask for care; this journey is about the field, so a development
    // build wins with its Win button, and only a release build plays it out.
    int taps = 0;
    if (Brisevale::Build::IsDevelopmentBuild() && TapView("WinLevelButton"))
        StepUntil([&] { return Level() != level; }, 1800, "the level won with the Win button");
    else
        taps = PlayUntil([&] { return Level() != level; }, 80);
    ASSERT_EQ(Level(), level + 1) << "level " << level << " not won with " << taps << " taps";
    ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 900, "level won view"));
    LeaveWonView();
    ASSERT_TRUE(StepUntil([&] { return FindShownComponent<BRC::BattleRoyaleMainView>() != nullptr; }, 1200,
                          "the battle royale after the level"));
    EXPECT_EQ(progression->GetProgress(), 1);
    const std::int32_t left = progression->GetNumberOfPlayersInCurrentRun();
    EXPECT_LT(left, 50);
    EXPECT_GT(left, 1);
    auto* mainView = FindShownComponent<BRC::BattleRoyaleMainView>();
    ASSERT_TRUE(StepUntil([&] { return !mainView->IsAnimating(); }, 1200, "the elimination animation"));
    Settle();
    Visit("the field after the won level");
    EXPECT_EQ(mainView->levelCounter->text(), "1/7");
    EXPECT_EQ(mainView->playersCounter->text(), std::to_string(left) + "/50");
    ASSERT_TRUE(mainView->tapToContinue->activeSelf());
    TapObject(*mainView->tapToContinue);
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home after the main view"));
    CloseWhatOpensByItself();
    Visit("home after the battle royale");
    ASSERT_NE(SideButton(), nullptr) << "the run goes on";

    // What the next part starts from: a run with a level won.
    EXPECT_EQ(progression->GetProgressionState(), BR::BattleRoyaleProgressionState::InProgress);
}

// A player with a level of the run won, as the journey above leaves one.
TEST_F(BattleRoyaleJourney, QuittingALevelOfTheRunWarnsOfItThenTheFallIsShown) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheUnlockLevel([&] { StartTheRun(1); }));
    auto progression = Get<BR::IBattleRoyaleProgression>();
    ASSERT_EQ(progression->GetProgress(), 1);
    Visit("home with a level of the run won");

    // Quitting the next level warns of the run, then fails it: the main view shows the fall.
    ASSERT_TRUE(PlayFromHome());
    ASSERT_TRUE(StepUntil([&] { return BoardTakesATap(); }, 600, "the board at rest"));
    TapView("PauseButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("PauseView"); }, 300, "pause menu"));
    TapView("ReturnHomeSettingsToggleButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("QuitView"); }, 300, "quit confirmation"));
    Settle();
    Visit("the quit's warning");
    auto* warning = FindShownComponent<BRC::BattleRoyaleConsequenceWidget>();
    ASSERT_NE(warning, nullptr) << "the battle royale is among what a quit loses";
    EXPECT_EQ(warning->progressCounter->counterText->text(), "1/7");
    TapView("QuitButton");
    ASSERT_TRUE(
        StepUntil([&] { return IsShown("FailedView") && IsDrawn("CloseButton"); }, 600, "failed view"));
    TapView("CloseButton");
    ASSERT_TRUE(StepUntil([&] { return FindShownComponent<BRC::BattleRoyaleMainView>() != nullptr; }, 1200,
                          "the battle royale after the lost level"));
    EXPECT_EQ(progression->GetProgressionState(), BR::BattleRoyaleProgressionState::Failed);
    auto* fall = FindShownComponent<BRC::BattleRoyaleMainView>();
    ASSERT_TRUE(StepUntil([&] { return !fall->IsAnimating(); }, 1200, "the fall"));
    Settle();
    Visit("the player fell");
    EXPECT_TRUE(fall->lostTextPivot->activeSelf());
    TapObject(*fall->closeButton->gameObject());
    ASSERT_TRUE(StepUntil([&] { return FindShownComponent<BRC::BattleRoyaleMainView>() == nullptr; }, 900,
                          "the main view closing"));
    CloseWhatOpensByItself();
    EXPECT_TRUE(OnTop("MainView"));
    Visit("home after the failed run");
}

} // namespace
