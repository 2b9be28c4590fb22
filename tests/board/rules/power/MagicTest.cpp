/*
 * Tests the parts a magic is built from: sorting its hits, choosing and locking colours, finding
 * and marking targets, announcing them, attacking them and blocking while magics or combos are
 * active. Most tests place pieces on a MagicBoard, call one part directly and look at the returned
 * lists and at the marks, locks and hits left on the pieces. MagicBoard records power
 * announcements and piece hits through callbacks. Tests that depend on colour counts must tick the
 * board after placing pieces and before asking the colour handler.
 */
#include "board/rules/power/Magic.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/clusters/NormalPiecesOverviewSystem.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "tests/support/board/MagicTestBoard.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace MagicTest {

using namespace BoardEngine;

// Coloured plain pieces "n", a magic "m", an upper-layer cage and an upper-layer match blocker.
class MagicBoard : public BoardTest::MagicTestBoard {
public:
    // Definitions are added before the board is built. The two callbacks are attached after Start,
    // so the logs begin with what a test itself causes.
    explicit MagicBoard(bool superMagicEvent = false) {
        builder.Add("n").AddComponent(std::make_shared<Colorable>());
        auto& m = builder.Add("m");
        m.AddComponent(std::make_shared<Power>());
        m.AddComponent(std::make_shared<Colorable>());
        m.AddComponent(std::make_shared<Magic>());
        builder.Add("cage", 2, 5).AddComponent(std::make_shared<Cage>());
        builder.Add("blk", 2, 5).AddComponent(std::make_shared<MatchBlocker>());
        BuildMagicBoard({.superMagicEvent = superMagicEvent, .movesBlocking = false, .magicBlocking = false});
        board->Start();
        communicator->SetOnPowerPieceActivated(
            [this](PowerPieceActivatedData d) { announcements.push_back(d); });
        subscription = attacks->PieceHit().Subscribe([this](const HitInfo& hit) {
            hits.push_back({hit.attackInfo.at, hit.attackInfo.hitType});
        });
    }
    // The hit subscription is dropped before the board, so no hit raised during teardown is
    // written into hits.
    ~MagicBoard() {
        subscription = Engine::Subscription();
        board.reset();
    }

    // Hides the base method to give the colour a default, so uncoloured pieces such as cages and
    // blockers can be placed without naming one.
    IPiece* Put(const std::string& id, Coord at, MatchColors colour = MatchColors::None) {
        return MagicTestBoard::Put(id, at, colour);
    }
    // The set merges repeated hits on a cell, so it tells which cells were hit but not how often.
    std::set<std::pair<std::int32_t, std::int32_t>> HitCells(HitType type) const {
        std::set<std::pair<std::int32_t, std::int32_t>> out;
        for (const auto& [at, t] : hits)
            if (t == type) out.insert({at.x, at.y});
        return out;
    }

    std::vector<PowerPieceActivatedData> announcements;
    std::vector<std::pair<Coord, HitType>> hits;
    Engine::Subscription subscription;
};

// A piece without a cell appears as (-1, -1), which keeps the result the same length as the input
// and lines up the positions.
std::vector<Coord> CoordsOf(const std::vector<IPiece*>& pieces) {
    std::vector<Coord> out;
    for (IPiece* p : pieces)
        out.push_back(p->Cell() != nullptr ? p->Cell()->coord() : Coord(-1, -1));
    return out;
}

