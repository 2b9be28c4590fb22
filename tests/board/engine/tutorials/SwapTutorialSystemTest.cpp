/*
 * Drives the swap tutorial system on a real board, with step logics that only write to a journal.
 * SetTutorial starts a tutorial and runs its first passes, Tick carries it on, and the end event
 * gives back the definition that finished. Between steps the system waits for a stable board with
 * input switched off, so the tests flip the stability switch and compare the input switch and the
 * journal's order of lines. The board reads its piece definitions while the fixture is being
 * built, so the resource root has to exist before it.
 */
#include "board/engine/tutorials/SwapTutorialSystem.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/tutorials/ITutorialVisuals.h"
#include "board/engine/tutorials/TutorialRunner.h"
#include "tests/board/engine/tutorials/TutorialTestBoardParts.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace SwapTutorialSystemTest {

using namespace BoardEngine;
using TutorialTestSupport::RecordingInput;
using TutorialTestSupport::SwitchStability;

// Each routine finishes in its first pass, so the visuals add no waiting to a tutorial and the
// tick counts depend only on the step logics and the board.
class NullVisuals final : public ITutorialVisuals {
public:
    void Initialize(const TutorialVisualsData&) override {}
    void Clear() override {}
    Fibers::Routine ShowDialog(std::string, DialogPosition, TutorialTextAlignment) override { co_return; }
    Fibers::Routine HideDialog() override { co_return; }
    Fibers::Routine ShowHighlightOverlay(std::vector<Coord>) override { co_return; }
    Fibers::Routine HideHighlightOverlay() override { co_return; }
    Fibers::Routine WaitForMessageCompletion() override { co_return; }
    std::function<void(const std::string&)>& ExternalTutorialRequested() override { return external; }
    void ShowFinger(Coord) override {}
    void HideFinger() override {}
    void HideMessage() override {}
    // Holds a callable that does nothing, because calling an empty std::function would throw.
    std::function<void(const std::string&)> external = [](const std::string&) {};
};

// Shared by the fixture, the logic factory and the running steps, so lines written by a step can
// still be read after its logic is gone.
struct Journal {
    std::vector<std::string> lines;
};

// Logs its start with the input switch as it finds it, then takes `passes` more passes.
template <class T> class LoggingLogic final : public TutorialStepLogic<T> {
public:
    LoggingLogic(std::shared_ptr<Journal> journal, std::string name, int passes)
        : journal_(std::move(journal)), name_(std::move(name)), passes_(passes) {}
    // Not a coroutine itself: it looks up the input system and passes everything on to Body by
    // value.
    Fibers::Routine Run(std::shared_ptr<TutorialStepData>, GameBoard* board,
                        std::shared_ptr<ITutorialVisuals>) override {
        return Body(journal_, name_, passes_, board->GetSystem<RecordingInput>());
    }

private:
    // Static, with its arguments by value, so the coroutine's frame owns copies of the journal and
    // the name and does not depend on the logic object staying alive. The input stays a plain
    // pointer to a system held by the board.
    static Fibers::Routine Body(std::shared_ptr<Journal> journal, std::string name, int passes,
                                RecordingInput* input) {
        journal->lines.push_back(name + (input->disabled ? " start, input off" : " start, input on"));
        // The start line is written in the first pass, and each yield puts the end line off by one
        // more. With 2 passes the end comes in the third resumption; with 0 both lines come in the
        // same pass.
        for (int i = 0; i < passes; ++i)
            co_yield nullptr;
        journal->lines.push_back(name + " end");
    }
    std::shared_ptr<Journal> journal_;
    std::string name_;
    int passes_;
};

// The board loads its piece definitions from resources: a root of its own with one small
// database keeps these tests off the game's data.
struct ResourceRootScope {
    // Writes the database at once, since the board looks for it as soon as it is constructed.
    ResourceRootScope() {
        root.emplace("swap-tutorial");
        root->Write("GameBoard/PieceDefinitions.json",
                    R"({"levelAssetType":"LevelAsset","definitions":[{"id":"A","boardLayer":1}]})");
    }
    ~ResourceRootScope() { root.reset(); }
    std::optional<TestSupport::ResourceRoot> root;
};

