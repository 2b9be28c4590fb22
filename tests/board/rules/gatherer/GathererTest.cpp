/*
 * Checks a piece that collects removed pieces of a target definition: removing a matching piece
 * starts a timed flight, the end of the flight raises the gathered amount, and reaching the goal
 * finishes the gatherer. The system tests build a small board from text rows, remove pieces
 * through the board and let time pass in ticks. The state tests call the start and finish methods
 * directly, so no time has to pass. Rows are written top row first while y counts from the bottom,
 * so At(0, 0) is the left cell of the last row.
 */
#include "board/rules/gatherer/Gatherer.h"

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/pieces/ColorableState.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace GathererTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// Seconds of board time in one tick. Flight times become tick counts through it: 0.1 s is 5 ticks.
constexpr float kStep = 0.02f;

ElementBoard::Placed Plain(int colour) {
    return {"n", R"([{"_type_":"ColorableState","hp":)" + std::to_string(colour) + "}]"};
}

// A gatherer of three plain pieces whose flights take 0.1 s a cell; "g3c" is the same with a colour.
const std::string kGatherers =
    R"({"id": "g3", "name": "G3", "boardLayer": 1, "hitFlags": 0, "components": [{"type": "Gatherer",)"
    R"( "targetedPiece": "n", "goal": 3, "gatheringTimePerCell": 0.1, "gatheringEarlyCutOffTime": 0}]},)"
    R"({"id": "g3c", "name": "G3c", "boardLayer": 1, "hitFlags": 0, "components": [{"type": "Colorable",)"
    R"( "canTakeRandomColour": false}, {"type": "Gatherer", "targetedPiece": "n", "goal": 3,)"
    R"( "gatheringTimePerCell": 0.1, "gatheringEarlyCutOffTime": 0}]},)"
    R"({"id": "g0", "name": "G0", "boardLayer": 1, "hitFlags": 0, "components": [{"type": "Gatherer",)"
    R"( "targetedPiece": "n", "goal": 2, "gatheringTimePerCell": 0.1, "gatheringEarlyCutOffTime": 5}]})";

// The id must name a definition with a colour component, such as "g3c", since the record sets a
// colour state.
ElementBoard::Placed Coloured(const char* id, int colour) {
    return {id, R"([{"_type_":"ColorableState","hp":)" + std::to_string(colour) + "}]"};
}

// The goal of 500 is far above what a test here removes, so it stays open while pieces go.
ElementBoard Board(const std::vector<std::string>& rows, std::map<char, ElementBoard::Placed> extra = {}) {
    std::map<char, ElementBoard::Placed> legend = {
        {'a', Plain(1)}, {'b', Plain(4)}, {'g', {"g3"}}, {'X', {"Box"}}};
    // Assignment lets an extra entry replace a default one, which is how a test swaps the gatherer
    // behind 'g'.
    for (auto& [c, p] : extra)
        legend[c] = p;
    return ElementBoard(rows, legend, R"([{"id":"n","pg":500}])", kGatherers);
}

// The state is dereferenced unchecked, so the piece has to be a gatherer.
GathererState& StateOf(IPiece* gatherer) {
    return *gatherer->GetState<GathererState>();
}

// The events one gatherer raised.
struct Events {
    // The handlers count through this, so the object must stay where it was built: a copy would
    // leave them counting in the original.
    explicit Events(GathererState& s) {
        subscriptions.push_back(s.StartedGatheringPiece.Subscribe([this](IPiece*) { ++started; }));
        subscriptions.push_back(s.AmountGatheredChanged.Subscribe([this] { ++changed; }));
        subscriptions.push_back(s.GoalReached.Subscribe([this] { ++reached; }));
    }
    int started = 0, changed = 0, reached = 0;
    std::vector<Engine::Subscription> subscriptions;
};

