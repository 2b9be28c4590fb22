#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/recorder/RecorderBoosterAction.h"
#include "core/fibers/FiberEnvironment.h"
#include "foundation/reflection/TypeRegistry.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace RecordedReplayTest {
namespace {

using namespace BoardEngine;

// Recordings made by playing the game's assembled board, each beside the hash of every tick it
// gave then. The folder also holds the piece definitions and board settings they were recorded
// with, so that tuning the shipped settings does not move them.
const std::filesystem::path kReplays = std::filesystem::path(BRISEVALE_FIXTURES_DIR) / "board" / "replays";

std::vector<std::uint64_t> ReadHashes(const std::string& text) {
    std::vector<std::uint64_t> hashes;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) hashes.push_back(std::stoull(line, nullptr, 16));
    return hashes;
}

// A session of the board the game assembles, ticked by hand; each tick's hash is kept.
class ReplaySession {
public:
    ReplaySession(const std::string& levelName, std::string levelText) {
        BoardCollaborators collaborators;
        collaborators.gameboardConfig = GameboardConfig::Load();
        collaborators.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        GameboardAccess access(nullptr, nullptr, collaborators);
        session_ = access.CreateSession(std::make_shared<LevelAsset>(levelName, std::move(levelText)), nullptr, nullptr,
                                        GameboardInitializationMode::Immediate);
        if (auto* concrete = dynamic_cast<GameboardSession*>(session_.get())) board = &concrete->Board();
    }
    ~ReplaySession() {
        if (session_) session_->Destroy();
    }
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    void Tick() {
        board->Tick();
        hashes.push_back(BoardTest::HashBoardPieces(*board, session_->GetMovesLeft()));
    }

    GameBoard* board = nullptr;
    std::vector<std::uint64_t> hashes;

private:
    std::shared_ptr<IGameboardSession> session_;
};

class RecordedReplayTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Piece components and states are found by their stored names, as at the game's start-up.
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        // A tick is one fixed step of the engine loop, waits in game time included.
        BoardTime::OverrideDeltaTime(0.02f);
        previousFixedStep_ = Engine::Time::fixedDeltaTime();
        Engine::Time::SetFixedDeltaTime(0.02f);
        previousEnvironment_ = Fibers::FiberEnvironment::Current();
        Fibers::FiberEnvironment::Current().deltaTime = [] { return BoardTime::DeltaTime(); };
        previousRoot_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(kReplays / "resources");
        BoardCoreAssets::ClearCache();
    }
    void TearDown() override {
        Engine::Resources::SetRoot(previousRoot_);
        BoardCoreAssets::ClearCache();
        BoardTime::OverrideDeltaTime(0.0f);
        Engine::Time::SetFixedDeltaTime(previousFixedStep_);
        Fibers::FiberEnvironment::Current() = previousEnvironment_;
    }

private:
    std::filesystem::path previousRoot_;
    float previousFixedStep_ = 0.0f;
    Fibers::FiberEnvironment previousEnvironment_;
};

// The recording's level, seed and actions, each action played through the recorder's own logic
// at the tick it was recorded on, give the recorded hash on every tick.
TEST_P(RecordedReplayTest, GivesTheRecordedHashOnEveryTick) {
    const std::string name = GetParam();
    const auto expected = ReadHashes(BoardTest::ReadFixture("replays/" + name + ".hashes"));
    auto recording = LevelRecordingParser::TryParseRecording(BoardTest::ReadFixture("replays/" + name + ".clr"));
    ASSERT_TRUE(recording);
    ASSERT_TRUE(recording->LevelData);
    ASSERT_TRUE(recording->Steps);
    ASSERT_FALSE(expected.empty());

    LevelRecorderSystemComposer actions;
    LevelRecorderClientSystemComposer clientActions(*actions.levelRecordingActionRegistry);
    ReplaySession replay(recording->LevelName, BoardDataCodec::EncodeLevelData(*recording->LevelData));
    ASSERT_NE(replay.board, nullptr);
    EXPECT_EQ(replay.board->Seed(), recording->Seed);
    const auto& steps = *recording->Steps;
    std::size_t next = 0;
    while (replay.hashes.size() < expected.size()) {
        for (; next < steps.size() && steps[next].TickCount == replay.board->FrameCount(); ++next)
            actions.LevelRecordingActionCollection->PlayAction(steps[next].ActionData, *replay.board, nullptr);
        replay.Tick();
    }
    EXPECT_EQ(next, steps.size()) << "every recorded action falls inside the recorded ticks";
    std::size_t firstDifference = 0;
    while (firstDifference < expected.size() && replay.hashes[firstDifference] == expected[firstDifference]) ++firstDifference;
    EXPECT_EQ(firstDifference, expected.size()) << "the replay leaves the recording at tick " << firstDifference + 1 << " of " << expected.size();
}

INSTANTIATE_TEST_SUITE_P(Recordings, RecordedReplayTest, ::testing::Values("combos_and_boosters", "play_with_boosters"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace RecordedReplayTest
