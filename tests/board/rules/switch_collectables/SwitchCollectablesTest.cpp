/*
 * Checks which collectables can be hit at a given time and when that turn passes to others. Board
 * loads pieces whose level records give a priority and a limit of actives, then ticks once so the
 * priority system makes its first choice. The tests raise moves, remove pieces or start boosters
 * and combos, tick, and read the outcome from CanBeHit, the system's lists and the states' events.
 * Among equal candidates they do not assume which one was picked but ask Active() for it.
 */
#include "board/rules/switch_collectables/SwitchCollectables.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/PieceLocks.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/combos/MagicToAny.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace SwitchCollectablesTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// A comma-separated run of definitions without enclosing brackets. The two switch pieces differ
// only in turnsOpen, 3 against 1, so a test can choose between counting down and switching on each
// move.
const std::string kDefinitions = R"(
  {"id": "t_switch", "name": "T", "boardLayer": 1, "hitFlags": 6,
   "components": [{"type": "Health", "hitPoints": 2}, {"type": "SwitchCollectable", "turnsOpen": 3}]},
  {"id": "t_switch1", "name": "T", "boardLayer": 1, "hitFlags": 6,
   "components": [{"type": "Health", "hitPoints": 2}, {"type": "SwitchCollectable", "turnsOpen": 1}]},
  {"id": "t_hold", "name": "T", "boardLayer": 3, "hitFlags": 6,
   "components": [{"type": "Health", "hitPoints": 1}, {"type": "BlockSwitchCollectable"}]}
)";

// With State(5, 2, true) the piece gets priority 5, a limit of two actives and a start as active.
// The defaults leave the limit at 0, under which the tests see one active at a time.
std::string State(std::int32_t priority, std::int32_t maxActive = 0, bool canBeHit = false) {
    return R"([{"_type_":"SwitchCollectableState","priorityNumber":)" + std::to_string(priority) +
           R"(,"maxActive":)" + std::to_string(maxActive) + R"(,"cbh":)" + (canBeHit ? "true" : "false") +
           "}]";
}

class Board : public ElementBoard {
public:
    explicit Board(const std::vector<std::string>& rows)
        : ElementBoard(rows,
                       {{'n', {"n"}},
                        {'m', {"m"}},
                        {'h', {"h"}},
                        {'S', {"t_switch"}},
                        {'T', {"t_switch", State(5, 2)}},
                        {'L', {"t_switch", State(5, 2, true)}},
                        {'a', {"t_switch1", State(0)}},
                        {'z', {"t_switch1", State(5)}}},
                       R"([{"id":"n","pg":500}])", kDefinitions) {
        // The extra tick lets the system pick its first actives, so a test finds them in place as
        // soon as it has asserted Ready. If loading failed, system stays null.
        if (Ready()) {
            system = board->GetSystem<SwitchCollectablePrioritySystem>();
            Ticks(1);
        }
    }

    // Null for a piece without the state, such as a plain one; callers that walk the whole board
    // have to check.
    static SwitchCollectableState* StateOf(const IPiece* piece) {
        return piece->GetState<SwitchCollectableState>();
    }
    // The player's move: counted, then one board tick.
    void Move() {
        // The move is raised as an event with no piece played, so the board stays as the test
        // arranged it.
        board->GetSystem<BoardInput>()->Events().MadeMove().Raise(DetectedInput(Coord(0, 0)));
        Ticks(1);
    }
    // Collected from the pieces' own states and not from the system's list, so it shows what a hit
    // would really meet. The result is a snapshot and does not follow later changes.
    std::set<IPiece*> Active() const {
        std::set<IPiece*> active;
        for (IPiece* piece : board->Pieces().IteratePieces())
            if (const auto* state = StateOf(piece); state != nullptr && state->CanBeHit) active.insert(piece);
        return active;
    }

    SwitchCollectablePrioritySystem* system = nullptr;
};