TEST(GathererSystem, TakesItsGoalOfPiecesOneFlightEachThenDies) {
    auto b = Board({"aaaa", "gXXX"});
    ASSERT_TRUE(b.Ready());
    IPiece* gatherer = b.At(0, 0);
    Events events(StateOf(gatherer));
    // The piece right above is one cell away: 0.1 s of flight.
    b.board->Pieces().Remove(b.At(0, 1));
    EXPECT_EQ(events.started, 1);
    EXPECT_EQ(StateOf(gatherer).GatheringPieces().size(), 1u);
    // Rounding matters because the float quotient may fall just below 5 and a plain cast would cut
    // it to 4. Four ticks reach 0.08 s, short of the 0.1 s flight; the two after them reach 0.12
    // s.
    b.Ticks(static_cast<int>(std::lround(0.1f / kStep)) - 1);
    EXPECT_EQ(StateOf(gatherer).AmountGathered, 0) << "counted when the flight ends";
    b.Ticks(2);
    EXPECT_EQ(StateOf(gatherer).AmountGathered, 1);
    EXPECT_TRUE(StateOf(gatherer).GatheringPieces().empty());

    // One piece is already in, so the first two of these three fill the goal of 3. Their flights
    // span 2 and 3 cells, 0.2 s and 0.3 s, well within the 40 ticks (0.8 s) that follow.
    for (int x : {1, 2, 3})
        b.board->Pieces().Remove(b.At(x, 1));
    EXPECT_EQ(events.started, 3) << "the fourth piece is not taken";
    b.Ticks(40);
    EXPECT_EQ(events.changed, 3);
    EXPECT_EQ(events.reached, 1);
    EXPECT_EQ(StateOf(gatherer).AmountGathered, 3);
    EXPECT_EQ(b.Count("g3"), 0) << "it died at its goal";
}

// The pieces are never removed from the board here, so they can still be looked up by cell when
// their flights are finished by hand.
TEST(GathererState, PiecesOnTheirWayCountAgainstGatheringMore) {
    auto b = Board({"aaaa", "gXXX"});
    ASSERT_TRUE(b.Ready());
    IPiece* gatherer = b.At(0, 0);
    GathererState& state = StateOf(gatherer);
    const auto& component = *gatherer->Definition().GetComponent<Gatherer>();
    Events events(state);
    state.StartGatheringPiece(b.At(0, 1));
    state.StartGatheringPiece(b.At(1, 1));
    EXPECT_TRUE(state.CanGatherMore());
    state.StartGatheringPiece(b.At(2, 1));
    EXPECT_FALSE(state.CanGatherMore());
    // Starting a flight checks the room itself: with 0 gathered and 3 under way the goal of 3 is
    // taken, so this call raises no event.
    state.StartGatheringPiece(b.At(3, 1));
    EXPECT_EQ(events.started, 3);
    EXPECT_TRUE(
        state.CanGatherPiece(b.At(3, 1)->Definition(), b.At(3, 1)->GetState<ColorableState>(), component))
        << "only ended flights count for the definition check";
    state.FinishGatheringPiece(b.At(0, 1));
    state.FinishGatheringPiece(b.At(1, 1));
    state.FinishGatheringPiece(b.At(2, 1));
    EXPECT_EQ(events.reached, 1);
    EXPECT_FALSE(
        state.CanGatherPiece(b.At(3, 1)->Definition(), b.At(3, 1)->GetState<ColorableState>(), component));
}

// A coloured gatherer needs an equal value, not a shared bit: 1 and 3 have a bit in common and are
// still refused both ways. A gatherer without a colour takes any target, while a coloured one
// refuses a target that has no colour state.
TEST(GathererState, ColoursMatchExactly) {
    struct Case {
        int gatherer; // 0: a gatherer without a colour
        int piece;    // 0: a target without a colour state
        bool taken;
    };
    const std::vector<Case> cases = {
        {1, 4, false}, {1, 1, true}, {1, 0, false}, {0, 1, true},  {0, 4, true},
        {0, 0, true},  {3, 3, true}, {1, 3, false}, {3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gatherer) + " takes " + std::to_string(c.piece));
        auto b = Board({"a", "g"},
                       {{'g', c.gatherer == 0 ? ElementBoard::Placed{"g3"} : Coloured("g3c", c.gatherer)}});
        ASSERT_TRUE(b.Ready());
        IPiece* gatherer = b.At(0, 0);
        IPiece* piece = b.At(0, 1);
        // The colour under test is handed over separately, so the colour of the piece on the board
        // plays no part.
        ColorableState colours;
        colours.Colors = static_cast<MatchColors>(c.piece);
        const auto& component = *gatherer->Definition().GetComponent<Gatherer>();
        EXPECT_EQ(StateOf(gatherer).CanGatherPiece(piece->Definition(), c.piece == 0 ? nullptr : &colours,
                                                   component),
                  c.taken);
    }
}

