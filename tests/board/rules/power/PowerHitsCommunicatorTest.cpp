/*
 * Checks three small helpers of the power rules without building a board. The communicator
 * forwards an activation to one replaceable listener. The input blocker registers with a board
 * input and answers whether actors still hold it. The moves blocker does the same for objects that
 * hold back moves. Both blockers work as sets keyed by address, so the tests use local ints as
 * owners and compare states after adds and removes.
 */
#include "board/rules/power/PowerHitsCommunicator.h"

#include "board/engine/play/BoardInput.h"
#include "board/rules/power/InputBlockingSystem.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace PowerHitsCommunicatorTest {
namespace {

using namespace BoardEngine;

// Stands in for the board input: it keeps the systems that register and derives interactability
// from them, which lets a test see a blocker's effect from the input's side.
class FakeBoardInput final : public IBoardInput {
public:
    // Plain pointers that are not owned; a registered system must outlive the queries made through
    // this list.
    std::vector<IInputBlockingSystem*> registered;
    IBoardInputEvents& Events() override { return events_; }
    IBoardInputRunner& Runner() override { throw std::logic_error("not used"); }
    // One blocking system is enough to make the board non-interactable; with none registered it is
    // interactable.
    bool IsBoardInteractable() const override {
        for (auto* s : registered)
            if (s->IsBlockingInput()) return false;
        return true;
    }
    void DisableInput() override {}
    void EnableInput() override {}
    void RegisterInputBlockingSystem(IInputBlockingSystem* system) override { registered.push_back(system); }
    void SetInputWhiteList(std::shared_ptr<const std::vector<Coord>>) override {}
    bool IsWhiteListed(Coord) const override { return true; }

private:
    BoardInputEvents events_;
};

TEST(PowerHitsCommunicatorTest, AnnouncesWithoutListenerAndPassesEveryAnnouncementInOrder) {
    PowerHitsCommunicator communicator;
    // No listener has been set yet, so the call must reach a handler that does nothing.
    EXPECT_NO_THROW(communicator.CommunicatePowerPieceActivated("b", 9, Coord(1, 2)));

    std::vector<PowerPieceActivatedData> heard;
    communicator.SetOnPowerPieceActivated([&heard](PowerPieceActivatedData d) { heard.push_back(d); });
    communicator.CommunicatePowerPieceActivated("b", 9, Coord(1, 2));
    communicator.CommunicatePowerPieceActivated("h", 0, Coord(-3, 7));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].PieceId(), "b");
    EXPECT_EQ(heard[0].ExpectedAmountOfHits(), 9);
    EXPECT_EQ(heard[0].Origin(), Coord(1, 2));
    EXPECT_EQ(heard[1].PieceId(), "h");
    EXPECT_EQ(heard[1].ExpectedAmountOfHits(), 0);
    EXPECT_EQ(heard[1].Origin(), Coord(-3, 7));

    // Writing replaces the listener; an empty one falls back to the silent handler.
    communicator.SetOnPowerPieceActivated(nullptr);
    EXPECT_NO_THROW(communicator.CommunicatePowerPieceActivated("m", 1, Coord()));
    EXPECT_EQ(heard.size(), 2u);
}

TEST(PowerHitsCommunicatorTest, InputBlockingCountsActorsByIdentityAndBlocksTheBoardInput) {
    FakeBoardInput input;
    InputBlockingSystem blocking(input);
    // The constructor registers the system by itself; without that the input could not see the
    // block checked below.
    ASSERT_EQ(input.registered.size(), 1u);
    int a = 0, b = 0;
    EXPECT_FALSE(blocking.IsBlockingInput());
    blocking.AddBlockingActor(&a);
    EXPECT_TRUE(blocking.IsBlockingInput());
    EXPECT_FALSE(input.IsBoardInteractable());
    blocking.AddBlockingActor(&b);
    blocking.RemoveBlockingActor(&a);
    EXPECT_TRUE(blocking.IsBlockingInput());
    blocking.RemoveBlockingActor(&b);
    EXPECT_FALSE(blocking.IsBlockingInput());

    // A second add of the same actor is not counted: after two adds one remove releases the block,
    // where a plain counter would still stand at 1.
    blocking.AddBlockingActor(&a);
    blocking.AddBlockingActor(&a);
    blocking.RemoveBlockingActor(&a);
    blocking.RemoveBlockingActor(&b); // never added: nothing happens
    EXPECT_FALSE(blocking.IsBlockingInput());
    EXPECT_TRUE(input.IsBoardInteractable());
}

TEST(PowerHitsCommunicatorTest, MovesBlockingHoldsEachObjectOnce) {
    MovesBasedBlockingSystem moves;
    int a = 0, b = 0;
    // Removing an object from an empty system leaves it unblocked rather than driving a count
    // below zero.
    moves.RemoveBlockerObject(&a);
    EXPECT_FALSE(moves.IsBlockingMoves());
    moves.AddBlockerObject(&a);
    moves.AddBlockerObject(&a);
    moves.AddBlockerObject(&b);
    // One remove undoes both adds of the first object, so what still blocks here is the second
    // one.
    moves.RemoveBlockerObject(&a);
    EXPECT_TRUE(moves.IsBlockingMoves());
    moves.RemoveBlockerObject(&b);
    EXPECT_FALSE(moves.IsBlockingMoves());
}

} // namespace
} // namespace PowerHitsCommunicatorTest