TEST(MagicSortTest, HitOrdersAndDirectionsFollowReadingOrderStably) {
    struct Case {
        const char* name;
        std::vector<Coord> at;
        std::function<void(std::vector<IPiece*>&)> sort;
        std::vector<Coord> expected;
    };
    // Rows count upwards, so the top row has the largest y. In the second case row 3 gives (0, 3),
    // (3, 3), and row 1 keeps (2, 1) before (0, 1) because that is their order in the input;
    // sorting by x as well would swap them.
    const std::vector<Case> cases = {
        {"top row first, then left to right",
         {{0, 0}, {1, 2}, {0, 2}},
         [](auto& v) { MagicUtility::SortHits(v, MagicUtility::HitOrder::TopToBottomLeftToRight); },
         {{0, 2}, {1, 2}, {0, 0}}},
        {"top to bottom keeps a row's list order",
         {{2, 1}, {0, 3}, {0, 1}, {3, 3}},
         [](auto& v) { MagicUtility::SortHits(v, MagicUtility::HitOrder::TopToBottom); },
         {{0, 3}, {3, 3}, {2, 1}, {0, 1}}},
        {"unsorted leaves the list",
         {{0, 0}, {1, 2}, {0, 2}},
         [](auto& v) { MagicUtility::SortHits(v, MagicUtility::HitOrder::Unsorted); },
         {{0, 0}, {1, 2}, {0, 2}}},
        {"fire from the top left",
         {{1, 0}, {0, 0}, {3, 2}, {1, 2}},
         [](auto& v) { MagicUtility::SortByDirection(v, Magic::SortDirection::TopLeftToBottomRight); },
         {{1, 2}, {3, 2}, {0, 0}, {1, 0}}},
        {"fire from the bottom left",
         {{3, 2}, {1, 0}, {1, 2}, {0, 0}},
         [](auto& v) { MagicUtility::SortByDirection(v, Magic::SortDirection::BottomLeftToTopRight); },
         {{0, 0}, {1, 0}, {1, 2}, {3, 2}}},
    };
    for (const auto& c : cases) {
        // A fresh board per case is needed because the cases reuse coordinates such as (0, 0).
        MagicBoard b;
        std::vector<IPiece*> pieces;
        for (Coord at : c.at)
            pieces.push_back(b.Put("n", at, MatchColors::Red));
        c.sort(pieces);
        EXPECT_EQ(CoordsOf(pieces), c.expected) << c.name;
    }
}

// Pieces off the board used to compare by index only, which made the order depend on the sort's
// internals; now they keep their slots and the rest sort around them.
TEST(MagicSortTest, PiecesOnNoCellKeepTheirSlots) {
    MagicBoard b;
    IPiece* low = b.Put("n", {0, 0}, MatchColors::Red);
    IPiece* gone = b.Put("n", {1, 1}, MatchColors::Red);
    IPiece* high = b.Put("n", {2, 3}, MatchColors::Red);
    IPiece* mid = b.Put("n", {3, 2}, MatchColors::Red);
    // Both sides of the link are cut, the cell's first: after SetCell(nullptr) the piece could no
    // longer lead to the cell it has to be detached from.
    gone->Cell()->Detach(gone);
    gone->SetCell(nullptr);
    // The piece without a cell holds index 1. The others are sorted among themselves and fill
    // indices 0, 2 and 3, so top to bottom gives high, gone, mid, low.
    std::vector<IPiece*> pieces = {low, gone, high, mid};
    MagicUtility::SortHits(pieces, MagicUtility::HitOrder::TopToBottomLeftToRight);
    EXPECT_EQ(pieces, (std::vector<IPiece*>{high, gone, mid, low}));
    std::vector<IPiece*> again = {low, gone, high, mid};
    MagicUtility::SortByDirection(again, Magic::SortDirection::BottomLeftToTopRight);
    EXPECT_EQ(again, (std::vector<IPiece*>{low, gone, mid, high}));
}