TEST(GathererSystem, TakesOnlyItsTargetAndOnlyMatchingColours) {
    auto b = Board({"abX", "g.."}, {{'g', Coloured("g3c", 1)}});
    ASSERT_TRUE(b.Ready());
    IPiece* gatherer = b.At(0, 0);
    // The two unsuitable pieces go first, while the list is still empty, so a wrongly started
    // flight would show. No tick runs in between, so the last flight is still under way when it is
    // counted.
    b.board->Pieces().Remove(b.At(1, 1)); // blue
    b.board->Pieces().Remove(b.At(2, 1)); // a box
    EXPECT_TRUE(StateOf(gatherer).GatheringPieces().empty());
    b.board->Pieces().Remove(b.At(0, 1)); // red
    EXPECT_EQ(StateOf(gatherer).GatheringPieces().size(), 1u);
}

// The target is one column and one row from either gatherer: 2 cells, 0.2 s, 10 ticks. A piece is
// not reserved by the first gatherer that takes it.
TEST(GathererSystem, TwoGatherersOfOneTargetBothTakeTheSamePiece) {
    auto b = Board({"g.g", ".a."});
    ASSERT_TRUE(b.Ready());
    IPiece* left = b.At(0, 1);
    IPiece* right = b.At(2, 1);
    b.board->Pieces().Remove(b.At(1, 0));
    b.Ticks(20);
    EXPECT_EQ(StateOf(left).AmountGathered, 1);
    EXPECT_EQ(StateOf(right).AmountGathered, 1);
}

TEST(GathererSystem, ALidStopsGatheringAndWhatWentMeanwhileIsNotMadeUp) {
    auto b = Board({"aa", "gX"});
    ASSERT_TRUE(b.Ready());
    IPiece* gatherer = b.At(0, 0);
    IPiece* lid = b.Create("gbl", Coord(0, 0));
    ASSERT_NE(lid, nullptr);
    b.board->Pieces().Remove(b.At(0, 1));
    // Twenty ticks are 0.4 s, longer than the 0.1 s flight would need, so a count of 0 means that
    // no flight was started.
    b.Ticks(20);
    EXPECT_EQ(StateOf(gatherer).AmountGathered, 0);
    b.board->Pieces().Remove(lid);
    b.board->Pieces().Remove(b.At(1, 1));
    b.Ticks(20);
    EXPECT_EQ(StateOf(gatherer).AmountGathered, 1);
}

TEST(GathererSystem, APieceLeavingThroughAPortalIsNotGathered) {
    auto b = Board({"a", "g"});
    ASSERT_TRUE(b.Ready());
    IPiece* piece = b.At(0, 1);
    // The state must be in place before the removal, because flights start inside Remove.
    piece->States().AddState(std::make_shared<PortalEntryState>());
    b.board->Pieces().Remove(piece);
    EXPECT_TRUE(StateOf(b.At(0, 0)).GatheringPieces().empty());
}

