/*
 * Plays pendants on small boards, from the one hit that spawns their gems to their death once no
 * part is left. A test lays out the board as strings, hits the pendant, and ticks until the search
 * and the spawn are over. It then reads where the gems landed, since their cells are not known
 * beforehand, and takes them off the board. What the hit sets directly, such as WasHit, is checked
 * before any tick; gems and deaths are checked after.
 */
#include "board/rules/pendant/Pendant.h"

#include "board/engine/gravity/PortalSystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace PendantTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// Waits are written as multiples of this, so 2 * 50 = 100 ticks stands for two seconds of board
// time.
constexpr int kTicksPerSecond = 50;

// A busy state known only to this test, so the hold it sets and clears cannot be one that the
// pendant rules manage themselves.
class OtherBusyState final : public IBusyState {};

// Counts the two pendant events. The callbacks capture this, so a Heard must stay where it was
// built; the tests keep it as a local declared after the board, which makes it go first.
struct Heard {
    int spawnedAll = 0, collectedInstant = 0;
    std::vector<Engine::Subscription> subscriptions;
    explicit Heard(PendantState& state) {
        subscriptions.push_back(state.OnSpawnedAllPieces().Subscribe([this] { ++spawnedAll; }));
        subscriptions.push_back(state.OnCollectedPieceInstant().Subscribe([this] { ++collectedInstant; }));
    }
};

// Returns cells rather than pieces, because the tests hit by coordinate. A piece can exist without
// a cell, so the null check has to come before coord().
std::vector<Coord> GemsOf(const ElementBoard& b) {
    std::vector<Coord> at;
    for (IPiece* piece : b.board->Pieces().IteratePieces())
        if (piece->Definition().Id() == "PendantGem" && piece->Cell() != nullptr)
            at.push_back(piece->Cell()->coord());
    return at;
}