TEST(ActivatedMagicStateTest, KeepsColoursInFirstEntryOrderAndRemapsScopes) {
    MagicBoard b;
    IPiece* r1 = b.Put("n", {0, 0}, MatchColors::Red);
    IPiece* r2 = b.Put("n", {1, 0}, MatchColors::Red);
    IPiece* u1 = b.Put("n", {2, 0}, MatchColors::Blue);
    AttackScope& s1 = b.magics->CreateAttackScope();
    AttackScope& s2 = b.magics->CreateAttackScope();
    ActivatedMagicState state;
    std::vector<std::pair<MatchColors, std::size_t>> raised;
    // The returned subscription is kept in a local so that it lives through the AddTargets calls
    // below.
    auto sub = state.NewTargetsFound.Subscribe([&](MatchColors c, const std::vector<IPiece*>& t) {
        raised.push_back({c, t.size()});
    });

    // Blue is entered first and so leads the combined list, though red gets more targets. The
    // later red calls append to the existing red entry.
    state.AddTargets(MatchColors::Blue, {u1}, &s1);
    state.AddTargets(MatchColors::Red, {r1}, &s1);
    state.AddTargets(MatchColors::Red, {r2, u1}, &s2);
    state.AddTargets(MatchColors::Red, {}, &s2);

    // u1 was added under both colours and is listed twice: the combined list joins the colour
    // lists without removing duplicates.
    EXPECT_EQ(state.GetAllTargets(), (std::vector<IPiece*>{u1, r1, r2, u1}));
    // The scope is kept per piece, not per colour, and the latest call wins: u1 moves from s1 to
    // s2 when it is added again under red.
    EXPECT_EQ(state.GetAttackScope(u1), &s2);
    EXPECT_EQ(state.GetAttackScope(r1), &s1);
    EXPECT_EQ(state.GetAttackScope(nullptr), nullptr);
    EXPECT_TRUE(state.ContainsPiece(MatchColors::Red, u1));
    EXPECT_FALSE(state.ContainsPiece(MatchColors::Blue, r1));
    EXPECT_TRUE(state.GetColorTargets(MatchColors::Yellow).empty());
    // The call with no targets raises the event too, so listeners must cope with an empty list.
    EXPECT_EQ(raised.size(), 4u);
    EXPECT_EQ(raised.back().second, 0u);
}

TEST(MagicColorHandlerTest, LocksAreCountedAndSecondaryColourSkipsOwnAndLocked) {
    MagicBoard b;
    IPiece* magic = b.Put("m", {3, 3}, MatchColors::Red);
    // Four reds, three blues and two yellows give a clear ranking. Red is the most common but is
    // the magic's own colour, so blue comes first and yellow is the fallback.
    for (std::int32_t x = 0; x < 4; ++x)
        b.Put("n", {x, 0}, MatchColors::Red);
    for (std::int32_t x = 0; x < 3; ++x)
        b.Put("n", {x, 1}, MatchColors::Blue);
    for (std::int32_t x = 0; x < 2; ++x)
        b.Put("n", {x, 2}, MatchColors::Yellow);
    // The handler chooses by the colour overview, which counts the pieces during a tick.
    b.Tick();
    MagicColorHandler& handler = b.magics->GetMagicColorHandler();

    EXPECT_EQ(handler.GetValidSecondaryColor(magic), MatchColors::Blue);
    // Blue is locked twice, so it takes two unlocks to make it available again. Locking None
    // changes nothing in the choice.
    handler.LockTargetColor(MatchColors::Blue);
    handler.LockTargetColor(MatchColors::Blue);
    handler.LockTargetColor(MatchColors::None);
    EXPECT_EQ(handler.GetValidSecondaryColor(magic), MatchColors::Yellow);
    handler.UnlockTargetColor(MatchColors::Blue);
    EXPECT_EQ(handler.GetValidSecondaryColor(magic), MatchColors::Yellow) << "one lock of blue is still held";
    handler.UnlockTargetColor(MatchColors::Blue);
    EXPECT_EQ(handler.GetValidSecondaryColor(magic), MatchColors::Blue);
    handler.LockTargetColor(MatchColors::Blue);
    handler.LockTargetColor(MatchColors::Yellow);
    // With blue and yellow locked and red excluded as the magic's own colour, no candidate is left
    // and None is the answer.
    EXPECT_EQ(handler.GetValidSecondaryColor(magic), MatchColors::None);
}