class SwapTutorials : public ::testing::Test {
protected:
    SwapTutorials() : board(BoardCoreAssets(nullptr).LoadPieceDefinitions(typeid(LevelAsset)), nullptr, 1) {
        input = board.AddSystem(std::make_shared<RecordingInput>());
        stability = board.AddSystem(std::make_shared<SwitchStability>());
        // The factory captures a copy of the journal pointer. Two logics serve the dialog step so
        // that a test can tell which is chosen; the second must never appear in the journal.
        system = board.AddSystem(std::make_shared<SwapTutorialSystem>(board, [j = journal] {
            return std::vector<std::shared_ptr<ITutorialStepLogic>>{
                std::make_shared<LoggingLogic<TutorialStepDialog>>(j, "dialog", 1),
                std::make_shared<LoggingLogic<TutorialStepDialog>>(j, "second dialog logic", 0),
                std::make_shared<LoggingLogic<TutorialStepWithOverlay>>(j, "overlay base", 0),
                std::make_shared<LoggingLogic<TutorialStepTapCluster>>(j, "tap", 2)};
        }));
        // Keeps the address and not a copy, so a test can check that the very definition it passed
        // in has ended.
        ended = system->TutorialEnded().Subscribe(
            [this](const TutorialDefinition& d) { endedWith.push_back(&d); });
    }

    // Ticks until the tutorial ends; the number of ticks it took.
    int TicksUntilEnded(int limit = 50) {
        // The limit turns a tutorial that never ends into a result of -1, which fails the caller's
        // check for a positive count instead of hanging the test. At least one tick is always
        // made, so an already idle system gives 1.
        for (int i = 1; i <= limit; ++i) {
            system->Tick();
            if (!system->HasActiveTutorial()) return i;
        }
        return -1;
    }

    // Must stay declared before the board: members are built in the order of declaration, and the
    // board's initializer reads the piece definitions from this root.
    ResourceRootScope resources;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    GameBoard board;
    RecordingInput* input = nullptr;
    SwitchStability* stability = nullptr;
    SwapTutorialSystem* system = nullptr;
    std::vector<const TutorialDefinition*> endedWith;
    Engine::Subscription ended;
    std::shared_ptr<NullVisuals> visuals = std::make_shared<NullVisuals>();
};

// Covers the two ways SetTutorial starts nothing: no definition, and a system that is switched
// off. Neither touches the input, and a tick afterwards reports no end.
TEST_F(SwapTutorials, NoDefinitionOrDisabledSystemDoesNothing) {
    system->SetTutorial(nullptr, visuals);
    EXPECT_FALSE(system->HasActiveTutorial());
    TutorialDefinition definition;
    system->Enabled = false;
    system->SetTutorial(&definition, visuals);
    EXPECT_FALSE(system->HasActiveTutorial());
    system->Tick();
    EXPECT_TRUE(endedWith.empty());
    EXPECT_FALSE(input->disabled);
}

// A tutorial without steps still goes through the wait for a stable board, so it is active right
// after SetTutorial and ends only once the board settles.
TEST_F(SwapTutorials, EmptyTutorialWaitsForAStableBoardWithInputOffThenEnds) {
    TutorialDefinition definition;
    stability->stable = false;
    system->SetTutorial(&definition, visuals);
    EXPECT_TRUE(system->HasActiveTutorial());
    // The input has to be off after each tick of the wait, not just at its start.
    for (int i = 0; i < 3; ++i) {
        system->Tick();
        EXPECT_TRUE(input->disabled) << "taps are refused while the board settles";
    }
    stability->stable = true;
    EXPECT_GT(TicksUntilEnded(), 0);
    // Input must be given back by the time the tutorial ends, or the player could no longer tap.
    EXPECT_FALSE(input->disabled);
    ASSERT_EQ(endedWith.size(), 1u);
    EXPECT_EQ(endedWith[0], &definition);
}

// Five steps go in and only three leave lines. The tap step runs the tap logic even though the
// overlay logic comes earlier in the list, so a step is matched by its own type.
TEST_F(SwapTutorials, StepsRunByExactTypeInOrderOnASettledBoard) {
    TutorialDefinition definition;
    definition.Steps = {std::make_shared<TutorialStepDialog>(), std::make_shared<TutorialStepWithOverlay>(),
                        std::make_shared<TutorialStepData>(), std::make_shared<TutorialStepHighlightUI>(),
                        std::make_shared<TutorialStepTapCluster>()};
    system->SetTutorial(&definition, visuals);
    ASSERT_GT(TicksUntilEnded(), 0);
    // The first logic of a type wins; the base records and an unserved type are skipped; every
    // logic starts with the input the stable-board wait gave back.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"dialog start, input on", "dialog end",
                                                        "overlay base start, input on", "overlay base end",
                                                        "tap start, input on", "tap end"}));
    EXPECT_FALSE(input->disabled);
    EXPECT_EQ(endedWith.size(), 1u);
}

