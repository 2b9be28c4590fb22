// The booted game's level recorder records what a player does on a board: its taps, the moves
// added to the level and the boosters, and the recording plays back, through the game's own
// recorded actions, to the same board on every tick.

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
#include "board/engine/recorder/RecorderActions.h"
#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"
#include "tests/support/board/PlayedSession.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace LevelRecordingCompositionTest {

using namespace BoardEngine;

// The board's composition with the game's recorder, made before the session it serves and gone
// after it.
struct RecordingAccess {
    explicit RecordingAccess(std::shared_ptr<ILevelRecorder> recorder) {
        GameboardSessionCollaborators collaborators;
        collaborators.levelRecorder = std::move(recorder);
        // The played board and the replayed one both step by the same fixed 0.02f, which a
        // comparison of their hashes tick by tick depends on.
        collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        access = std::make_unique<GameboardAccess>(collaborators);
    }
    std::unique_ptr<GameboardAccess> access;
};

// One session of the refilling 9x9 fixture level, one board tick a frame.
class PlayedBoard : private RecordingAccess, public BoardTest::PlayedSession {
public:
    // Bases are initialised in the order they are declared, so access already exists when its
    // CreateSession makes the argument for PlayedSession. With the two bases swapped, this would
    // read a pointer not yet constructed. The recorder may be null, as it is for the replay.
    PlayedBoard(std::shared_ptr<ILevelRecorder> recorder, const std::string& levelText)
        : RecordingAccess(std::move(recorder)),
          PlayedSession(access->CreateSession(std::make_shared<LevelAsset>("recorded_level", levelText),
                                              nullptr, nullptr, GameboardInitializationMode::Immediate)) {}

    // The base's name is needed: this overload hides the inherited one, and a plain
    // Settle(boosterRunning) would not compile.
    bool Settle() { return PlayedSession::Settle(boosterRunning); }
    // False means either that no cell could be cleared or that the board did not settle after the
    // tap.
    bool TapAGroup() {
        const auto move = BoardTest::FirstClearableCell(board->Cells(), *clusters);
        if (!move) return false;
        input->HandleInput(DetectedInput(*move), false);
        return Settle();
    }

    // Raised by the test just before it runs a booster and lowered by its subscription to the end
    // of the run.
    bool boosterRunning = false;
};

class LevelRecordingCompositionTest : public ComposedGameTest::ComposedGame {
protected:
    LevelRecordingCompositionTest() : ComposedGame("level-recording-composition") {}
};

TEST_F(LevelRecordingCompositionTest, APlayedLevelLeavesItsTapsMovesAndBoostersAndReplaysToTheSameBoard) {
    Start();
    // A fatal failure inside Start only returns from Start, so the test has to leave by itself
    // before it uses a game that did not come up.
    if (HasFatalFailure()) return;
    const auto recorder = Get<ILevelRecorder>();
    const auto actions = Get<ILevelRecordingActionCollection>();
    ASSERT_NE(recorder, nullptr);
    ASSERT_NE(actions, nullptr);
    const std::string level = BoardTest::ReadFixture("levels/power_combo_replay.json");

    PlayedBoard played(recorder, level);
    ASSERT_TRUE(played.Ready());
    // Declared after the board that its callback refers to, so it is destroyed first and the
    // callback cannot outlive the board. It must be in place before the booster runs, or the flag
    // would stay raised.
    Engine::Subscription ended =
        played.boosters->OnBoosterRunEnded().Subscribe([&] { played.boosterRunning = false; });
    ASSERT_TRUE(played.Settle());
    ASSERT_TRUE(played.TapAGroup());
    // Extra moves bought when out of them, as the level's end offers.
    played.session->AddMoves(5, "Coins");
    ASSERT_TRUE(played.Settle());
    std::string boosterId;
    // Takes the first booster in the registry's order that can run. One that needs a position is
    // aimed at (4, 4), the middle of the 9x9 board; the others get NoCell.
    for (const std::string& id : played.boosters->Registry().BoosterIds()) {
        IBoosterDefinition* booster = played.boosters->Registry().TryGetBooster(id);
        const Coord target = booster->RequiresPosition() ? Coord(4, 4) : BoosterActivationResult::NoCell();
        if (!booster->CanRunAt(*played.board, target)) continue;
        boosterId = id;
        // Raised before the logic runs, so that a run ending at once still lowers it; the other
        // way round, the flag would be left up.
        played.boosterRunning = true;
        played.board->RunLogic(played.boosters->CheckAndRunBooster(id, target));
        break;
    }
    ASSERT_FALSE(boosterId.empty()) << "no booster can run on the fixture";
    ASSERT_TRUE(played.Settle());
    ASSERT_TRUE(played.TapAGroup());

    const auto text = recorder->GetLastRecording(true);
    ASSERT_TRUE(text.has_value());
    const auto recording = LevelRecordingParser::TryParseRecording(*text);
    ASSERT_TRUE(recording && recording->LevelData && recording->Steps);
    // Each step becomes a short text, so AddMoves(5) reads "moves +5". A step of another kind
    // becomes "other" and breaks the comparison below, not passing unnoticed.
    std::vector<std::string> kinds;
    for (const auto& step : *recording->Steps) {
        if (std::dynamic_pointer_cast<MakeMoveActionData>(step.ActionData))
            kinds.push_back("tap");
        else if (auto moves = std::dynamic_pointer_cast<MovesAddedActionData>(step.ActionData))
            kinds.push_back("moves +" + std::to_string(moves->MovesAdded));
        else if (auto used = std::dynamic_pointer_cast<UseBoosterActionData>(step.ActionData))
            kinds.push_back("booster " + used->BoosterType);
        else
            kinds.push_back("other");
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"tap", "moves +5", "booster " + boosterId, "tap"}));

    // Played back through the game's own recorded actions on a fresh board.
    PlayedBoard replay(nullptr, level);
    ASSERT_TRUE(replay.Ready());
    std::size_t next = 0;
    const auto& steps = *recording->Steps;
    // Steps recorded for the current tick go in before the frame that advances it, several in one
    // pass if they share a tick. The match is exact: a step whose tick has already gone by is not
    // played, and it holds back those after it.
    while (replay.hashes.size() < played.hashes.size()) {
        for (; next < steps.size() && steps[next].TickCount == replay.board->FrameCount(); ++next)
            actions->PlayAction(steps[next].ActionData, *replay.board, nullptr);
        replay.Frame();
    }
    // A cursor short of the end means that some recorded step never met its tick.
    EXPECT_EQ(next, steps.size());
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(played.hashes.empty());
    EXPECT_EQ(replay.hashes, played.hashes) << "the replay leaves the play";
}

} // namespace LevelRecordingCompositionTest
