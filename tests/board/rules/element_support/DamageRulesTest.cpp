/*
 * Small boards of invented pieces check how much damage a hit does, what a busy piece accepts, and
 * how a delayed death plays out over board time. Each test draws a row of letters, asserts
 * Ready(), and then either asks a rule component directly or sends a hit through the attack
 * system. Ready() has to come first, because the other helpers use a board that is missing or
 * unloaded when set-up failed. Time passes only through Ticks, at 0.02 s a tick, so every delay
 * below can be counted in ticks.
 */
#include "board/rules/element_support/DamageRules.h"

#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/rules/delayed_death/DelayedDeath.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace DamageRulesTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// Attackers: one without caps, one capped twice for the same target (2, then 1) and at 4 for the
// double box.
const std::string kDefinitions = R"(
  {"id": "t_hammer", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "AllHealthAttackDamage"}]},
  {"id": "t_capped", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "AllHealthAttackDamage",
    "damageCaps": [{"pieceDefinition": "t_armour", "damageCap": 2}, {"pieceDefinition": "t_armour", "damageCap": 1},
                   {"pieceDefinition": "Box2", "damageCap": 4}]}]},
  {"id": "t_armour", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "Health", "hitPoints": 5}]},
  {"id": "t_stone", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "Health", "hitPoints": 3}]},
  {"id": "t_steady", "name": "T", "boardLayer": 1, "hitFlags": 6,
   "components": [{"type": "AlwaysAllowNonDeadlyDamage"}, {"type": "Health", "hitPoints": 3}]},
  {"id": "t_faller", "name": "T", "boardLayer": 1, "hitFlags": 6,
   "components": [{"type": "Health", "hitPoints": 2}, {"type": "Gravity"},
                  {"type": "BusyDamageRulesContainer", "rules": ["GravityBusyDamageRule"]}]},
  {"id": "t_slow", "name": "T", "boardLayer": 1, "hitFlags": 6,
   "components": [{"type": "Health", "hitPoints": 1}, {"type": "DelayedDeath", "deathDelay": 0.1, "blockGravity": 0.3}]},
  {"id": "t_instant", "name": "T", "boardLayer": 1, "hitFlags": 6,
   "components": [{"type": "Health", "hitPoints": 1}, {"type": "DelayedDeath", "deathDelay": 0, "blockGravity": 0.2}]},
  {"id": "t_spawner", "name": "T", "boardLayer": 1, "hitFlags": 6,
   "components": [{"type": "Health", "hitPoints": 4}, {"type": "HittableSpawner", "pieceToSpawn": "n"},
                  {"type": "HittableSpawnerInitialHealthSynchronizer"}]},
  {"id": "t_shield", "name": "T", "boardLayer": 3, "hitFlags": 0, "components": [{"type": "AttackBlocker"}]}
)";

// The legend is case-sensitive: 'H' is the hammer and 'h' a piece from the shipped definitions. A
// letter missing from it gives an empty cell without an error, so a new test piece needs an entry
// here as well as in kDefinitions.
class Board : public ElementBoard {
public:
    // The goal list is spelled out although it equals the default, since the extra definitions
    // come after it in the parameter order.
    explicit Board(const std::vector<std::string>& rows)
        : ElementBoard(rows,
                       {{'H', {"t_hammer"}},
                        {'C', {"t_capped"}},
                        {'A', {"t_armour"}},
                        {'S', {"t_stone"}},
                        {'2', {"Box2"}},
                        {'n', {"n"}},
                        {'Y', {"t_steady"}},
                        {'F', {"t_faller"}},
                        {'D', {"t_slow"}},
                        {'I', {"t_instant"}},
                        {'P', {"t_spawner"}},
                        {'h', {"h"}},
                        {'a', {"Acorn"}}},
                       R"([{"id":"n","pg":500}])", kDefinitions) {}

