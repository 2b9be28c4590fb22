/*
 * Drives the shuffle that rescues a board without a move, and the seeded list shuffle, on small
 * boards written as rows of letters. ShuffleBoard builds the board, adds the cluster system and
 * the shuffle system, counts the shuffle's events and starts the board; each test then ticks until
 * the shuffle ends or a fixed number of ticks has passed. There are two ways out of a stuck board:
 * pieces are moved to new cells, or, when no two share a colour, one is replaced by a piece from
 * the fallback pool.
 */
#include "board/engine/spawning/BlastShuffleSystem.h"

#include "board/engine/spawning/SeededShuffleUtility.h"
#include "core/fibers/Routine.h"
#include "tests/board/engine/clusters/ClusterFixture.h"

#include <gtest/gtest.h>

namespace BlastShuffleSystemTest {
namespace {

using namespace BoardEngine;
using ClusterTestSupport::ClusterBoard;
using ClusterTestSupport::ScriptedRandom;

struct ShuffleBoard {
    explicit ShuffleBoard(const std::vector<std::string>& rows, std::vector<std::string> pool = {"P"},
                          std::int32_t seed = 9)
        : c(rows, seed) {
        auto settings = std::make_shared<ShuffleSettings>();
        settings->fallbackPiecePool = std::move(pool);
        settings->shuffleMoveCurve = Engine::AnimationCurve{{0.0f, 0.0f}, {1.0f, 1.0f}};
        // The settings go into the setup first, then the cluster system is added, because the
        // shuffle system is constructed with it.
        c.setup->Set(settings);
        c.AddClusterSystem();
        shuffle = c.board->AddSystem(std::make_shared<BlastShuffleSystem>(*c.board, c.clusters, nullptr));
        // The subscriptions are made before Start, so an event raised as early as the first tick
        // is counted. Their callbacks capture this, so the object has to stay where it was built.
        started = shuffle->ShuffleStarted.Subscribe([this](ShuffleType type) { types.push_back(type); });
        calculated = shuffle->CalculatedShuffleDestinations.Subscribe([this] { ++destinations; });
        noFallback = shuffle->RequiredShuffleFoundNoFallback.Subscribe([this] { ++fallbackMissing; });
        ended = shuffle->ShuffleEnded().Subscribe([this] { ++endings; });
        c.board->Start();
    }
    // Writes one character for each cell in the board's iteration order, so two layouts can be
    // compared as texts. A piece that is neither missing nor "P" must have a colour state, since
    // it is read without a check.
    std::string Colours() const {
        std::string text;
        for (const ICell* cell : c.board->Cells().Iterate()) {
            const IPiece* piece = cell->GetPiece();
            text +=
                piece == nullptr ? '.'
                : piece->Definition().Id() == "P"
                    ? 'P'
                    : static_cast<char>('0' + static_cast<int>(piece->GetState<ColorableState>()->Colors));
        }
        return text;
    }
    // Looks for two pieces of layer 1 in the same cell, which a swap or a replacement could leave
    // behind. Pieces that are in no cell are passed over.
    bool TwoMainPiecesAnywhere() const {
        std::map<const ICell*, int> perCell;
        for (const IPiece* piece : c.board->Pieces().IteratePieces(CellsFilter::AllCells))
            if (piece->Cell() != nullptr && piece->Definition().BoardLayer() == 1 &&
                ++perCell[piece->Cell()] > 1)
                return true;
        return false;
    }
    // Declared first, so it is destroyed last, after the subscriptions to its systems' events.
    ClusterBoard c;
    BlastShuffleSystem* shuffle = nullptr;
    std::vector<ShuffleType> types;
    std::int32_t destinations = 0, fallbackMissing = 0, endings = 0;
    Engine::Subscription started, calculated, noFallback, ended;
};

TEST(SeededShuffle, EveryIndexDrawsOverTheWholeList) {
    ScriptedRandom random;
    random.ints = {2, 2, 0};
    std::vector<int> list{10, 20, 30};
    SeededShuffleUtility::Shuffle(list, random);
    // i=0 swaps with 2, i=1 with 2, i=2 with 0.
    EXPECT_EQ(list, (std::vector<int>{20, 10, 30}));
    // The last index draws as well. Leaving that draw out would shift each later number taken from
    // the same random source, and the seed would give another board.
    EXPECT_EQ(random.intDraws, 3);
}

TEST(Shuffle, AStuckBoardIsRearrangedIntoAMoveAndReplaysFromTheSeed) {
    auto run = [](std::int32_t seed) {
        // In this chequered pattern no piece has a neighbour of its own colour above, below or
        // beside it, so there is no move to make.
        ShuffleBoard s({"rbr", "brb", "rbr"}, {"P"}, seed);
        s.c.board->Tick();
        EXPECT_EQ(s.types, (std::vector<ShuffleType>{ShuffleType::StuckBoard}));
        EXPECT_EQ(s.destinations, 1);
        EXPECT_TRUE(s.shuffle->IsBlockingInput());
        EXPECT_FALSE(s.shuffle->MovingPieces().empty());
        // The limit of 30 ticks turns a shuffle that never ends into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 30 && s.endings == 0; ++i)
            s.c.board->Tick();
        EXPECT_EQ(s.endings, 1);
        s.c.board->Tick();
        EXPECT_TRUE(s.c.clusters->HasInteractableCluster());
        EXPECT_FALSE(s.TwoMainPiecesAnywhere());
        return s.Colours();
    };
    const auto first = run(9);
    // The final layouts are compared, so a draw taken from outside the seed would show up as a
    // difference.
    EXPECT_EQ(first, run(9));
}

TEST(Shuffle, NeverMovesAPieceUnderAnAttackBlocker) {
    ShuffleBoard s({"rbr", "bAb", "rbr"});
    // The test remembers the piece itself and not its colour, because another piece of the same
    // colour in that cell would look the same.
    const IPiece* held = s.c.At(Coord(1, 1));
    s.c.board->Tick();
    ASSERT_EQ(s.types, (std::vector<ShuffleType>{ShuffleType::StuckBoard}));
    for (const IPiece* piece : s.shuffle->MovingPieces())
        EXPECT_NE(piece, held);
    for (int i = 0; i < 30 && s.endings == 0; ++i)
        s.c.board->Tick();
    EXPECT_EQ(s.c.At(Coord(1, 1)), held);
}

// A piece under a match or an attack blocker keeps its cell through a shuffle, whatever the draws.
TEST(Shuffle, PiecesUnderEitherBlockerStayWhereTheyAre) {
    for (const char* middle : {"bMb", "bAb"})
        for (std::int32_t seed = 1; seed <= 6; ++seed) {
            ShuffleBoard s({"rbr", middle, "rbr"}, {"P"}, seed);
            const IPiece* held = s.c.At(Coord(1, 1));
            s.c.board->Tick();
            ASSERT_EQ(s.types, (std::vector<ShuffleType>{ShuffleType::StuckBoard})) << middle << seed;
            EXPECT_EQ(s.destinations, 1) << middle << seed;
            for (const IPiece* piece : s.shuffle->MovingPieces())
                EXPECT_NE(piece, held) << middle << seed;
            for (int i = 0; i < 30 && s.endings == 0; ++i)
                s.c.board->Tick();
            EXPECT_EQ(s.endings, 1) << middle << seed;
            EXPECT_EQ(s.c.At(Coord(1, 1)), held) << middle << seed;
        }
}

// The fallback piece never replaces a piece under an attack blocker: it is not one of the plain
// pieces, so here the plain ones share no colour and one of them is replaced.
TEST(Shuffle, TheFallbackPieceNeverReplacesAPieceUnderAnAttackBlocker) {
    for (std::int32_t seed = 1; seed <= 6; ++seed) {
        ShuffleBoard s({"rb", "yA"}, {"P"}, seed);
        const ICell* blocked = nullptr;
        for (const ICell* cell : s.c.board->Cells().Iterate())
            if (cell->HasComponentInAnyLayer<AttackBlocker>()) blocked = cell;
        ASSERT_NE(blocked, nullptr);
        const IPiece* held = blocked->GetPiece();
        s.c.board->Tick();
        for (int i = 0; i < 5; ++i)
            s.c.board->Tick();
        // No destinations were calculated, so the board was helped by a replacement and not by
        // moving pieces.
        EXPECT_EQ(s.destinations, 0) << seed;
        EXPECT_EQ(blocked->GetPiece(), held) << seed;
        // Each comparison adds 0 or 1, so the sum is the number of fallback pieces on the board.
        std::int32_t power = 0;
        for (const IPiece* piece : s.c.board->Pieces().IteratePieces())
            power += piece->Definition().Id() == "P";
        EXPECT_EQ(power, 1) << seed;
    }
}

TEST(Shuffle, BoardsWithAMoveAreLeftAlone) {
    // The first board has two reds side by side. The second has no equal neighbours, but its "P"
    // piece already counts as a move.
    for (const auto& rows : {std::vector<std::string>{"rr", "by"}, std::vector<std::string>{"rb", "Py"}}) {
        ShuffleBoard s(rows);
        for (int i = 0; i < 3; ++i)
            s.c.board->Tick();
        EXPECT_TRUE(s.types.empty()) << rows[1];
    }
}

// Stays alive over five yields, so a dying piece is still around while the fallback piece arrives.
Fibers::Routine SlowDeath(IPiece*) {
    for (int i = 0; i < 5; ++i)
        co_yield nullptr;
}

TEST(Shuffle, AllDifferentColoursGetAFallbackPieceInOneCell) {
    ShuffleBoard s({"rb", "yg"});
    // A victim that takes a while to die must not share its cell with the fallback piece.
    for (IPiece* piece : s.c.board->Pieces().IteratePieces())
        piece->InstallDeathSequence(SlowDeath);
    const auto before = s.c.board->Pieces().Count();
    s.c.board->Tick();
    // Checked right after the first tick, while the victim may still be dying, and again below
    // once the ten ticks have outlasted the five yields.
    EXPECT_FALSE(s.TwoMainPiecesAnywhere());
    for (int i = 0; i < 10; ++i)
        s.c.board->Tick();
    EXPECT_EQ(s.destinations, 0);
    std::int32_t power = 0;
    for (const IPiece* piece : s.c.board->Pieces().IteratePieces())
        power += piece->Definition().Id() == "P";
    EXPECT_EQ(power, 1);
    // One piece died and one arrived, so the count must be what it was before.
    EXPECT_EQ(s.c.board->Pieces().Count(), before);
    EXPECT_FALSE(s.TwoMainPiecesAnywhere());
    s.c.board->Tick();
    // A replacement has to end the shuffle with its event just as a rearrangement does, although
    // no destinations were calculated.
    EXPECT_EQ(s.endings, 1);
}

TEST(Shuffle, AnEmptyFallbackPoolSacrificesNothing) {
    ShuffleBoard s({"rb", "yg"}, {});
    s.c.board->Tick();
    EXPECT_EQ(s.fallbackMissing, 1);
    // All four pieces are still there: the missing fallback must be noticed before a victim is
    // removed, or the board would lose a piece for nothing.
    EXPECT_EQ(s.c.board->Pieces().Count(), 4);
}

} // namespace
} // namespace BlastShuffleSystemTest
