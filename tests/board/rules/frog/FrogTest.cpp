/*
 * Runs small boards tick by tick and checks when a frog hops up, when it gives up, and when it
 * keeps a hop for later. FrogBoard builds a board from rows of letters, raises a bare move event
 * instead of making a real swap, and stamps the start and end of hops with its own tick counter. A
 * test raises a move, ticks, then compares cells, recorded events and FrogState flags. The check
 * that follows a move runs inside a tick, so results are read after the first Tick that follows
 * Move.
 */
#include "board/rules/frog/Frog.h"

#include "board/engine/board/BoardTime.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/play/BoardInput.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FrogTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// The board clock steps 0.02 s a tick.
constexpr float kStep = 0.02f;

ElementBoard::Placed Plain(int colour) {
    return {"n", R"([{"_type_":"ColorableState","hp":)" + std::to_string(colour) + "}]"};
}

// a, b, c: plain pieces of three colours; f: a frog; X: a box, which gravity does not move.
const std::map<char, ElementBoard::Placed> kLegend = {
    {'a', Plain(1)}, {'b', Plain(2)}, {'c', Plain(4)}, {'f', {"frg"}}, {'X', {"Box"}}};

// Ticks and swap events of a board with frogs.
class FrogBoard {
public:
    // Rows are listed from the top, so the last string is y = 0. If the board fails to build, the
    // early return leaves frogs null and Ready false; a test must stop there, since the other
    // methods go straight to the board.
    explicit FrogBoard(const std::vector<std::string>& rows) : b(rows, kLegend) {
        if (!b.Ready()) return;
        frogs = b.board->GetSystem<FrogSystem>();
        // Both handlers capture this, so a FrogBoard must stay where it was built; a copy would
        // leave them recording into the first object.
        started_ = frogs->FrogSwapStarted().Subscribe([this](const FrogJumpGroup& g) {
            starts.push_back({g.FrogPiece(), tick});
        });
        ended_ = frogs->FrogSwapEnded().Subscribe([this](const FrogJumpGroup& g) {
            ends.push_back({g.FrogPiece(), tick});
        });
    }
    bool Ready() const { return b.Ready() && frogs != nullptr; }
    void Move() { b.board->GetSystem<BoardInput>()->Events().MadeMove().Raise(DetectedInput(Coord(0, 0))); }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The counter goes up before the board runs, so an event raised during the first tick
            // is stamped 1.
            ++tick;
            b.Ticks(1);
        }
    }
    FrogState& StateOf(IPiece* frog) const { return *frog->GetState<FrogState>(); }
    int StartedAt(const IPiece* frog, std::size_t nth = 0) const { return Nth(starts, frog, nth); }
    int EndedAt(const IPiece* frog, std::size_t nth = 0) const { return Nth(ends, frog, nth); }

    struct Event {
        const IPiece* frog;
        int tick;
    };
    ElementBoard b;
    FrogSystem* frogs = nullptr;
    int tick = 0;
    std::vector<Event> starts, ends;

private:
    // The && lowers nth only on events of the asked frog. For events of frogs A, B, A and nth = 1,
    // the first A lowers it to 0, B is passed over and the second A gives its tick. -1 means the
    // frog has too few events.
    static int Nth(const std::vector<Event>& events, const IPiece* frog, std::size_t nth) {
        for (const Event& e : events)
            if (e.frog == frog && nth-- == 0) return e.tick;
        return -1;
    }
    // Declared last so that they are destroyed first, before the vectors their handlers write to
    // and before the board.
    Engine::Subscription started_, ended_;
};

