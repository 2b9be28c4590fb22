/*
 * Folds a 2 x 2 block down to one cell and checks which half disappears at each hit. The side
 * comes from the kind of hit and its attacker: a tapped cluster, a rocket's line, a bomb's
 * detonation point, a running line booster, or the hit cell itself. A fold picks a smaller size
 * variant, moves the primary cell to the half that remains and refuses damage for 0.2 s, so tests
 * that hit the same block again must first let that time pass. The last tests cover the damage
 * rule for busy pieces, odd size lists and the tracking of copied states.
 */
#include "board/rules/folding_piece/FoldingPiece.h"

#include "board/engine/clusters/Matchable.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "board/rules/boosters/BoosterEvents.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/IBoosterDefinition.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/RocketHead.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace FoldingPieceTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;
using D = FoldingDirection;

constexpr int kTicksPerBlock = 10; // 0.2 s of 0.02 s board ticks

// Six columns, eight rows, all empty but a folding block on columns 3-4, rows 5-6.
std::vector<std::string> Picture() {
    // Rows run from the top down: index 2 of 8 is y 5. The F marks the block's lower left cell.
    std::vector<std::string> rows(8, "......");
    rows[2][3] = 'F'; // row 5
    return rows;
}

// Stands in for a running booster in the start and end events. Its id is the part the tests vary;
// its actions do nothing and its routine ends at once.
class FakeBooster final : public IBoosterDefinition {
public:
    explicit FakeBooster(std::string id) : id_(std::move(id)) {}
    const std::string& Id() const override { return id_; }
    const std::string& Name() const override { return id_; }
    bool ShouldHideBoosterPanelWhenRunning() const override { return false; }
    float CoolDownDelay() const override { return 0.0f; }
    bool RequiresPosition() const override { return true; }
    std::shared_ptr<void> BoosterStateData() const override { return nullptr; }
    void SetBoosterStateData(std::shared_ptr<void>) override {}
    void Setup(IGameBoard&, Coord) override {}
    bool CanRunAt(IGameBoard&, Coord) const override { return true; }
    Fibers::Routine RunAt(IGameBoard*, Coord) override { co_return; }

private:
    std::string id_;
};

// An empty busy state, enough to make a piece count as busy.
class Busy final : public IBusyState {};

struct FoldingBoard {
    explicit FoldingBoard(const std::string& id = "FoldingBlock", const std::string& extra = "")
        : b(Picture(), {{'F', {id}}}, R"([{"id":"n","pg":500}])", extra), block(b.At(3, 5)) {}

    IPiece* Block() const { return block; }
    FoldingState& State() const { return *Block()->GetState<FoldingState>(); }
    std::int32_t SizeIndex() const { return Block()->GetState<DynamicMultiCellState>()->SizeDataIndex; }
    Coord Primary() const { return Block()->Cell()->coord(); }
    std::int32_t HitPoints() const { return Block()->GetState<HealthState>()->HitPoints(); }
    // Opens a new attack scope for each call, so successive hits do not share one.
    void Hit(Coord at, HitType type, IPiece* attacker = nullptr) {
        b.board->GetSystem<AttackSystem>()->CreateAttackScope(0).DirectHitCell(at, type, attacker);
    }
    // A cluster's tapped piece at `tapped`, its cluster the given cells.
    IPiece* Cluster(Coord tapped, std::vector<Coord> cluster) {
        // Writes the cluster cells into the tapped piece by hand, so the other cells need no
        // pieces. The returned piece is then passed as the attacker.
        IPiece* piece = b.Create("n", tapped);
        piece->GetState<MatchableState>()->clusterCoords = std::move(cluster);
        return piece;
    }
    BoosterEvents& Boosters() const { return b.board->GetSystem<BoosterSystem>()->BoosterEvents(); }

    // Must stay declared before the block pointer: members are initialized in declaration order,
    // and the pointer is looked up on this board.
    ElementBoard b;
    IPiece* block; // the folded piece leaves its first primary cell
};

