/*
 * Checks the utility that places, lists and detonates power pieces, on a board of three columns
 * and two rows. The fixture makes the utility from its factory and records the ids that reach the
 * created and collected callbacks. Placement is a routine that the tests step by hand without
 * ticking the board, so the state between two steps can be looked at. StepAnimation stretches a
 * placement over a known number of steps, while detonation needs a board tick before its hits
 * show.
 */
#include "board/rules/boosters/PowerPieceUtility.h"

#include "core/fibers/Fiber.h"
#include "tests/board/rules/boosters/BoosterFixture.h"

#include <gtest/gtest.h>

namespace PowerPieceUtilityTest {

using namespace BoardEngine;
using BoosterTestSupport::BoostBoard;

// An animation that lasts the given steps and remembers where it played.
class StepAnimation final : public IPlacePowerPieceAnimation {
public:
    explicit StepAnimation(std::int32_t steps) : steps_(steps) {}
    Fibers::Routine Animate(Coord coord) override { return Play(this, coord); }
    std::vector<Coord> played;

private:
    // The routine keeps only a raw pointer to the animation, so the animation must outlive it. The
    // cell is recorded before the first yield, which makes it visible while the animation is still
    // running.
    static Fibers::Routine Play(StepAnimation* self, Coord coord) {
        self->played.push_back(coord);
        for (std::int32_t i = 0; i < self->steps_; ++i)
            co_yield nullptr;
    }
    std::int32_t steps_;
};

class PowerUtility : public ::testing::Test {
protected:
    PowerUtility() {
        created = [this](IPiece* p) { createdIds.push_back(p->Definition().Id()); };
        utility.SetPowerPieceCreated(created);
        utility.SetPowerPieceCollected([this](IPiece* p) { collectedIds.push_back(p->Definition().Id()); });
    }
    // Only the fiber is stepped here and the board never ticks, so a placement has to finish
    // through its own steps. The limit of 50 stops a routine that never ends.
    void RunToEnd(Fibers::Fiber& fiber) {
        for (std::int32_t i = 0; i < 50 && !fiber.IsTerminated(); ++i)
            fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated());
    }

    // Members are built in the order they are declared: the factory needs the board, the pointer
    // needs the factory and the reference needs the pointer. The constructor body runs after all
    // of them, so keep this order.
    BoostBoard b{3, 2};
    PowerPieceUtilityFactory factory{*b.board};
    std::shared_ptr<IPowerPieceUtility> made = factory.Create();
    IPowerPieceUtility& utility = *made;
    PowerPieceHandler created;
    std::vector<std::string> createdIds;
    std::vector<std::string> collectedIds;
};

TEST_F(PowerUtility, PiecesUnderAttachmentsOrTopPiecesOrOfOtherTypesAreNotPlaceable) {
    b.FillWith("n");
    b.Put("att", Coord(0, 0));
    b.Put("top", Coord(1, 0));
    // The plain piece is taken out first so that the bomb becomes the main piece of this cell.
    b.board->Pieces().Remove(b.board->Pieces().GetMainPieceAt(Coord(2, 0)));
    b.Put("b", Coord(2, 0));
    // Six cells less the attachment at (0, 0), the top piece at (1, 0) and the bomb at (2, 0)
    // leave the three plain pieces of row 1.
    EXPECT_EQ(utility.GetNumberOfPlaceablePositions(), 3);
    for (std::int32_t x = 0; x < 3; ++x)
        b.Put("att", Coord(x, 1));
    EXPECT_EQ(utility.GetNumberOfPlaceablePositions(), 0);
    EXPECT_FALSE(utility.IsItPossibleToPlaceAny());
    // With nothing placeable the routine must still end, and it adds no piece.
    Fibers::Fiber fiber(utility.PlacePowerPieceOfType("m", nullptr, nullptr), Fibers::FiberBucket::Manual);
    RunToEnd(fiber);
    EXPECT_TRUE(b.CellsHolding("m").empty());
}

TEST_F(PowerUtility, TwoPlacementsStartedTogetherNeverShareAPiece) {
    // This is the only placeable piece, so both placements compete for it. The bomb cannot be
    // replaced, but its arrival already raises the created callback, which is why "b" leads the
    // list at the end.
    b.Put("n", Coord(1, 1));
    b.Put("b", Coord(0, 0));
    auto animation = std::make_shared<StepAnimation>(2);
    Fibers::Fiber first(utility.PlacePowerPieceOfType("h", animation, nullptr), Fibers::FiberBucket::Manual);
    // One step takes the first placement into its animation, where it has chosen the piece but not
    // yet replaced it.
    first.Step();
    EXPECT_EQ(utility.GetNumberOfPlaceablePositions(), 0)
        << "the chosen piece is taken while its animation plays";
    EXPECT_FALSE(utility.IsItPossibleToPlaceAny());
    Fibers::Fiber second(utility.PlacePowerPieceOfType("m", nullptr, nullptr), Fibers::FiberBucket::Manual);
    // The second placement runs to its end while the first is still waiting, finds nothing free
    // and places nothing.
    RunToEnd(second);
    RunToEnd(first);
    EXPECT_EQ(animation->played, std::vector<Coord>{Coord(1, 1)});
    EXPECT_EQ(b.IdAt(Coord(1, 1)), "h");
    EXPECT_TRUE(b.CellsHolding("m").empty());
    EXPECT_EQ(createdIds, (std::vector<std::string>{"b", "h"}))
        << "every power piece added raises the callback, plain ones do not";
}

