/*
 * Exercises a piece's busy slot, the locks built on it, and the health state that turns hits into
 * lost hit points and death. The busy slot holds either a lock or a state, so the first tests set
 * one and expect the other to be refused. The health tests make a box on a tiny board, send it
 * hits and read the hit points, the change events and the order in which listeners ran. The last
 * ones cover how much damage a busy piece may take and how states copy and compare.
 */
#include "base/reflection/TypeRegistry.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/PieceLocks.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace BusynessAndHealthTest {

namespace {

using namespace BoardEngine;

// Left open for derivation so that the tests can ask for this kind while the subclass below is the
// state actually set.
class FallingState : public IBusyState {};
class FastFallingState final : public FallingState {};
class MergingState final : public IBusyState {};
struct Owner {};

class BusynessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The exception texts checked below are built from these registered names, such as
        // "BoardTests.FallingState" and the short "Owner" in "Lock:Owner". Changing a name here
        // breaks those comparisons.
        auto assembly = KorvaneModules::ReflectionUtilities::TypeRegistry::Default().Assembly("board.tests");
        assembly.Class<FallingState>("BoardTests.FallingState");
        assembly.Class<MergingState>("BoardTests.MergingState");
        assembly.Class<Owner>("BoardTests.Owner");
    }
    PieceBusyness busyness;
};

TEST_F(BusynessTest, StateAndLockExcludeEachOther) {
    Owner owner, other;
    EXPECT_EQ(busyness.GetBusyReason(), "");
    EXPECT_TRUE(busyness.TryAcquireLock(&owner));
    EXPECT_FALSE(busyness.TryAcquireLock(&owner)); // not re-entrant
    // A held lock does not count as being busy with some other state, although it does block Set
    // just below.
    EXPECT_FALSE(busyness.IsBusyWithOtherThan<FallingState>());
    try {
        busyness.Set(std::make_shared<MergingState>());
        // Reached when Set did not throw; FAIL records the failure and leaves the test.
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Already busy with Lock:Owner");
    }
    int released = 0;
    auto sub = busyness.BusyLockReleased().Subscribe([&](LockOwner) { ++released; });
    // An owner that does not hold the lock gets false, and the release signal stays silent, so the
    // count is still 0.
    EXPECT_FALSE(busyness.TryReleaseLock(&other));
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(busyness.TryReleaseLock(&owner));
    EXPECT_EQ(released, 1);

    busyness.Set(std::make_shared<FastFallingState>());
    EXPECT_FALSE(busyness.TryAcquireLock(&owner));
    // The kind is matched through inheritance: the fast state counts as its base FallingState, and
    // therefore not as something other than it.
    EXPECT_TRUE(busyness.IsBusyWith<FallingState>());
    EXPECT_FALSE(busyness.IsBusyWithOtherThan<FallingState>());
    EXPECT_TRUE(busyness.IsBusyWithOtherThan<MergingState>());
}

TEST_F(BusynessTest, ClearNeedsTheRightKind) {
    // Clearing an empty slot is an error, not a no-op.
    EXPECT_THROW(busyness.Clear<FallingState>(), System::InvalidOperationException);
    busyness.Set(std::make_shared<MergingState>());
    try {
        busyness.Clear<FallingState>();
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(),
                     "Cannot clear busy state BoardTests.FallingState with current busy state MergingState");
    }
    // The refused Clear above must have left the merging state in place, or this call would throw
    // as the first one did.
    busyness.Clear<MergingState>();
    busyness.Set(std::make_shared<FastFallingState>());
    busyness.Clear<FallingState>(); // a subclass of the kind clears
    EXPECT_FALSE(busyness.IsBusy());
}