TEST(FoldingPieceSystem, TheSideRuleTestsColumnsFirst) {
    // The bounds are given as lowest and highest column, then lowest and highest row, so the
    // square covers columns 3-4 and rows 5-6.
    const PieceBounds square(3, 4, 5, 6), column(2, 2, 1, 2), row(1, 2, 4, 4);
    struct Case {
        const PieceBounds& bounds;
        Coord at;
        D expected;
    };
    // (2, 7) lies beyond both the left and the top side and gives Left, because columns are tested
    // first. Inside the square the cell's own column decides: (3, 6) gives Left. With a single
    // column, as at (2, 1), the rows decide. A middle column of three settles nothing, and in the
    // single row the answer is Bottom.
    const Case cases[] = {
        {square, {2, 5}, D::Left},
        {square, {5, 6}, D::Right},
        {square, {3, 4}, D::Bottom},
        {square, {4, 7}, D::Top},
        {square, {2, 7}, D::Left},
        {square, {5, 4}, D::Right},
        {square, {3, 6}, D::Left},
        {square, {4, 5}, D::Right},
        {column, {2, 1}, D::Bottom},
        {column, {2, 2}, D::Top},
        {row, {1, 4}, D::Left},
        {row, {2, 4}, D::Right},
        {PieceBounds(1, 3, 0, 0), {2, 0}, D::Bottom}, // a middle column
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoldingPieceSystem::GetBestFoldingDirectionFromCoord(c.bounds, c.at), c.expected)
            << c.at.ToString() << " " << c.bounds.ToString();
    EXPECT_EQ(FoldingPieceSystem::CalculateHalfSizeAttackDirectionFromRocket({1, 4}, row), D::Left);
    EXPECT_EQ(FoldingPieceSystem::CalculateHalfSizeAttackDirectionFromRocket({2, 2}, column), D::Top);
}

TEST(FoldingPieceSystem, ANeighbourHitFoldsAwayTheSideOfTheClosestTouchingClusterCell) {
    struct Case {
        Coord tapped;
        std::vector<Coord> cluster;
        D direction;
        std::int32_t sizeIndex; // 1: 2x1, 2: 1x2
        Coord primary;
    };
    // Folding Left away leaves column 4, so the primary moves to (4, 5); folding Top away leaves
    // it at (3, 5). In the third case (3, 4) and (2, 5) touch the block, both at squared distance
    // 13 from the tapped (0, 2): 9 + 4 and 4 + 9. (3, 4) comes first in the list, so the bottom
    // folds. (2, 4) touches only diagonally and does not count.
    const Case cases[] = {
        {{2, 5}, {{2, 5}}, D::Left, 2, {4, 5}},
        {{3, 7}, {{3, 7}}, D::Top, 1, {3, 5}},
        // Two touching cells equally close to the far tapped piece: the first in cluster order.
        {{0, 2}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 3}, {3, 4}, {2, 4}, {2, 5}}, D::Bottom, 1, {3, 6}},
        // No cluster cell touches: the tapped piece's own side.
        {{5, 5}, {{5, 3}}, D::Right, 2, {3, 5}},
    };
    for (const Case& c : cases) {
        FoldingBoard f;
        ASSERT_TRUE(f.b.Ready());
        int folds = 0;
        auto heard = f.State().OnFolding().Subscribe([&](FoldingState*) { ++folds; });
        f.Hit(Coord(3, 5), HitType::Neighbor, f.Cluster(c.tapped, c.cluster));
        EXPECT_EQ(f.State().Direction, c.direction) << c.tapped.ToString();
        EXPECT_EQ(f.SizeIndex(), c.sizeIndex) << c.tapped.ToString();
        EXPECT_EQ(f.Primary(), c.primary) << c.tapped.ToString();
        EXPECT_EQ(f.State().Size(), 2);
        EXPECT_EQ(folds, 1);
        EXPECT_EQ(f.HitPoints(), 2);
    }
    FoldingBoard f;
    ASSERT_TRUE(f.b.Ready());
    // The hit cell is in the upper right, yet the bottom folds: without an attacker a neighbour
    // hit does not go by the hit cell, unlike a power hit.
    f.Hit(Coord(4, 6), HitType::Neighbor);
    EXPECT_EQ(f.State().Direction, D::Bottom) << "without an attacker";
    EXPECT_EQ(f.Primary(), Coord(3, 6));
}

TEST(FoldingPieceSystem, PowerHitsFoldByTheirAttacker) {
    FoldingBoard f;
    ASSERT_TRUE(f.b.Ready());
    // A horizontal rocket from the left along the lower row: the lower half folds away.
    auto rocket = std::make_shared<RocketHead>(Coord(1, 0), Coord(0, 5), *f.b.board,
                                               std::vector<std::shared_ptr<PieceComponent>>{}, 0.0f);
    // The rocket flies along row 5, the lower of the two, so the primary rises to (3, 6).
    f.Hit(Coord(3, 5), HitType::Power, rocket.get());
    EXPECT_EQ(f.State().Direction, D::Bottom);
    EXPECT_EQ(f.Primary(), Coord(3, 6));
    // Lets the fold's 10 ticks of blocking pass, with one to spare; a hit before that would be
    // refused.
    f.b.Ticks(kTicksPerBlock + 1);
    // Now one row high: the rocket's hit cell decides.
    f.Hit(Coord(4, 6), HitType::Power, rocket.get());
    EXPECT_EQ(f.State().Direction, D::Right);
    EXPECT_EQ(f.Primary(), Coord(3, 6));
    EXPECT_EQ(f.State().Size(), 1);

    FoldingBoard g;
    ASSERT_TRUE(g.b.Ready());
    IPiece* bomb = g.b.Create("n", Coord(0, 0));
    bomb->States().AddState(std::make_shared<BombDetonatedState>())->DetonatedAt = Coord(2, 4);
    g.Hit(Coord(3, 5), HitType::Power, bomb);
    EXPECT_EQ(g.State().Direction, D::Left) << "below-left: columns first";
    EXPECT_EQ(g.Primary(), Coord(4, 5));

    FoldingBoard h;
    ASSERT_TRUE(h.b.Ready());
    h.Hit(Coord(4, 6), HitType::Power);
    EXPECT_EQ(h.State().Direction, D::Right) << "no attacker: the hit cell's side";
}

