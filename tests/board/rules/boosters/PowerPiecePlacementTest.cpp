// The boosters that place power pieces: what they tell their views, that they always report the
// end of a run, and their fixed answers.

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "core/fibers/Fiber.h"
#include "tests/board/rules/boosters/BoosterFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PowerPiecePlacementTest {

using namespace BoardEngine;
using BoosterTestSupport::BoostBoard;

// Created and Finished go into one list, so the tests check their order as well as their presence.
// Progress values are kept apart because how many arrive depends on the length of the drop.
struct Heard {
    std::vector<std::string> events;
    std::vector<float> progress;
};

// Runs the booster of `id` at `at` to its end, hearing its events.
Heard RunToEnd(BoostBoard& b, const std::string& id, Coord at) {
    // The three events belong to the shared base class, so the registry's entry must be cast to
    // it. A booster of another kind, or none at all, gives null here.
    auto* booster = dynamic_cast<BoosterSpawnPowerPieceBase*>(b.boosters->Registry().TryGetBooster(id));
    Heard heard;
    if (booster == nullptr) {
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // Heard. The failure is therefore recorded by hand and an empty Heard goes back.
        ADD_FAILURE() << id << " is no power-piece booster";
        return heard;
    }
    auto created = booster->PowerPieceCreated.Subscribe(
        [&heard](IPiece* piece, Coord coord, BoosterSpawnPowerPieceBase*) {
            heard.events.push_back("Created " + piece->Definition().Id() + " " + std::to_string(coord.x) +
                                   "," + std::to_string(coord.y));
        });
    auto progress = booster->PowerPieceSpawnProgress.Subscribe(
        [&heard](IPiece*, float value) { heard.progress.push_back(value); });
    auto finished = booster->BoosterFinished.Subscribe(
        [&heard](BoosterSpawnPowerPieceBase* self) { heard.events.push_back("Finished " + self->Id()); });
    // Step and tick alternate, so the board moves on between the routine's steps. The bound of 100
    // turns a routine that never ends into a failed check instead of a hang.
    Fibers::Fiber fiber(b.boosters->CheckAndRunBooster(id, at), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i) {
        fiber.Step();
        if (!fiber.IsTerminated()) b.board->Tick();
    }
    EXPECT_TRUE(fiber.IsTerminated());
    // The subscriptions are still held during these extra ticks, so anything raised after the
    // routine has ended is heard too. A second Finished would break the exact lists the tests
    // compare.
    for (int i = 0; i < 8; ++i)
        b.board->Tick();
    return heard;
}

TEST(PowerPiecePlacementTest, APlacedPieceIsAnnouncedWithItsCellAndItsDropProgress) {
    BoostBoard b(3, 2);
    b.FillWith("n");
    const Heard heard = RunToEnd(b, "BoosterBomb", Coord(2, 1));
    EXPECT_EQ(heard.events, (std::vector<std::string>{"Created b 2,1", "Finished BoosterBomb"}));
    ASSERT_FALSE(heard.progress.empty());
    EXPECT_FLOAT_EQ(heard.progress.back(), 1.0f) << "the last progress is the end of the drop";
    EXPECT_EQ(b.IdAt(Coord(2, 1)), "b");
}

// Both cells already hold power pieces, so automatic placement has nothing to replace. Finished
// must still come, without a Created event or any progress before it.
TEST(PowerPiecePlacementTest, ARunThatFindsNoCellStillFinishes) {
    BoostBoard b(2, 1);
    b.Put("h", Coord(0, 0));
    b.Put("b", Coord(1, 0));
    const Heard heard = RunToEnd(b, "BoosterMagic", BoosterActivationResult::NoCell());
    EXPECT_EQ(heard.events, (std::vector<std::string>{"Finished BoosterMagic"}));
    EXPECT_TRUE(heard.progress.empty());
}

TEST(PowerPiecePlacementTest, TheThreeBoostersShareTheirFixedAnswers) {
    BoostBoard b(1, 1);
    for (const char* id : {"BoosterBomb", "BoosterRocket", "BoosterMagic"}) {
        const auto* booster =
            dynamic_cast<const BoosterSpawnPowerPieceBase*>(b.boosters->Registry().TryGetBooster(id));
        ASSERT_NE(booster, nullptr) << id;
        EXPECT_FLOAT_EQ(booster->CoolDownDelay(), 0.1f) << id;
        EXPECT_TRUE(booster->RequiresPosition()) << id;
        EXPECT_FALSE(booster->ShouldHideBoosterPanelWhenRunning()) << id;
    }
    // Only the NoCell value means automatic placement. Coord(0, 0) is a real cell and must not be
    // mistaken for a missing one.
    EXPECT_TRUE(BoosterSpawnPowerPieceBase::IsAutomaticPlacement(BoosterActivationResult::NoCell()));
    EXPECT_FALSE(BoosterSpawnPowerPieceBase::IsAutomaticPlacement(Coord(0, 0)));
}

} // namespace PowerPiecePlacementTest