TEST(SwitchCollectableState, StartsInactiveAtPriorityFiveAndLoadsItsLevelValues) {
    const SwitchCollectableState fresh;
    EXPECT_EQ(fresh.PriorityNumber, 5);
    EXPECT_EQ(fresh.AmountOfPieceTypesActiveAtOnce, 0);
    EXPECT_FALSE(fresh.CanBeHit);
    EXPECT_FALSE(fresh.IsLocked()) << "no piece, no lock";
    // No piece and no subscriber is attached, so these calls only have to get through without
    // either.
    SwitchCollectableState raised;
    raised.InvokeActiveStateChanged(true);
    raised.InvokeLastActiveLeft(true);
    raised.InvokeTurnsLeftToSwitch(2);
    raised.InvokeIsLockedState();

    Board b({"TS"});
    ASSERT_TRUE(b.Ready());
    const auto* loaded = Board::StateOf(b.At(0, 0));
    EXPECT_EQ(loaded->AmountOfPieceTypesActiveAtOnce, 2);
    EXPECT_TRUE(loaded->CompareValues(loaded->CreateCopy().get()));
    // The two loaded pieces differ at least in their limit, 2 against 0.
    EXPECT_FALSE(loaded->CompareValues(Board::StateOf(b.At(1, 0))));
}

TEST(SwitchCollectableState, IsLockedWhileASeekerHoldsThePiece) {
    Board b({"S"});
    ASSERT_TRUE(b.Ready());
    IPiece* piece = b.At(0, 0);
    EXPECT_FALSE(Board::StateOf(piece)->IsLocked());
    auto lock = std::make_shared<TargetLockedState>();
    piece->States().AddState(lock);
    EXPECT_FALSE(Board::StateOf(piece)->IsLocked()) << "a counter of 0";
    // The piece shares this lock object, so raising the counter here shows that IsLocked reads the
    // current count and not just the presence of the state.
    lock->Counter = 1;
    EXPECT_TRUE(Board::StateOf(piece)->IsLocked());
}

TEST(SwitchCollectablePrioritySystem, LevelStartersBeginActiveAndOnlyActiveOnesCanBeHit) {
    Board b({"LTTT"});
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.system->MaxActiveStates(), 2);
    const auto active = b.Active();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_TRUE(active.contains(b.At(0, 0))) << "the level marked it as starting active";
    IPiece* inactive = nullptr;
    // Two of the three others are inactive, and the loop ends up with the last of them; either
    // would do.
    for (std::int32_t x = 1; x < 4; ++x)
        if (!active.contains(b.At(x, 0))) inactive = b.At(x, 0);
    ASSERT_NE(inactive, nullptr);
    b.HitPiece(inactive);
    EXPECT_EQ(inactive->GetState<HealthState>()->HitPoints(), 2) << "the hit filter refused it";
    b.HitPiece(b.At(0, 0));
    EXPECT_EQ(b.At(0, 0)->GetState<HealthState>()->HitPoints(), 1);
}

TEST(SwitchCollectablePrioritySystem, ActivesSwitchToTheOthersOnceTheirMovesRunOut) {
    // Four pieces with a limit of two make two full groups, so the second choice never has to
    // reuse a member of the first.
    Board b({"TTTT"});
    ASSERT_TRUE(b.Ready());
    const auto first = b.Active();
    ASSERT_EQ(first.size(), 2u);
    std::vector<std::int32_t> turnsLeft;
    IPiece* watched = *first.begin();
    auto s =
        Board::StateOf(watched)->TurnsLeftToSwitch.Subscribe([&](std::int32_t n) { turnsLeft.push_back(n); });
    b.Move();
    b.Move();
    EXPECT_EQ(b.Active(), first);
    // The third move uses up turnsOpen 3. The countdown reports 2, 1 and 0, and the switch happens
    // in the same tick as the 0.
    b.Move();
    const auto second = b.Active();
    ASSERT_EQ(second.size(), 2u);
    for (IPiece* piece : second)
        EXPECT_FALSE(first.contains(piece)) << "never the same group twice in a row";
    EXPECT_EQ(turnsLeft, (std::vector<std::int32_t>{2, 1, 0}));
}

