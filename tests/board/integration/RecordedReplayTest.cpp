#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/gravity/GravitySystem.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/recorder/RecorderBoosterAction.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace RecordedReplayTest {
namespace {

using namespace BoardEngine;

// Recordings made by playing the game's assembled board, each beside the hash of every tick it
// gives on the game's own piece definitions and board settings: a change of the rules the game
// ships moves them, and shows.
const std::filesystem::path kReplays = std::filesystem::path(BRISEVALE_FIXTURES_DIR) / "board" / "replays";
// Set, the recordings' hashes are taken again from the same actions at the same ticks and written
// over the fixtures, for a change of the shipped rules that is meant (the README says when).
constexpr const char* kRetakeVariable = "BRISEVALE_RETAKE_REPLAY_HASHES";
// The step the recordings were made with: one tick is one fixed step, waits in game time included.
constexpr float kRecordedStep = 0.02f;

std::vector<std::uint64_t> ReadHashes(const std::string& text) {
    std::vector<std::uint64_t> hashes;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) hashes.push_back(std::stoull(line, nullptr, 16));
    return hashes;
}

struct Recording {
    LevelRecording recording;
    std::size_t ticks = 0; // as many as were recorded
};

Recording LoadRecording(const std::string& name) {
    auto recording =
        LevelRecordingParser::TryParseRecording(BoardTest::ReadFixture("replays/" + name + ".clr"));
    if (!recording || !recording->LevelData || !recording->Steps)
        throw System::InvalidOperationException("no recording " + name);
    return {std::move(*recording), ReadHashes(BoardTest::ReadFixture("replays/" + name + ".hashes")).size()};
}

// A recording played back on a session of the board the game assembles, one tick at a time: the
// actions of a tick through the recorder's own logic, then the tick. Everything the board takes
// is its own: its assets, settings, clock and session services.
class RecordedPlay {
public:
    // With `everyGravityScan`, gravity runs the scans it would leave out too, and counts the falls
    // they would have missed.
    RecordedPlay(const Recording& recorded, float step, bool everyGravityScan = false) : recorded_(recorded) {
        clientActions_ =
            std::make_unique<LevelRecorderClientSystemComposer>(*actions_.levelRecordingActionRegistry);
        GameboardSessionCollaborators collaborators;
        collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(step);
        collaborators.board.gameboardConfig = GameboardConfig::Load();
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        GameboardAccess access(collaborators);
        auto asset = std::make_shared<LevelAsset>(
            recorded.recording.LevelName, BoardDataCodec::EncodeLevelData(*recorded.recording.LevelData));
        session_ = access.CreateSession(asset, nullptr, nullptr, GameboardInitializationMode::Immediate);
        if (auto* concrete = dynamic_cast<GameboardSession*>(session_.get())) board_ = &concrete->Board();
        gravity_ = board_ != nullptr ? board_->GetSystem<GravitySystem>() : nullptr;
        if (gravity_ != nullptr) gravity_->SetCrossCheckSkippedScans(everyGravityScan);
    }
    ~RecordedPlay() {
        if (session_) session_->Destroy();
    }
    RecordedPlay(const RecordedPlay&) = delete;
    RecordedPlay& operator=(const RecordedPlay&) = delete;

    bool Ready() const { return board_ != nullptr; }
    bool Finished() const { return board_ == nullptr || hashes.size() >= recorded_.ticks; }
    void Tick() {
        const auto& steps = *recorded_.recording.Steps;
        for (; next_ < steps.size() && steps[next_].TickCount == board_->FrameCount(); ++next_)
            actions_.LevelRecordingActionCollection->PlayAction(steps[next_].ActionData, *board_, nullptr);
        board_->Tick();
        hashes.push_back(BoardTest::HashBoardPieces(*board_, session_->GetMovesLeft()));
    }
    void PlayOut() {
        while (!Finished())
            Tick();
    }
    std::size_t ActionsPlayed() const { return next_; }
    std::int32_t Seed() const { return board_->Seed(); }
    std::int64_t FallsMissedByLeftOutScans() const {
        return gravity_ != nullptr ? gravity_->FallsMissedBySkippedScans() : -1;
    }

    std::vector<std::uint64_t> hashes;

private:
    const Recording& recorded_;
    LevelRecorderSystemComposer actions_;
    std::unique_ptr<LevelRecorderClientSystemComposer> clientActions_;
    std::shared_ptr<IGameboardSession> session_;
    GameBoard* board_ = nullptr;
    GravitySystem* gravity_ = nullptr;
    std::size_t next_ = 0;
};

std::vector<std::uint64_t> PlayAlone(const Recording& recorded, float step) {
    RecordedPlay play(recorded, step);
    EXPECT_TRUE(play.Ready());
    play.PlayOut();
    return play.hashes;
}

// The piece definitions and settings the game ships; every board reads its own copy of them.
class RecordedReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Piece components and states are found by their stored names, as at the game's start-up.
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        previousRoot_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    }
    void TearDown() override { Engine::Resources::SetRoot(previousRoot_); }

private:
    std::filesystem::path previousRoot_;
};