TEST(PieceLocksTest, LocksOnlyFreePiecesButTracksAll) {
    BoardTest::DefinitionsBuilder builder;
    builder.Add("Normal");
    auto board = BoardTest::MakeBoard(builder.Build(), 2, 1);
    IPiece* busy = board->Pieces().CreatePieceAt("Normal", Coord(0, 0));
    IPiece* free = board->Pieces().CreatePieceAt("Normal", Coord(1, 0));
    // With a state in the slot, this piece cannot be locked; LockPiece below must still accept it
    // without throwing.
    busy->Busyness().Set(std::make_shared<MergingState>());
    PieceLocks locks;
    locks.LockPiece(busy);
    locks.LockPiece(free);
    EXPECT_EQ(locks.IterateLockedPieces().size(), 2u);
    // Unlocking a piece that was tracked but not locked must leave its own busy state untouched.
    locks.UnlockPiece(busy);
    EXPECT_TRUE(busy->Busyness().IsBusyWith<MergingState>());
    // Unlocking by coordinate finds the piece through the cells; afterwards the second piece is
    // free and the tracked list is empty.
    locks.UnlockPiecesAt(Coord(1, 0), board->Cells());
    EXPECT_FALSE(free->IsBusy());
    EXPECT_TRUE(locks.IterateLockedPieces().empty());
}

TEST(TargetLockedStateTest, ComparesOnlyWithItsOwnClass) {
    TargetLockedState a, b;
    a.Counter = b.Counter = 2;
    EXPECT_TRUE(a.CompareValues(&b));
    HealthState other;
    // A state of another class compares as unequal here, whereas HealthState throws for the same
    // mistake in the last test of this namespace.
    EXPECT_FALSE(a.CompareValues(&other));
    EXPECT_FALSE(a.CompareValues(nullptr));
    EXPECT_TRUE(a.IsLocked());
}

// Grants 2 for whatever hit it is given, a figure the built-in rule would not reach in the case
// that uses it, so the result shows who answered.
class AllowTwo final : public IAllowDamageWhileBusy {
public:
    bool IsBusyDamageAllowed(const HitInfo&, std::int32_t& allowed) const override {
        allowed = 2;
        return true;
    }
};

TEST(HealthTest, HitsLowerHitPointsAndKillBelowOne) {
    BoardTest::DefinitionsBuilder builder;
    builder.Add("Box", 1, 3);
    auto board = BoardTest::MakeBoard(builder.Build(), 1, 1);
    IPiece* box = board->Pieces().CreatePieceAt("Box", Coord(0, 0));
    auto* state = box->GetState<HealthState>();
    // The builder's third argument ends up as the starting hit points.
    ASSERT_EQ(state->HitPoints(), 3);
    std::vector<std::pair<int, int>> changes;
    auto sub = state->HitPointsChanged().Subscribe([&](int from, int to) { changes.emplace_back(from, to); });
    auto hit = [&](int damage) {
        HitInfo info;
        info.piece = box;
        info.damage = damage;
        dynamic_cast<IPiece::IInvocation&>(*box).InvokeWasHit(info);
    };
    // A hit with no damage must not raise a change from 3 to 3.
    hit(0);
    EXPECT_TRUE(changes.empty());
    hit(1);
    EXPECT_FALSE(box->IsDying());
    hit(5);
    // 3 - 1 = 2 leaves the box alive, then 2 - 5 = -3 kills it. The value is reported as it is,
    // not clamped to zero.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 2}, {2, -3}}));
    EXPECT_TRUE(box->IsDying());
}