// One cell at 0.1 s less a cut-off of 5 s gives -4.9 s, so the piece is counted within the Remove
// call. The goal of 2 keeps the gatherer from being finished by this one piece.
TEST(GathererSystem, AFlightOfNoTimeEndsAtOnce) {
    auto b = Board({"a", "g"}, {{'g', {"g0"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* gatherer = b.At(0, 0);
    EXPECT_LT(GathererSystem::GetWaitingTime(b.board->Cells().Get(0, 1), gatherer->Cell(),
                                             *gatherer->Definition().GetComponent<Gatherer>()),
              0.0f);
    b.board->Pieces().Remove(b.At(0, 1));
    EXPECT_EQ(StateOf(gatherer).AmountGathered, 1) << "no board time passed";
}

TEST(GathererSystem, TheWaitIsTheCellDistanceTimesTheTimePerCellLessTheCutOff) {
    auto b = Board({"a..", "..g"}, {{'g', {"g0"}}});
    ASSERT_TRUE(b.Ready());
    const auto& component = *b.At(2, 0)->Definition().GetComponent<Gatherer>();
    // Two columns plus one row make 3 cells, so distance is counted along the axes, not
    // diagonally. The result, -4.7 s, is not raised to zero.
    EXPECT_FLOAT_EQ(
        GathererSystem::GetWaitingTime(b.board->Cells().Get(0, 1), b.board->Cells().Get(2, 0), component),
        3 * 0.1f - 5.0f);
}

TEST(GathererState, LevelRecordsSetTheCountsAndBadOnesAreLoggedWithTheDefinitionsGoal) {
    struct Case {
        std::string record;
        std::int32_t goal, gathered;
        bool error;
    };
    // Fields are judged one by one: a bad "g" falls back to the definition's goal of 3 while "a"
    // is still read, and a negative "a" becomes 0 while the goal of 4 stands. A fraction such as
    // 2.5 is no valid count.
    const std::vector<Case> cases = {
        {R"([{"_type_":"Gatherer","g":5,"a":2}])", 5, 2, false},
        {R"([{"_type_":"Gatherer","a":1}])", 3, 1, false},
        {R"([{"_type_":"Gatherer","g":"many","a":1}])", 3, 1, true},
        {R"([{"_type_":"Gatherer","g":4,"a":-2}])", 4, 0, true},
        {R"([{"_type_":"Gatherer","g":2.5}])", 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Capturing has to begin before the board is built, since the records are read during
        // construction.
        TestSupport::LogCapture log;
        auto b = Board({"g"}, {{'g', {"g3", c.record}}});
        ASSERT_TRUE(b.Ready());
        // Only the record's own errors: the harness's board logs others of its own.
        const auto errors = log.Errors();
        const bool logged = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("Gatherer") != std::string::npos;
        });
        EXPECT_EQ(logged, c.error);
        EXPECT_EQ(StateOf(b.At(0, 0)).Goal, c.goal);
        EXPECT_EQ(StateOf(b.At(0, 0)).AmountGathered, c.gathered);
    }
}

TEST(GathererState, CopiesCompareByGoalAmountAndFlightsUnderWay) {
    GathererState state;
    state.Goal = 4;
    state.AmountGathered = 1;
    // A null piece is tracked like any other, so the test needs no board. There is room for it: 1
    // gathered and 0 under way against a goal of 4.
    state.StartGatheringPiece(nullptr);
    auto copy = std::static_pointer_cast<GathererState>(state.CreateCopy());
    EXPECT_TRUE(state.CompareValues(copy.get()));
    EXPECT_EQ(copy->GatheringPieces().size(), 1u);
    // The copy has its own list of flights, so ending one there leaves the original's flight open
    // and the two differ.
    copy->FinishGatheringPiece(nullptr);
    EXPECT_FALSE(state.CompareValues(copy.get()));
    EXPECT_FALSE(state.CompareValues(std::make_shared<ColorableState>().get()));
}

TEST(GathererSystem, AGatheringSpaceRocketLaunchesWhenItsGoalIsReached) {
    // The shipped gathering rocket, turned to face up, one piece short of its goal.
    const ElementBoard::Placed rocket{
        "srg",
        R"([{"_type_":"Gatherer","g":8,"a":7},{"_type_":"RotatableCellLayoutState","s":{"x":1,"y":2},"cr":0}])"};
    // The rocket stands at (0, 2), its last missing piece at (0, 0) and the lower box at (0, 4).
    // Removing that piece takes the count from 7 to 8.
    auto b = Board({"X.", "X.", "_.", "r.", "..", "a."}, {{'r', rocket}});
    ASSERT_TRUE(b.Ready());
    ASSERT_EQ(b.IdAt(0, 2), "srg");
    std::vector<Coord> attacked;
    // Listening starts before the removal and the subscription is kept in a local, so attacks
    // during the later ticks are recorded.
    const auto subscription = b.board->GetSystem<AttackSystem>()->CellAttacked().Subscribe(
        [&attacked](const CellAttackInfo& a) { attacked.push_back(a.at); });
    b.board->Pieces().Remove(b.At(0, 0));
    b.Ticks(150);
    EXPECT_EQ(b.Count("srg"), 0);
    EXPECT_NE(std::find(attacked.begin(), attacked.end(), Coord(0, 4)), attacked.end())
        << "its head flew up the column";
}

} // namespace
} // namespace GathererTest