    // Asks the attacker's component without landing a hit, so one target can be measured
    // repeatedly at full health. The component is used unchecked: the attacker must be a piece
    // whose definition has an attack damage component, here 'H' or 'C'.
    std::int32_t DamageOf(IPiece* attacker, IPiece* target) const {
        return attacker->Definition().FindComponentImplementing<ICustomAttackDamage>()->GetDamage(target);
    }
    // Needs a piece with a HealthState; the acorn, for one, has none.
    static std::int32_t HitPoints(const IPiece* piece) { return piece->GetState<HealthState>()->HitPoints(); }
    // Asks about the cell rather than a piece, so it still answers after the piece there has gone.
    bool GravityBlocked(Coord at) const {
        return board->GetSystem<IGravitySystem>()->IsCellGravityBlocked(board->Cells().Get(at));
    }
};

// Columns follow the letters: hammer 0, capped attacker 1, armour 2, stone 3, normal piece 4,
// double box 5, acorn 6. The damage is the target's hit points, lowered to the cap if one matches:
// armour has 5 and its first cap is 2, so 2.
TEST(AllHealthAttackDamage, TakesAllHitPointsUnlessTheFirstMatchingCapLimitsIt) {
    Board b({"HCASn2a"});
    ASSERT_TRUE(b.Ready());
    IPiece* hammer = b.At(0, 0);
    IPiece* capped = b.At(1, 0);
    EXPECT_EQ(b.DamageOf(hammer, b.At(3, 0)), 3) << "no caps: the 3-point stone goes in one hit";
    EXPECT_EQ(b.DamageOf(hammer, b.At(2, 0)), 5);
    EXPECT_EQ(b.DamageOf(capped, b.At(2, 0)), 2) << "the first cap decides, not the lower later one";
    EXPECT_EQ(b.DamageOf(capped, b.At(5, 0)), 2) << "a cap of 4 on 2 hit points deals 2";
    EXPECT_EQ(b.DamageOf(capped, b.At(3, 0)), 3) << "no cap for the stone: all of it";
    EXPECT_EQ(b.DamageOf(hammer, b.At(4, 0)), 1) << "the normal piece has one point";
    EXPECT_EQ(b.DamageOf(hammer, b.At(6, 0)), 1) << "the acorn has no health at all";

    // A cap matches on the target's definition id; its number plays no part in the match.
    const AllHealthAttackDamageCap cap{"t_armour", 1};
    EXPECT_TRUE(cap.MeetsCapRequirement(b.At(2, 0)));
    EXPECT_FALSE(cap.MeetsCapRequirement(b.At(3, 0)));
    EXPECT_FALSE((AllHealthAttackDamageCap{"nowhere", 1}).MeetsCapRequirement(b.At(2, 0)));
}

// The attack system asks the attacker's definition: one hit of the hammer fells the stone.
TEST(AllHealthAttackDamage, DecidesTheDamageOfTheAttackersHits) {
    Board b({"HS"});
    ASSERT_TRUE(b.Ready());
    // The call names no damage. The hammer is passed as the attacker, and its component turns the
    // hit into the 3 points the stone has.
    b.board->GetSystem<AttackSystem>()->CreateAttackScope(0).DirectHit(b.At(1, 0), Coord(1, 0),
                                                                       HitType::Power, b.At(0, 0));
    // A felled piece may be gone already or still be dying, and both count. The null test must
    // stay first, as it guards the IsDying call.
    EXPECT_TRUE(b.At(1, 0) == nullptr || b.At(1, 0)->IsDying());
}

TEST(AlwaysAllowNonDeadlyDamage, ABusyPieceLosesExactlyOnePointPerHitAndDiesOfTheLast) {
    Board b({"Y"});
    ASSERT_TRUE(b.Ready());
    IPiece* piece = b.At(0, 0);
    // Serves here just as some busy state. This piece has no DelayedDeath component and no tick
    // runs, so it stays busy through all three hits.
    piece->Busyness().Set(std::make_shared<DelayedDeath::BusyState>());
    // Hits of 2, 5 and 1 each cost one point: 3 to 2, 2 to 1, then death.
    b.HitPiece(piece, 2);
    EXPECT_EQ(Board::HitPoints(piece), 2);
    b.HitPiece(piece, 5);
    EXPECT_EQ(Board::HitPoints(piece), 1);
    b.HitPiece(piece, 1);
    EXPECT_TRUE(piece->IsDying());
}