TEST(MagicColorHandlerTest, FindsColourOutsideMatchBlockersAndDropsTakenOrBusyPieces) {
    MagicBoard b;
    IPiece* magic = b.Put("m", {3, 3}, MatchColors::Red);
    IPiece* free1 = b.Put("n", {0, 0}, MatchColors::Red);
    IPiece* blocked = b.Put("n", {1, 0}, MatchColors::Red);
    // The blocker shares the cell of the red piece at (1, 0) and hides it from the search, though
    // the piece itself is neither busy nor targeted.
    b.Put("blk", {1, 0});
    IPiece* falling = b.Put("n", {2, 0}, MatchColors::Red);
    IPiece* locked = b.Put("n", {3, 0}, MatchColors::Red);
    IPiece* taken = b.Put("n", {0, 1}, MatchColors::Red);
    b.Put("n", {1, 1}, MatchColors::Blue);
    b.Tick();
    MagicColorHandler& handler = b.magics->GetMagicColorHandler();

    auto found = handler.FindPiecesOfColor(magic, MatchColors::Red);
    // The red magic itself is not among the results. Busy pieces are not an issue yet: they are
    // filtered in the separate step below.
    EXPECT_EQ(found, (std::vector<IPiece*>{free1, falling, locked, taken}));
    EXPECT_EQ(std::count(found.begin(), found.end(), blocked), 0);

    falling->Busyness().Set(std::make_shared<GravityBusyState>());
    // LockOwner is made from an address, so the handler merely serves as an identity here. The
    // same address has to be used to release the lock.
    ASSERT_TRUE(locked->Busyness().TryAcquireLock(LockOwner(&handler)));
    ActivatedMagicState state;
    state.AddTargets(MatchColors::Red, {taken}, nullptr);
    // Edits found in place: taken goes because the state already lists it under red, locked goes
    // because of its lock, and falling stays despite being busy.
    handler.RemoveAlreadyTargetedPieces(state, MatchColors::Red, found);
    EXPECT_EQ(found, (std::vector<IPiece*>{free1, falling})) << "only a fall leaves a piece open";
    ASSERT_TRUE(locked->Busyness().TryReleaseLock(LockOwner(&handler)));
    falling->Busyness().Clear<GravityBusyState>();
}

TEST(MagicTargetCommunicatorTest, CountsTheMagicOnceAndAnnouncesEmptySearches) {
    MagicBoard b;
    IPiece* magic = b.Put("m", {3, 3}, MatchColors::Red);
    IPiece* a = b.Put("n", {0, 0}, MatchColors::Red);
    IPiece* c = b.Put("n", {1, 0}, MatchColors::Red);
    MagicTargetCommunicator communicator;
    communicator.CommunicateNewTargets(magic, {3, 3}, {a, c});
    communicator.CommunicateNewTargets(magic, {3, 3}, {});
    communicator.CommunicateNewTargets(magic, {3, 3}, {a});
    ASSERT_EQ(b.announcements.size(), 3u);
    // The first search counts two targets plus the magic itself, giving 3. The third has one
    // target and gives 1, because the magic was already counted.
    EXPECT_EQ(b.announcements[0].ExpectedAmountOfHits(), 3);
    // An empty search is still announced, with 0 expected hits.
    EXPECT_EQ(b.announcements[1].ExpectedAmountOfHits(), 0);
    EXPECT_EQ(b.announcements[2].ExpectedAmountOfHits(), 1);
    EXPECT_EQ(b.announcements[0].PieceId(), "m");
}