// Not a check: with the variable set, each recording is played on the shipped rules for as many
// ticks as it has hashes, and the hashes it gives are written over its fixture.
TEST_F(RecordedReplayTest, RetakeTheHashesWhenAsked) {
    if (std::getenv(kRetakeVariable) == nullptr) GTEST_SKIP() << "set " << kRetakeVariable << " to retake";
    for (const char* name : {"combos_and_boosters", "play_with_boosters"}) {
        SCOPED_TRACE(name);
        const Recording recorded = LoadRecording(name);
        RecordedPlay replay(recorded, kRecordedStep);
        ASSERT_TRUE(replay.Ready());
        replay.PlayOut();
        ASSERT_EQ(replay.ActionsPlayed(), recorded.recording.Steps->size());
        std::ofstream out(kReplays / (std::string(name) + ".hashes"), std::ios::trunc);
        char line[32];
        for (const std::uint64_t hash : replay.hashes) {
            std::snprintf(line, sizeof line, "%016llx\n", static_cast<unsigned long long>(hash));
            out << line;
        }
        ASSERT_TRUE(out.good());
    }
}

// The recording's level, seed and actions give the recorded hash on every tick.
TEST_F(RecordedReplayTest, EachRecordingGivesItsRecordedHashOnEveryTick) {
    for (const char* name : {"combos_and_boosters", "play_with_boosters"}) {
        SCOPED_TRACE(name);
        const Recording recorded = LoadRecording(name);
        const auto expected = ReadHashes(BoardTest::ReadFixture(std::string("replays/") + name + ".hashes"));
        RecordedPlay replay(recorded, kRecordedStep);
        ASSERT_TRUE(replay.Ready());
        EXPECT_EQ(replay.Seed(), recorded.recording.Seed);
        replay.PlayOut();
        EXPECT_EQ(replay.ActionsPlayed(), recorded.recording.Steps->size())
            << "every recorded action falls inside the recorded ticks";
        std::size_t same = 0;
        while (same < expected.size() && replay.hashes[same] == expected[same])
            ++same;
        EXPECT_EQ(same, expected.size())
            << "the replay leaves the recording at tick " << same + 1 << " of " << expected.size();
    }
}

// Gravity leaves out the scans for new falls while nothing they read has changed: run every one of
// them instead, and the recordings give the same hashes, with no left-out scan missing a fall.
TEST_F(RecordedReplayTest, EveryGravityScanRunGivesTheSameHashesAndNoLeftOutScanMissesAFall) {
    for (const char* name : {"combos_and_boosters", "play_with_boosters"}) {
        SCOPED_TRACE(name);
        const Recording recorded = LoadRecording(name);
        RecordedPlay everyScan(recorded, kRecordedStep, true);
        ASSERT_TRUE(everyScan.Ready());
        everyScan.PlayOut();
        EXPECT_EQ(everyScan.FallsMissedByLeftOutScans(), 0);
        EXPECT_EQ(everyScan.hashes,
                  ReadHashes(BoardTest::ReadFixture(std::string("replays/") + name + ".hashes")));
    }
}

// Boards of different levels, seeds and steps, ticked in turn on one thread and then at once on
// two threads, give the hashes each gives alone: no board reads anything another writes.
TEST_F(RecordedReplayTest, BoardsSideBySideGiveTheHashesEachGivesAlone) {
    const Recording combos = LoadRecording("combos_and_boosters");
    const Recording play = LoadRecording("play_with_boosters");
    // The second board runs at twice the recorded step: a clock shared by the two would show.
    constexpr float kOtherStep = 2 * kRecordedStep;
    const auto combosAlone = PlayAlone(combos, kRecordedStep);
    const auto playAlone = PlayAlone(play, kOtherStep);
    ASSERT_EQ(combosAlone.size(), combos.ticks);
    ASSERT_EQ(playAlone.size(), play.ticks);
    ASSERT_NE(playAlone, PlayAlone(play, kRecordedStep)) << "the step reaches the board";

    {
        RecordedPlay first(combos, kRecordedStep);
        RecordedPlay second(play, kOtherStep);
        ASSERT_TRUE(first.Ready());
        ASSERT_TRUE(second.Ready());
        while (!first.Finished() || !second.Finished()) {
            if (!first.Finished()) first.Tick();
            if (!second.Finished()) second.Tick();
        }
        EXPECT_EQ(first.hashes, combosAlone) << "interleaved on one thread";
        EXPECT_EQ(second.hashes, playAlone) << "interleaved on one thread";
    }

    // Each thread makes its board too: assembly and asset reads run at once as well.
    std::vector<std::uint64_t> firstOnThread, secondOnThread;
    std::thread firstThread([&] {
        RecordedPlay board(combos, kRecordedStep);
        board.PlayOut();
        firstOnThread = board.hashes;
    });
    std::thread secondThread([&] {
        RecordedPlay board(play, kOtherStep);
        board.PlayOut();
        secondOnThread = board.hashes;
    });
    firstThread.join();
    secondThread.join();
    EXPECT_EQ(firstOnThread, combosAlone) << "on its own thread";
    EXPECT_EQ(secondOnThread, playAlone) << "on its own thread";
}

} // namespace
} // namespace RecordedReplayTest
