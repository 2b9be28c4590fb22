/*
 * Proves that a recording carries enough to rebuild the board it was made on. An auto player plays
 * a level on a ProvidedSession wired to hand-made providers while a recorder listens, and each
 * tick adds one hash of the board. The recording is then parsed, its custom data turned back into
 * providers, and Replay feeds the recorded actions to a new session at the same frames. The hashes
 * must match tick for tick, and a second replay without three of the providers must not.
 */
#include "base/random/IRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/GameRecordingRecords.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/recorder/RecorderBoosterAction.h"
#include "board/rules/auto_play/AutoPlayingSystem.h"
#include "board/rules/difficulty/DDASpawnRatio.h"
#include "board/rules/difficulty/DifficultyServices.h"
#include "core/fibers/Fiber.h"
#include "tests/board/integration/ShippedRulesFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace RecordingProvidersReplayTest {
namespace {

using namespace BoardEngine;

// Five is past the second attempt, from which StrongDifficulty raises the spawn weights, so the
// adjustment is in force during play.
class FiveAttempts final : public IDDALevelAttemptsReader {
public:
    std::int32_t Attempts() const override { return 5; }
};

class Overrides final : public IVisualPieceOverrideProvider {
public:
    std::vector<VisualPieceIdOverride> GetAllOverrides() const override { return {{"n", "n_winter"}}; }
};

// Every spawner of a goal weighs far more from the second attempt on.
std::shared_ptr<StaticDDASpawnRatioConfigProvider> StrongDifficulty() {
    DDAAttemptsSpawnDataSet attempts;
    attempts.IsEnabled = true;
    attempts.IsChangingNonNormalSpawnersEnabled = true;
    attempts.AttemptsSpawnData = {{1, {{1, 4.0f}}}};
    DDAProximitySpawnDataSet proximity;
    // Switched off so that the attempts table alone drives the difficulty in this test.
    proximity.IsEnabled = false;
    return std::make_shared<StaticDDASpawnRatioConfigProvider>(attempts, proximity);
}

class InTurn final : public KorvaneModules::Random::IRandom {
public:
    float GetNextFloat() override { return 0; }
    // Steps the counter by 7 and wraps it into the range, with maxValue excluded. From a new
    // object, Range(0, 5) gives 7 % 5 = 2, then 14 % 5 = 4, then 21 % 5 = 1. The range must not be
    // empty, as its width is the divisor.
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) override {
        return minValue + (next_ += 7) % (maxValue - minValue);
    }
    float RangeFloat(float minValue, float) override { return minValue; }

private:
    // Shared by calls with different ranges, so a pick depends on how many Range calls came before
    // it.
    std::int32_t next_ = 0;
};

// The first three may be null, and ProvidedSession then registers nothing for them; config and
// movesAdjustment are handed on as they are.
struct Providers {
    std::shared_ptr<const IDDASpawnRatioConfigProvider> difficulty;
    std::shared_ptr<const IDDALevelAttemptsReader> attempts;
    std::shared_ptr<const IVisualPieceOverrideProvider> overrides;
    std::shared_ptr<const IGameboardConfig> config;
    std::shared_ptr<const MovesAdjustmentResult> movesAdjustment;
};