TEST(SwitchCollectablePrioritySystem, EqualLowPrioritiesAlternateAndAHigherNumberWaits) {
    // These pieces have turnsOpen 1, so each move ends a turn and six looks show six turns.
    Board b({"aaz"});
    ASSERT_TRUE(b.Ready());
    IPiece* later = b.At(2, 0);
    std::vector<IPiece*> turns;
    for (int i = 0; i < 6; ++i) {
        const auto active = b.Active();
        ASSERT_EQ(active.size(), 1u);
        turns.push_back(*active.begin());
        b.Move();
    }
    for (std::size_t i = 0; i < turns.size(); ++i) {
        EXPECT_NE(turns[i], later);
        if (i > 0) EXPECT_NE(turns[i], turns[i - 1]) << "the one just active cannot be picked";
    }
    // With one of priority 0 left, it takes turns with the one of priority 5.
    IPiece* gone = *b.Active().begin();
    b.board->Pieces().Remove(gone);
    // One tick is enough for a replacement here, as no move is still playing out; the refill delay
    // of the next test does not apply.
    b.Ticks(1);
    std::vector<IPiece*> after;
    for (int i = 0; i < 4; ++i) {
        const auto active = b.Active();
        ASSERT_EQ(active.size(), 1u);
        after.push_back(*active.begin());
        b.Move();
    }
    // The piece that was just active is barred from the next choice, so even the better priority
    // has to let the other in. That gives the pattern x, y, x, y.
    EXPECT_NE(after[0], after[1]);
    EXPECT_EQ(after[0], after[2]);
    EXPECT_EQ(after[1], after[3]);
}

// A collectable collected while the move still plays out is replaced on the 25th tick, and the
// move in progress does not count against its replacement.
TEST(SwitchCollectablePrioritySystem, AReplacementComesAfterTheRefillDelayWhileTheMovePlaysOut) {
    Board b({"SSS"});
    ASSERT_TRUE(b.Ready());
    auto* blocking = b.board->GetSystem<MovesBasedBlockingSystem>();
    int blocker = 0;
    // Stands in for a move still playing out. Only the address serves as the key, so the same
    // variable has to be passed to remove it and has to live until then.
    blocking->AddBlockerObject(&blocker);
    IPiece* gone = *b.Active().begin();
    b.board->Pieces().Remove(gone);
    b.Ticks(24);
    EXPECT_TRUE(b.Active().empty());
    b.Ticks(1);
    const auto replacement = b.Active();
    ASSERT_EQ(replacement.size(), 1u);
    std::vector<std::int32_t> turnsLeft;
    auto s = Board::StateOf(*replacement.begin())->TurnsLeftToSwitch.Subscribe([&](std::int32_t n) {
        turnsLeft.push_back(n);
    });
    // Must come before the moves below, so that the first of them closes the move in progress and
    // the second is the first to count: 3 goes down to 2.
    blocking->RemoveBlockerObject(&blocker);
    b.Move();
    EXPECT_TRUE(turnsLeft.empty()) << "the move in progress is not counted";
    b.Move();
    EXPECT_EQ(turnsLeft, std::vector<std::int32_t>{2});
}

