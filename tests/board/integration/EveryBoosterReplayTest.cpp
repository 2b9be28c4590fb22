/*
 * Plays a level in which each registered booster is used once, records it, and replays the
 * recording on a second session to compare the board hash tick by tick. The resources come from a
 * temporary root that SetUp fills from the game's own files before a session is created. Both
 * sessions need the same level text and the same fixed clock step, as any other difference between
 * them would also change the hashes. Recorded steps are fed to the replay just before the frame
 * they are stamped with.
 */
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/recorder/LevelRecording.h"
#include "board/engine/recorder/RecorderBoosterAction.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"
#include "tests/support/board/PlayedSession.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace EveryBoosterReplayTest {
namespace {

using namespace BoardEngine;

// A session of the board the game assembles on the refilling 9x9 level, one board tick a frame.
class BoosterSession : public BoardTest::PlayedSession {
public:
    BoosterSession(IGameboardAccess& access, const std::string& levelText)
        : PlayedSession(access.CreateSession(std::make_shared<LevelAsset>("power_combo_replay", levelText),
                                             nullptr, nullptr, GameboardInitializationMode::Immediate)) {}
};

class EveryBoosterReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        root_.emplace("every-booster", TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
        // Copies whatever settings files the game has, so a new one is picked up without being
        // listed here.
        for (const auto& entry : std::filesystem::directory_iterator(
                 TestSupport::ResourceRoot::GameResources() / "GameBoardSettings"))
            root_->Folder().CopyFrom(TestSupport::ResourceRoot::GameResources(),
                                     {"GameBoardSettings/" + entry.path().filename().string()});
    }
    void TearDown() override { root_.reset(); }

    // Builds a new set for each session, so the two share no clock or completion checker. The
    // recorder may be null, as it is for the replay.
    static GameboardSessionCollaborators Collaborators(std::shared_ptr<ILevelRecorder> recorder) {
        GameboardSessionCollaborators collaborators;
        collaborators.levelRecorder = std::move(recorder);
        // Time moves by the tick and not by the real clock, so 50 ticks are one second of board
        // time on any machine. Without this, timed effects could fall on different ticks in the
        // two sessions.
        collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        return collaborators;
    }

private:
    std::optional<TestSupport::ResourceRoot> root_;
};

// Every in-level booster in turn, a plain cluster between two, recorded; the recording played back
// on a fresh session gives the same board on every tick.
TEST_F(EveryBoosterReplayTest, ALevelUsingEveryBoosterReplaysToEqualHashes) {
    const std::string level = BoardTest::ReadFixture("levels/power_combo_replay.json");
    LevelRecorderSystemComposer recorder;
    // Built from the recorder's registry, so the recorder has to be declared first.
    LevelRecorderClientSystemComposer recordedActions(*recorder.levelRecordingActionRegistry);
    GameboardAccess recordingAccess(Collaborators(recorder.levelRecorder));
    BoosterSession played(recordingAccess, level);
    ASSERT_TRUE(played.Ready());

    bool running = false;
    std::vector<std::string> used;
    Engine::Subscription started = played.boosters->BoosterEvents().OnBoosterStarted().Subscribe(
        [&](IBoosterDefinition* booster, Coord) { used.push_back(booster->Id()); });
    Engine::Subscription ended = played.boosters->OnBoosterRunEnded().Subscribe([&] { running = false; });
    // Lets the new board come to rest, so the first booster starts from a settled state.
    ASSERT_TRUE(played.Settle(running));
    const std::vector<std::string> ids = played.boosters->Registry().BoosterIds();
    for (const std::string& id : ids) {
        IBoosterDefinition* booster = played.boosters->Registry().TryGetBooster(id);
        // Boosters that need no tap run at the automatic coordinate, the others at the centre
        // when it takes them, else where they choose themselves.
        Coord target = booster->RequiresPosition() ? Coord(4, 4) : BoosterActivationResult::NoCell();
        // A booster that needs a position but refuses (4,4) falls back to the automatic
        // coordinate. The check after this fails the test if it can't run there either, so no
        // booster is skipped silently.
        if (!booster->CanRunAt(*played.board, target)) target = BoosterActivationResult::NoCell();
        ASSERT_TRUE(booster->CanRunAt(*played.board, target)) << id;
        // Has to be set before the booster runs: if it ends within the call, the end event clears
        // the flag, and setting it afterwards would leave it true with nothing to clear it.
        running = true;
        played.board->RunLogic(played.boosters->CheckAndRunBooster(id, target));
        ASSERT_TRUE(played.Settle(running)) << id << " leaves the board unsettled";
        // When no cluster can be cleared, the tap is left out and the next booster follows
        // directly.
        if (auto move = BoardTest::FirstClearableCell(played.board->Cells(), *played.clusters)) {
            played.input->HandleInput(DetectedInput(*move), false);
            ASSERT_TRUE(played.Settle(running)) << "the cluster after " << id;
        }
    }
    // Each booster started exactly once, in registry order.
    EXPECT_EQ(used, ids);
    const auto text = recorder.levelRecorder->GetLastRecording(true);
    ASSERT_TRUE(text.has_value());
    const auto recording = LevelRecordingParser::TryParseRecording(*text);
    ASSERT_TRUE(recording && recording->LevelData && recording->Steps);

    // Playback has an action registry of its own, separate from the one used while recording.
    LevelRecorderSystemComposer playback;
    LevelRecorderClientSystemComposer playbackActions(*playback.levelRecordingActionRegistry);
    GameboardAccess replayAccess(Collaborators(nullptr));
    BoosterSession replay(replayAccess, level);
    ASSERT_TRUE(replay.Ready());
    // Position in the recorded steps, carried from frame to frame.
    std::size_t next = 0;
    const auto& steps = *recording->Steps;
    while (replay.hashes.size() < played.hashes.size()) {
        // Plays all steps stamped with the current frame count before that frame runs, so two
        // steps with the same count both take effect ahead of it. Steps must be in rising order:
        // one whose count has already passed would stop the index there, and the check after the
        // loop would report it.
        for (; next < steps.size() && steps[next].TickCount == replay.board->FrameCount(); ++next)
            playback.LevelRecordingActionCollection->PlayAction(steps[next].ActionData, *replay.board,
                                                                nullptr);
        replay.Frame();
    }
    EXPECT_EQ(next, steps.size());
    // Counts the equal hashes from the start, so a failure names the first tick that differs: with
    // 10 matches the message says tick 11.
    std::size_t same = 0;
    while (same < played.hashes.size() && replay.hashes[same] == played.hashes[same])
        ++same;
    EXPECT_EQ(same, played.hashes.size()) << "the replay leaves the play at tick " << same + 1;
}

} // namespace
} // namespace EveryBoosterReplayTest
