/*
 * Checks how a magic spawner draws piece kinds and rocket directions, places marked pieces and
 * swaps targets for new ones. The random tests run a reference stream from the same board beside
 * the spawner and repeat its draws in the same order, so one draw too many or too few shifts every
 * later value. The other tests use SpawnerBoard's hit record to see which pieces an attack scope
 * struck, and the board's cells to see what was replaced and what stayed.
 */
#include "board/rules/power/MagicSpawner.h"

#include "base/random/IRandom.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/NoPortalEntryAllowedState.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace MagicSpawnerTest {

using namespace BoardEngine;
using Direction = LineAttackFormation::Direction;

// A 4x4 board with plain pieces "n", rockets "h", bombs "b" and a cage "cage" over the main layer.
struct SpawnerBoard : BoardTest::BoardFixture {
    explicit SpawnerBoard(std::int32_t seed = 11) {
        builder.Add("n");
        auto& h = builder.Add("h");
        h.AddComponent(std::make_shared<Power>());
        // This component gives "h" a direction; "b" has power but no direction, which the
        // alternation test uses.
        h.AddComponent(std::make_shared<LineAttackFormation>());
        builder.Add("b").AddComponent(std::make_shared<Power>());
        builder.Add("cage", 2, 1).AddComponent(std::make_shared<Cage>());
        builder.Add("tough", 1, 3);
        BuildBoard(4, 4, seed);
        AddAttackSystem();
        board->Start();
        hits = attacks->PieceHit().Subscribe([this](const HitInfo& hit) { hitPieces.push_back(hit.piece); });
    }
    ~SpawnerBoard() {
        hits = Engine::Subscription();
        board.reset();
    }
    // Valid only for pieces that carry the line attack state, since the result is dereferenced
    // unchecked.
    static Direction DirectionOf(IPiece* rocket) {
        return rocket->GetState<LineAttackFormation::State>()->GetDirection();
    }

    std::vector<IPiece*> hitPieces;
    Engine::Subscription hits;
};

TEST(MagicSpawnerTest, KindsAndDirectionsReplayTheLevelSeedStream) {
    SpawnerBoard b;
    const std::vector<std::string> pool = {"h", "b", "n"};
    MagicSpawner spawner(*b.board, pool);
    MagicSpawner sibling(*b.board, pool);
    auto reference = b.board->CreateRandom(); // every stream of a board starts alike

    std::vector<std::string> kinds, expectedKinds;
    spawner.Randomize();
    // Randomize costs one draw, where 0 means horizontal. Reading NextRocketIsHorizontal costs
    // none, or the kinds compared below would be out of step.
    const bool firstHorizontal = reference->Range(0, 2) == 0;
    EXPECT_EQ(spawner.NextRocketIsHorizontal(), firstHorizontal);
    for (int i = 0; i < 24; ++i) {
        kinds.push_back(spawner.GetPieceToSpawnId());
        // One draw for each kind, over the pool's indices: the upper bound of 3 is exclusive, so 0
        // gives "h", 1 gives "b" and 2 gives "n".
        expectedKinds.push_back(pool[static_cast<std::size_t>(reference->Range(0, 3))]);
    }
    EXPECT_EQ(kinds, expectedKinds);
    EXPECT_TRUE(std::count(kinds.begin(), kinds.end(), "h") > 0 &&
                std::count(kinds.begin(), kinds.end(), "b") > 0)
        << "the draws spread over the pool";

    // A second spawner of the same board starts the same sequence, whatever the first has drawn.
    sibling.Randomize();
    EXPECT_EQ(sibling.NextRocketIsHorizontal(), firstHorizontal);
    EXPECT_EQ(sibling.GetPieceToSpawnId(), kinds.front());

    // The same seed on another board gives the same kinds.
    SpawnerBoard again;
    MagicSpawner replay(*again.board, pool);
    // Takes the direction draw first, as above; without it the replayed kinds would begin one draw
    // too early.
    replay.Randomize();
    std::vector<std::string> replayed;
    for (int i = 0; i < 24; ++i)
        replayed.push_back(replay.GetPieceToSpawnId());
    EXPECT_EQ(replayed, kinds);
}