// While the magic-with-any combo still runs, a collected collectable is replaced after 10 ticks
// and not 24; once the combo is over the usual delay is back.
TEST(SwitchCollectablePrioritySystem, TheMagicWithAnyComboShortensTheRefillDelay) {
    // The magic and the rocket lie side by side in the bottom row, so the tap on (0, 0) sets off
    // their combo. The three collectables are kept two rows above.
    Board b({"SnSnS", "nnnnn", "mhnnn"});
    ASSERT_TRUE(b.Ready());
    auto* combos = b.board->GetSystem<PowerComboSystem>();
    ASSERT_NE(combos, nullptr);
    bool magicToAny = false;
    auto started = combos->ComboStarted().Subscribe([&](const ComboEventInfo& info) {
        // Other combos may start later; once the right one has been seen, the flag stays set.
        magicToAny = magicToAny || dynamic_cast<const MagicToAny*>(info.Logic.get()) != nullptr;
    });
    b.board->GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(0, 0)), true);
    // Ends as soon as the combo is seen running, because the removal below has to fall inside it.
    // The limit of 200 makes a combo that never starts fail the assertion instead of hanging the
    // test.
    for (int tick = 0; tick < 200 && !(magicToAny && combos->HasAnyLogicRunning()); ++tick)
        b.Ticks(1);
    ASSERT_TRUE(magicToAny && combos->HasAnyLogicRunning()) << "the magic and the rocket fire their combo";
    ASSERT_EQ(b.Active().size(), 1u);
    b.board->Pieces().Remove(*b.Active().begin());
    b.Ticks(10);
    ASSERT_TRUE(combos->HasAnyLogicRunning()) << "the combo outlasts the refill";
    EXPECT_TRUE(b.Active().empty());
    b.Ticks(1);
    ASSERT_EQ(b.Active().size(), 1u) << "refilled on the 11th tick";

    for (int tick = 0; tick < 2000 && combos->HasAnyLogicRunning(); ++tick)
        b.Ticks(1);
    ASSERT_FALSE(combos->HasAnyLogicRunning());
    // The same removal again, now with no combo running, so the two delays are measured on one
    // board.
    b.board->Pieces().Remove(*b.Active().begin());
    b.Ticks(24);
    EXPECT_TRUE(b.Active().empty()) << "the combo is over: the usual delay";
    b.Ticks(1);
    EXPECT_EQ(b.Active().size(), 1u);
}

TEST(SwitchCollectablePrioritySystem, DoesNothingWhileABoosterRuns) {
    Board b({"SSS"});
    ASSERT_TRUE(b.Ready());
    auto& events = b.board->GetSystem<BoosterSystem>()->BoosterEvents();
    events.OnBoosterStarted().Raise(nullptr, Coord(0, 0));
    b.board->Pieces().Remove(*b.Active().begin());
    // 30 ticks are more than the 25 a delayed refill takes, so an empty result means the system
    // stood still and was not merely waiting.
    b.Ticks(30);
    EXPECT_TRUE(b.Active().empty()) << "not even the refill countdown runs";
    events.OnBoosterEnded().Raise(nullptr);
    // No move is playing out, so the first tick after the booster fills the place.
    b.Ticks(1);
    EXPECT_EQ(b.Active().size(), 1u);
}

TEST(SwitchCollectablePrioritySystem, ExtraMovesAreNoMoveUntilTheCountFallsBelowWhereItWas) {
    Board b({"SSS"});
    ASSERT_TRUE(b.Ready());
    IPiece* active = *b.Active().begin();
    std::vector<std::int32_t> turnsLeft;
    auto s =
        Board::StateOf(active)->TurnsLeftToSwitch.Subscribe([&](std::int32_t n) { turnsLeft.push_back(n); });
    b.board->GetSystem<MovesTracker>()->AddMoves(2, "");
    // Lets the system see the raised count before the moves start.
    b.Ticks(1);
    b.Move();
    b.Move();
    // Two extra moves and two played ones bring the count back to where it was, which is not below
    // it. The third move goes one under and is the first to count, taking 3 down to 2.
    EXPECT_TRUE(turnsLeft.empty());
    b.Move();
    EXPECT_EQ(turnsLeft, std::vector<std::int32_t>{2});
}

