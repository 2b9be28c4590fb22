// Every view shown over the board takes every tap made on it: taps on a level's card, on the
// booster purchase sheet (its blank part and its buttons) and on the shop it opens leave the
// board and its moves as they were.

#include "base/build/DevelopmentBuild.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "devtools/console/DevelopmentConsole.h"
#include "devtools/console/IRuntimeConsole.h"
#include "economy/boosters/BoosterButtons.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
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

// A fresh player's first level left through the console's level jump and a lost attempt: home shows
// for a moment and starts the story's first task, whose end came while the next level's board was
// up and turned home's view back on under it. Its buttons then took the booster's presses over a
// patch of the board. Nothing but the board's view lies over the board, and the hammer plays there.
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
        if (i % 30 == 29 && IsDrawn("QuitButton"))
            TapView("QuitButton");
        else if (i % 30 == 29 && (IsShown("ContinueView")) && IsDrawn("CloseButton"))
            TapView("CloseButton");
        Step();
    }
    ASSERT_TRUE(IsShown("FailedView") && IsDrawn("RetryButton")) << "no failed view on " << Screen();
    TapView("RetryButton");
    for (int i = 0; i < 1800 && !(Board() != nullptr && BoardTakesATap() && Level() == 105 &&
                                  !IsShown("SimplifiedGameboardTutorialView"));
         ++i) {
        if (IsShown("SimplifiedGameboardTutorialView") && i % 60 == 59)
            TapAt(centre);
        else if (OnTop("RateUsView") && i % 60 == 59)
            TapView("CloseButton");
        Step();
    }
    ASSERT_TRUE(Board() != nullptr && BoardTakesATap()) << "no board of level 105 on " << Screen();
    ASSERT_EQ(Level(), 105);
    SetAmount("BoosterClearSingle", 5);
    Step(2);
    Engine::GameObject* hammer = nullptr;
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        for (auto* row :
             root->GetComponentsInChildren<KorvaneModules::Boosters::GameCore::BoostersContainerWidget>())
            if (Engine::UI::RectTransform* rect = row->GetButtonRectTransform("BoosterClearSingle"))
                hammer = rect->gameObject();
    ASSERT_NE(hammer, nullptr) << TestSupport::Journeys::DescribeButtons();

    // Nothing but the board's own view lies over its cells, drawn or not: the booster refuses a
    // press that any graphic takes.
    const BoardEngine::ICells& cells = Board()->Board().Pieces().Cells();
    std::string covered;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const std::optional<Engine::Vector2> at = CellOnScreen(x, y);
            if (!at ||
                cells.Get(BoardEngine::Coord(x, y), BoardEngine::CellsFilter::OnlyEnabledCells) == nullptr)
                continue;
            for (const auto& hit : Engine::UI::EventSystem::RaycastAll(*at)) {
                const std::string path = TestSupport::Journeys::PathOf(*hit.gameObject);
                if (hit.graphic != nullptr && !path.starts_with("GameboardCoreView"))
                    covered += " (" + std::to_string(x) + "," + std::to_string(y) + ") under " + path;
            }
        }
    EXPECT_EQ(covered, "");

    // The hammer on the cell a player tapped in vain, low in the board's middle.
    TapObject(*hammer);
    Step(30);
    ASSERT_TRUE(TapCell(4, 1));
    EXPECT_TRUE(StepUntil([&] { return Amount("BoosterClearSingle") == 4; }, 300, "the hammer played"));
}

} // namespace Journeys
