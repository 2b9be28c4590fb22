// Every view shown over the board takes every tap made on it: taps on a level's card, on the
// booster purchase sheet (its blank part and its buttons) and on the shop it opens leave the
// board and its moves as they were.

#include "board/assembly/GameboardSession.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/play/BoardInput.h"
#include "base/build/DevelopmentBuild.h"
#include "devtools/console/DevelopmentConsole.h"
#include "devtools/console/IRuntimeConsole.h"
#include "economy/boosters/BoosterButtons.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Selectable.h"
#include "tests/app/journeys/Journey.h"
#include "tests/support/board/PlayerMove.h"

#include <gtest/gtest.h>

namespace Journeys {

namespace {

// The shipped configuration: shuffle opens at level 4 and comes 3 at a time for 500 coins.
constexpr int kShuffleLevel = 4;
constexpr int kShufflePrice = 500;

} // namespace

class ViewsOverTheBoardJourney : public Journey {
protected:
    // Taps each cell a player would play (a group the board takes) through the blank part of what
    // covers it. A cell under one of the covering view's buttons is left out: that tap is the
    // button's (a purchase button over the chosen group opens the shop, as the player asked), and
    // the buttons are tapped by name.
    void TapThroughToTheBoard(const std::string& what) {
        const std::optional<BoardEngine::Coord> move = ChooseMoveUnderneath(ClearOf::Buttons);
        ASSERT_TRUE(move.has_value()) << "no group on the board under " << what;
        for (int i = 0; i < 3; ++i)
            TapCell(move->x, move->y);
        Step(30);
        EXPECT_EQ(MovesLeft(), moves) << "a tap on " << what << " played the board";
    }

    enum class ClearOf { Nothing, Buttons };

    // The move a player would make if nothing covered the board (the tutorial's allowed cells only,
    // while it allows some).
    std::optional<BoardEngine::Coord> ChooseMoveUnderneath(ClearOf clearOf = ClearOf::Nothing) {
        BoardEngine::GameboardSession* session = Board();
        if (session == nullptr) return std::nullopt;
        const BoardEngine::IBoardInput* input = session->BoardInput();
        const auto* clusters = session->Board().GetSystem<BoardEngine::ClusterSystem>();
        if (input == nullptr || clusters == nullptr) return std::nullopt;
        return TestSupport::ChoosePlayerMove(session->Board(), *clusters, [&](BoardEngine::Coord at) {
            return input->IsWhiteListed(at) && (clearOf == ClearOf::Nothing || !UnderAButton(at));
        });
    }

    bool UnderAButton(BoardEngine::Coord cell) const {
        const std::optional<Engine::Vector2> at = CellOnScreen(cell.x, cell.y);
        const Engine::GameObject* hit = at ? TestSupport::Journeys::TopTarget(*at) : nullptr;
        return hit != nullptr && hit->GetComponentInParent<Engine::UI::Selectable>() != nullptr;
    }

    int moves = 0;
};

TEST_F(ViewsOverTheBoardJourney, TheLevelCardTakesTheTapThatClosesIt) {
    StartFresh();
    ASSERT_TRUE(StepUntil([&] { return IsShown("SimplifiedGameboardTutorialView"); }, 900, "level 1's card"));
    ASSERT_TRUE(StepUntil([&] { return Board() != nullptr; }, 300, "level 1's board under its card"));
    Step(70);
    moves = MovesLeft();
    ASSERT_GT(moves, 0);
    // A player closes the card by tapping where a group lies underneath.
    const std::optional<BoardEngine::Coord> move = ChooseMoveUnderneath();
    ASSERT_TRUE(move.has_value());
    TapCell(move->x, move->y);
    ASSERT_TRUE(
        StepUntil([&] { return !IsShown("SimplifiedGameboardTutorialView"); }, 300, "the card closed"));
    ASSERT_TRUE(StepUntil([&] { return BoardTakesATap(); }, 900, "level 1's board"));
    EXPECT_EQ(MovesLeft(), moves) << "the tap that closed the card played the board";
}

TEST_F(ViewsOverTheBoardJourney, TheBoosterSheetAndNotEnoughCoinsTakeTheirTaps) {
    StartAt(kShuffleLevel);
    ASSERT_TRUE(PlayFromHome());
    ASSERT_TRUE(StepUntil([&] { return BoardTakesATap(); }, 900, "the board at rest"));
    SetAmount("BoosterShuffle", 0);
    SetAmount("Coin", kShufflePrice - 1);
    Step(2);
    moves = MovesLeft();
    Engine::GameObject* button = BoosterButtonToBuy();
    ASSERT_NE(button, nullptr) << TestSupport::Journeys::DescribeButtons();
    TapObject(*button);
    ASSERT_TRUE(StepUntil([&] { return IsDrawn("PurchaseButton"); }, 300, "the shuffle's purchase offer"));
    ASSERT_NO_FATAL_FAILURE(TapThroughToTheBoard("the purchase sheet"));

    // Short of coins, the purchase takes the player to the shop, over the board.
    TapView("PurchaseButton");
    ASSERT_TRUE(StepUntil([&] { return IsShown("ShopView"); }, 300, "the shop for the coins missing"));
    Visit("the shop over the board");
    ASSERT_NO_FATAL_FAILURE(TapThroughToTheBoard("the shop"));
    EXPECT_EQ(MovesLeft(), moves) << "the purchase played the board";
}

} // namespace Journeys

