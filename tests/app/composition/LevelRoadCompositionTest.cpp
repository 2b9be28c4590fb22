// The composed game's level road for a new player: level 1 starts over the home screen, a player who
// taps it to a win finds level 2 current after quitting and starting again on the same data folder.

#include "board/assembly/GameboardSession.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "game/gameboard_core/core/GameboardSessionTracking.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialCard.h"
#include "liveops/level_streak/ILevelStreakTracking.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/ui/Selectable.h"
#include "services/profile/ProfileData.h"
#include "services/profile/PublicDataProvider.h"
#include "social/profile_views/ProfileViews.h"
#include "social/user_stats/UserStatsModel.h"
#include "story/view_tutorials/ViewTutorials.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/support/board/PlayerMove.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace LevelRoadCompositionTest {

using namespace BoardEngine;

class LevelRoadCompositionTest : public ComposedGameTest::ComposedGame {
protected:
    LevelRoadCompositionTest() : ComposedGame("level-road-composition-test") {}

    // The board of the level now on the board screen, once its session exists.
    bool FindBoard() {
        auto reader = std::dynamic_pointer_cast<BrisevaleGameboardGameCore::GameboardSessionBoardStateReader>(
            Get<BrisevaleGameboardGameCore::ILevelBoardStateReader>());
        if (!reader) return false;
        session = std::dynamic_pointer_cast<GameboardSession>(reader->TrackedSession());
        if (!session) return false;
        input = dynamic_cast<BoardInput*>(session->BoardInput());
        clusters = session->Board().GetSystem<ClusterSystem>();
        stability = session->Board().GetSystem<StabilityMonitoringSystem>();
        gravity = session->Board().GetSystemFromInterfaceType<IGravitySystem>();
        return input != nullptr && clusters != nullptr && stability != nullptr && gravity != nullptr;
    }

    // A board tutorial card up and past its close lock is tapped away as a player would; the ids
    // of the cards seen are kept.
    void CloseACardWhenItTakesTaps() {
        auto* card = Engine::GameObject::Find("SimplifiedGameboardTutorialView(Clone)");
        if (card == nullptr) return;
        auto* view =
            card->GetComponent<Client::SimplifiedGameboardTutorials::SimplifiedGameboardTutorialView>();
        if (view == nullptr) return;
        if (auto* title = view->title.get();
            title != nullptr && (cardsSeen.empty() || cardsSeen.back() != title->text()))
            cardsSeen.push_back(title->text());
        if (auto* close = view->closeButton.get();
            close != nullptr && close->IsInteractable() && !tapQueued) {
            Engine::Input::QueueTap({static_cast<float>(Engine::Screen::width()) / 2,
                                     static_cast<float>(Engine::Screen::height()) / 2});
            tapQueued = true;
        }
        if (!view->closeButton.get()->IsInteractable()) tapQueued = false;
    }

    bool ReadyForATap() const {
        return stability->IsBoardStable() && !gravity->AnyFalling() && input->IsBoardInteractable();
    }

    std::optional<Coord> ChooseMove() const {
        return TestSupport::ChoosePlayerMove(session->Board(), *input, *clusters);
    }

    std::shared_ptr<GameboardSession> session;
    BoardInput* input = nullptr;
    ClusterSystem* clusters = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    IGravitySystem* gravity = nullptr;
    std::vector<std::string> cardsSeen;
    bool tapQueued = false;
};

TEST_F(LevelRoadCompositionTest, ANewPlayerWhoWinsLevelOneFindsLevelTwoCurrentAfterARestart) {
    Start();
    auto progression = Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>();
    ASSERT_EQ(progression->CurrentLevelNumber(), 1);
    ASSERT_NE(StepUntilFound("GameboardCoreView(Clone)", 600), nullptr)
        << "a new player is not sent into level 1";
    bool found = false;
    for (int i = 0; i < 300 && !(found = FindBoard()); ++i)
        Step();
    ASSERT_TRUE(found) << "no board session behind the board screen";

    int taps = 0;
    for (int frame = 0; frame < 20000 && progression->CurrentLevelNumber() == 1 && taps < 60; ++frame) {
        Step();
        CloseACardWhenItTakesTaps();
        if (!ReadyForATap()) continue;
        if (auto move = ChooseMove()) {
            input->HandleInput(DetectedInput(*move), false);
            ++taps;
        }
    }
    ASSERT_EQ(progression->CurrentLevelNumber(), 2) << "level 1 was not won with " << taps << " taps";
    // Let the won flow finish its frames, as a player would watch it before quitting.
    Step(120);
    // What the test holds of the run would keep the run's feature manager alive into the next one.
    session.reset();
    progression.reset();
    Stop();

    Start();
    EXPECT_EQ(Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>()->CurrentLevelNumber(), 2)
        << "the win did not survive the restart";
    // The level was won on its first attempt: the streaks the stats show survive the restart too.
    auto streaks = Get<KorvaneModules::LevelStreakTracking::ILevelStreakTracking>();
    ASSERT_NE(streaks, nullptr);
    EXPECT_EQ(streaks->CurrentWinStreak(), 1);
    EXPECT_EQ(streaks->LongestWinStreak(), 1);
    EXPECT_EQ(streaks->TotalFirstAttemptWins(), 1);
    EXPECT_EQ(streaks->LongestFirstAttemptStreak(), 1);
    EXPECT_EQ(streaks->CurrentLevelAttempts(), 0);
    auto stats = Get<Client::UserStats::IUserStatsModel>();
    EXPECT_EQ(stats->GetStat(Client::UserStats::UserStat::WinStreakTopLength), 1);
    EXPECT_EQ(stats->GetStat(Client::UserStats::UserStat::WinsFirstTry), 1);

    // Every statistic the shipped profile lists is counted: that first-try win moved each one, and
    // a mate who opens the profile reads the same numbers from what it publishes.
    auto publicData = Get<KorvaneModules::ProfileSynchronization::IPublicDataProvider>();
    ASSERT_NE(publicData, nullptr);
    publicData->RecreateData();
    KorvaneModules::ProfileSynchronization::ProfileData mate;
    mate.PublicData = publicData->GetCachedData();
    auto assets = std::make_shared<Client::ProfileViews::ProfileViewsAssetModel>();
    const auto database = assets->GetProfileStatDatabase();
    ASSERT_NE(database, nullptr);
    ASSERT_FALSE(database->Get().empty());
    const auto shown = Client::ProfileViews::ProfileViewStatDataGatherer(assets).Get(mate);
    ASSERT_EQ(shown.size(), database->Get().size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& listed = database->Get()[i];
        EXPECT_GT(stats->GetStat(listed.statType), 0) << "\"" << listed.statName << "\" has no writer";
        EXPECT_EQ(shown[i].StatValue, stats->GetStat(listed.statType)) << listed.statName;
    }
}