// A session whose difficulty, attempts and overrides come from the given providers, as the game
// core composes them.
class ProvidedSession {
public:
    // Fills the registries first, then the collaborators, and creates the session last. A null
    // recorder is passed for replays. If the session is not a GameboardSession, board stays null,
    // so callers check it before ticking.
    ProvidedSession(const Providers& providers, std::shared_ptr<ILevelRecorder> recorder,
                    const std::string& level) {
        if (providers.difficulty)
            difficulty_.ddaSpawnRatioConfigProviderRegistry->Register(providers.difficulty);
        if (providers.attempts) difficulty_.levelAttemptsReaderRegistry->Register(providers.attempts);
        if (providers.overrides)
            overrides_.visualPieceOverriderProviderRegistry->Register(providers.overrides);
        GameboardSessionCollaborators collaborators;
        collaborators.levelRecorder = std::move(recorder);
        // Play and replay share this fixed step, so the same number of ticks covers the same game
        // time in both.
        collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        collaborators.board.gameboardConfig = providers.config;
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        collaborators.board.dynamicDifficultyAdjustmentFactory =
            difficulty_.dynamicDifficultyAdjustmentFactory;
        // The session gets the composers' own provider objects, not those in `providers`; the
        // latter are reached through the registries filled above.
        collaborators.ddaSpawnRatioConfigProvider = difficulty_.ddaSpawnRatioConfigProvider;
        collaborators.ddaLevelAttemptsReader = difficulty_.levelAttemptsReader;
        collaborators.visualPieceOverrideProvider = overrides_.visualPieceOverrideProvider;
        collaborators.levelRecorderMovesAdjustmentFactory =
            std::make_shared<LevelRecorderMovesAdjustmentFactory>();
        GameboardAccess access(collaborators);
        session_ =
            access.CreateSession(std::make_shared<LevelAsset>("replayed", level), providers.movesAdjustment,
                                 nullptr, GameboardInitializationMode::Immediate);
        if (auto* concrete = dynamic_cast<GameboardSession*>(session_.get())) board = &concrete->Board();
    }
    ~ProvidedSession() {
        if (session_) session_->Destroy();
    }
    // Adds exactly one hash per call, so hashes.size() is also the number of ticks played, which
    // Replay uses as its loop condition.
    void Tick() {
        board->Tick();
        hashes.push_back(BoardTest::HashBoardPieces(*board, session_->GetMovesLeft()));
    }

    // Borrowed from session_ and valid only as long as this object lives.
    GameBoard* board = nullptr;
    std::vector<std::uint64_t> hashes;

private:
    DynamicDifficultyAdjustmentSystemComposer difficulty_;
    VisualPieceOverridingSystemComposer overrides_;
    // Declared last so that it is released first, while the composers that supplied its
    // collaborators still exist.
    std::shared_ptr<IGameboardSession> session_;
};

// Plays the recorded actions for `ticks` ticks and returns the hashes. Actions due at a frame go
// in before that frame's tick: steps with TickCount 3, 3 and 8 go in as a pair when FrameCount()
// is 3 and singly at 8. Steps must be in frame order, because one whose frame has passed would
// hold back all those after it.
std::vector<std::uint64_t> Replay(const LevelRecording& recording, const Providers& providers,
                                  std::size_t ticks) {
    LevelRecorderSystemComposer actions;
    // Not named again, but constructed over the action registry and kept alive until the replay
    // session, declared after it, is gone.
    LevelRecorderClientSystemComposer client(*actions.levelRecordingActionRegistry);
    // The level is encoded again from the recording itself, so the replay does not lean on the
    // fixture file used for the original play.
    ProvidedSession replay(providers, nullptr, BoardDataCodec::EncodeLevelData(*recording.LevelData));
    EXPECT_NE(replay.board, nullptr);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is noted
    // above and this return avoids the null board.
    if (replay.board == nullptr) return {};
    std::size_t next = 0;
    const auto& steps = *recording.Steps;
    while (replay.hashes.size() < ticks) {
        for (; next < steps.size() && steps[next].TickCount == replay.board->FrameCount(); ++next)
            actions.LevelRecordingActionCollection->PlayAction(steps[next].ActionData, *replay.board,
                                                               nullptr);
        replay.Tick();
    }
    // Catches actions that were held back or fall after the last tick, which a hash comparison
    // alone would not explain.
    EXPECT_EQ(next, steps.size());
    return replay.hashes;
}

class RecordingProvidersReplay : public BoardIntegrationTests::ShippedRulesFixture {};

