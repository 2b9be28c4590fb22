/*
 * This test plays a complete level by tapping clusters until the goal is met, then repeats the
 * same taps on a second board and requires identical results. The fixture assembles the board's
 * systems, feeds them one level record and steps them with a fixed time step. Each tick appends a
 * hash of the pieces and the moves left, and each tap is stored with its frame number. Replaying
 * those taps at the same frames from the same seed must reproduce the whole list of hashes, so
 * anything that depends on wall time or unordered state would show up as a difference.
 */
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/clusters/ClusterInputSystem.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/GravitySystem.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/spawning/SpawnerSystem.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace PlayToWinTest {
namespace {

using namespace BoardEngine;

// A tap and the board's frame count when it was made, which is all a replay needs besides the
// seed.
struct Tap {
    std::int32_t frame;
    Coord at;
};

// A 6x6 level of four colours with the real tap path, clusters, gravity and spawning; the goal is
// to collect 80 normal pieces within 30 moves.
class PlayedLevel {
public:
    // Sets up the board in a fixed sequence: cells and pieces, then systems, then level data, and
    // the start last. The seed drives the random choices made by the board; the opening layout
    // does not depend on it.
    explicit PlayedLevel(std::int32_t seed) {
        BoardTest::DefinitionsBuilder builder;
        auto& n = builder.Add("n");
        n.AddComponent(std::make_shared<Colorable>());
        n.AddComponent(std::make_shared<Matchable>());
        n.AddComponent(std::make_shared<Gravity>());
        auto setup = std::make_shared<GameBoardSetupRepository>();
        setup->Set(std::make_shared<FormationSettings>());
        board = std::make_unique<GameBoardBase>(
            builder.Build(), setup, nullptr, seed,
            BoardEnvironment{std::make_shared<FixedStepBoardClock>(0.02f), nullptr, nullptr});
        board->Cells().Resize(6, 6);
        for (std::int32_t x = 0; x < 6; ++x)
            for (std::int32_t y = 0; y < 6; ++y) {
                board->Cells().CreateCell(Coord(x, y));
                IPiece* piece = board->Pieces().CreatePieceAt("n", Coord(x, y));
                // The colour is computed from the position, so every board starts alike: (1,2)
                // gives 7 + 6 + 2 = 15, and 15 % 4 = 3 picks purple.
                piece->GetState<ColorableState>()->Colors =
                    Colours[static_cast<std::size_t>((x * 7 + y * 3 + x * y) % 4)];
            }
        // The goals tracker is given references to both helpers, so they must exist before it is
        // made and live as long as it is used.
        lists = std::make_unique<PieceTrackingListFactory>(board->Pieces(), board->Cells());
        registry = std::make_unique<GoalLogicFactoryRegistry>(board->Pieces());

        input = board->AddSystem(BoardInputFactory::Create(*board));
        moves = board->AddSystem(std::make_shared<MovesTracker>(*input, nullptr));
        goals = board->AddSystem(std::make_shared<GoalsTracker>(board->Pieces(), *lists, *registry));
        auto gravitySystem = std::make_shared<GravitySystem>(*board, std::make_shared<GameboardConfig>());
        spawner = board->AddSystem(std::make_shared<TopSpawnerSystem>(*board));
        board->RegisterSystemByInterfaceType<ISpawnerSystem>(spawner);
        board->AddSystem(
            std::make_shared<AttackSystem>(*board, std::make_shared<CellAttackResolver>(*board)));
        gravity = board->AddSystem(gravitySystem);
        board->RegisterSystemByInterfaceType<IGravitySystem>(gravity);
        clusters = board->AddSystem(std::make_shared<ClusterSystem>(*board, gravity));
        board->AddSystem(std::make_shared<ClusterInputSystem>(*board, *clusters, 0.0f));
        stability = board->AddSystem(std::make_shared<StabilityMonitoringSystem>(*board));
        board->AddSystem(std::make_shared<BlastShuffleSystem>(*board, clusters, nullptr));

        auto basic = std::make_shared<LevelBasicData>();
        basic->Moves = 30;
        level.SetData(basic);
        auto goal = std::make_shared<LevelGoal>();
        goal->PieceId = "n";
        goal->Amount = 80;
        auto goalList = std::make_shared<LevelGoals>();
        goalList->Goals.push_back(goal);
        level.SetData(goalList);
        auto spawning = std::make_shared<SpawningConfiguration>();
        // One spawner per colour, all of weight 1, so new pieces take the four colours with equal
        // chance. The preset state is what gives a spawned piece its colour.
        for (MatchColors colour : Colours) {
            auto s = std::make_shared<Spawner>();
            s->PieceId = "n";
            s->Weight = 1.0f;
            auto preset = std::make_shared<ColorableState>();
            preset->Colors = colour;
            s->PieceStates.push_back(preset);
            spawning->Spawners.push_back(s);
        }
        level.SetData(spawning);
        // The loop walks a copy of the system list, so a system that registers another while
        // loading cannot invalidate it. Systems that take no level data are skipped by the cast.
        for (ISystem* system : std::vector<ISystem*>(board->Systems()))
            if (auto* loading = dynamic_cast<ILevelDataLoadingSystem*>(system)) loading->LoadLevelData(level);
        // Starting comes after the loading, so systems begin with their moves, goals and spawners
        // in place.
        board->Start();
    }
    // Destroying the board here, in the destructor body, lets it shut down while the lists and
    // registry still exist; as members declared after the board they would otherwise be gone
    // before it.
    ~PlayedLevel() { board->Destroy(); }

    // Tests must advance the board through this method and not through the board itself, or the
    // hash list would miss ticks and no longer line up with the replay.
    void Tick() {
        board->Tick();
        hashes.push_back(Hash());
    }
    // Ticks until the board is at rest, always at least once, so a tap just handed in is played
    // before rest is judged. Rest means stable, nothing falling, and all 36 cells of the 6x6 grid
    // filled. After 2000 ticks it records a failure with a drawing and returns false, leaving the
    // caller to stop the test.
    bool Settle() {
        for (int i = 0; i < 2000; ++i) {
            Tick();
            // Once the goals are met nothing spawns any more.
            if (stability->IsBoardStable() && !gravity->AnyFalling() &&
                (board->Pieces().Count() == 36 || goals->AreAllGoalsComplete()))
                return true;
        }
        ADD_FAILURE() << "the board did not settle:\n" << Draw();
        return false;
    }
    // Draws the board for failure messages with the top row first. A piece that is both busy and
    // newly spawned shows as busy, since that is tested first.
    std::string Draw() const {
        std::string text;
        for (std::int32_t y = 5; y >= 0; --y) {
            for (std::int32_t x = 0; x < 6; ++x) {
                const IPiece* piece = board->Pieces().GetMainPieceAt(Coord(x, y), CellsFilter::AllCells);
                text += piece == nullptr                            ? '.'
                        : piece->IsBusy()                           ? 'B'
                        : piece->States().HasState<TopSpawnState>() ? 'T'
                                                                    : 'o';
            }
            text += '\n';
        }
        return text;
    }
    // The first cell, in grid order, whose cluster has two or more pieces.
    std::optional<Coord> FindMove() const { return BoardTest::FirstClearableCell(board->Cells(), *clusters); }
    // The frame is read before the input is handled, so it names the gap between two ticks in
    // which the tap fell.
    void TapAt(Coord at) {
        taps.push_back(Tap{board->FrameCount(), at});
        input->HandleInput(DetectedInput(at), false);
    }
    // The moves left are mixed in, so two boards with equal pieces but a different number of used
    // moves do not hash alike.
    std::uint64_t Hash() const { return BoardTest::HashBoardPieces(*board, moves->CurrentMoves()); }

    static constexpr MatchColors Colours[4] = {MatchColors::Red, MatchColors::Blue, MatchColors::Yellow,
                                               MatchColors::Purple};
    // Declared before the board and so destroyed after it, which keeps the loaded records alive
    // for as long as the board is.
    LevelData level;
    std::unique_ptr<GameBoardBase> board;
    std::unique_ptr<PieceTrackingListFactory> lists;
    std::unique_ptr<GoalLogicFactoryRegistry> registry;
    BoardInput* input = nullptr;
    MovesTracker* moves = nullptr;
    GoalsTracker* goals = nullptr;
    GravitySystem* gravity = nullptr;
    ClusterSystem* clusters = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    TopSpawnerSystem* spawner = nullptr;
    std::vector<Tap> taps;
    std::vector<std::uint64_t> hashes;
};

TEST(PlayToWin, ALevelIsWonByTapsAndReplaysTickByTick) {
    PlayedLevel played(42);
    // Every spawn point passed over as still full is also asked afresh: it must hold its piece.
    played.spawner->SetCrossCheckFullPoints(true);
    ASSERT_TRUE(played.Settle());
    // The tap limit of 60 and the 30 moves both end the loop on a level that is not being won; the
    // assertion after it then reports the number of taps.
    while (!played.goals->AreAllGoalsComplete() && played.moves->CurrentMoves() > 0 &&
           played.taps.size() < 60) {
        auto move = played.FindMove();
        if (!move) {
            ASSERT_TRUE(played.Settle()); // a stuck board is shuffled while settling
            continue;
        }
        played.TapAt(*move);
        ASSERT_TRUE(played.Settle());
    }
    ASSERT_TRUE(played.goals->AreAllGoalsComplete()) << played.taps.size() << " taps";
    // Makes the next check meaningful: no missed points proves something only if some points were
    // in fact passed over.
    EXPECT_GT(played.spawner->FullPointsKept(), 0U);
    EXPECT_EQ(played.spawner->FullPointsMissed(), 0U);
    EXPECT_GT(played.moves->CurrentMoves(), 0);
    // Twelve taps, for example, must leave 18 moves; a tap that was ignored or charged twice would
    // break the equation.
    EXPECT_EQ(played.moves->CurrentMoves(),
              30 - static_cast<std::int32_t>(played.taps.size())); // one move per tap

    PlayedLevel replay(42);
    for (const Tap& tap : played.taps) {
        // Ticks up to the recorded frame, so the tap lands between the same two ticks as in the
        // first game.
        while (replay.board->FrameCount() < tap.frame)
            replay.Tick();
        replay.TapAt(tap.at);
    }
    // The first game went on ticking after its last tap while it settled, so the replay is run to
    // the same length before the lists are compared.
    while (replay.hashes.size() < played.hashes.size())
        replay.Tick();
    // Comparing whole lists catches boards that drift apart and later meet again, which a
    // comparison of the final state would miss.
    EXPECT_EQ(replay.hashes, played.hashes);
    EXPECT_TRUE(replay.goals->AreAllGoalsComplete());
}

} // namespace
} // namespace PlayToWinTest