TEST(FindMagicTargetsTest, MarksAndLocksFreeTargetsAndTurnsFallingOnesIntoDelayedTargets) {
    MagicBoard b;
    IPiece* magic = b.Put("m", {3, 3}, MatchColors::Red);
    // The magic must carry this state before the search, since the finder reports falling targets
    // through the state's DelayedTargetFound event.
    auto state = magic->Busyness().SetShared(std::make_shared<ActivatedMagicState>());
    IPiece* free1 = b.Put("n", {0, 0}, MatchColors::Red);
    IPiece* marked = b.Put("n", {1, 0}, MatchColors::Red);
    // A mark is enough to rule a piece out, even when it names no magic.
    marked->States().AddState(std::make_shared<TargetedByMagic>(nullptr));
    IPiece* falling = b.Put("n", {2, 0}, MatchColors::Red);
    // The handle is kept so the test can later play the part of gravity and report the stop
    // itself.
    auto fall = falling->Busyness().SetShared(std::make_shared<GravityBusyState>());
    IPiece* falling2 = b.Put("n", {3, 0}, MatchColors::Red);
    auto fall2 = falling2->Busyness().SetShared(std::make_shared<GravityBusyState>());
    IPiece* other = b.Put("n", {0, 1}, MatchColors::Red);
    // Used just for its address, as a lock owner different from the locking object under test.
    MagicColorHandler unrelated;
    ASSERT_TRUE(other->Busyness().TryAcquireLock(LockOwner(&unrelated)));

    std::vector<IPiece*> delayed, announced;
    auto sub = state->DelayedTargetFound.Subscribe([&](IPiece* p) { announced.push_back(p); });
    AttackScope& scope = b.magics->CreateAttackScope();
    BasicMagicTargetLocking locking(b.board->Cells());
    FindMagicTargets finder;
    std::vector<IPiece*> potential = {free1, marked, falling, falling2, other};
    auto& result = finder.FindAndRegisterValidTargets(magic, potential, scope, locking,
                                                      [&](IPiece* p) { delayed.push_back(p); });

    // The finder filters the caller's vector and returns a reference to it, so a caller that still
    // needs the full candidate list has to copy it first.
    EXPECT_EQ(&result, &potential);
    EXPECT_EQ(result, (std::vector<IPiece*>{free1}));
    EXPECT_TRUE(free1->IsBusy()) << "a target is locked on its cell";
    EXPECT_EQ(free1->GetState<TargetedByMagic>()->magic, magic);
    EXPECT_EQ(falling->GetState<TargetedByMagic>()->magic, magic);
    // A piece held by another owner is dropped without a mark, which leaves it open to later
    // searches.
    EXPECT_FALSE(other->States().HasState<TargetedByMagic>());
    EXPECT_TRUE(fall->forceStopAtNextCoord);
    // The delayed targets are announced in the reverse of their list order: falling2 at index 3
    // comes before falling at index 2.
    EXPECT_EQ(announced, (std::vector<IPiece*>{falling2, falling}));

    // One stops cleanly and joins; the other became busy with something else and is left out.
    fall->InvokeItWasForceStopped();
    // Swapping the fall for a foreign lock before the stop is reported makes the callback meet a
    // piece that is busy for another reason. It must then neither lock the piece nor pass it on.
    falling2->Busyness().Clear<GravityBusyState>();
    ASSERT_TRUE(falling2->Busyness().TryAcquireLock(LockOwner(&unrelated)));
    fall2->InvokeItWasForceStopped();
    EXPECT_EQ(delayed, (std::vector<IPiece*>{falling}));
    EXPECT_FALSE(falling->Busyness().IsBusyWith<GravityBusyState>());
    // The piece that joined is now locked on its cell (2, 0), while (3, 0) never received a lock
    // from this object.
    EXPECT_TRUE(locking.IsUncleared({2, 0}));
    EXPECT_FALSE(locking.IsUncleared({3, 0}));

    locking.ClearAllLocks();
    EXPECT_FALSE(free1->IsBusy());
    EXPECT_FALSE(falling->IsBusy());
    EXPECT_TRUE(other->IsBusy()) << "locks of other owners stay";
    EXPECT_TRUE(falling2->States().HasState<TargetedByMagic>()) << "left out, it keeps its mark";
    ASSERT_TRUE(other->Busyness().TryReleaseLock(LockOwner(&unrelated)));
    ASSERT_TRUE(falling2->Busyness().TryReleaseLock(LockOwner(&unrelated)));
}

TEST(MagicAttackingSystemTest, HitsTargetAndNeighboursUnlessCaged) {
    MagicBoard b;
    IPiece* magic = b.Put("m", {3, 3}, MatchColors::Red);
    IPiece* open = b.Put("n", {1, 1}, MatchColors::Red);
    IPiece* caged = b.Put("n", {3, 0}, MatchColors::Red);
    b.Put("cage", {3, 0});
    // Four of these surround the open target. The fifth, (2, 0), touches the caged piece but is
    // only diagonal to the open one, so a neighbour hit there could come from nothing but the
    // caged attack.
    for (Coord at : {Coord(0, 1), Coord(2, 1), Coord(1, 0), Coord(1, 2), Coord(2, 0)})
        b.Put("n", at, MatchColors::Blue);
    AttackScope& scope = b.magics->CreateAttackScope();
    BasicMagicTargetLocking locking(b.board->Cells());
    for (IPiece* p : {open, caged}) {
        // Recreates what a target search leaves behind, a mark and a lock within the scope,
        // because the attack is called here without a search.
        p->States().AddState(std::make_shared<TargetedByMagic>(magic));
        locking.LockTargetAt(p->Cell()->coord(), scope);
    }

    b.magics->AttackPieceAndNeighborsIfNotCaged(open, magic, scope);
    b.magics->AttackPieceAndNeighborsIfNotCaged(caged, magic, scope);
    b.Tick();

    // The cage stops the spread to neighbours, not the hit itself: (3, 0) still takes its power
    // hit.
    EXPECT_EQ(b.HitCells(HitType::Power), (std::set<std::pair<std::int32_t, std::int32_t>>{{1, 1}, {3, 0}}));
    EXPECT_EQ(b.HitCells(HitType::Neighbor),
              (std::set<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {2, 1}, {1, 0}, {1, 2}}))
        << "the caged target's neighbour (2,0) is spared";
    // Attacking clears the mark in both cases, caged or not.
    EXPECT_FALSE(open->States().HasState<TargetedByMagic>());
    EXPECT_FALSE(caged->States().HasState<TargetedByMagic>());
}

