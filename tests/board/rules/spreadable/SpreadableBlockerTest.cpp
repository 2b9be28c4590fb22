/*
 * Plays moves on small boards and checks when a blocker spreads, which neighbour it takes and how
 * long input stays blocked afterwards. Board wraps ElementBoard, records the system's two events
 * in one list, and its Move reports a move and runs the tick in which the system reacts. The
 * system works with the neighbours it noted at its previous update, so a piece has to be free one
 * move before it can be taken. That is why several tests play moves that change nothing.
 */
#include "board/rules/spreadable/SpreadableBlocker.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/power/InputBlockingSystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace SpreadableBlockerTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// With 3 hit points the blocker survives being hit and can still spread later.
constexpr const char* kSturdy = R"([{"_type_":"HealthState","hp":3}])";

// The shipped blocker ("sbl", spreading over plain pieces) amid plain pieces; the test root holds
// no setup file, so the defaults (the shipped values) are used.
class Board : public ElementBoard {
public:
    explicit Board(const std::vector<std::string>& rows = {"nnn", "nSn", "nnn"})
        : ElementBoard(rows, {{'n', {"n"}}, {'S', {"sbl", kSturdy}}, {'X', {"Box"}}}) {
        // When loading failed, system stays null and nothing is recorded, so each test asserts
        // Ready before it goes on.
        if (!Ready()) return;
        system = board->GetSystem<SpreadableBlockerSystem>();
        subscriptions.push_back(system->PieceWillBeOvertaken.Subscribe([this](IPiece* p) {
            // The null partner marks the announcement; the entry for the finished takeover carries
            // the new blocker. One shared list also keeps the order of the two.
            events.push_back({p, nullptr});
        }));
        subscriptions.push_back(system->PieceWasOvertaken.Subscribe([this](IPiece* taken, IPiece* blocker) {
            events.push_back({taken, blocker});
        }));
    }
    // One move of the player, as the board's input reports it, and the ticks until it is settled.
    void Move() {
        auto* input = board->GetSystem<BoardInput>();
        // No piece is tapped; the event alone counts as the move, so blocked input does not stop
        // it. The cast is to a reference and throws if the events object lacks the trigger
        // interface.
        dynamic_cast<IBoardInputEventsTrigger&>(input->Events()).TriggerMadeMove(DetectedInput(Coord(0, 0)));
        Ticks(1);
    }
    bool Blocking() const { return board->GetSystem<InputBlockingSystem>()->IsBlockingInput(); }

    SpreadableBlockerSystem* system = nullptr;
    std::vector<std::pair<IPiece*, IPiece*>> events;
    std::vector<Engine::Subscription> subscriptions;
};

// The first move is not looked at; the second only takes in the neighbours the moss may take.
TEST(SpreadableBlocker, SpreadsOnceAfterEachMoveFromTheThirdOnAndBlocksTapsMeanwhile) {
    Board b;
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.system->Setup().spreadTime, 1.0f);
    b.Move();
    EXPECT_EQ(b.Count("sbl"), 1) << "never after the first move";
    b.Move();
    EXPECT_EQ(b.Count("sbl"), 1) << "nor after the second: no neighbour was a target before it";
    EXPECT_FALSE(b.Blocking());

    b.Move();
    ASSERT_EQ(b.Count("sbl"), 2);
    // Nine cells held one blocker and eight plain pieces; the takeover replaces one of the eight.
    EXPECT_EQ(b.Count("n"), 7);
    ASSERT_EQ(b.events.size(), 2u);
    IPiece* taken = b.events[0].first;
    EXPECT_EQ(b.events[0].second, nullptr);
    EXPECT_EQ(b.events[1].first, taken);
    IPiece* grown = b.events[1].second;
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->Definition().Id(), "sbl");
    EXPECT_EQ(b.IdAt(grown->Cell()->coord().x, grown->Cell()->coord().y), "sbl");
    // A distance of 1 counted along both axes rules out the diagonals.
    EXPECT_EQ(std::abs(grown->Cell()->coord().x - 1) + std::abs(grown->Cell()->coord().y - 1), 1);

    EXPECT_TRUE(b.Blocking());
    b.Ticks(45);
    EXPECT_TRUE(b.Blocking()) << "0.9 s of the second";
    // That makes 56 ticks of 0.02 s since the spread, or 1.12 s, so the block of 1 s has run out.
    b.Ticks(10);
    EXPECT_FALSE(b.Blocking());

    b.Move();
    EXPECT_EQ(b.Count("sbl"), 3);
}

