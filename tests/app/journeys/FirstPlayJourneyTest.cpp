// A new player's first minutes: the game starts on a fresh data folder, level 1 opens with the
// card of its pieces, then its tutorial, the player taps groups until the level is won and comes back to the
// home screen.

#include "board/assembly/GameboardSession.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "platform/engine/loop/Screen.h"
#include "tests/app/journeys/Journey.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace Journeys {

class FirstPlayJourney : public Journey {};

TEST_F(FirstPlayJourney, TutorialThenLevelOneWonThenHome) {
    StartFresh();
    ASSERT_EQ(Level(), 1);
    ASSERT_TRUE(StepUntil([&] { return IsShown("SimplifiedGameboardTutorialView"); }, 900, "level 1's card"));
    // The card takes no tap in its first second.
    Step(70);
    Visit("level 1's card");
    // Anywhere on the card closes it.
    TapAt(
        {static_cast<float>(Engine::Screen::width()) / 2, static_cast<float>(Engine::Screen::height()) / 2});
    ASSERT_TRUE(
        StepUntil([&] { return !IsShown("SimplifiedGameboardTutorialView"); }, 300, "the card closed"));
    ASSERT_TRUE(StepUntil([&] { return Board() != nullptr && BoardTakesATap(); }, 900, "level 1's board"));
    Visit("level 1 with its tutorial");
    {
        // The step lets the player tap the group it shows, all of it: it lit three of four reds.
        using namespace BoardEngine;
        GameboardSession* session = Board();
        auto* input = dynamic_cast<BoardInput*>(session->BoardInput());
        ASSERT_NE(input, nullptr);
        std::set<std::pair<int, int>> allowed, inTheirGroups;
        std::set<std::int32_t> groups;
        std::map<std::pair<int, int>, std::int32_t> groupOf;
        for (const ICell* cell : session->Board().Cells().Iterate()) {
            const IPiece* piece = cell->GetPiece();
            const auto* matchable = piece != nullptr ? piece->GetState<MatchableState>() : nullptr;
            if (matchable == nullptr) continue;
            groupOf[{cell->coord().x, cell->coord().y}] = matchable->clusterId;
            if (input->IsInputAllowed(DetectedInput(cell->coord()))) {
                allowed.insert({cell->coord().x, cell->coord().y});
                groups.insert(matchable->clusterId);
            }
        }
        for (const auto& [at, group] : groupOf)
            if (groups.count(group)) inTheirGroups.insert(at);
        EXPECT_GE(allowed.size(), 3u);
        EXPECT_EQ(allowed, inTheirGroups) << "the step takes taps on part of a group";
    }

    const int taps = PlayUntil([&] { return Level() != 1; }, 40);
    ASSERT_EQ(Level(), 2) << "level 1 not won with " << taps << " taps";
    // A first level is a short lesson, but a lesson: a tap takes its own group, not the board.
    EXPECT_GE(taps, 3) << "level 1 fell in " << taps << " taps";

    ASSERT_TRUE(StepUntil([&] { return WonViewWaits(); }, 900, "level won view"));
    Visit("level won");
    LeaveWonView();
    ASSERT_TRUE(StepUntil([&] { return OnTop("MainView"); }, 900, "home screen after the win"));
    Visit("home after level 1");
}

} // namespace Journeys
