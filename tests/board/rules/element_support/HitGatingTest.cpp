/*
 * Two ways a piece limits incoming hits are checked through the attack system: a hard state that
 * shrugs off neighbour hits, and a first blast that counts once however many cells it covers. The
 * scope of a hit matters: hits sent through one scope belong to one blast, while HitCell opens a
 * new scope each time.
 */
#include "board/rules/element_support/HitGating.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/pieces/Health.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace HitGatingTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// Level-state records for the legend, which give a piece its starting hit points in place of its
// definition's.
std::string Health(std::int32_t hp) {
    return R"([{"_type_":"HealthState","hp":)" + std::to_string(hp) + "}]";
}

std::int32_t HitPoints(const IPiece* piece) {
    return piece->GetState<HealthState>()->HitPoints();
}

// One hit of `type` on the cell in a fresh scope.
void HitCell(ElementBoard& b, Coord at, HitType type) {
    b.board->GetSystem<AttackSystem>()->CreateAttackScope(0).DirectHitCell(at, type);
}

TEST(Diamond, OnlyAPowerHitCracksItsHardState) {
    ElementBoard b({"nD"}, {{'n', {"n"}}, {'D', {"Diamond"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* diamond = b.At(1, 0);
    // The diamond starts hard at 3: the neighbour hit is lost, the power hit takes it to 2, and
    // from there neighbour hits count.
    HitCell(b, {1, 0}, HitType::Neighbor);
    EXPECT_EQ(HitPoints(diamond), 3);
    HitCell(b, {1, 0}, HitType::Power);
    EXPECT_EQ(HitPoints(diamond), 2);
    HitCell(b, {1, 0}, HitType::Neighbor);
    EXPECT_EQ(HitPoints(diamond), 1);
}

TEST(Diamond, LevelHitPointsDecideWhetherItStartsHard) {
    // Hardness belongs to exactly 3 points: 2 drops to 1, while 4 drops to 3 and then stays there.
    ElementBoard b({"LH"}, {{'L', {"Diamond", Health(2)}}, {'H', {"Diamond", Health(4)}}});
    ASSERT_TRUE(b.Ready());
    HitCell(b, {0, 0}, HitType::Neighbor);
    EXPECT_EQ(HitPoints(b.At(0, 0)), 1) << "below the hard state from the start";
    HitCell(b, {1, 0}, HitType::Neighbor);
    EXPECT_EQ(HitPoints(b.At(1, 0)), 3) << "above it, until it gets there";
    HitCell(b, {1, 0}, HitType::Neighbor);
    EXPECT_EQ(HitPoints(b.At(1, 0)), 3) << "now hard";
}

TEST(FirstHitNotMultiple, OneBlastOverAllItsCellsDamagesItOnce) {
    ElementBoard b({"..", "I."}, {{'I', {"IceBlock"}}});
    // One block covers all four cells, so each hit below reaches the same piece.
    ASSERT_TRUE(b.Ready());
    IPiece* ice = b.At(0, 0);
    ASSERT_EQ(b.Count("IceBlock"), 1);
    auto& blast = b.board->GetSystem<AttackSystem>()->CreateAttackScope(0);
    for (const Coord at : {Coord(0, 0), Coord(1, 0), Coord(0, 1), Coord(1, 1)})
        blast.DirectHitCell(at, HitType::Power);
    EXPECT_EQ(HitPoints(ice), 3);
    // A second scope is a new blast: its two hits take 3 down to 1.
    auto& later = b.board->GetSystem<AttackSystem>()->CreateAttackScope(0);
    later.DirectHitCell(Coord(0, 0), HitType::Power);
    later.DirectHitCell(Coord(1, 1), HitType::Power);
    EXPECT_EQ(HitPoints(ice), 1) << "a later blast is not limited";
}

TEST(FirstHitNotMultiple, APieceStartingBelowFullHealthRecordsNothing) {
    // With 3 points the block is already damaged, so both hits of one scope count: 3 to 1.
    ElementBoard b({"..", "I."}, {{'I', {"IceBlock", Health(3)}}});
    ASSERT_TRUE(b.Ready());
    IPiece* ice = b.At(0, 0);
    auto& blast = b.board->GetSystem<AttackSystem>()->CreateAttackScope(0);
    blast.DirectHitCell(Coord(0, 0), HitType::Power);
    blast.DirectHitCell(Coord(1, 0), HitType::Power);
    EXPECT_EQ(HitPoints(ice), 1);
}

TEST(FirstHitNotMultipleState, ACopyRefusesTheSameScopes) {
    FirstHitNotMultipleState state;
    // No real scope exists here; the address merely identifies one.
    const auto* scope = reinterpret_cast<const AttackScope*>(&state);
    state.AddHit(scope);
    const auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
    EXPECT_FALSE(dynamic_cast<const FirstHitNotMultipleState&>(*copy).NotYetHitByScopeId(scope));
    EXPECT_FALSE(FirstHitNotMultipleState().CompareValues(copy.get()));
}

} // namespace
} // namespace HitGatingTest
