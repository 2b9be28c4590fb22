// The pre-level boosters on the way from level 10 to level 11: locked on level 10's pre-level view,
// unlocked together on level 11's, where their tutorial shows once; a booster taken in stands on
// the board when the level begins.

#include "board/assembly/GameboardSession.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/visuals/goals/GoalPanel.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/boosters/BoosterButtons.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/RectTransform.h"
#include "story/view_tutorials/ViewTutorials.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/journeys/UiTree.h"

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace Journeys {

namespace {

// The shipped data: the three pre-level boosters unlock on level 11, the level after the prism's
// card, and a new player holds three of each from the first start.
constexpr int kUnlockLevel = 11;
constexpr int kStartingStock = 3;
constexpr std::array<const char*, 3> kPreLevelBoosters{"BoosterPreLevel1", "BoosterPreLevel2",
                                                       "BoosterPreLevel3"};
constexpr const char* kTutorial = "PreGameBoostersUnlocked";
constexpr const char* kTutorialPersistId = "pre_game_boosters";

} // namespace

class PreLevelBoostersJourney : public Journey {
protected:
    // A player who has won the levels before `level`: the fixture marks every view tutorial seen,
    // the boosters' among them, which such a player has not met yet.
    void StartBeforeTheBoosters(int level) {
        StartAt(level, [&] {
            Service<KorvaneModules::ViewTutorials::ITutorialPersistence>()->RemoveCompletedTutorial(
                kTutorialPersistId);
        });
        ASSERT_TRUE(StepUntil([&] { return IsDrawn("LevelButton"); }, 600, "the level button"));
        ASSERT_TRUE(CloseTheDaysGifts());
    }
    void OpenThePreLevelView(const std::string& what) {
        ASSERT_TRUE(TapView("LevelButton"));
        ASSERT_TRUE(StepUntil([&] { return IsShown("PreLevelView") && IsDrawn("PlayButton"); }, 900, what));
    }
    // From the pre-level view: the board, won with the developer's button, and the won view closed.
    void PlayAndWinWithTheDevelopersButton(const std::string& level) {
        ASSERT_TRUE(TapView("PlayButton"));
        ASSERT_TRUE(
            StepUntil([&] { return Board() != nullptr && BoardTakesATap(); }, 1800, level + "'s board"));
        ASSERT_TRUE(TapView("WinLevelButton"));
        ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 1800, level + " won"));
        ASSERT_TRUE(LeaveWonView());
    }
    std::string RunningTutorial() {
        const auto running = Service<KorvaneModules::Tutorials::ITutorials>()->RunningTutorial();
        return running != nullptr ? running->Id() : "";
    }
    // The pre-level view's button of that booster.
    static KorvaneModules::Boosters::GameCore::GameCoreBoosterButton* ButtonOf(const std::string& id) {
        using KorvaneModules::Boosters::GameCore::BoostersContainerWidget;
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
            if (!root->activeInHierarchy()) continue;
            for (auto* row : root->GetComponentsInChildren<BoostersContainerWidget>()) {
                bool inPreLevelView = false;
                for (Engine::Transform* at = row->transform(); at != nullptr && !inPreLevelView;
                     at = at->parent())
                    inPreLevelView = at->gameObject()->name().rfind("PreLevelView", 0) == 0;
                if (!inPreLevelView) continue;
                if (Engine::UI::RectTransform* rect = row->GetButtonRectTransform(id))
                    return rect->gameObject()
                        ->GetComponent<KorvaneModules::Boosters::GameCore::GameCoreBoosterButton>();
            }
        }
        return nullptr;
    }
    static bool Shows(const Engine::Ref<Engine::GameObject>& pivot) {
        return pivot.get() != nullptr && pivot->activeInHierarchy();
    }
    int PiecesOnTheBoard(const std::string& definition) {
        BoardEngine::GameboardSession* session = Board();
        if (session == nullptr) return 0;
        int count = 0;
        for (const BoardEngine::ICell* cell : session->Board().Cells().Iterate())
            if (const BoardEngine::IPiece* piece = cell->GetPiece();
                piece && piece->Definition().Name() == definition)
                ++count;
        return count;
    }
};

