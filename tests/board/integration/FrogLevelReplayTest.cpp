/*
 * Records a bot's play of one level and checks that the recording alone reproduces it. Session
 * wraps a board whose Tick also stores a hash, so two runs can be compared tick by tick. The first
 * half plays with a recorder attached and keeps the hashes and the recording text. The second half
 * parses that text, builds a new board from the level data inside it, and feeds each recorded step
 * in at its frame until as many ticks have run as in the first play.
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
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/recorder/RecorderBoosterAction.h"
#include "board/rules/auto_play/AutoPlayingSystem.h"
#include "board/rules/frog/Frog.h"
#include "core/fibers/Fiber.h"
#include "tests/board/integration/ShippedRulesFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardHash.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace FrogLevelReplayTest {
namespace {

using namespace BoardEngine;

// The bot's picks in a fixed turn, so both runs tap alike.
class InTurn final : public KorvaneModules::Random::IRandom {
public:
    float GetNextFloat() override { return 0; }
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) override {
        // Advances by five before taking the remainder, so a range of 0 to 4 gives 1, 2, 3, 0 and
        // a fresh instance repeats the same picks. An empty range would divide by zero.
        return minValue + (next_ += 5) % (maxValue - minValue);
    }
    float RangeFloat(float minValue, float) override { return minValue; }

private:
    std::int32_t next_ = 0;
};

class Session {
public:
    // The recorder may be null, as it is for the replay. If the session is not of the expected
    // concrete type, board stays null, so callers check it before the first Tick.
    Session(std::shared_ptr<ILevelRecorder> recorder, const std::string& level) {
        GameboardSessionCollaborators collaborators;
        collaborators.levelRecorder = std::move(recorder);
        collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        collaborators.board.gameboardConfig = std::make_shared<GameboardConfig>();
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        GameboardAccess access(collaborators);
        session_ = access.CreateSession(std::make_shared<LevelAsset>("challenge_frogs", level), nullptr,
                                        nullptr, GameboardInitializationMode::Immediate);
        if (auto* concrete = dynamic_cast<GameboardSession*>(session_.get())) board = &concrete->Board();
    }
    ~Session() {
        if (session_) session_->Destroy();
    }
    // The hash is taken after the tick and covers the moves left as well as the pieces, so
    // hashes[0] is the state after the first tick.
    void Tick() {
        board->Tick();
        hashes.push_back(BoardTest::HashBoardPieces(*board, session_->GetMovesLeft()));
    }

    GameBoard* board = nullptr;
    std::vector<std::uint64_t> hashes;

private:
    std::shared_ptr<IGameboardSession> session_;
};

std::string ReadLevel() {
    return TestSupport::ReadFile(TestSupport::ResourceRoot::GameResources() /
                                 "Levels/Challenge/challenge_frogs.json");
}

class FrogLevelReplay : public BoardIntegrationTests::ShippedRulesFixture {};

// The shipped level of frogs and explosive blockers, played by the bot with the recorder on, then
// played back from its recording: the board is the same on every tick.
TEST_F(FrogLevelReplay, TheShippedFrogAndExplosiveLevelReplaysToTheSameHashes) {
    LevelRecorderSystemComposer recorder;
    LevelRecorderClientSystemComposer client(*recorder.levelRecordingActionRegistry);
    std::vector<std::uint64_t> played;
    std::optional<std::string> text;
    int hops = 0;
    {
        Session play(recorder.levelRecorder, ReadLevel());
        ASSERT_NE(play.board, nullptr);
        // Declared after play and so released before it, which means the hop counter is no longer
        // called while the session is being destroyed.
        const auto subscription = play.board->GetSystem<FrogSystem>()->FrogSwapStarted().Subscribe(
            [&hops](const FrogJumpGroup&) { ++hops; });
        // Counted before the first tick, to be compared with what is left after the bot's play.
        const std::int32_t explosives = [&] {
            std::int32_t n = 0;
            for (IPiece* piece : play.board->Pieces().IteratePieces())
                n += piece->Definition().Id() == "exb" ? 1 : 0;
            return n;
        }();
        AutoPlayingSystem autoPlay(*play.board->GetSystem<BoardInput>(),
                                   *play.board->GetSystem<MovesTracker>(),
                                   *play.board->GetSystem<ClusterSystem>(), play.board->Cells(),
                                   *play.board->GetSystem<StabilityMonitoringSystem>());
        autoPlay.SetRandom(std::make_shared<InTurn>());
        Fibers::Fiber fiber(autoPlay.AutoPlay(8, true), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 6000 && !fiber.IsTerminated(); ++i) {
            // The bot acts before the tick of the same pass. The replay keeps this order, or its
            // actions would land a tick off.
            fiber.Step();
            play.Tick();
        }
        // A bot cut off by the cap of 6000 ticks fails here, before its partial play is compared.
        ASSERT_TRUE(fiber.IsTerminated());
        std::int32_t explosivesLeft = 0;
        for (IPiece* piece : play.board->Pieces().IteratePieces())
            explosivesLeft += piece->Definition().Id() == "exb" ? 1 : 0;
        // These two checks make sure the play exercised frogs and explosives; a replay of a quiet
        // game would prove little.
        EXPECT_GT(hops, 0) << "the frogs hopped";
        EXPECT_LT(explosivesLeft, explosives) << "an explosive went off";
        // The hashes and the recording are copied out while the session still exists, since it is
        // destroyed at the end of this block.
        played = play.hashes;
        text = recorder.levelRecorder->GetLastRecording(true);
    }
    ASSERT_TRUE(text);
    auto recording = LevelRecordingParser::TryParseRecording(*text);
    ASSERT_TRUE(recording && recording->LevelData && recording->Steps);
    ASSERT_GE(recording->Steps->size(), 8u);

    LevelRecorderSystemComposer actions;
    LevelRecorderClientSystemComposer replayClient(*actions.levelRecordingActionRegistry);
    // The level comes from the recording and not from the level file, so the recorded level data
    // is tested along with the steps.
    Session replay(nullptr, BoardDataCodec::EncodeLevelData(*recording->LevelData));
    ASSERT_NE(replay.board, nullptr);
    std::size_t next = 0;
    const auto& steps = *recording->Steps;
    while (replay.hashes.size() < played.size()) {
        // Plays the steps due on the current frame, several if they share it, before that frame's
        // tick. A step recorded at 40 runs when FrameCount is 40. Steps have to be in frame order,
        // because one whose frame has passed stops next from advancing.
        for (; next < steps.size() && steps[next].TickCount == replay.board->FrameCount(); ++next)
            actions.LevelRecordingActionCollection->PlayAction(steps[next].ActionData, *replay.board,
                                                               nullptr);
        replay.Tick();
    }
    // Shows that no recorded step was left unplayed, which equal hashes alone would not tell.
    EXPECT_EQ(next, steps.size());
    EXPECT_EQ(replay.hashes, played);
}

} // namespace
} // namespace FrogLevelReplayTest