TEST(FrogSystem, AFrogChangesPlacesWithThePieceAboveAtOnceAndDrawsTheHopAfterTheDelay) {
    FrogBoard f({"a", "f", "b"});
    ASSERT_TRUE(f.Ready());
    IPiece* frog = f.b.At(0, 1);
    IPiece* above = f.b.At(0, 2);
    f.Tick(3);
    EXPECT_TRUE(f.starts.empty()) << "no move, no hop";
    f.Move();
    f.Tick();
    EXPECT_EQ(f.b.At(0, 2), frog);
    EXPECT_EQ(f.b.At(0, 1), above);
    auto* frogBusy = frog->Busyness().Get<FrogSwapBusyState>();
    auto* aboveBusy = above->Busyness().Get<FrogSwapBusyState>();
    ASSERT_NE(frogBusy, nullptr);
    ASSERT_NE(aboveBusy, nullptr);
    EXPECT_EQ(frogBusy->ComingFrom(), Coord(0, 1));
    EXPECT_EQ(frogBusy->Destination(), Coord(0, 2));
    EXPECT_EQ(aboveBusy->ComingFrom(), Coord(0, 2));
    EXPECT_EQ(aboveBusy->Destination(), Coord(0, 1));

    // Nothing moves on screen for the first 0.4 s; then the hop takes 1/6 s.
    const int delayTicks = static_cast<int>(std::lround(FrogJumpGroup::INITIAL_DELAY / kStep));
    // 0.4 / 0.02 is 20 ticks, rounded because the float quotient may fall just short of a whole
    // number. 19 more ticks reach the end of the delay without passing it.
    f.Tick(delayTicks - 1);
    EXPECT_EQ(frogBusy->PositionNormalized(), 0.0f);
    float last = 0.0f;
    // The busy state is looked up again before each pass, so the raw pointers are read only while
    // the frog is still hopping. The cap of 100 ticks ends the loop if the hop does not.
    while (frog->Busyness().IsBusyWith<FrogSwapBusyState>() && f.tick < 100) {
        EXPECT_GE(frogBusy->PositionNormalized(), last);
        EXPECT_EQ(aboveBusy->PositionNormalized(), frogBusy->PositionNormalized());
        last = frogBusy->PositionNormalized();
        f.Tick();
    }
    // 0.4 s + 1/6 s is about 0.567 s, or 28.3 ticks. Events fall on whole ticks, hence the slack
    // of two ticks.
    const float hop = FrogJumpGroup::INITIAL_DELAY + 1.0f / FrogJumpGroup::JUMP_SPEED;
    EXPECT_NEAR((f.EndedAt(frog) - f.StartedAt(frog)) * kStep, hop, 2 * kStep);
    EXPECT_FALSE(frog->IsBusy());
    EXPECT_FALSE(above->IsBusy());
    EXPECT_EQ(f.StateOf(frog).QueuedJumps, 0);
    EXPECT_EQ(f.starts.size(), 1u);
    EXPECT_EQ(f.ends.size(), 1u);
    EXPECT_TRUE(f.b.board->GetSystem<FrogSystem>()->JumpGroups().empty());
}

// The timing test above computes its expected ticks from these constants and would pass with other
// values too; here the values themselves are pinned.
TEST(FrogSystem, JumpConstantsAreTheShippedOnes) {
    EXPECT_FLOAT_EQ(FrogJumpGroup::INITIAL_DELAY, 0.4f);
    EXPECT_FLOAT_EQ(FrogJumpGroup::JUMP_SPEED, 6.0f);
}

TEST(FrogSystem, TheUpperOfTwoStackedFrogsHopsFirstAndTheLowerOneWhenThatHopEnds) {
    FrogBoard f({"a", "f", "f", "b"});
    ASSERT_TRUE(f.Ready());
    // From the bottom the column is b, lower, upper, a. The upper frog takes row 3 and sends a to
    // row 2; then the lower frog takes row 2 and a ends in row 1.
    IPiece* upper = f.b.At(0, 2);
    IPiece* lower = f.b.At(0, 1);
    IPiece* piece = f.b.At(0, 3);
    f.Move();
    f.Tick();
    EXPECT_EQ(f.StartedAt(upper), 1);
    EXPECT_EQ(f.StartedAt(lower), -1);
    // The jump is owed rather than dropped because the piece above is only busy with another hop,
    // an obstacle that passes.
    EXPECT_EQ(f.StateOf(lower).QueuedJumps, 1) << "met the piece the upper frog swapped down";
    EXPECT_TRUE(lower->Busyness().IsBusyWith<FrogWaitingForJumpBusyState>());
    f.Tick(80);
    ASSERT_GT(f.EndedAt(upper), 0);
    EXPECT_EQ(f.StartedAt(lower), f.EndedAt(upper)) << "the retry comes in the tick the upper hop ends";
    EXPECT_EQ(f.b.At(0, 3), upper);
    EXPECT_EQ(f.b.At(0, 2), lower);
    EXPECT_EQ(f.b.At(0, 1), piece);
    EXPECT_EQ(f.StateOf(lower).QueuedJumps, 0);
    EXPECT_FALSE(lower->IsBusy());
}