TEST_F(PreLevelBoostersJourney, LockedOnLevelTenThenTheirTutorialOnLevelElevenAndOneTakenInStandsOnTheBoard) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD(); // level 10 is won with the developer's button
    ASSERT_NO_FATAL_FAILURE(StartBeforeTheBoosters(kUnlockLevel - 1));
    ASSERT_NO_FATAL_FAILURE(OpenThePreLevelView("level 10's pre-level view"));
    Step(60);
    Visit("level 10: the pre-level boosters locked");
    EXPECT_EQ(RunningTutorial(), "") << "a tutorial over level 10's pre-level view";
    for (const char* id : kPreLevelBoosters) {
        SCOPED_TRACE(id);
        auto* button = ButtonOf(id);
        ASSERT_NE(button, nullptr) << TestSupport::Journeys::DescribeButtons();
        EXPECT_TRUE(Shows(button->lockedPivot));
        EXPECT_EQ(button->unlockLevelLabel->text(), "Lvl " + std::to_string(kUnlockLevel));
        EXPECT_EQ(Amount(id), kStartingStock);
    }

    ASSERT_NO_FATAL_FAILURE(PlayAndWinWithTheDevelopersButton("level 10"));
    ASSERT_TRUE(StepUntil([&] { return IsShown("MainView") && !IsShown("LevelWonView"); }, 1800,
                          "home after level 10"));
    // The day's wheel, not spun yet, opens again on the way home.
    ASSERT_TRUE(CloseTheDaysGifts());
    ASSERT_EQ(Level(), kUnlockLevel);

    ASSERT_NO_FATAL_FAILURE(OpenThePreLevelView("level 11's pre-level view"));
    ASSERT_TRUE(StepUntil([&] { return RunningTutorial() == kTutorial; }, 300, "the boosters' tutorial"));
    ASSERT_TRUE(StepUntil([&] { return TestSupport::Journeys::AnyDrawnTextContains("Boosters unlocked!"); },
                          300, "the tutorial's words"));
    Settle();
    Visit("level 11: the boosters' tutorial");
    for (const char* id : kPreLevelBoosters) {
        SCOPED_TRACE(id);
        auto* button = ButtonOf(id);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Shows(button->unlockedPivot));
        EXPECT_TRUE(
            TestSupport::Journeys::AnyDrawnTextContains(std::to_string(kStartingStock), button->gameObject()))
            << "the count held not drawn on the button";
    }
    // The words ask for a pick: a tap beside the boosters does not end the step, and the tap on
    // one both ends it and takes that booster in.
    TapAt(
        {static_cast<float>(Engine::Screen::width()) / 2, static_cast<float>(Engine::Screen::height()) / 2});
    Step(30);
    EXPECT_EQ(RunningTutorial(), kTutorial) << "a tap beside the boosters ended their tutorial";
    auto* bomb = ButtonOf("BoosterPreLevel2");
    ASSERT_NE(bomb, nullptr);
    TapObject(*bomb->gameObject());
    ASSERT_TRUE(StepUntil([&] { return RunningTutorial().empty(); }, 300, "the tutorial closed"));
    EXPECT_TRUE(Shows(bomb->selectedPivot)) << "the tap that ended the tutorial did not take the bomb in";
    Visit("level 11: the bomb taken in");

    // The bomb is placed once the board stands, and one is spent.
    ASSERT_TRUE(TapView("PlayButton"));
    ASSERT_TRUE(StepUntil([&] { return Board() != nullptr && BoardTakesATap(); }, 900, "level 11's board"));
    Visit("level 11: the board with the bomb");
    EXPECT_EQ(PiecesOnTheBoard("BombPiece"), 1);
    EXPECT_EQ(Amount("BoosterPreLevel2"), kStartingStock - 1);
    EXPECT_EQ(Amount("BoosterPreLevel1"), kStartingStock);
    EXPECT_EQ(Amount("BoosterPreLevel3"), kStartingStock);
}