TEST(FoldingPieceSystem, LineBoostersFoldTheLineTheyRunAlong) {
    const FakeBooster row("BoosterClearRow"), column("BoosterClearColumn"), other("BoosterLightning");
    struct Case {
        const FakeBooster* booster;
        Coord hit;
        D direction;
    };
    // A row booster compares rows, a column booster columns. The hit cell (4, 5) shows the
    // difference: Bottom under the row booster, Right under one that is no line booster.
    const Case cases[] = {{&row, {3, 6}, D::Top},
                          {&row, {4, 5}, D::Bottom},
                          {&column, {3, 5}, D::Left},
                          {&column, {4, 6}, D::Right},
                          {&other, {4, 5}, D::Right}}; // not a line booster: the power rule
    for (const Case& c : cases) {
        FoldingBoard f;
        ASSERT_TRUE(f.b.Ready());
        auto* booster = const_cast<FakeBooster*>(c.booster);
        // The start event has to come before the hit, since the running booster is known to the
        // folding rules only through these events.
        f.Boosters().OnBoosterStarted().Raise(booster, c.hit);
        f.Hit(c.hit, HitType::Power, f.b.Create("n", Coord(0, 0)));
        EXPECT_EQ(f.State().Direction, c.direction) << c.booster->Id() << " " << c.hit.ToString();
    }
    FoldingBoard f;
    ASSERT_TRUE(f.b.Ready());
    f.Boosters().OnBoosterStarted().Raise(const_cast<FakeBooster*>(&row), Coord(3, 6));
    f.Boosters().OnBoosterEnded().Raise(const_cast<FakeBooster*>(&row));
    // Were the row booster still counted, a hit in row 5 would fold the bottom; the hit cell's
    // column gives Left instead.
    f.Hit(Coord(3, 5), HitType::Power);
    EXPECT_EQ(f.State().Direction, D::Left) << "the booster has ended";
}

TEST(FoldingPieceSystem, AFoldBlocksDamageForItsTimeThenTheLastCellDies) {
    FoldingBoard f;
    ASSERT_TRUE(f.b.Ready());
    f.Hit(Coord(3, 5), HitType::Power);
    ASSERT_TRUE(f.State().IsBlockingDamage());
    EXPECT_FLOAT_EQ(f.State().CurrentBlockingDuration(), 0.2f);
    // The first fold left column 4, so (4, 6) does belong to the block; the hit fails only because
    // of the blocking time.
    f.Hit(Coord(4, 6), HitType::Power);
    EXPECT_EQ(f.HitPoints(), 2) << "refused by the hit filter";
    // A busy piece hit meanwhile goes through with nothing dealt and folds nothing.
    f.Block()->Busyness().Set(std::make_shared<Busy>());
    f.b.HitPiece(f.Block(), 1);
    EXPECT_EQ(f.HitPoints(), 2);
    EXPECT_EQ(f.SizeIndex(), 2);
    f.Block()->Busyness().Clear<Busy>();
    // Nine ticks leave the block still closed to damage, and two more carry it past the tenth.
    f.b.Ticks(kTicksPerBlock - 1);
    EXPECT_TRUE(f.State().IsBlockingDamage());
    f.b.Ticks(2);
    EXPECT_FALSE(f.State().IsBlockingDamage());
    // The block is now one column wide, so the row decides: the upper cell folds away and (4, 5)
    // remains.
    f.Hit(Coord(4, 6), HitType::Power);
    EXPECT_EQ(f.HitPoints(), 1);
    EXPECT_EQ(f.State().Size(), 1);
    f.b.Ticks(kTicksPerBlock + 1);
    EXPECT_EQ(f.Primary(), Coord(4, 5));
    f.Hit(Coord(4, 5), HitType::Power);
    EXPECT_TRUE(f.Block()->IsDying()) << "a one-cell piece dies of its health";
}