TEST(SwitchCollectablePrioritySystem, ACollectableUnderABlockerJoinsOnlyOnceTheBlockerIsGone) {
    Board b({"Sn"});
    ASSERT_TRUE(b.Ready());
    // The blocker has to be on the cell before the collectable arrives, so that the newcomer is
    // covered from the start.
    IPiece* hold = b.Create("t_hold", Coord(1, 0));
    ASSERT_NE(hold, nullptr);
    // Clears the plain piece to make room for the collectable under the blocker.
    b.board->Pieces().Remove(b.At(1, 0));
    IPiece* covered = b.Create("t_switch", Coord(1, 0));
    ASSERT_NE(covered, nullptr);
    EXPECT_EQ(b.system->Collectables().size(), 1u);
    b.HitPiece(covered);
    EXPECT_EQ(covered->GetState<HealthState>()->HitPoints(), 1) << "outside the mechanic: no hit filter";
    b.board->Pieces().Remove(hold);
    // The list grows with the removal itself, without a tick. The piece still cannot be hit, since
    // the other collectable holds the single active place.
    EXPECT_EQ(b.system->Collectables().size(), 2u);
    EXPECT_FALSE(Board::StateOf(covered)->CanBeHit);
    b.HitPiece(covered);
    EXPECT_EQ(covered->GetState<HealthState>()->HitPoints(), 1) << "inactive now, and filtered";
}

// A board without collectables has its quiet ticks; the first collectable to come, before or after
// a move, is made active on the next tick.
TEST(SwitchCollectablePrioritySystem, TheFirstCollectableToComeToABoardWithoutAnyTurnsActiveOnTheNextTick) {
    for (const bool afterAMove : {false, true}) {
        SCOPED_TRACE(afterAMove ? "after a move" : "before any move");
        Board b({"nnn"});
        ASSERT_TRUE(b.Ready());
        // Ticks with nothing to choose from must not use up the first choice or start a delay for
        // a later piece.
        b.Ticks(3);
        if (afterAMove) b.Move();
        b.board->Pieces().Remove(b.At(1, 0));
        IPiece* newcomer = b.Create("t_switch", Coord(1, 0));
        ASSERT_NE(newcomer, nullptr);
        EXPECT_FALSE(Board::StateOf(newcomer)->CanBeHit);
        b.Ticks(1);
        // Compared as a whole list, so the newcomer has to be the only active one, in the system's
        // view as well as in its own state.
        EXPECT_EQ(b.system->ActiveStates(), (std::vector<SwitchCollectableState*>{Board::StateOf(newcomer)}));
        EXPECT_TRUE(Board::StateOf(newcomer)->CanBeHit);
    }
}

TEST(SwitchCollectablePrioritySystem, TheLastCollectablesAllStayActiveAndAreToldSo) {
    Board b({"TTT"});
    ASSERT_TRUE(b.Ready());
    std::vector<IPiece*> told;
    for (std::int32_t x = 0; x < 3; ++x) {
        // Each piece reports under its own pointer, so the test can see who was told and not just
        // how often.
        IPiece* piece = b.At(x, 0);
        piece->Own(Board::StateOf(piece)->IsLastActivesLeft.Subscribe([&told, piece](bool last) {
            if (last) told.push_back(piece);
        }));
    }
    IPiece* inactive = nullptr;
    for (std::int32_t x = 0; x < 3; ++x)
        if (!b.Active().contains(b.At(x, 0))) inactive = b.At(x, 0);
    ASSERT_NE(inactive, nullptr);
    const auto active = b.Active();
    // Two pieces remain for two active places, so there is nobody to switch to and both stay
    // active.
    b.board->Pieces().Remove(inactive);
    b.Move();
    EXPECT_EQ(b.Active(), active);
    EXPECT_EQ(told.size(), 2u);
    for (IPiece* piece : told)
        EXPECT_TRUE(active.contains(piece));
    // A further move must not announce it again, so the count stays at one message for each of the
    // two.
    b.Move();
    EXPECT_EQ(told.size(), 2u) << "the announcement stands";
}

} // namespace
} // namespace SwitchCollectablesTest