// A piece's health reacts to hits without a subscriber list of its own until someone else listens:
// whoever does must see the same order, count and raise as if health had subscribed first.
TEST(HealthTest, HitHandlingMatchesASubscriptionMadeFirst) {
    BoardTest::DefinitionsBuilder builder;
    builder.Add("Box", 1, 9);
    auto board = BoardTest::MakeBoard(builder.Build(), 3, 1);
    auto make = [&](int x) { return board->Pieces().CreatePieceAt("Box", Coord(x, 0)); };
    auto hitPoints = [](IPiece* piece) { return piece->GetState<HealthState>()->HitPoints(); };
    auto hit = [](IPiece* piece) {
        HitInfo info;
        info.piece = piece;
        info.damage = 1;
        piece->AsInvocation().InvokeWasHit(info);
    };

    // Listeners before (negative order) and after health: each sees the hit points as it would.
    IPiece* box = make(0);
    std::vector<int> seen;
    // Has the default order and subscribes before anything else does, yet health still has to run
    // ahead of it.
    auto after = box->WasHit().Subscribe([&](const HitInfo&) { seen.push_back(hitPoints(box)); });
    auto before = box->WasHit().Subscribe([&](const HitInfo&) { seen.push_back(-hitPoints(box)); }, -1);
    // Two listeners from this test plus health itself.
    EXPECT_EQ(box->WasHit().Count(), 3u);
    hit(box);
    // The sign tells the listeners apart: the early one sees the untouched 9 and stores -9, the
    // later one sees 9 - 1 = 8.
    EXPECT_EQ(seen, (std::vector<int>{-9, 8}));

    // Counting or raising the signal itself reaches health too.
    IPiece* counted = make(1);
    // Nobody but health listens here, and it must be counted even so.
    EXPECT_EQ(counted->WasHit().Count(), 1u);
    IPiece* raised = make(2);
    HitInfo damaging;
    damaging.damage = 4;
    raised->WasHit().Raise(damaging);
    // Raising the signal directly costs hit points as a real hit does: 9 - 4 = 5.
    EXPECT_EQ(hitPoints(raised), 5);

    // One who starts listening during a hit hears the next hits, not that one.
    auto board2 = BoardTest::MakeBoard(builder.Build(), 1, 1);
    IPiece* late = board2->Pieces().CreatePieceAt("Box", Coord(0, 0));
    int heard = 0;
    Engine::Subscription lateListener;
    auto onChange = late->GetState<HealthState>()->HitPointsChanged().Subscribe([&](int, int) {
        // The check keeps the subscription from being replaced on the second hit. It is made while
        // health handles the first one, so that hit is already under way.
        if (!lateListener) lateListener = late->WasHit().Subscribe([&](const HitInfo&) { ++heard; });
    });
    hit(late);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(hitPoints(late), 8);
    hit(late);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(hitPoints(late), 7);
}

TEST(HealthTest, BusyDamageRules) {
    struct Case {
        bool allowNonDeadly;
        int hitPoints;
        int damage;
        bool withRule;
        bool allowed;
        int allowedDamage;
    };
    // First row: of 5 damage, 3 hit points can lose 2 and keep 1. Second row: 1 hit point can lose
    // nothing, so the hit is refused. Third row: 1 damage fits within 5 hit points and passes
    // whole.
    const Case cases[] = {
        {true, 3, 5, false, true, 2},                               // worn down, never killed
        {true, 1, 5, false, false, 0},                              // nothing left to wear down
        {true, 5, 1, false, true, 1},  {true, 1, 5, true, true, 2}, // an installed rule goes first
        {false, 9, 5, true, false, 0}, // and is not asked when non-deadly damage is off
    };
    // Handed over by pointer, so it is declared outside the loop and outlives the Health objects
    // that refer to it.
    AllowTwo rule;
    for (const auto& c : cases) {
        Health health;
        health.allowNonDeadlyDamageWhileBusy = c.allowNonDeadly;
        if (c.withRule) {
            health.InstallCustomBusyDamageRule(&rule);
            // Installing the same rule a second time has to be accepted and leave the outcome as
            // it was.
            health.InstallCustomBusyDamageRule(&rule);
        }
        BoardTest::DefinitionsBuilder builder;
        builder.Add("Box", 1, c.hitPoints);
        auto board = BoardTest::MakeBoard(builder.Build(), 1, 1);
        HitInfo info;
        // The hit points come from the piece in the hit; the Health object under test stands alone
        // and supplies just the rules.
        info.piece = board->Pieces().CreatePieceAt("Box", Coord(0, 0));
        info.damage = c.damage;
        // Starts at a value no case expects, so a refusal has to write 0 itself to pass.
        std::int32_t allowed = -1;
        EXPECT_EQ(health.IsBusyDamageAllowed(info, allowed), c.allowed) << c.hitPoints << "/" << c.damage;
        EXPECT_EQ(allowed, c.allowedDamage) << c.hitPoints << "/" << c.damage;
    }
}

TEST(HealthTest, CopiesAndComparisons) {
    HealthState a;
    a.SetHitPoints(4);
    auto copy = a.CreateCopy();
    EXPECT_TRUE(a.CompareValues(copy.get()));
    TargetLockedState other;
    // Comparing with another class of state is treated as a caller's mistake and throws instead of
    // returning false.
    EXPECT_THROW(a.CompareValues(&other), System::InvalidCastException);
}

} // namespace

} // namespace BusynessAndHealthTest
