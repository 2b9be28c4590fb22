/*
 * Plays one level file through six bot games and watches explosive blocks through board events.
 * Each game builds its own session, subscribes to blasts, lethal hits and ordinary hits, then
 * alternates a step of the bot's fiber with a board tick until the bot is done or a cap is
 * reached. Blasts are counted per piece and checked after extra ticks. Hits on dying blocks are
 * tallied by cause across all games and printed as a report, not asserted. Subscriptions write
 * into locals of the loop, so they are dropped before the session is destroyed.
 */
#include "base/random/IRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/auto_play/AutoPlayingSystem.h"
#include "board/rules/explosive_blocker/ExplosiveBlocker.h"
#include "core/fibers/Fiber.h"
#include "tests/board/integration/ShippedRulesFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

namespace ExplosiveLevelPlaythroughTest {
namespace {

using namespace BoardEngine;

// The bot's picks in a fixed turn from a given start, so each run plays its own game.
class InTurn final : public KorvaneModules::Random::IRandom {
public:
    explicit InTurn(std::int32_t start) : next_(start) {}
    // The float draws are constant, so only Range makes one game differ from another.
    float GetNextFloat() override { return 0; }
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) override {
        // The counter moves on before the remainder is taken, and maxValue itself is not returned.
        // With a range of 0 to 4, a start of 0 gives 7 % 4 = 3 and then 14 % 4 = 2, while a start
        // of 3 gives 10 % 4 = 2 first. The range must not be empty, since the remainder would
        // divide by zero.
        return minValue + (next_ += 7) % (maxValue - minValue);
    }
    float RangeFloat(float minValue, float) override { return minValue; }

private:
    std::int32_t next_;
};

// Labels for the report only; hit types without a case of their own share the default text.
const char* Name(HitType type) {
    switch (type) {
    case HitType::Click:
        return "tap";
    case HitType::Neighbor:
        return "match beside it";
    case HitType::Power:
        return "power hit";
    default:
        return "plain hit";
    }
}

class ExplosiveLevelPlaythrough : public BoardIntegrationTests::ShippedRulesFixture {};

// The shipped level of explosive blocks and blast shields, played by the bot in several games:
// a block a first hit killed waits on the board (a second before its blast, or while the blast
// runs) and more hits reach it there. Each such hit finds it dying and kills nothing; every block
// explodes once, and no second death is asked of any.
TEST_F(ExplosiveLevelPlaythrough, HitsOnADyingBlockKillNothingAndEachBlockExplodesOnce) {
    const std::string level =
        TestSupport::ReadFile(TestSupport::ResourceRoot::GameResources() / "Levels/Main/level_044.json");
    // Declared outside the loop so that the tally and the blast total cover all six games.
    std::map<std::string, int> laterHits; // what reached a block already dying, and how often
    int explosionsSeen = 0;
    for (std::int32_t game = 0; game < 6; ++game) {
        TestSupport::LogCapture log;
        GameboardSessionCollaborators collaborators;
        // A fixed step keeps board time independent of how fast the test machine runs.
        collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        collaborators.board.gameboardConfig = std::make_shared<GameboardConfig>();
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        GameboardAccess access(collaborators);
        auto session = access.CreateSession(std::make_shared<LevelAsset>("level_044", level), nullptr,
                                            nullptr, GameboardInitializationMode::Immediate);
        auto* concrete = dynamic_cast<GameboardSession*>(session.get());
        ASSERT_NE(concrete, nullptr);
        GameBoard& board = concrete->Board();
        std::map<const IPiece*, int> explosions;
        std::map<const IPiece*, std::string> killedBy;
        std::vector<Engine::Subscription> subscriptions;
        // Only blocks on the board at the start are watched. The piece pointer serves as the map
        // key, and the checks after play read just the count, so a piece that is gone by then is
        // not touched.
        for (IPiece* piece : board.Pieces().IteratePieces())
            if (auto* state = piece->GetState<ExplosiveBlockerState>())
                subscriptions.push_back(state->Exploded().Subscribe(
                    [&explosions, piece](ExplosiveBlockerState&) { ++explosions[piece]; }));
        ASSERT_FALSE(subscriptions.empty()) << "the level has no explosive block";
        const auto describe = [](const HitInfo& hit) {
            const IPiece* by = hit.attackInfo.attacker;
            return std::string(Name(hit.attackInfo.hitType)) + " (" +
                   (by == nullptr ? std::string("no attacker") : "by '" + by->Definition().Id() + "'") + ")";
        };
        auto* attacks = board.GetSystem<AttackSystem>();
        // Remembers what killed each block, so that a later hit can be reported together with its
        // cause.
        subscriptions.push_back(attacks->PieceLethalHit().Subscribe([&](const HitInfo& hit) {
            if (hit.piece != nullptr && hit.piece->GetState<ExplosiveBlockerState>() != nullptr)
                killedBy[hit.piece] = describe(hit);
        }));
        subscriptions.push_back(attacks->PieceHit().Subscribe([&](const HitInfo& hit) {
            if (hit.piece == nullptr || !hit.piece->IsDying() ||
                hit.piece->GetState<ExplosiveBlockerState>() == nullptr)
                return;
            // Builds keys such as "tap (no attacker), then power hit (by 'b')". A block with no
            // recorded lethal hit gets an empty first half.
            ++laterHits[killedBy[hit.piece] + ", then " + describe(hit)];
        }));
        AutoPlayingSystem autoPlay(*board.GetSystem<BoardInput>(), *board.GetSystem<MovesTracker>(),
                                   *board.GetSystem<ClusterSystem>(), board.Cells(),
                                   *board.GetSystem<StabilityMonitoringSystem>());
        // Starts of 0, 3, 6, 9, 12 and 15 set the six games apart.
        autoPlay.SetRandom(std::make_shared<InTurn>(game * 3));
        Fibers::Fiber fiber(autoPlay.AutoPlay(18, true), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            board.Tick();
        }
        // Blasts can still be pending when the bot stops. These 300 ticks of 0.02 move the board
        // clock on by 6, so late explosions are counted too.
        for (int i = 0; i < 300; ++i)
            board.Tick();
        for (const auto& [piece, count] : explosions) {
            EXPECT_LE(count, 1) << "game " << game << ": a block exploded " << count << " times";
            explosionsSeen += count;
        }
        // A second death is looked for in the captured log, so this text has to match the wording
        // of the logged message.
        EXPECT_FALSE(log.Contains("already dying")) << "game " << game;
        subscriptions.clear();
        session->Destroy();
    }
    // Without this, the limit of one blast per block would also hold in games where nothing
    // exploded.
    EXPECT_GT(explosionsSeen, 0) << "no block went off in any game";
    std::ostringstream seen;
    for (const auto& [what, count] : laterHits)
        seen << what << ": " << count << "\n";
    RecordProperty("LaterHits", seen.str());
    std::cout << "Hits on a block already dying:\n" << seen.str();
}

} // namespace
} // namespace ExplosiveLevelPlaythroughTest