TEST_F(RecordingProvidersReplay, ABoardBuiltWithTheRecordingsProvidersReplaysItToTheSameHashes) {
    LevelRecorderSystemComposer recorder;
    LevelRecorderClientSystemComposer client(*recorder.levelRecordingActionRegistry);
    auto adjustment = std::make_shared<MovesAdjustmentResult>();
    // The total matches the sum of the entries below, here a single one of 2.
    adjustment->TotalMovesAdjustment = 2;
    adjustment->Adjustments = {{"dda", 2}};
    const Providers original{StrongDifficulty(), std::make_shared<FiveAttempts>(),
                             std::make_shared<Overrides>(), std::make_shared<GameboardConfig>(), adjustment};
    // Declared outside the block because they must outlive the recorded session, which is
    // destroyed at its end, before the replays start.
    std::vector<std::uint64_t> played;
    std::optional<std::string> text;
    {
        ProvidedSession play(original, recorder.levelRecorder,
                             BoardTest::ReadFixture("levels/good_9x9.json"));
        ASSERT_NE(play.board, nullptr);
        AutoPlayingSystem autoPlay(*play.board->GetSystem<BoardInput>(),
                                   *play.board->GetSystem<MovesTracker>(),
                                   *play.board->GetSystem<ClusterSystem>(), play.board->Cells(),
                                   *play.board->GetSystem<StabilityMonitoringSystem>());
        autoPlay.SetRandom(std::make_shared<InTurn>());
        // A manual fiber moves only when Step is called, which lets the loop keep it in lockstep
        // with the board.
        Fibers::Fiber fiber(autoPlay.AutoPlay(6, true), Fibers::FiberBucket::Manual);
        // The cap ends the loop if the auto player never finishes: 4000 ticks of 0.02 are 80
        // seconds of game time. The assertion after the loop turns that case into a failure.
        for (int i = 0; i < 4000 && !fiber.IsTerminated(); ++i) {
            // The auto player acts before the tick, the same order in which Replay feeds its
            // actions; swapping the two lines would break that match.
            fiber.Step();
            play.Tick();
        }
        ASSERT_TRUE(fiber.IsTerminated());
        played = play.hashes;
        text = recorder.levelRecorder->GetLastRecording(true);
    }
    ASSERT_TRUE(text);
    auto recording = LevelRecordingParser::TryParseRecording(*text);
    ASSERT_TRUE(recording);
    // Six is the count given to AutoPlay; fewer steps would mean the replay had less to prove.
    ASSERT_GE(recording->Steps->size(), 6u);

    // The short keys select entries of the recording's custom data and must equal those used when
    // it was written.
    auto dda =
        LevelRecordingUtility::GetCustomData<LevelRecorderDDASpawnRatioConfigProvider>(*recording, "ddasrcp");
    auto moves = LevelRecordingUtility::GetCustomData<LevelRecorderMovesAdjustmentResult>(*recording, "ms");
    auto overrides =
        LevelRecordingUtility::GetCustomData<LevelRecorderVisualPieceOverrideProvider>(*recording, "vpop");
    auto config = LevelRecordingUtility::GetCustomData<LevelRecorderGameboardConfig>(*recording, "Config");
    // All four are needed, and dda and moves are dereferenced just below.
    ASSERT_TRUE(dda && moves && overrides && config);
    // The attempt number is read from the difficulty data, so the attempts reader is rebuilt from
    // `dda` and needs no entry of its own.
    const Providers recorded{dda, std::make_shared<LevelRecorderDDAAttemptsReader>(dda->AttemptNumber),
                             overrides, config,
                             LevelRecorderMovesAdjustmentFactory().CreateClientResult(*moves)};
    // Vector equality covers the length as well as each tick's hash, so one differing tick is
    // enough to fail.
    EXPECT_EQ(Replay(*recording, recorded, played.size()), played);

    // Without them the board plays differently: the recorded inputs are what made it.
    const Providers bare{nullptr, nullptr, nullptr, config,
                         LevelRecorderMovesAdjustmentFactory().CreateClientResult(*moves)};
    EXPECT_NE(Replay(*recording, bare, played.size()), played);
}

} // namespace
} // namespace RecordingProvidersReplayTest