TEST(MagicSpawnerTest, PoolOfOneStillDrawsAndRocketsAlternateFromEachFreshDirection) {
    SpawnerBoard b;
    MagicSpawner spawner(*b.board, {"h"});
    auto reference = b.board->CreateRandom();

    // First combo: two kind draws that cannot change the kind, then the direction draw.
    EXPECT_EQ(spawner.GetPieceToSpawnId(), "h");
    EXPECT_EQ(spawner.GetPieceToSpawnId(), "h");
    // Range(0, 1) can only return 0, yet it advances the stream. The two calls keep the reference
    // level with the two kind draws above.
    reference->Range(0, 1);
    reference->Range(0, 1);
    spawner.Randomize();
    const bool first = reference->Range(0, 2) == 0;
    std::vector<Direction> directions;
    for (std::int32_t x = 0; x < 3; ++x) {
        IPiece* rocket = spawner.Spawn(Coord(x, 0));
        ASSERT_NE(rocket, nullptr);
        // Each Spawn draws a kind as well, even from a pool of one, but draws no direction: the
        // rockets just flip the one set by Randomize.
        reference->Range(0, 1);
        directions.push_back(SpawnerBoard::DirectionOf(rocket));
    }
    const Direction d0 = first ? Direction::Horizontal : Direction::Vertical;
    const Direction d1 = first ? Direction::Vertical : Direction::Horizontal;
    EXPECT_EQ(directions, (std::vector<Direction>{d0, d1, d0}));

    // Second combo: its first rocket takes the next draw of the same stream.
    spawner.Randomize();
    // The seventh draw of the stream, after two kinds, one direction and three spawned kinds.
    const bool second = reference->Range(0, 2) == 0;
    IPiece* rocket = spawner.Spawn(Coord(0, 1));
    EXPECT_EQ(SpawnerBoard::DirectionOf(rocket), second ? Direction::Horizontal : Direction::Vertical);

    // A piece without a direction neither takes one nor flips it.
    MagicSpawner bombs(*b.board, {"b"});
    const bool before = bombs.NextRocketIsHorizontal();
    ASSERT_NE(bombs.Spawn(Coord(1, 1)), nullptr);
    EXPECT_EQ(bombs.NextRocketIsHorizontal(), before);
}

TEST(MagicSpawnerTest, SpawnedPiecesAreMarkedOutliveOrdinaryHitsAndSeeTheCallbackLast) {
    SpawnerBoard b;
    MagicSpawner spawner(*b.board, {"n"});
    bool markedBeforeCallback = false;
    bool offGridInCallback = false;
    // The flags are captured inside the callback because both would look different, or prove
    // nothing about order, once Spawn has returned.
    IPiece* piece = spawner.Spawn(Coord(2, 2), [&](IPiece* p) {
        markedBeforeCallback = p->States().HasState<SpawnedByMagicState>();
        offGridInCallback = p->Cell() == nullptr; // runs before the piece takes its cell
    });
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(markedBeforeCallback);
    EXPECT_TRUE(offGridInCallback);
    EXPECT_TRUE(piece->States().HasState<SpawnedByMagicState>());
    EXPECT_TRUE(piece->States().HasState<NoPortalEntryAllowedState>());
    EXPECT_EQ(piece->GetState<HealthState>()->HitPoints(), std::numeric_limits<std::int32_t>::max());

    AttackScope& scope = b.attacks->CreateAttackScope(0);
    // Every one of the five hits is reported, yet none kills the piece, since its hit points start
    // at the largest 32-bit value.
    for (int i = 0; i < 5; ++i)
        scope.DirectHit(piece);
    EXPECT_EQ(std::count(b.hitPieces.begin(), b.hitPieces.end(), piece), 5);
    EXPECT_FALSE(piece->IsDying());
    EXPECT_EQ(piece->Cell()->coord(), Coord(2, 2));
}

