/*
 * Sets off bombs on a PowerBoard and checks when each cell is hit, what is held meanwhile and how
 * long gravity is blocked. The formation is a list of offsets from the bomb's cell. Die starts the
 * blast, ticks carry it out, and the fixture records the hits, announcements and gravity blocks
 * that the tests read. A tick is a quarter of a second, and hit times are compared as differences
 * between ticks, so the tests do not depend on when the first hit falls.
 */
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/power/PowerTypes.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "tests/board/rules/power/PowerFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace BombTest {
namespace {

using namespace BoardEngine;
using PowerTestSupport::PowerBoard;

TEST(BombTest, BlastSpreadsOutwardsAtItsSpeedAndHoldsMovesUntilTheLastHit) {
    // From the bomb at (1, 1) the offsets reach (1, 1), (1, 2), (2, 2) and (4, 5). The bomb's own
    // cell counts, which makes four expected hits.
    PowerBoard f(8, 8, {{0, 0}, {0, 1}, {1, 1}, {3, 4}});
    f.bomb->blastUnitPerSecond = 2.0f;
    f.bomb->blockGravityForDuration = 0.5f;
    IPiece* bomb = f.Put("b", Coord(1, 1));
    IPiece* side = f.Put("n", Coord(1, 2));
    IPiece* diagonal = f.Put("n", Coord(2, 2));
    IPiece* far = f.Put("n", Coord(4, 5));

    bomb->Die();
    // These checks run before any tick: moves are blocked and the blast is announced as soon as
    // the bomb dies.
    EXPECT_TRUE(f.moves->IsBlockingMoves());
    // Nothing in the area is a power piece but the bomb itself, which still stands on its cell.
    EXPECT_FALSE(side->IsBusy());
    ASSERT_EQ(f.announcements.size(), 1u);
    EXPECT_EQ(f.announcements[0].PieceId(), "b");
    EXPECT_EQ(f.announcements[0].ExpectedAmountOfHits(), 4);
    EXPECT_EQ(f.announcements[0].Origin(), Coord(1, 1));
    EXPECT_EQ(bomb->GetState<BombDetonatedState>()->DetonatedAt, Coord(1, 1));

    f.TickUntilLogicEnds();
    EXPECT_FALSE(f.moves->IsBlockingMoves());
    // HitTick gives -1 for a piece that was not hit, so this guard must come before the
    // subtractions.
    ASSERT_NE(f.HitTick(side), -1);
    // The side neighbour waits 0 s, the diagonal 0.207 s (one tick), (3,4) away 2 s (8 ticks).
    EXPECT_EQ(f.HitTick(diagonal) - f.HitTick(side), 1);
    EXPECT_EQ(f.HitTick(far) - f.HitTick(side), 8);
    EXPECT_EQ(f.hitAttackers.front(), bomb);

    // Every formation cell is first blocked for the bomb's duration, then for its blast delay.
    EXPECT_EQ(f.gravity->SecondsAt(Coord(4, 5)), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(f.gravity->SecondsAt(Coord(1, 2)), (std::vector<float>{0.5f, 0.0f}));
}

TEST(BombTest, LocksPlainTargetsUntilTheirHitButNothingWhenAPowerPieceIsInTheArea) {
    for (const bool withRocket : {false, true}) {
        SCOPED_TRACE(withRocket);
        // The offsets reach near at (2, 3), far at (2, 5) and the cell (3, 2), which holds the
        // rocket in the second round and is empty in the first.
        PowerBoard f(8, 8, {{0, 1}, {0, 3}, {1, 0}});
        f.bomb->blastUnitPerSecond = 1.0f;
        IPiece* bomb = f.Put("b", Coord(2, 2));
        IPiece* near = f.Put("n", Coord(2, 3));
        IPiece* far = f.Put("n", Coord(2, 5));
        if (withRocket) f.Put("h", Coord(3, 2));
        bomb->Die();
        // A single power piece in the area means that no target is locked, not just that the
        // rocket is spared.
        EXPECT_EQ(far->IsBusy(), !withRocket);
        // Two ticks are 0.5 s. Near has no delay and is hit by then, while far waits (3 - 1) / 1 =
        // 2 s.
        f.Tick();
        f.Tick();
        EXPECT_NE(f.HitTick(near), -1);
        EXPECT_EQ(f.HitTick(far), -1);
        EXPECT_EQ(far->IsBusy(), !withRocket) << "held until its own hit";
        f.TickUntilLogicEnds();
        EXPECT_NE(f.HitTick(far), -1);
    }
}

TEST(BombTest, BuildUpDelaysTheWholeBlastAndAnEmptyFormationStillHoldsMoves) {
    PowerBoard quick(5, 5, {{0, 1}});
    quick.Put("n", Coord(2, 3));
    quick.Put("b", Coord(2, 2))->Die();
    quick.TickUntilLogicEnds();

    PowerBoard slow(5, 5, {{0, 1}});
    slow.bomb->buildUpTime = 1.0f;
    slow.Put("n", Coord(2, 3));
    slow.Put("b", Coord(2, 2))->Die();
    slow.TickUntilLogicEnds();
    ASSERT_EQ(quick.hitTicks.size(), 1u);
    ASSERT_EQ(slow.hitTicks.size(), 1u);
    // The boards differ only in the build-up, and 1 s of it moves the hit by four ticks.
    EXPECT_EQ(slow.hitTicks[0].second - quick.hitTicks[0].second, 4);

    PowerBoard empty(5, 5, {});
    empty.bomb->buildUpTime = 0.5f;
    IPiece* bomb = empty.Put("b", Coord(2, 2));
    bomb->Die();
    EXPECT_TRUE(empty.moves->IsBlockingMoves());
    EXPECT_TRUE(empty.announcements.empty()) << "announced after the build-up";
    // One tick is 0.25 s, half of the build-up, so moves must still be blocked.
    empty.Tick();
    EXPECT_TRUE(empty.moves->IsBlockingMoves());
    empty.TickUntilLogicEnds();
    EXPECT_FALSE(empty.moves->IsBlockingMoves());
    // A blast without cells is still announced once, with zero expected hits.
    ASSERT_EQ(empty.announcements.size(), 1u);
    EXPECT_EQ(empty.announcements[0].ExpectedAmountOfHits(), 0);
    EXPECT_TRUE(empty.hitTicks.empty());
}

TEST(BombTest, MagicMadeBombUsesItsOwnGravityBlock) {
    PowerBoard f(5, 5, {{0, 1}});
    f.bomb->blockGravityForDuration = 0.5f;
    f.bomb->blockGravityForDurationFromMagic = 1.5f;
    IPiece* plain = f.Put("b", Coord(1, 1));
    IPiece* magic = f.Put("b", Coord(3, 1));
    // The mark has to be on the piece before it dies, because the block is placed at once and is
    // read below without a tick.
    magic->States().AddState(std::make_shared<SpawnedByMagicState>());
    plain->Die();
    magic->Die();
    // The first recorded block is the bomb's own duration; the one for the blast delay comes after
    // it. The two bombs stand far enough apart not to share a cell.
    EXPECT_EQ(f.gravity->SecondsAt(Coord(1, 2)).front(), 0.5f);
    EXPECT_EQ(f.gravity->SecondsAt(Coord(3, 2)).front(), 1.5f);
}

TEST(BombTest, BombWithoutFormationDiesWithoutEffect) {
    PowerBoard f(5, 5);
    TestSupport::LogCapture log;
    IPiece* bare = f.Put("bare", Coord(2, 2));
    // A neighbour that would show it if the bomb still hit something.
    f.Put("n", Coord(2, 3));
    bare->Die();
    f.TickUntilLogicEnds();
    EXPECT_TRUE(log.Contains("Bomb piece 'bare' has no CustomAttackFormation component"));
    EXPECT_TRUE(f.hitTicks.empty());
    EXPECT_TRUE(f.announcements.empty());
    EXPECT_FALSE(f.moves->IsBlockingMoves());
}

TEST(BombTest, ZeroBlastSpeedIsRefusedAtLoadAndNeverHangsTheBlast) {
    PieceComponentFactories components;
    RegisterPowerComponents(components);
    TestSupport::LogCapture log;
    // Builds the component from settings through the registered factory, so the check made while
    // reading them is included.
    const auto* factory = components.Find("Bomb");
    ASSERT_NE(factory, nullptr);
    KorvaneModules::JSON::Hashtable settings;
    settings.Append("blastUnitPerSecond", KorvaneModules::JSON::Value(0));
    settings.Append("buildUpTime", KorvaneModules::JSON::Value(0.5));
    auto component = std::dynamic_pointer_cast<Bomb>((*factory)(settings));
    ASSERT_NE(component, nullptr);
    // The zero speed is replaced by 1, while the other setting is kept as given.
    EXPECT_EQ(component->blastUnitPerSecond, 1.0f);
    EXPECT_EQ(component->buildUpTime, 0.5f);
    EXPECT_TRUE(log.Contains("blastUnitPerSecond"));

    // A caller that passes a zero speed anyway gets every hit at once, not a blast that never ends.
    PowerBoard f(8, 8, {{0, 1}, {0, 5}});
    IPiece* near = f.Put("n", Coord(1, 2));
    IPiece* far = f.Put("n", Coord(1, 6));
    IPiece* bomb = f.Put("b", Coord(1, 1));
    // Calls the blast directly, past the factory's check, with the formation passed by hand.
    f.board->RunLogic(
        BombUtility::Run(bomb, Coord(1, 1), 0.0f, 0.0f, f.board.get(), nullptr, {{0, 1}, {0, 5}}));
    f.TickUntilLogicEnds(20);
    EXPECT_FALSE(f.moves->IsBlockingMoves());
    // The cells are 1 and 5 away. At speed 1 the far one would be hit 4 s, or 16 ticks, later;
    // here both must fall on the same tick.
    EXPECT_EQ(f.HitTick(near), f.HitTick(far));
    EXPECT_NE(f.HitTick(far), -1);
}

} // namespace
} // namespace BombTest