// Makes the board unstable while the first step is still running, to show that the second step is
// held back until the board rests again.
TEST_F(SwapTutorials, StepWaitsForTheBoardToSettleBeforeTheNextStep) {
    TutorialDefinition definition;
    definition.Steps = {std::make_shared<TutorialStepTapCluster>(), std::make_shared<TutorialStepDialog>()};
    // The scheduler takes two passes inside SetTutorial: the tap logic is still running after it.
    system->SetTutorial(&definition, visuals);
    ASSERT_EQ(journal->lines, (std::vector<std::string>{"tap start, input on"}));
    // Five ticks are more than the tap logic needs for its remaining passes, so by then the system
    // has moved on to the wait, with the input off and no dialog line.
    stability->stable = false;
    for (int i = 0; i < 5; ++i)
        system->Tick();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"tap start, input on", "tap end"}));
    EXPECT_TRUE(input->disabled);
    stability->stable = true;
    ASSERT_GT(TicksUntilEnded(), 0);
    EXPECT_EQ(journal->lines.back(), "dialog end");
    // Index 2 is the first line after the tap's start and end. It shows that the dialog began only
    // after the wait had switched the input on again.
    EXPECT_EQ(journal->lines[2], "dialog start, input on");
}

// The first tutorial is replaced while it waits for the board. Its tap step never starts and no
// end is reported for it; only the second one ends.
TEST_F(SwapTutorials, SecondTutorialReplacesTheRunningOne) {
    TutorialDefinition first;
    first.Steps = {std::make_shared<TutorialStepTapCluster>()};
    TutorialDefinition second;
    stability->stable = false;
    system->SetTutorial(&first, visuals);
    // Puts the first tutorial into its wait with the input off, so the last check also shows that
    // replacing it does not leave the input disabled.
    system->Tick();
    system->SetTutorial(&second, visuals);
    stability->stable = true;
    ASSERT_GT(TicksUntilEnded(), 0);
    ASSERT_EQ(endedWith.size(), 1u);
    EXPECT_EQ(endedWith[0], &second);
    EXPECT_TRUE(journal->lines.empty());
    EXPECT_FALSE(input->disabled);
}

// Pins the defaults of a new overlay step and the exact set of fields that CopyFrom carries over.
TEST(TutorialRecordsTest, NewOverlayStepDefaultsAndCopyFrom) {
    TutorialStepWithOverlay fresh;
    EXPECT_FALSE(fresh.Text.has_value());
    EXPECT_EQ(fresh.DialogPosition, DialogPosition::Bottom);
    EXPECT_EQ(fresh.TextAlignment, TutorialTextAlignment::TopLeft);
    EXPECT_FALSE(fresh.ShowFinger);
    EXPECT_EQ(fresh.FingerPos, Coord(0, 0));
    EXPECT_FALSE(fresh.DisableBoard);

    // The fields checked for defaults above all get a different value here, so a field that is not
    // copied can be told from one that is.
    TutorialStepWithOverlay source;
    source.FocusedCells = {{1, 1}};
    source.InputMask = {{2, 2}};
    source.Text = "hi";
    source.DialogPosition = DialogPosition::Top;
    source.DisableBoard = true;
    source.TextAlignment = TutorialTextAlignment::Center;
    source.ShowFinger = true;
    source.FingerPos = {3, 3};
    TutorialStepWithOverlay target;
    target.CopyFrom(source);
    EXPECT_EQ(target.FocusedCells, source.FocusedCells);
    EXPECT_EQ(target.InputMask, source.InputMask);
    EXPECT_EQ(target.Text, "hi");
    EXPECT_EQ(target.DialogPosition, DialogPosition::Top);
    // From here on the target still has its defaults: CopyFrom takes the focused cells, input
    // mask, text and dialog position, and leaves the board switch, text alignment and both finger
    // fields alone.
    EXPECT_FALSE(target.DisableBoard);
    EXPECT_EQ(target.TextAlignment, TutorialTextAlignment::TopLeft);
    EXPECT_FALSE(target.ShowFinger);
    EXPECT_EQ(target.FingerPos, Coord(0, 0));
}

} // namespace SwapTutorialSystemTest