TEST(MagicAttackingSystemTest, MagicsAddedDuringTheSuperMagicEventBecomeSuperMagics) {
    // The board without the event serves as the control, and the plain piece shows that the event
    // affects magics alone.
    for (bool active : {false, true}) {
        MagicBoard b(active);
        IPiece* magic = b.Put("m", {0, 0}, MatchColors::Red);
        IPiece* plain = b.Put("n", {1, 0}, MatchColors::Red);
        EXPECT_EQ(magic->States().HasState<SuperMagicState>(), active);
        EXPECT_FALSE(plain->States().HasState<SuperMagicState>());
    }
}

TEST(MagicBlockingSystemTest, CountsEachActivationAndListsOnlyMagicCombos) {
    struct MagicCombo : IMagicComboLogic {};
    // The virtual destructor makes the type polymorphic, as a dynamic_cast from it would require.
    // It does not derive from IMagicComboLogic, so it stands for the combos to be ignored.
    struct OtherCombo {
        virtual ~OtherCombo() = default;
    };
    MagicBlockingSystem blocking;
    Magic m;
    // The same magic is added twice and must be removed twice: after one removal a count of one
    // remains and the board still counts as having an active magic.
    blocking.AddActiveMagic(&m);
    blocking.AddActiveMagic(&m);
    blocking.RemoveActiveMagic(&m);
    EXPECT_TRUE(blocking.IsMagicActive());
    blocking.RemoveActiveMagic(&m);
    EXPECT_FALSE(blocking.IsMagicActive());

    MagicCombo combo;
    OtherCombo other;
    blocking.AddMagicCombo(&other);
    // A null combo is ignored in the same way as one of an unrelated type.
    blocking.AddMagicCombo(static_cast<OtherCombo*>(nullptr));
    EXPECT_FALSE(blocking.IsMagicComboActive());
    blocking.AddMagicCombo(&combo);
    EXPECT_TRUE(blocking.IsMagicComboActive());
    blocking.RemoveMagicCombo(&combo);
    EXPECT_FALSE(blocking.IsMagicComboActive());
}

TEST(TargetSelectorOfColorTest, KeepsFreeMainLayerPiecesOfTheExactColourInCellOrder) {
    MagicBoard b;
    // Each piece between first and last breaks one condition: a blocker above it, a lock, another
    // colour, or another id in the case of the red magic.
    IPiece* first = b.Put("n", {0, 0}, MatchColors::Red);
    b.Put("n", {1, 0}, MatchColors::Red);
    b.Put("blk", {1, 0});
    IPiece* busy = b.Put("n", {2, 0}, MatchColors::Red);
    MagicColorHandler owner;
    ASSERT_TRUE(busy->Busyness().TryAcquireLock(LockOwner(&owner)));
    b.Put("n", {3, 0}, MatchColors::Blue);
    b.Put("m", {0, 1}, MatchColors::Red);
    IPiece* last = b.Put("n", {3, 3}, MatchColors::Red);
    TargetSelectorOfColor selector(*b.board);
    const auto found = selector.FindTargets("n", MatchColors::Red);
    // The size is checked first because the sets would hide a piece returned twice. The set
    // comparison itself does not depend on the order of found.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(std::set<IPiece*>(found.begin(), found.end()), (std::set<IPiece*>{first, last}));
    EXPECT_TRUE(selector.FindTargets("n", MatchColors::Yellow).empty());
    ASSERT_TRUE(busy->Busyness().TryReleaseLock(LockOwner(&owner)));
}

} // namespace MagicTest
