#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/PieceCompartmentState.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace JamJarAndCompartmentTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// A jar of 3 over two boxes: it falls after its first hit, and not once it is down to 1.
TEST(JamJar, FallsUntilItIsDownToItsLastHitPoint) {
    ElementBoard b({"J", "X", "X", "X"}, {{'J', {"JamJar"}}, {'X', {"Box"}}});
    ASSERT_TRUE(b.Ready());
    b.Hit(0, 3);
    b.Hit(0, 2); // the box under it breaks
    b.Ticks(60);
    ASSERT_EQ(b.IdAt(0, 2), "JamJar") << "2 hit points left: it fell";
    EXPECT_FALSE(b.At(0, 2)->States().HasState<PieceGravityBlockingState>());

    b.Hit(0, 2);
    b.Hit(0, 1);
    b.Ticks(60);
    EXPECT_EQ(b.IdAt(0, 2), "JamJar") << "1 hit point left: it stays";
    EXPECT_EQ(b.IdAt(0, 1), ".");
    EXPECT_TRUE(b.At(0, 2)->States().HasState<PieceGravityBlockingState>());
}

TEST(JamJar, APlacedJarWithOneHitPointIsBlockedFromTheStartAndStaysBlockedWhenHealed) {
    ElementBoard b({"J", "."}, {{'J', {"JamJar", R"([{"_type_":"HealthState","hp":1}])"}}});
    ASSERT_TRUE(b.Ready());
    b.Ticks(60);
    ASSERT_EQ(b.IdAt(0, 1), "JamJar");
    auto* jar = b.At(0, 1);
    EXPECT_TRUE(jar->States().HasState<PieceGravityBlockingState>());
    jar->GetState<HealthState>()->SetHitPoints(3);
    b.Ticks(60);
    EXPECT_EQ(b.IdAt(0, 1), "JamJar");
    EXPECT_TRUE(jar->States().HasState<PieceGravityBlockingState>());
}

// One hit a tick on a compartment of 3: the bomb it holds appears in its cell on the tick after
// the third.
TEST(PieceCompartment, PopsItsPieceOutTheTickAfterItBreaks) {
    ElementBoard b({"C"}, {{'C', {"Compartment", R"([{"_type_":"PieceCompartmentState","hp":3}])"}}});
    ASSERT_TRUE(b.Ready());
    auto* state = b.At(0, 0)->GetState<PieceCompartmentState>();
    ASSERT_NE(state, nullptr);
    std::vector<std::string> heard;
    auto subscription = state->ContainedPieceAdded().Subscribe(
        [&](PieceCompartmentState*, IPiece* piece) { heard.push_back(piece->Definition().Id()); });
    for (int hit = 0; hit < 2; ++hit) {
        b.Hit(0, 0);
        b.Ticks(1);
    }
    EXPECT_EQ(state->HitPoints(), 1);
    EXPECT_EQ(b.IdAt(0, 0), "Compartment");
    b.Hit(0, 0);
    EXPECT_TRUE(heard.empty());
    b.Ticks(1);
    EXPECT_EQ(b.IdAt(0, 0), "b");
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
}

// Stored hit points are outside input: below 1 they are refused with an error, and the
// compartment still pops at its first hit.
TEST(PieceCompartment, ABrokenStoredStateIsLoggedAndKeepsOneHitPoint) {
    TestSupport::LogCapture log;
    ElementBoard b({"C"}, {{'C', {"Compartment", R"([{"_type_":"PieceCompartmentState","hp":-4}])"}}});
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.At(0, 0)->GetState<PieceCompartmentState>()->HitPoints(), 1);
    EXPECT_TRUE(log.Contains("PieceCompartmentState of Compartment holds -4 hit points; 1 is used"));
    b.Hit(0, 0);
    b.Ticks(2);
    EXPECT_EQ(b.IdAt(0, 0), "b");
}

} // namespace
} // namespace JamJarAndCompartmentTest