TEST_F(PowerUtility, PlacementCollectsTheReplacedPieceAndAppliesTheInitialiser) {
    b.Put("n", Coord(2, 1));
    std::vector<IPiece*> initialised;
    std::vector<IPiece*> collected;
    auto sub =
        b.board->Pieces().PieceCollectedForGoal().Subscribe([&](IPiece* p) { collected.push_back(p); });
    // The old piece is remembered before the run, because afterwards the cell holds the new one.
    // It is compared by address alone.
    IPiece* old = b.board->Pieces().GetMainPieceAt(Coord(2, 1));
    Fibers::Fiber fiber(
        utility.PlacePowerPieceOfType("b", nullptr, [&](IPiece* p) { initialised.push_back(p); }),
        Fibers::FiberBucket::Manual);
    RunToEnd(fiber);
    EXPECT_EQ(collected, std::vector<IPiece*>{old});
    ASSERT_EQ(initialised.size(), 1u);
    EXPECT_EQ(initialised.front(), b.board->Pieces().GetMainPieceAt(Coord(2, 1)));
    EXPECT_EQ(b.IdAt(Coord(2, 1)), "b");
}

TEST_F(PowerUtility, PowerPiecesAreListedInCellOrderFromEnabledCellsOnly) {
    EXPECT_TRUE(utility.GetPowerPieces().empty());
    BoardTest::DisabledSet disabled;
    disabled.disabled = {Coord(0, 1)};
    b.board->Cells().RegisterDisabledCellPredicate(&disabled);
    // The pieces are put down in the order m, h but listed as h, m, since x = 1 comes before x =
    // 2. The bomb is left out because its cell is disabled, and the plain piece because it is no
    // power piece.
    IPiece* m = b.Put("m", Coord(2, 0));
    IPiece* h = b.Put("h", Coord(1, 0));
    b.Put("b", Coord(0, 1));
    b.Put("n", Coord(2, 1));
    EXPECT_EQ(utility.GetPowerPieces(), (std::vector<IPiece*>{h, m}));
}

TEST_F(PowerUtility, CollectingAPowerPieceRaisesTheCallback) {
    IPiece* bomb = b.Put("b", Coord(0, 0));
    IPiece* plain = b.Put("n", Coord(1, 0));
    b.board->Pieces().CollectForGoal(plain);
    b.board->Pieces().CollectForGoal(bomb);
    EXPECT_EQ(collectedIds, std::vector<std::string>{"b"});
}

TEST_F(PowerUtility, DetonationQueuesAPowerHitOnEveryGivenPiece) {
    b.FillWith("n");
    std::vector<std::pair<IPiece*, HitType>> hits;
    auto sub = b.attacks->PieceHit().Subscribe(
        [&](const HitInfo& hit) { hits.emplace_back(hit.piece, hit.attackInfo.hitType); });
    IPiece* a = b.board->Pieces().GetMainPieceAt(Coord(0, 0));
    IPiece* c = b.board->Pieces().GetMainPieceAt(Coord(2, 1));
    // A piece without a position is passed between two placed ones. It gets no hit, and the other
    // two are still hit in the order given.
    IPiece* loose = b.board->Pieces().CreatePieceWithNoPosition("n");
    utility.DetonatePieces({a, loose, c});
    EXPECT_TRUE(hits.empty()) << "queued, resolved in the attack tick";
    b.board->Tick();
    EXPECT_EQ(hits, (std::vector<std::pair<IPiece*, HitType>>{{a, HitType::Power}, {c, HitType::Power}}));
}

TEST_F(PowerUtility, ClearingTheCallbacksKeepsThemSafeToRaise) {
    utility.SetPowerPieceCreated(nullptr);
    // With the callback cleared, adding a bomb must neither throw nor reach the old handler, whose
    // list stays empty.
    EXPECT_NO_THROW(b.Put("b", Coord(0, 0)));
    EXPECT_TRUE(createdIds.empty());
}

} // namespace PowerPieceUtilityTest
