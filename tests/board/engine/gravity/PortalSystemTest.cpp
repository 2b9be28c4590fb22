/*
 * Drives small gravity boards with portals on them and checks when a piece is teleported, what
 * replaces it at the exit and in which order the events fire. A PortalBoard first receives its
 * portal traits and settings, then Build adds the spawner, gravity and portal systems and starts
 * the board, after which ticks move the pieces. A teleport swaps one piece for a clone: the
 * entering piece loses its cell while the clone takes the exit cell. Further tests cover waiting,
 * refused entry, inherited speed, seeded exit choice and walking a chain of portals backwards.
 */
#include "board/engine/gravity/PortalSystem.h"

#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/NoPortalEntryAllowedState.h"
#include "tests/board/engine/gravity/GravityFixture.h"

#include <gtest/gtest.h>

namespace PortalSystemTest {
namespace {

using namespace BoardEngine;
using GravityTestSupport::GravityBoard;

// Rows are given top first, so with three rows the middle string is y 1 and the last is y 0. Tests
// add traits and settings between the constructor and Build, because Build starts the board.
struct PortalBoard {
    explicit PortalBoard(const std::vector<std::string>& rows, std::int32_t seed = 3) : b(rows, seed) {}
    void Build() {
        b.AddSpawner();
        auto& gravity = b.AddGravity();
        // The portal system is handed the gravity system, so gravity has to be added before it.
        portals = b.board->AddSystem(std::make_shared<PortalSystem>(*b.board, gravity));
        b.board->Start();
    }
    GravityBoard b;
    PortalSystem* portals = nullptr;
};

TEST(Portals, ALevelWithoutPortalsStopsBeingAsked) {
    PortalBoard p({"r", "."});
    p.Build();
    p.b.Settle();
    EXPECT_FALSE(p.portals->IsValid());
    EXPECT_FALSE(p.portals->HasActivePortals());
}

TEST(Portals, APieceOnAnEntranceComesOutOfTheExitAndTheEnteringPieceLeaves) {
    PortalBoard p({"..", "r.", ".."});
    // Portal takes an entrance flag with its id, then an exit flag with its id, and -1 fills the
    // unused side. Sharing id 1 links (0,1) to (1,2).
    p.b.AddTrait(Coord(0, 1), GravityBoard::Portal(true, 1, false, -1));
    p.b.AddTrait(Coord(1, 2), GravityBoard::Portal(false, -1, true, 1));
    p.b.setup->Set(std::make_shared<PortalSystemSettings>());
    p.Build();
    IPiece* entering = p.b.At(Coord(0, 1));
    std::vector<std::string> events;
    auto used = p.portals->PortalUsed.Subscribe(
        [&](Coord at, bool exit) { events.push_back((exit ? "exit " : "entrance ") + at.ToString()); });
    IPiece* clone = nullptr;
    auto cloned = p.portals->OnPieceCloned.Subscribe([&](IPiece* c, IPiece* from) {
        clone = c;
        EXPECT_EQ(from, entering);
        EXPECT_TRUE(c->States().HasState<PortalExitState>());
    });
    bool teleportedIn = false;
    // Each event overwrites the flag, so it ends true only if the last arrival was the entering
    // piece at (0,1).
    auto in = p.portals->PieceTeleportedIn.Subscribe(
        [&](IPiece* piece, Coord at) { teleportedIn = piece == entering && at == Coord(0, 1); });
    p.b.board->Tick();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(entering->Cell(), nullptr); // falling below the entrance, on no cell
    EXPECT_EQ(clone->Cell()->coord(), Coord(1, 2));
    EXPECT_GT(p.b.Settle(), 0);
    EXPECT_TRUE(teleportedIn);
    EXPECT_EQ(p.b.Draw(), (std::vector<std::string>{"..", "..", ".r"}));
    // Only the clone remains, so a finished teleport leaves the piece count unchanged.
    EXPECT_EQ(p.b.board->Pieces().Count(), 1);
    EXPECT_FALSE(clone->States().HasState<PortalExitState>());
    ASSERT_EQ(events.size(), 2u);
    // Searching with rfind from position 0 can match only at the start, so this is a prefix test.
    // The exit is reported before the entrance.
    EXPECT_EQ(events[0].rfind("exit", 0), 0u);
    EXPECT_EQ(events[1].rfind("entrance", 0), 0u);
}

TEST(Portals, AnOccupiedOrBlockedExitKeepsThePieceWaitingOnTheEntrance) {
    for (bool occupied : {true, false}) {
        PortalBoard p({".b", "rb", ".b"});
        p.b.AddTrait(Coord(0, 1), GravityBoard::Portal(true, 1, false, -1));
        p.b.AddTrait(Coord(1, 2), GravityBoard::Portal(false, -1, true, 1));
        // The second pass empties the exit cell, so that only the block set after Build can hold
        // the piece back.
        if (!occupied) p.b.board->Pieces().Remove(p.b.At(Coord(1, 2)));
        p.Build();
        // The block has to outlast the 20 ticks below, or the exit would open during the test.
        if (!occupied) p.b.gravity->BlockCellForSeconds(Coord(1, 2), 10.0f);
        p.b.Ticks(20);
        EXPECT_NE(p.b.At(Coord(0, 1)), nullptr) << occupied;
        EXPECT_EQ(p.b.At(Coord(0, 0)), nullptr) << occupied;
    }
}

TEST(Portals, APieceMarkedNoPortalEntryStaysOnTheEntrance) {
    PortalBoard p({"..", "r.", ".."});
    p.b.AddTrait(Coord(0, 1), GravityBoard::Portal(true, 1, false, -1));
    p.b.AddTrait(Coord(1, 2), GravityBoard::Portal(false, -1, true, 1));
    p.b.setup->Set(std::make_shared<PortalSystemSettings>());
    p.Build();
    IPiece* marked = p.b.At(Coord(0, 1));
    marked->States().AddState(std::make_shared<NoPortalEntryAllowedState>());
    p.b.Ticks(20);
    // The entrance ends its column, so without a portal destination it rests there.
    EXPECT_EQ(p.b.At(Coord(0, 1)), marked);
    // The layout is the one that teleports in the earlier test, so the added state alone keeps the
    // exit empty.
    EXPECT_EQ(p.b.At(Coord(1, 2)), nullptr);
    EXPECT_EQ(p.b.board->Pieces().Count(), 1);
}

TEST(Portals, AFallingPieceKeepsItsSpeedThroughThePortal) {
    PortalBoard p({"r.", "..", "..", "..", ".."});
    p.b.AddTrait(Coord(0, 1), GravityBoard::Portal(true, 1, false, -1));
    p.b.AddTrait(Coord(1, 3), GravityBoard::Portal(false, -1, true, 1));
    auto settings = std::make_shared<PortalSystemSettings>();
    settings->gravityInheritanceMultiplier = 0.5f;
    p.b.setup->Set(settings);
    p.Build();
    // The piece falls from y 4 to the entrance at y 1, which gives it three cells to gain speed.
    IPiece* entering = p.b.At(Coord(0, 4));
    float enteringSpeed = -1.0f;
    float cloneSpeed = -1.0f;
    auto started = p.portals->PieceStartedTeleportation.Subscribe(
        [&](IPiece* piece) { enteringSpeed = piece->Busyness().Get<GravityBusyState>()->currentSpeed; });
    auto out = p.portals->CloneTeleportedOut.Subscribe(
        [&](IPiece* clone, Coord) { cloneSpeed = clone->Busyness().Get<GravityBusyState>()->currentSpeed; });
    p.b.Settle();
    ASSERT_GT(enteringSpeed, p.b.config->StartSpeed());
    // With a multiplier of 0.5, a piece entering at speed 8 would give a clone that leaves at 4.
    EXPECT_FLOAT_EQ(cloneSpeed, enteringSpeed * 0.5f);
    EXPECT_EQ(entering->Cell(), nullptr);
}

// Two exits for one id: the choice comes from the seed, so the same seed picks the same exits.
std::vector<Coord> ExitsTaken(std::int32_t seed) {
    PortalBoard p({"...", "...", "...", "..."}, seed);
    p.b.AddTrait(Coord(0, 0), GravityBoard::Portal(true, 1, false, -1));
    p.b.AddTrait(Coord(1, 3), GravityBoard::Portal(false, -1, true, 1));
    p.b.AddTrait(Coord(2, 3), GravityBoard::Portal(false, -1, true, 1));
    p.Build();
    std::vector<Coord> exits;
    auto out = p.portals->CloneTeleportedOut.Subscribe([&](IPiece*, Coord at) { exits.push_back(at); });
    // Each piece settles before the next is put on the entrance. The two exit columns have eight
    // cells between them, enough room for six pieces.
    for (int i = 0; i < 6; ++i) {
        p.b.Put(Coord(0, 0), MatchColors::Red);
        p.b.Settle();
    }
    return exits;
}

TEST(Portals, ExitChoiceReplaysFromTheSeed) {
    const auto first = ExitsTaken(11);
    // Checking the count first keeps two empty lists from passing as a successful replay.
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first, ExitsTaken(11));
}

TEST(Portals, FirstPortalInChainFollowsExitsBackAndStopsAtALoop) {
    PortalBoard p({"...", "...", "..."});
    // Column 2's exit (id 2) is fed by the entrance at (1,0); column 1's exit (id 1) by (0,0).
    p.b.AddTrait(Coord(0, 0), GravityBoard::Portal(true, 1, false, -1));
    p.b.AddTrait(Coord(1, 2), GravityBoard::Portal(false, -1, true, 1));
    p.b.AddTrait(Coord(1, 0), GravityBoard::Portal(true, 2, false, -1));
    p.b.AddTrait(Coord(2, 2), GravityBoard::Portal(false, -1, true, 2));
    p.Build();
    // From (2,0) the walk goes to the exit at (2,2), its entrance (1,0), the exit above that at
    // (1,2) and its entrance (0,0). Column 0 has no exit, so the walk ends there.
    auto first = p.portals->GetFirstPortalInChain(Coord(2, 0));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ((*first)->coord(), Coord(0, 0));
    EXPECT_FALSE(p.portals->GetFirstPortalInChain(Coord(0, 1)).has_value());
    EXPECT_EQ(p.portals->TryGetPortalDestinationFromCell(p.b.Cell(Coord(1, 0))), Coord(2, 2));
}

} // namespace
} // namespace PortalSystemTest