TEST(MagicSpawnerTest, SpawnCreatesNothingWithoutACellOrAnId) {
    SpawnerBoard b;
    const std::int32_t before = b.board->Pieces().Count();
    MagicSpawner spawner(*b.board, {"h"});
    EXPECT_EQ(spawner.Spawn(Coord(7, 7)), nullptr);
    MagicSpawner empty(*b.board, {});
    EXPECT_EQ(empty.GetPieceToSpawnId(), "");
    EXPECT_EQ(empty.Spawn(Coord(0, 0)), nullptr);
    // An unchanged count shows that no piece was created and then left without a cell.
    EXPECT_EQ(b.board->Pieces().Count(), before);
    EXPECT_TRUE(spawner.IsPieceSpawnable("h"));
    // "b" is defined on the board but is not in this spawner's pool, so the pool decides.
    EXPECT_FALSE(spawner.IsPieceSpawnable("b"));
}

TEST(MagicSpawnerTest, SwapReplacesAFreeTargetAndLeavesBusyCagedOrOffGridOnesAlone) {
    SpawnerBoard b;
    MagicSpawner spawner(*b.board, {"h"});
    AttackScope& scope = b.attacks->CreateAttackScope(0);
    std::vector<IPiece*> piecesToHit;
    std::vector<IPiece*> collected;
    Engine::Subscription collecting =
        b.board->Pieces().PieceCollectedForGoal().Subscribe([&](IPiece* p) { collected.push_back(p); });

    IPiece* free = b.Put("n", {0, 0});
    // The target is killed by a hit through the scope, which is why it counts for the goals, and
    // the new rocket is appended to piecesToHit for the caller.
    spawner.Swap(free, scope, piecesToHit);
    ASSERT_EQ(piecesToHit.size(), 1u);
    IPiece* made = piecesToHit.front();
    EXPECT_EQ(made->Definition().Id(), "h");
    EXPECT_EQ(made->Cell()->coord(), Coord(0, 0));
    EXPECT_TRUE(made->States().HasState<SpawnedByMagicState>());
    EXPECT_TRUE(std::count(b.hitPieces.begin(), b.hitPieces.end(), free) == 1);
    EXPECT_TRUE(std::count(collected.begin(), collected.end(), free) >= 1) << "counted for the goals";
    EXPECT_EQ(free->Cell(), nullptr);

    IPiece* busy = b.Put("n", {1, 0});
    const LockOwner owner(&scope);
    busy->Busyness().TryAcquireLock(owner);
    IPiece* caged = b.Put("n", {2, 0});
    IPiece* cage = b.Put("cage", {2, 0});
    IPiece* offGrid = b.board->Pieces().CreatePieceWithNoPosition("n");
    // Drops the hit on the free piece, so the comparison below covers just the four refused swaps.
    b.hitPieces.clear();
    spawner.Swap(busy, scope, piecesToHit);
    spawner.Swap(offGrid, scope, piecesToHit);
    spawner.Swap(nullptr, scope, piecesToHit);
    spawner.Swap(caged, scope, piecesToHit);
    // The list is never cleared between calls, so a size of 1 means that only the first swap added
    // a rocket.
    EXPECT_EQ(piecesToHit.size(), 1u);
    EXPECT_EQ(b.hitPieces, std::vector<IPiece*>{cage}) << "only the cage over the caged piece is hit";
    EXPECT_EQ(b.board->Cells().Get(Coord(1, 0))->GetPiece(), busy);
    EXPECT_EQ(b.board->Cells().Get(Coord(2, 0))->GetPiece(), caged);

    // A target that survives its hit keeps its cell, and nothing is stacked on it.
    IPiece* tough = b.Put("tough", {3, 0});
    TestSupport::LogCapture log;
    spawner.Swap(tough, scope, piecesToHit);
    EXPECT_EQ(piecesToHit.size(), 1u);
    EXPECT_EQ(b.board->Cells().Get(Coord(3, 0))->GetPiece(), tough);
    EXPECT_TRUE(log.Contains("survived"));
}

} // namespace MagicSpawnerTest