TEST(SpreadableBlocker, AMoveThatHitsABlockerDoesNotSpreadAndTheNextOneDoes) {
    Board b;
    ASSERT_TRUE(b.Ready());
    b.Move();
    b.HitPiece(b.At(1, 1));
    b.Move();
    EXPECT_EQ(b.Count("sbl"), 1);
    b.Move();
    EXPECT_EQ(b.Count("sbl"), 2) << "the hit was cleared by the check after its move";
}

TEST(SpreadableBlocker, TakesOnlyFreePlainNeighboursThatWereTargetsBeforeTheMove) {
    // Around the blocker: a box above, a caged piece to the left, a guarded one to the right and a
    // busy one below.
    Board b({"nXn", "nSn", "nnn"});
    ASSERT_TRUE(b.Ready());
    // The cage and the guard are added on cells that already hold plain pieces, so these
    // neighbours are refused for what is on them. The corners stay plain and free, which shows
    // that diagonals are not taken either.
    b.Create("cg", Coord(0, 1));
    b.Create("sbk", Coord(2, 1));
    IPiece* below = b.At(1, 0);
    below->Busyness().Set(std::make_shared<BusyAsHittableSpawnerTarget>());
    // Three moves, because the third is the first that could spread.
    for (int move = 0; move < 3; ++move)
        b.Move();
    EXPECT_EQ(b.Count("sbl"), 1);

    below->Busyness().Clear<BusyAsHittableSpawnerTarget>();
    b.Move();
    EXPECT_EQ(b.Count("sbl"), 1) << "free only since the last update";
    b.Move();
    EXPECT_EQ(b.Count("sbl"), 2);
    // Only the cell below is open to the blocker, so the place is certain whatever the random
    // choice.
    EXPECT_EQ(b.IdAt(1, 0), "sbl");
}

TEST(SpreadableBlocker, TheSameSeedAndMovesSpreadTheSameWay) {
    std::vector<Coord> first, second;
    for (auto* grown : {&first, &second}) {
        // Each round builds a new board, so both runs start from the same state.
        Board b({"nnnnn", "nnSnn", "nnnnn"});
        ASSERT_TRUE(b.Ready());
        for (int move = 0; move < 6; ++move)
            b.Move();
        // Announcements have no blocker yet and are skipped. Six moves give four takeovers, on
        // moves 3 to 6, although each move runs one tick and the block of the previous spread
        // still stands.
        for (const auto& [taken, blocker] : b.events)
            if (blocker != nullptr) grown->push_back(blocker->Cell()->coord());
    }
    EXPECT_EQ(first.size(), 4u) << "one a move from the third on";
    EXPECT_EQ(first, second);
}

TEST(SpreadableBlocker, HostileSetupValuesKeepTheirDefaults) {
    TestSupport::LogCapture log;
    // The negative time and the number given for a text are each logged and replaced by their
    // default, while the valid third field is kept.
    const auto setup = SpreadeableBlockerSystemSetup::FromJson(
        R"({"spreadTime": -1, "targetPieceDefinition": 5, "spreadableBlockerPieceDefinition": "x"})");
    EXPECT_EQ(setup->spreadTime, 1.0f);
    EXPECT_EQ(setup->targetPieceDefinition, "n");
    EXPECT_EQ(setup->spreadableBlockerPieceDefinition, "x");
    EXPECT_EQ(log.Errors().size(), 2u);
    // JSON that is not an object still yields a setup filled with defaults. This call comes after
    // the error count and so is not part of the 2.
    EXPECT_EQ(SpreadeableBlockerSystemSetup::FromJson("[1]")->spreadTime, 1.0f);
}

TEST(SpreadableBlocker, ACopiedStateKeepsWhatTheViewAttached) {
    SpreadableBlockerState state;
    state.CustomData = std::string("leaf");
    auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
    // The new value differs in type as well as content; the copy still holds the text.
    state.CustomData = 3;
    EXPECT_FALSE(state.CompareValues(copy.get()));
    EXPECT_TRUE(SpreadableBlockerState().CompareValues(SpreadableBlockerState().CreateCopy().get()));
}

} // namespace
} // namespace SpreadableBlockerTest