// Each picture has its frog at (0, 1) unless it is the top row's; the frog stays and owes nothing.
TEST(FrogSystem, AFrogGivesUpWhenTheWayUpIsShut) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Coord frogAt;
        // Id of a piece to create in the cell above the frog once the board is built; null for
        // none.
        const char* entryStopAbove = nullptr;
    };
    const std::vector<Case> cases = {
        {"top row", {"f", "a"}, Coord(0, 1)},
        {"below a missing cell", {"#", "f", "a"}, Coord(0, 1)},
        {"below a frog stop", {"b", "f", "a"}, Coord(0, 1), "fbe"},
        {"below an idle frog", {"f", "f", "a"}, Coord(0, 1)},
        {"below a piece gravity does not move", {"X", "f", "a"}, Coord(0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrogBoard f(c.rows);
        ASSERT_TRUE(f.Ready());
        if (c.entryStopAbove != nullptr)
            ASSERT_NE(f.b.Create(c.entryStopAbove, c.frogAt + Coord::Up), nullptr);
        IPiece* frog = f.b.At(c.frogAt.x, c.frogAt.y);
        const auto before = f.b.Picture();
        // Starting from three owed jumps makes the 0 below prove that the check cleared them, not
        // merely that it added none.
        f.StateOf(frog).QueuedJumps = 3;
        f.Move();
        f.Tick(60);
        EXPECT_EQ(f.b.Picture(), before);
        EXPECT_EQ(f.StateOf(frog).QueuedJumps, 0) << "owed jumps are dropped";
        EXPECT_FALSE(frog->IsBusy());
        EXPECT_TRUE(f.starts.empty());
    }
}

TEST(FrogSystem, AFrogDoesNotSwapWithAFallingPieceCoveringTwoCells) {
    // The Gravity component rules out the reason that stops a frog under the box; what sets this
    // piece apart from a plain one is its layout of 1 by 2 cells.
    const std::string tall =
        R"({"id": "tall", "name": "TallPiece", "boardLayer": 1, "hitFlags": 6, "components": [)"
        R"({"type": "Health", "hitPoints": 1}, {"type": "Gravity"},)"
        R"({"type": "RotatableCellLayout", "size": {"x": 1, "y": 2}}]})";
    ElementBoard b({"_", "t", "f", "a"}, {{'t', {"tall"}}, {'f', {"frg"}}, {'a', Plain(1)}},
                   R"([{"id":"n","pg":500}])", tall);
    ASSERT_TRUE(b.Ready());
    IPiece* frog = b.At(0, 1);
    IPiece* block = b.At(0, 2);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->CellOccupancy()->CoordCount(), 2);
    b.board->GetSystem<BoardInput>()->Events().MadeMove().Raise(DetectedInput(Coord(0, 0)));
    b.Ticks(60);
    EXPECT_EQ(b.At(0, 1), frog);
    EXPECT_EQ(frog->GetState<FrogState>()->QueuedJumps, 0);
    EXPECT_FALSE(frog->IsBusy());
}

TEST(FrogSystem, ASnaredFrogStaysAndSkipsTheCheckAfterTheMoveThatFreedIt) {
    FrogBoard f({"a", "f", "b"});
    ASSERT_TRUE(f.Ready());
    IPiece* frog = f.b.At(0, 1);
    // The snare shares the cell with the frog, and At(0, 1) still returns the frog.
    IPiece* snare = f.b.Create("fbl", Coord(0, 1));
    ASSERT_NE(snare, nullptr);
    f.Move();
    f.Tick(40);
    EXPECT_EQ(f.b.At(0, 1), frog) << "snared";

    // The snare goes during a move: the check after that move still skips the frog.
    f.b.board->Pieces().Remove(snare);
    // Removing the snare sets the flag at once, before any tick. The check after the next move
    // uses the flag up instead of hopping, and the move after that hops.
    EXPECT_TRUE(f.StateOf(frog).IsDelayedBlockedFromLeaving);
    f.Move();
    f.Tick(5);
    EXPECT_EQ(f.b.At(0, 1), frog);
    EXPECT_FALSE(f.StateOf(frog).IsDelayedBlockedFromLeaving);
    f.Move();
    f.Tick();
    EXPECT_EQ(f.b.At(0, 2), frog);
}