// One hit: two gems replace two pieces, a second hit is refused, and the pendant dies once both
// gems have left the board.
TEST(Pendant, SpawnsItsTwoPartsOnItsOneHitAndDiesWhenBothAreGone) {
    // The last string is row y = 0, which puts the pendant at (1, 0) with plain pieces on both
    // sides and above.
    ElementBoard b({"nnn", "nPn"}, {{'n', {"n"}}, {'P', {"Pendant"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* pendant = b.At(1, 0);
    auto* state = pendant->GetState<PendantState>();
    ASSERT_NE(state, nullptr);
    Heard heard(*state);
    EXPECT_EQ(pendant->GetState<HittableSpawnerState>()->SpawnAmount, 2);

    b.HitPiece(pendant);
    EXPECT_TRUE(state->WasHit);
    EXPECT_TRUE(pendant->States().HasState<BlockBoosterHitSingleState>());
    // The second hit is built by hand and only asked about through CanBeHit, so the pendant's
    // state is not touched by the question.
    HitInfo second;
    second.piece = pendant;
    second.damage = 1;
    EXPECT_FALSE(pendant->CanBeHit(second)) << "a second hit is refused";
    b.Ticks(2 * kTicksPerSecond);
    const auto gems = GemsOf(b);
    ASSERT_EQ(gems.size(), 2u);
    // The event is raised once for the pair, not once per gem.
    EXPECT_EQ(heard.spawnedAll, 1);
    EXPECT_FALSE(pendant->IsBusy());
    EXPECT_EQ(state->LivePiecesCount(), 2);
    // Each part points back to its pendant; here the gem at the first cell found is followed to
    // its parent.
    EXPECT_EQ(b.board->Pieces().GetMainPieceAt(gems[0])->GetState<PendantPartState>()->ParentPendant,
              pendant);

    // With one of two gems gone the pendant must still stand after a full second; only the second
    // loss kills it.
    b.Hit(gems[0].x, gems[0].y);
    b.Ticks(kTicksPerSecond);
    EXPECT_EQ(b.IdAt(1, 0), "Pendant");
    b.Hit(gems[1].x, gems[1].y);
    b.Ticks(kTicksPerSecond);
    EXPECT_NE(b.IdAt(1, 0), "Pendant");
}

// A pendant whose last part goes while it is held dies only when it is let go: a lock by its
// release, a busy state when it is cleared.
TEST(Pendant, AHeldPendantDiesWhenItIsLetGo) {
    // The same story runs with both kinds of hold, first the lock and then the busy state.
    for (const bool lock : {true, false}) {
        ElementBoard b({"nPn"}, {{'n', {"n"}}, {'P', {"Pendant"}}});
        ASSERT_TRUE(b.Ready());
        IPiece* pendant = b.At(1, 0);
        b.HitPiece(pendant);
        b.Ticks(2 * kTicksPerSecond);
        const auto gems = GemsOf(b);
        ASSERT_EQ(gems.size(), 2u);
        // Only the address matters: it names the lock's holder, and the release below passes the
        // same one.
        int owner = 0;
        if (lock)
            ASSERT_TRUE(pendant->Busyness().TryAcquireLock(&owner));
        else
            pendant->Busyness().Set(std::make_shared<OtherBusyState>());
        for (const Coord at : gems)
            b.Hit(at.x, at.y);
        // Both gems are gone here, so this second shows that the hold alone keeps the pendant
        // alive.
        b.Ticks(kTicksPerSecond);
        EXPECT_EQ(b.IdAt(1, 0), "Pendant") << lock;
        if (lock)
            pendant->Busyness().TryReleaseLock(&owner);
        else
            pendant->Busyness().Clear<OtherBusyState>();
        b.Ticks(kTicksPerSecond);
        EXPECT_NE(b.IdAt(1, 0), "Pendant") << lock;
    }
}

// A spawn that places one part of two shows the missing one as collected; with no part at all the
// pendant dies at once.
TEST(Pendant, AShortSpawnNeverLeavesThePendantStuck) {
    {
        // There is a single plain piece to replace, so one gem finds a place and the other does
        // not.
        ElementBoard b({"nP"}, {{'n', {"n"}}, {'P', {"Pendant"}}});
        ASSERT_TRUE(b.Ready());
        IPiece* pendant = b.At(1, 0);
        Heard heard(*pendant->GetState<PendantState>());
        b.HitPiece(pendant);
        b.Ticks(3 * kTicksPerSecond); // a second of searching, then the wait before the part appears
        EXPECT_EQ(heard.collectedInstant, 1);
        // One part of two is not a full spawn, so this event stays silent while the missing part
        // is reported as collected.
        EXPECT_EQ(heard.spawnedAll, 0);
        EXPECT_FALSE(pendant->IsBusy());
        ASSERT_EQ(b.IdAt(0, 0), "PendantGem");
        b.Hit(0, 0);
        b.Ticks(kTicksPerSecond);
        EXPECT_NE(b.IdAt(1, 0), "Pendant");
    }
    {
        // The box is the only other piece and is not replaced, so no part is placed. The
        // spawned-all event is still raised once, unlike in the one-part case above.
        ElementBoard b({"BP"}, {{'B', {"Box"}}, {'P', {"Pendant"}}});
        ASSERT_TRUE(b.Ready());
        IPiece* pendant = b.At(1, 0);
        Heard heard(*pendant->GetState<PendantState>());
        b.HitPiece(pendant);
        b.Ticks(2 * kTicksPerSecond);
        EXPECT_EQ(heard.spawnedAll, 1);
        EXPECT_NE(b.IdAt(1, 0), "Pendant");
    }
}

TEST(Pendant, APortalCloneTakesThePlaceOfItsPart) {
    ElementBoard b({"nPn"}, {{'n', {"n"}}, {'P', {"Pendant"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* pendant = b.At(1, 0);
    auto* state = pendant->GetState<PendantState>();
    b.HitPiece(pendant);
    b.Ticks(2 * kTicksPerSecond);
    const auto gems = GemsOf(b);
    ASSERT_EQ(gems.size(), 2u);
    auto* portals = b.board->GetSystem<PortalSystem>();
    ASSERT_NE(portals, nullptr);
    IPiece* old = b.board->Pieces().GetMainPieceAt(gems[0]);
    // The clone has no cell and the event is raised by hand, so only the exchange of parts is
    // tested, not a trip through a portal. The clone is the first argument and the replaced piece
    // the second.
    IPiece* clone = b.board->Pieces().CreatePieceWithNoPosition("PendantGem");
    portals->OnPieceCloned.Raise(clone, old);
    EXPECT_TRUE(state->DidSpawnPiece(clone));
    EXPECT_FALSE(state->DidSpawnPiece(old));
    // The old gem is no longer a part, so removing it must not count as a loss. After the hit on
    // the other gem, the clone is the one part left.
    b.board->Pieces().Remove(old);
    b.Hit(gems[1].x, gems[1].y);
    b.Ticks(kTicksPerSecond);
    EXPECT_EQ(b.IdAt(1, 0), "Pendant") << "the clone is still out";
    b.board->Pieces().Remove(clone);
    b.Ticks(kTicksPerSecond);
    EXPECT_NE(b.IdAt(1, 0), "Pendant");
}

// A level may place a pendant already hit, with its parts; without them it is refused and plays
// as a fresh pendant.
TEST(Pendant, APendantPlacedHitNeedsItsTwoParts) {
    // ps1 and ps2 name the cells of the parts, (0, 0) and (2, 0), which are the two ends of the
    // three-cell rows below.
    const std::string hit =
        R"([{"_type_":"PendantState","wh":true,"ps1":{"x":0,"y":0},"ps2":{"x":2,"y":0}}])";
    {
        ElementBoard b({"GPG"}, {{'G', {"PendantGem"}}, {'P', {"Pendant", hit}}});
        ASSERT_TRUE(b.Ready());
        auto* state = b.At(1, 0)->GetState<PendantState>();
        EXPECT_TRUE(state->WasHit);
        EXPECT_EQ(state->LivePiecesCount(), 2);
        b.Hit(0, 0);
        b.Hit(2, 0);
        b.Ticks(kTicksPerSecond);
        EXPECT_NE(b.IdAt(1, 0), "Pendant");
    }
    {
        // The capture has to exist before the board, because the message is logged while the board
        // is being set up.
        TestSupport::LogCapture log;
        // Only (2, 0) holds a gem. One missing part is enough to refuse the whole hit state.
        ElementBoard b({"nPG"}, {{'n', {"n"}}, {'G', {"PendantGem"}}, {'P', {"Pendant", hit}}});
        ASSERT_TRUE(b.Ready());
        auto* state = b.At(1, 0)->GetState<PendantState>();
        EXPECT_FALSE(state->WasHit);
        EXPECT_TRUE(
            log.Contains("PendantState of Pendant at [1,0] is hit but has no parts at [0,0] and [2,0]; "
                         "it starts unhit"));
        // The refused pendant takes its first hit like any other, which sets WasHit again.
        b.HitPiece(b.At(1, 0));
        EXPECT_TRUE(state->WasHit);
    }
}

} // namespace
} // namespace PendantTest