TEST(FoldingPieceBusyDamageRule, WearsABusyPieceDownButNeverKillsIt) {
    FoldingBoard f;
    ASSERT_TRUE(f.b.Ready());
    const FoldingPieceBusyDamageRule rule;
    HitInfo hit;
    hit.piece = f.Block();
    hit.damage = 2;
    // Starts at -1 so that a rule that left the value unwritten would show in the check.
    std::int32_t allowed = -1;
    EXPECT_TRUE(rule.IsBusyDamageAllowed(hit, allowed));
    EXPECT_EQ(allowed, 2);
    f.Block()->GetState<HealthState>()->SetHitPoints(1);
    EXPECT_FALSE(rule.IsBusyDamageAllowed(hit, allowed));
    // Starts a fold on the state without a hit. While it blocks, the rule lets the hit through but
    // allows 0 damage, so even the last hit point is kept.
    f.State().AddFold(D::Top);
    EXPECT_TRUE(rule.IsBusyDamageAllowed(hit, allowed));
    EXPECT_EQ(allowed, 0);
}

TEST(FoldingPieceSystem, SizesFoldToTheFirstFittingVariantOrStay) {
    // Fold2 has a single 2 x 1 size and so nothing smaller to fold into. Fold4 lists two equal 2 x
    // 1 sizes after its 2 x 2, at indexes 1 and 2.
    const std::string defs =
        R"({"id": "Fold2", "name": "F2", "readableName": "F2", "boardLayer": 1, "hitFlags": 6,
            "components": [{"type": "Health", "hitPoints": 3}, {"type": "FoldingPiece"},
            {"type": "DynamicMultiCellLayout", "sizes": [{"name": "2x1", "width": 2, "height": 1}]}]},
           {"id": "Fold4", "name": "F4", "readableName": "F4", "boardLayer": 1, "hitFlags": 6,
            "components": [{"type": "Health", "hitPoints": 3}, {"type": "FoldingPiece"},
            {"type": "DynamicMultiCellLayout", "sizes": [{"name": "2x2", "width": 2, "height": 2},
             {"name": "2x1a", "width": 2, "height": 1}, {"name": "2x1b", "width": 2, "height": 1}]}]})";
    FoldingBoard two("Fold2", defs);
    ASSERT_TRUE(two.b.Ready());
    two.Hit(Coord(3, 5), HitType::Power);
    // Half of 2 x 1 would be 1 x 1, which is not listed, so the size stays while direction and
    // blocking time are still set.
    EXPECT_EQ(two.SizeIndex(), 0) << "no one-cell variant";
    EXPECT_EQ(two.State().Size(), 2);
    EXPECT_EQ(two.State().Direction, D::Left);
    EXPECT_TRUE(two.State().IsBlockingDamage()) << "the fold still counts";

    FoldingBoard four("Fold4", defs);
    ASSERT_TRUE(four.b.Ready());
    four.Hit(Coord(3, 6), HitType::Neighbor);
    // The hit folds the bottom away and leaves 2 x 1. Both later entries fit, and the first in the
    // list is taken.
    EXPECT_EQ(four.SizeIndex(), 1);
}

TEST(FoldingState, CopiesAreTickedUntilDroppedAndCompareByValue) {
    FoldingBoard f;
    ASSERT_TRUE(f.b.Ready());
    auto* system = f.b.board->GetSystem<FoldingPieceSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->TrackedStateCount(), 1u);
    f.State().AddFold(D::Right);
    auto copy = std::static_pointer_cast<FoldingState>(f.State().CreateCopy());
    EXPECT_TRUE(f.State().CompareValues(copy.get()));
    EXPECT_EQ(copy->Direction, D::Right);
    // Copying a state registers the copy with the system, although it belongs to no piece on the
    // board.
    EXPECT_EQ(system->TrackedStateCount(), 2u);
    f.b.Ticks(1);
    // One tick takes 0.02 s from the copy's 0.2 s. The original loses the same, which is why the
    // two still compare equal.
    EXPECT_FLOAT_EQ(copy->CurrentBlockingDuration(), 0.18f);
    EXPECT_TRUE(f.State().CompareValues(copy.get()));
    copy->Direction = D::Left;
    EXPECT_FALSE(f.State().CompareValues(copy.get()));
    copy.reset();
    // The count is read after another tick: tracking a copy does not keep it counted once its
    // holder has dropped it.
    f.b.Ticks(1);
    EXPECT_EQ(system->TrackedStateCount(), 1u);
}

} // namespace
} // namespace FoldingPieceTest