TEST(FrogSystem, AFrogOverAnEmptyCellGivesUpItsHopAndFalls) {
    FrogBoard f({"a", "f", "b"});
    ASSERT_TRUE(f.Ready());
    IPiece* frog = f.b.At(0, 1);
    // With the cell below emptied before the move, the check sees the fall coming. The next test
    // has the fall without a move, which leaves WasAffectedByGravity set and costs the frog one
    // check.
    f.b.board->Pieces().Remove(f.b.At(0, 0));
    f.Move();
    f.Tick();
    EXPECT_TRUE(f.starts.empty());
    f.Tick(80);
    EXPECT_EQ(f.b.At(0, 0), frog) << "it fell instead";
    EXPECT_EQ(f.b.IdAt(0, 1), "n");
    EXPECT_FALSE(f.StateOf(frog).IsWaitingForDelayedGravity) << "cleared when its fall began";
    EXPECT_FALSE(f.StateOf(frog).WasAffectedByGravity) << "the fall was foreseen";
    EXPECT_TRUE(f.starts.empty());

    // The next move finds it settled and it hops.
    f.Move();
    f.Tick();
    EXPECT_EQ(f.b.At(0, 1), frog);
}

TEST(FrogSystem, AnUnforeseenFallMakesTheFrogSkipTheNextCheck) {
    FrogBoard f({"a", "f", "b", "c"});
    ASSERT_TRUE(f.Ready());
    IPiece* frog = f.b.At(0, 2);
    // The column drops by one cell, taking the frog from row 2 to row 1. No move came first, so no
    // check foresaw the fall.
    f.b.board->Pieces().Remove(f.b.At(0, 0));
    f.Tick(80);
    ASSERT_EQ(f.b.At(0, 1), frog);
    EXPECT_TRUE(f.StateOf(frog).WasAffectedByGravity);
    f.Move();
    f.Tick(5);
    EXPECT_EQ(f.b.At(0, 1), frog);
    EXPECT_FALSE(f.StateOf(frog).WasAffectedByGravity);
    f.Move();
    f.Tick();
    EXPECT_EQ(f.b.At(0, 2), frog);
}

TEST(FrogSystem, AFrogBelowACellAPieceIsFallingIntoWaitsAndThenSwapsWithIt) {
    FrogBoard f({"a", ".", "f", "b"});
    ASSERT_TRUE(f.Ready());
    IPiece* frog = f.b.At(0, 1);
    IPiece* faller = f.b.At(0, 3);
    f.Move(); // before the first tick: the frog looks before gravity moves anything
    f.Tick();
    EXPECT_TRUE(f.starts.empty());
    // The empty cell above is about to be filled, so the jump is owed. Once a has come down to (0,
    // 2), the frog swaps with it without another move.
    EXPECT_EQ(f.StateOf(frog).QueuedJumps, 1);
    f.Tick(100);
    EXPECT_EQ(f.b.At(0, 2), frog);
    EXPECT_EQ(f.b.At(0, 1), faller);
    EXPECT_EQ(f.StateOf(frog).QueuedJumps, 0);
    EXPECT_EQ(f.starts.size(), 1u);
}

// Keeps the board's logic running for the given time.
Fibers::Routine Cascade(std::shared_ptr<const IBoardClock> clock, float seconds) {
    // The clock parameter is taken by value, so the coroutine frame holds its own pointer and does
    // not depend on the caller's.
    co_yield BoardTime::Wait(std::move(clock), seconds);
}

TEST(FrogSystem, NoFrogHopsWhileTheMovesLogicRuns) {
    FrogBoard f({"a", "f", "b"});
    ASSERT_TRUE(f.Ready());
    IPiece* frog = f.b.At(0, 1);
    f.b.board->RunLogic(Cascade(f.b.board->Clock(), 0.5f));
    f.Move();
    int firstFreeTick = -1;
    while (f.starts.empty() && f.tick < 100) {
        f.Tick();
        // Read after the tick, hence the + 1 in the bound below. If the frog hopped while logic
        // still ran, this would stay -1 and the bound of 0 would fail.
        if (firstFreeTick < 0 && !f.b.board->IsLogicRunning()) firstFreeTick = f.tick;
    }
    ASSERT_EQ(f.starts.size(), 1u);
    // 0.5 / 0.02 is 25 ticks, so with two ticks of slack the hop must start in tick 24 or later.
    EXPECT_GT(f.StartedAt(frog), static_cast<int>(0.5f / kStep) - 2);
    EXPECT_LE(f.StartedAt(frog), firstFreeTick + 1) << "the check runs in the first tick free of logic";
}