// The road of a new player: level 1 won, home again, the story button is pointed at; a tap
// elsewhere is refused visibly, a tap on it ends the tutorial, which stays done after a restart.
TEST_F(LevelRoadCompositionTest, AfterTheFirstWinTheStoryButtonTutorialRunsOnceAndIsSaved) {
    Start();
    auto progression = Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>();
    ASSERT_NE(StepUntilFound("GameboardCoreView(Clone)", 600), nullptr);
    bool found = false;
    for (int i = 0; i < 300 && !(found = FindBoard()); ++i)
        Step();
    ASSERT_TRUE(found);
    int taps = 0;
    for (int frame = 0; frame < 20000 && progression->CurrentLevelNumber() == 1 && taps < 60; ++frame) {
        Step();
        CloseACardWhenItTakesTaps();
        if (!ReadyForATap()) continue;
        if (auto move = ChooseMove()) {
            input->HandleInput(DetectedInput(*move), false);
            ++taps;
        }
    }
    ASSERT_EQ(progression->CurrentLevelNumber(), 2);
    session.reset();
    // Level 1's card came before play, counted once; the win mastered its element.
    EXPECT_EQ(cardsSeen, (std::vector<std::string>{"Colour pieces"}));
    {
        namespace Cards = Client::SimplifiedGameboardTutorials;
        auto record =
            Get<Korvane::IUserSettings>()->GetSettings<Cards::SimplifiedGameboardTutorialsPersistableState>();
        EXPECT_EQ((*record->ShowAmounts)["0:n"], 1);
        EXPECT_NE(std::ranges::find(*record->ExposedKeys, "0:n"), record->ExposedKeys->end());
    }

    auto tutorials = Get<KorvaneModules::Tutorials::ITutorials>();
    for (int i = 0; i < 3000 && tutorials->RunningTutorial() == nullptr; ++i) {
        Step();
        // The won flow and whatever the story shows first are closed as a player would.
        if (i % 30 == 0) Engine::Input::QueueTap({10, 10});
    }
    ASSERT_NE(tutorials->RunningTutorial(), nullptr) << "no tutorial after the first win";
    EXPECT_EQ(tutorials->RunningTutorial()->Id(), "FirstLevelCompleted_StoryButton");
    Step(30);
    ASSERT_NE(Engine::GameObject::Find("TutorialOverlayView(Clone)"), nullptr)
        << "the home screen is not darkened";

    // A tap on the level button is refused, and seen to be: the words asking for the story button
    // bob; no level starts and the tutorial still waits.
    auto* words = Engine::GameObject::Find("TutorialOverlayView(Clone)/StoryButtonStep(Clone)/Dialog");
    ASSERT_NE(words, nullptr);
    float tallest = 0;
    ASSERT_TRUE(TapView("MainView(Clone)/SafeArea/LevelButton"));
    for (int i = 0; i < 30; ++i) {
        tallest = std::max(tallest, words->transform()->localScale().y);
        Step();
    }
    EXPECT_GT(tallest, 1.05f) << "the refused tap left the words still";
    EXPECT_FLOAT_EQ(words->transform()->localScale().y, 1.0f) << "the words stay grown";
    EXPECT_EQ(progression->CurrentLevelNumber(), 2);
    EXPECT_EQ(Engine::GameObject::Find("GameboardCoreView(Clone)"), nullptr)
        << "the refused tap started a level";
    ASSERT_NE(tutorials->RunningTutorial(), nullptr);

    // The tap asked for reaches the story button through the overlay.
    ASSERT_TRUE(TapView("MainView(Clone)/SafeArea/StoryButton"));
    for (int i = 0; i < 120 && tutorials->RunningTutorial() != nullptr; ++i)
        Step();
    EXPECT_EQ(tutorials->RunningTutorial(), nullptr) << "the tap on the story button ends the tutorial";
    auto persistence = Get<KorvaneModules::ViewTutorials::ITutorialPersistence>();
    EXPECT_TRUE(persistence->HasCompletedTutorial("ftue_story_button"));
    tutorials.reset();
    persistence.reset();
    progression.reset();
    Step(60);
    Stop();

    Start();
    EXPECT_TRUE(
        Get<KorvaneModules::ViewTutorials::ITutorialPersistence>()->HasCompletedTutorial("ftue_story_button"))
        << "the completion did not survive the restart";
}

} // namespace LevelRoadCompositionTest
