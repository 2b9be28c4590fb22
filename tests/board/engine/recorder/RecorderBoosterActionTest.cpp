/*
 * Checks how started boosters are recorded and how booster and move actions replay when the logics
 * come from the client composer instead of being registered one by one. The fixture creates a
 * deferred session, makes sure its board has a booster system and then initializes it, so
 * recording starts with everything in place. The tests either raise the booster event by hand and
 * read the recording back, or play an action and look at the board and session.
 */
#include "board/engine/recorder/RecorderBoosterAction.h"

#include "board/assembly/GameboardSession.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/IBoosterDefinition.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>
#include <optional>

namespace RecorderBoosterActionTest {
using namespace BoardEngine;

// Only the id matters here: the tests pass this object through the started event and never run it.
// Its other members return plain values to satisfy the interface.
class NamedBooster final : public IBoosterDefinition {
public:
    const std::string& Id() const override { return id_; }
    const std::string& Name() const override { return id_; }
    bool ShouldHideBoosterPanelWhenRunning() const override { return false; }
    float CoolDownDelay() const override { return 0; }
    bool RequiresPosition() const override { return true; }
    std::shared_ptr<void> BoosterStateData() const override { return nullptr; }
    void SetBoosterStateData(std::shared_ptr<void>) override {}
    void Setup(IGameBoard&, Coord) override {}
    bool CanRunAt(IGameBoard&, Coord) const override { return true; }
    // The co_return makes this a coroutine that ends at once; with an empty body the function
    // would return no routine at all.
    Fibers::Routine RunAt(IGameBoard*, Coord) override { co_return; }

private:
    std::string id_ = "hammer";
};

class RecorderBoosterActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_.emplace("recorder-booster",
                      TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
        // A local is enough, because the composer puts its logics into the recorder's registry and
        // they stay there after it is gone.
        LevelRecorderClientSystemComposer composer(*recorder_.levelRecordingActionRegistry);
        GameboardSessionCollaborators collaborators;
        collaborators.levelRecorder = recorder_.levelRecorder;
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        GameboardAccess access(collaborators);
        auto asset = std::make_shared<LevelAsset>("good_9x9", BoardTest::ReadFixture("levels/good_9x9.json"));
        // Deferred mode leaves the board uninitialized, which gives the code below the chance to
        // add a system before InitializeGameboard.
        session_ = std::dynamic_pointer_cast<GameboardSession>(
            access.CreateSession(asset, nullptr, nullptr, GameboardInitializationMode::Deferred));
        ASSERT_TRUE(session_);
        boosters_ = session_->Board().GetSystem<BoosterSystem>();
        // Adds the system only when the session did not bring one, so the tests never work with a
        // second one beside it.
        if (boosters_ == nullptr)
            boosters_ = session_->Board().AddSystem(std::make_shared<BoosterSystem>(session_->Board()));
        session_->InitializeGameboard();
    }
    void TearDown() override {
        session_.reset();
        root_.reset();
    }

    LevelRecorderSystemComposer recorder_;
    std::shared_ptr<GameboardSession> session_;
    // A plain pointer into the session's board, which owns the system, so it must not be used
    // after TearDown resets the session.
    BoosterSystem* boosters_ = nullptr;

private:
    std::optional<TestSupport::ResourceRoot> root_;
};

TEST_F(RecorderBoosterActionTest, AStartedBoosterIsRecordedWithItsIdAndCell) {
    NamedBooster booster;
    // Raising the event directly leaves the booster's own run out of the test: the recorder has to
    // take the id and the cell from the event alone.
    boosters_->BoosterEvents().OnBoosterStarted().Raise(&booster, Coord(4, 6));
    auto text = recorder_.levelRecorder->GetLastRecording(true);
    ASSERT_TRUE(text);
    auto recording = LevelRecordingParser::TryParseRecording(*text);
    ASSERT_TRUE(recording);
    ASSERT_EQ(recording->Steps->size(), 1u);
    auto action = std::dynamic_pointer_cast<UseBoosterActionData>((*recording->Steps)[0].ActionData);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->BoosterType, "hammer");
    EXPECT_EQ(action->Target, Coord(4, 6));
    std::optional<std::string> json;
    ASSERT_TRUE(LevelRecordingCompressor::DeCompress(*text, json));
    // The round trip above would still pass if writer and reader changed a key together, so this
    // pins the exact keys, their order and the shape of the cell in the text.
    EXPECT_NE(json->find(R"("_type_":"UseBoost","bt":"hammer","p":{"x":4,"y":6})"), std::string::npos)
        << *json;
}

// An id that no booster has must be passed over quietly: no started event, and no step in the
// session's open recording.
TEST_F(RecorderBoosterActionTest, ReplayingAnUnknownBoosterDoesNothing) {
    std::vector<std::string> started;
    auto subscription = boosters_->BoosterEvents().OnBoosterStarted().Subscribe(
        [&](IBoosterDefinition* definition, Coord) { started.push_back(definition->Id()); });
    auto action = std::make_shared<UseBoosterActionData>();
    action->BoosterType = "no-such-booster";
    action->Target = Coord(1, 1);
    recorder_.LevelRecordingActionCollection->PlayAction(action, session_->Board(), nullptr);
    // A few ticks give a routine that replay might have started the time to raise its event before
    // the list is checked.
    for (int i = 0; i < 5; ++i)
        session_->Board().Tick();
    EXPECT_TRUE(started.empty());
    // Closing a recording without steps returns nothing, so an empty result shows that the replay
    // was not recorded either.
    EXPECT_FALSE(recorder_.levelRecorder->GetLastRecording(true).has_value()) << "nothing was recorded";
}

TEST_F(RecorderBoosterActionTest, ComposedMovesLogicReplaysUnderTheRecorderSource) {
    auto moves = std::make_shared<MovesAddedActionData>();
    moves->MovesAdded = 4;
    // The session starts with moves of its own, so the test compares the difference and not a
    // fixed total.
    const std::int32_t before = session_->GetMovesLeft();
    recorder_.LevelRecordingActionCollection->PlayAction(moves, session_->Board(), nullptr);
    EXPECT_EQ(session_->GetMovesLeft(), before + 4);
    EXPECT_EQ(session_->GetMovesAddedBySource("LevelRecorder"), 4);
}

} // namespace RecorderBoosterActionTest