// A board without frogs still settles each move's check as the logic allows: a frog that comes
// later hops on the check still pending, not on one settled before it came.
TEST(FrogSystem, AFrogThatComesLaterHopsOnlyOnTheMoveCheckStillPending) {
    struct Case {
        const char* name;
        bool logicRunsThrough; // the move's logic still runs when the frog comes
        bool hopsBeforeTheNextMove;
    };
    for (const Case& c : {Case{"check settled before the frog came", false, false},
                          Case{"check pending behind the move's logic", true, true}}) {
        SCOPED_TRACE(c.name);
        FrogBoard f({"a", "b", "c"});
        ASSERT_TRUE(f.Ready());
        if (c.logicRunsThrough) f.b.board->RunLogic(Cascade(f.b.board->Clock(), 0.5f));
        f.Move();
        // Three ticks settle the check when no logic runs, yet are far short of the 25 ticks that
        // the 0.5 s routine takes.
        f.Tick(3);
        f.b.board->Pieces().Remove(f.b.At(0, 1));
        IPiece* frog = f.b.Create("frg", Coord(0, 1));
        ASSERT_NE(frog, nullptr);
        f.Tick(40);
        EXPECT_EQ(f.StartedAt(frog) >= 0, c.hopsBeforeTheNextMove);
        if (c.hopsBeforeTheNextMove) continue;
        f.Move();
        f.Tick();
        EXPECT_EQ(f.StartedAt(frog), f.tick) << "the frog is heard from once it comes";
    }
}

// A frog on its way through a portal has left its cell and its clone has none yet: the check after
// a move passes it over, and the clone that comes out of the exit falls on as a frog.
TEST(FrogSystem, AFrogInAPortalIsPassedOverByTheCheckAfterAMove) {
    FrogBoard f({"..", "f.", ".."});
    ASSERT_TRUE(f.Ready());
    auto& cells = f.b.board->Cells();
    // The entry is the frog's own cell and the exit is the top of the other column. The traits are
    // added to a finished board, so the change is announced before the first tick.
    cells.Get(0, 1)->Traits().Add(ElementBoardTest::Portal(true));
    cells.Get(1, 2)->Traits().Add(ElementBoardTest::Portal(false));
    cells.InvokeEnabledCellsChanged();
    bool cloned = false;
    auto heard = f.b.board->GetSystem<PortalSystem>()->OnPieceCloned.Subscribe(
        [&](IPiece*, IPiece*) { cloned = true; });
    // Stops in the tick of the cloning, so the move below arrives while the frog is between entry
    // and exit.
    for (int i = 0; i < 200 && !cloned; ++i)
        f.Tick();
    ASSERT_TRUE(cloned) << "the frog never entered the portal";
    f.Move();
    f.Tick(200);
    EXPECT_EQ(f.b.IdAt(1, 0), "frg") << "the clone fell from the exit";
    EXPECT_EQ(f.b.Count("frg"), 1);
}

TEST(FrogState, CopiesAndComparesAllFourMembers) {
    FrogState state;
    state.WasAffectedByGravity = true;
    state.QueuedJumps = 2;
    const auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
    // Each entry changes one member of a fresh copy. If CompareValues left that member out, the
    // copy would still compare equal and the test would fail. A new member of FrogState needs an
    // entry here.
    const std::vector<void (*)(FrogState&)> changes = {
        [](FrogState& s) { s.WasAffectedByGravity = !s.WasAffectedByGravity; },
        [](FrogState& s) { s.IsWaitingForDelayedGravity = !s.IsWaitingForDelayedGravity; },
        [](FrogState& s) { s.IsDelayedBlockedFromLeaving = !s.IsDelayedBlockedFromLeaving; },
        [](FrogState& s) { ++s.QueuedJumps; },
    };
    for (const auto change : changes) {
        auto other = std::static_pointer_cast<FrogState>(state.CreateCopy());
        change(*other);
        EXPECT_FALSE(state.CompareValues(other.get()));
    }
    // A state of another type must compare unequal instead of being read as a FrogState.
    EXPECT_FALSE(state.CompareValues(std::make_shared<PieceGravityBlockingState>().get()));
}

} // namespace
} // namespace FrogTest