TEST(GravityBusyDamageRule, StopsAFallingPieceAndLetsTheWholeHitThroughUnlessItMayFallBusy) {
    for (const bool allowGravity : {false, true}) {
        SCOPED_TRACE(allowGravity);
        Board b({"F"});
        ASSERT_TRUE(b.Ready());
        IPiece* piece = b.At(0, 0);
        // The state is added before the rule is asked, because the rule looks for it to decide
        // whether the fall may go on.
        if (allowGravity) piece->States().AddState(std::make_shared<AllowGravityState>());
        piece->Busyness().Set(std::make_shared<GravityBusyState>());
        HitInfo hit;
        hit.piece = piece;
        hit.damage = 2;
        // Starts at -1, a value the rule does not give, so the refusing case proves that 0 was
        // really written.
        std::int32_t allowed = -1;
        // The rule is called directly, so no hit points change; only its answer, the allowed
        // damage and the busy state are compared.
        EXPECT_EQ(GravityBusyDamageRule().IsBusyDamageAllowed(hit, allowed), !allowGravity);
        EXPECT_EQ(allowed, allowGravity ? 0 : 2);
        // Letting the hit through also ends the fall: the rule itself clears the gravity busy
        // state, and leaves it when it refuses.
        EXPECT_EQ(piece->Busyness().IsBusyWith<GravityBusyState>(), allowGravity);
    }
}

TEST(GravityBusyDamageRule, LeavesOtherBusyStatesAlone) {
    Board b({"F"});
    ASSERT_TRUE(b.Ready());
    IPiece* piece = b.At(0, 0);
    // Busy for a reason other than gravity: the rule must refuse, allow 0 and leave this state in
    // place.
    piece->Busyness().Set(std::make_shared<DelayedDeath::BusyState>());
    HitInfo hit;
    hit.piece = piece;
    hit.damage = 2;
    std::int32_t allowed = -1;
    EXPECT_FALSE(GravityBusyDamageRule().IsBusyDamageAllowed(hit, allowed));
    EXPECT_EQ(allowed, 0);
    EXPECT_TRUE(piece->Busyness().IsBusyWith<DelayedDeath::BusyState>());
}

// Both pieces have 2 hit points and take a hit of 2, so the busy state alone makes the difference.
// When the listed gravity rule refuses, the health's own rule still decides, and it takes 2 down
// to 1.
TEST(BusyDamageRulesContainer, AFallingPieceTakesTheWholeHitOtherBusyOnesOnlyNonDeadlyDamage) {
    Board b({"FF"});
    ASSERT_TRUE(b.Ready());
    IPiece* piece = b.At(0, 0);
    piece->Busyness().Set(std::make_shared<GravityBusyState>());
    b.HitPiece(piece, 2);
    EXPECT_TRUE(piece->IsDying()) << "the rule let the whole hit through";
    IPiece* other = b.At(1, 0);
    other->Busyness().Set(std::make_shared<DelayedDeath::BusyState>());
    b.HitPiece(other, 2);
    EXPECT_EQ(Board::HitPoints(other), 1) << "the health's own rule: never the last point";
}

TEST(DelayedDeath, BlocksGravityHoldsTheBusyStateAndReportsProgressOverItsDelay) {
    // The top row comes first, so the dying piece is at y 0 with a normal piece above it.
    Board b({"n", "D"});
    ASSERT_TRUE(b.Ready());
    IPiece* piece = b.At(0, 0);
    // The default damage of 1 kills this one-point piece. The busy state is set inside this call,
    // before any tick.
    b.HitPiece(piece);
    auto* busy = piece->Busyness().Get<DelayedDeath::BusyState>();
    ASSERT_NE(busy, nullptr);
    EXPECT_FLOAT_EQ(busy->Progress, 0.0f) << "the first step reports 0";
    EXPECT_TRUE(b.GravityBlocked(Coord(0, 0)));
    // Two ticks are 0.04 s, and 0.04 of the 0.1 s delay is 0.4.
    b.Ticks(2);
    EXPECT_NEAR(busy->Progress, 0.4f, 1e-4f);
    b.Ticks(2);
    EXPECT_EQ(b.Count("t_slow"), 1) << "0.08 s in";
    EXPECT_LT(busy->Progress, 1.0f);
    // These ticks bring the total to 0.16 s, beyond the delay whichever tick removes the piece.
    // The busy pointer is not read again, since its piece is gone.
    b.Ticks(4);
    EXPECT_EQ(b.Count("t_slow"), 0) << "gone once 0.1 s of board time has passed";
}