// The tutorial shows once: a player back on level 11's pre-level view after it does not see it again.
TEST_F(PreLevelBoostersJourney, TheirTutorialShowsOnceOnly) {
    ASSERT_NO_FATAL_FAILURE(StartBeforeTheBoosters(kUnlockLevel));
    ASSERT_NO_FATAL_FAILURE(OpenThePreLevelView("level 11's pre-level view"));
    ASSERT_TRUE(StepUntil([&] { return RunningTutorial() == kTutorial; }, 300, "the boosters' tutorial"));
    Restart();
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("LevelButton"); }, 600, "the level button after a restart"));
    ASSERT_TRUE(CloseTheDaysGifts());
    ASSERT_NO_FATAL_FAILURE(OpenThePreLevelView("level 11's pre-level view again"));
    Step(120);
    Visit("level 11 again: no tutorial");
    EXPECT_EQ(RunningTutorial(), "");
}

// A player on a streak of three wins starts the next level with the streak's pieces on the board:
// each of them takes the place of a piece, and the goal counts those it took before the first move.
TEST_F(PreLevelBoostersJourney, TheGoalShownWithTheStreaksPiecesPlacedIsTheGoalsCount) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD(); // the streak is won with the developer's button
    constexpr int kFirst = 28;
    StartAt(kFirst);
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("LevelButton"); }, 600, "the level button"));
    ASSERT_TRUE(CloseTheDaysGifts());
    for (int level = kFirst; level < kFirst + 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(OpenThePreLevelView("the pre-level view"));
        ASSERT_NO_FATAL_FAILURE(PlayAndWinWithTheDevelopersButton("level " + std::to_string(level)));
        ASSERT_TRUE(CloseTheDaysGifts());
        // Questions come on the way home (is the game liked, may it send notices): each closed,
        // till home stands alone.
        int alone = 0, waited = 0;
        const Engine::Vector2 centre{static_cast<float>(Engine::Screen::width()) / 2,
                                     static_cast<float>(Engine::Screen::height()) / 2};
        ASSERT_TRUE(StepUntil(
            [&] {
                if ((IsShown("RateUsView") || IsShown("DailySpinWheelView")) && IsDrawn("CloseButton"))
                    TapView("CloseButton");
                if (IsShown("DailyRewardsMainView") && ++waited % 30 == 0) TapAt(centre);
                if (IsShown("AskForNotificationsView") && IsDrawn("NotNowButton")) TapView("NotNowButton");
                alone = OnTop("MainView") ? alone + 1 : 0;
                return alone >= 120;
            },
            2400, "home standing alone"));
    }
    ASSERT_EQ(Level(), kFirst + 3);
    ASSERT_NO_FATAL_FAILURE(OpenThePreLevelView("the pre-level view on a streak of three"));
    ASSERT_TRUE(TapView("PlayButton"));
    ASSERT_TRUE(StepUntil([&] { return Board() != nullptr && BoardTakesATap(); }, 1800, "the board"));
    // Whatever still flies to the goal lands first.
    Step(240);
    Visit("the board with the streak's pieces");
    int power = 0;
    for (const char* piece : {"BombPiece", "RocketPiece", "MagicPiece", "PropellerPiece"})
        power += PiecesOnTheBoard(piece);
    EXPECT_EQ(power, 3) << "the streak of three placed three pieces";
    // The slots count down on their own from the goals' counts at the start.
    std::multiset<std::int32_t> shown, counted;
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        for (const BoardEngine::VisualGoalSlot* slot :
             root->GetComponentsInChildren<BoardEngine::VisualGoalSlot>())
            shown.insert(slot->GoalAmountLeft());
    for (const auto& goal : Board()->Goals()->GetRemainingGoals())
        counted.insert(goal->GoalAmountLeft());
    EXPECT_EQ(shown, counted);
    EXPECT_FALSE(shown.empty()) << "no goal shown";
}

} // namespace Journeys