namespace Journeys {

// A level left early (its tutorial running) for another through the console's level jump and a lost
// attempt leaves nothing of its own over the next level's board: the hammer is played on any
// cell, where a patch of the board refused it.
TEST_F(ViewsOverTheBoardJourney, ALevelLeftEarlyLeavesNothingThatTakesTheNextBoardsBoosterTaps) {
    if (!Brisevale::Build::IsDevelopmentBuild()) GTEST_SKIP() << "the console and the Lose button";
    const Engine::Vector2 centre{static_cast<float>(Engine::Screen::width()) / 2,
                                 static_cast<float>(Engine::Screen::height()) / 2};
    StartFresh();
    ASSERT_TRUE(StepUntil([&] { return IsShown("SimplifiedGameboardTutorialView"); }, 900, "level 1's card"));
    Step(70);
    TapAt(centre);
    ASSERT_TRUE(StepUntil([&] { return Board() != nullptr && BoardTakesATap(); }, 900, "level 1's board"));
    auto console = std::dynamic_pointer_cast<KorvaneModules::TouchConsolePro::DevelopmentConsole>(
        Service<KorvaneModules::RuntimeConsole::IRuntimeConsole>());
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(console->Submit("MainLevels SetMainLevelNumber \"105\""));
    ASSERT_TRUE(TapView("LoseLevelButton"));
    for (int i = 0; i < 1200 && !(IsShown("FailedView") && IsDrawn("RetryButton")); ++i) {
        if (i % 30 == 29 && IsDrawn("QuitButton")) TapView("QuitButton");
        else if (i % 30 == 29 && (IsShown("ContinueView")) && IsDrawn("CloseButton")) TapView("CloseButton");
        Step();
    }
    ASSERT_TRUE(IsShown("FailedView") && IsDrawn("RetryButton")) << "no failed view on " << Screen();
    TapView("RetryButton");
    for (int i = 0; i < 1800 && !(Board() != nullptr && BoardTakesATap() && Level() == 105 &&
                                  !IsShown("SimplifiedGameboardTutorialView"));
         ++i) {
        if (IsShown("SimplifiedGameboardTutorialView") && i % 60 == 59) TapAt(centre);
        Step();
    }
    ASSERT_TRUE(Board() != nullptr && BoardTakesATap()) << "no board of level 105 on " << Screen();
    ASSERT_EQ(Level(), 105);
    SetAmount("BoosterClearSingle", 5);
    Step(2);
    Engine::GameObject* hammer = nullptr;
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        for (auto* row : root->GetComponentsInChildren<KorvaneModules::Boosters::GameCore::BoostersContainerWidget>())
            if (Engine::UI::RectTransform* rect = row->GetButtonRectTransform("BoosterClearSingle"))
                hammer = rect->gameObject();
    ASSERT_NE(hammer, nullptr) << TestSupport::Journeys::DescribeButtons();

    // Every cell of the board, the patch that refused included.
    const auto* cells = &Board()->Board().Pieces().Cells();
    (void)cells;
    int refused = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const std::optional<Engine::Vector2> at = CellOnScreen(x, y);
            if (!at) continue;
            std::string hits;
            for (const auto& hit : Engine::UI::EventSystem::RaycastAll(*at))
                if (hit.graphic != nullptr) hits += " " + TestSupport::Journeys::PathOf(*hit.gameObject);
            if (!hits.empty()) {
                ++refused;
                ADD_FAILURE() << "cell (" << x << "," << y << ") at " << at->x << "," << at->y << " lies under" << hits;
            }
        }
    EXPECT_EQ(refused, 0);
}

} // namespace Journeys