TEST(DelayedDeath, WithNoDelayEndsAtOnceButStillSetsItsBusyStateAndBlocksGravity) {
    Board b({"I"});
    ASSERT_TRUE(b.Ready());
    IPiece* piece = b.At(0, 0);
    std::vector<bool> busyWithDeath;
    // Subscribed before the hit, because the state is set during HitPiece. The single true in the
    // list shows one change by then: the state was set and not yet cleared.
    piece->Own(piece->Busyness().BusyStateChanged().Subscribe(
        [&] { busyWithDeath.push_back(piece->Busyness().IsBusyWith<DelayedDeath::BusyState>()); }));
    b.HitPiece(piece);
    EXPECT_EQ(busyWithDeath, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(piece->Busyness().Get<DelayedDeath::BusyState>()->Progress, 0.0f);
    b.Ticks(1);
    EXPECT_EQ(b.Count("t_instant"), 0) << "no board time waited";
    // The block outlasts the piece: one tick is 0.02 s, while the definition's blockGravity is
    // 0.2.
    EXPECT_TRUE(b.GravityBlocked(Coord(0, 0)));
}

TEST(DelayedDeath, APieceStillBusyWithSomethingElseDiesOnceItIsFree) {
    Board b({"D"});
    ASSERT_TRUE(b.Ready());
    IPiece* piece = b.At(0, 0);
    // Set before Die, so the death finds the piece occupied and cannot set its own busy state yet.
    piece->Busyness().Set(std::make_shared<GravityBusyState>());
    piece->Die();
    b.Ticks(3);
    EXPECT_TRUE(piece->Busyness().IsBusyWith<GravityBusyState>()) << "the death waits; nothing throws";
    piece->Busyness().Clear<GravityBusyState>();
    // The waiting death takes over within one tick of the piece becoming free.
    b.Ticks(1);
    EXPECT_TRUE(piece->Busyness().IsBusyWith<DelayedDeath::BusyState>());
    // Eight ticks are 0.16 s, enough for the full 0.1 s delay, which did not run down during the
    // wait.
    b.Ticks(8);
    EXPECT_EQ(b.Count("t_slow"), 0);
}

TEST(HittableSpawnerInitialHealthSynchronizer, GivesTheSpawnerAsManyHitsAsHitPoints) {
    Board b({"P"});
    ASSERT_TRUE(b.Ready());
    const auto* spawner = b.At(0, 0)->GetState<HittableSpawnerState>();
    ASSERT_NE(spawner, nullptr);
    // The 4 is the piece's hitPoints; its HittableSpawner entry names no number of hits.
    EXPECT_EQ(spawner->HitsNeededToSpawn, 4);
}

// A power piece under an attack blocker is no move left.
TEST(AttackBlocker, KeepsItsCellOutOfTheStuckCheck) {
    // With a single cell there is nothing to swap with, so the move found at first is the power
    // piece's own.
    Board b({"h"});
    ASSERT_TRUE(b.Ready());
    const PossibleMoveDetector detector(nullptr, b.board->Pieces());
    EXPECT_TRUE(detector.HasPossibleMove());
    // The blocker lies on layer 3 above the power piece, which stays where it is. The same
    // detector then answers differently, so it looks at the board on each call.
    ASSERT_NE(b.Create("t_shield", Coord(0, 0)), nullptr);
    EXPECT_FALSE(detector.HasPossibleMove());
}

} // namespace
} // namespace DamageRulesTest
