/*
 * Drives tutorial steps as fibers on a GameBoard and checks what they show, when they open or
 * close board input and what ends them. The fixture picks the logic for a step type, starts its
 * routine on a fiber and advances engine and fiber by hand, one fixed slice of time per tick. Two
 * fakes stand at the step's edges: one records view calls as text, the other plays the screen's
 * booster handler and lets the test decide when the booster is picked and used. The board's
 * recording input system is the state read between ticks, so the tick count before each check
 * matters.
 */
#include "board/rules/tutorials/BoardTutorialSteps.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/tutorials/ITutorialVisuals.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/player/Player.h"
#include "tests/board/engine/tutorials/TutorialTestBoardParts.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace BoardTutorialStepsTest {

using namespace BoardEngine;
using TutorialTestSupport::RecordingInput;

// Turns cells into text for the call log: {0,6} and {1,6} give "0,6 1,6". An empty list gives an
// empty string, so the recorded call keeps its trailing space, as in "ShowHighlightOverlay ".
std::string Cells(const std::vector<Coord>& cells) {
    std::string text;
    for (Coord c : cells)
        text += (text.empty() ? "" : " ") + std::to_string(c.x) + "," + std::to_string(c.y);
    return text;
}

// Every call, in order; each routine ends in the step it starts.
class RecordingVisuals final : public ITutorialVisuals {
public:
    void Initialize(const TutorialVisualsData& data) override {
        calls.push_back("Initialize " + Cells(data.highlightedCoords) + " / " + Cells(data.inputCoords));
    }
    void Clear() override { calls.push_back("Clear"); }
    // Position and alignment are left out of the log, so the expectations below say nothing about
    // them.
    Fibers::Routine ShowDialog(std::string text, DialogPosition, TutorialTextAlignment) override {
        calls.push_back("ShowDialog " + text);
        co_return;
    }
    Fibers::Routine HideDialog() override {
        calls.push_back("HideDialog");
        co_return;
    }
    Fibers::Routine ShowHighlightOverlay(std::vector<Coord> cells) override {
        calls.push_back("ShowHighlightOverlay " + Cells(cells));
        co_return;
    }
    Fibers::Routine HideHighlightOverlay() override {
        calls.push_back("HideHighlightOverlay");
        co_return;
    }
    Fibers::Routine WaitForMessageCompletion() override {
        calls.push_back("WaitForMessageCompletion");
        co_return;
    }
    // Hands out a reference, so the step calls whatever function the test has stored in external.
    // The test has to store it before the step runs.
    std::function<void(const std::string&)>& ExternalTutorialRequested() override { return external; }
    void ShowFinger(Coord at) override { calls.push_back("ShowFinger " + Cells({at})); }
    void HideFinger() override { calls.push_back("HideFinger"); }
    void HideMessage() override { calls.push_back("HideMessage"); }

    std::vector<std::string> calls;
    std::function<void(const std::string&)> external;
};

// Restricts nothing itself: records what the step asks and ends its wait when the test says so,
// after running the step's in-between routine once the booster is "picked".
class ScriptedBoosterHandler final : public TutorialStepUseBoosterLogic::IBoosterHandler {
public:
    // Both accessors return references so that the step can put its own callbacks in. This fake
    // calls only selected; activated is stored but never called, because the wait ends through the
    // used flag.
    std::function<void()>& BoosterActivated() override { return activated; }
    std::function<void()>& BoosterSelected() override { return selected; }
    void Initialize(const TutorialStepUseBooster& step) override {
        // BoosterId is optional; a step without one is logged as "Initialize " with nothing after
        // the space.
        calls.push_back("Initialize " + step.BoosterId.value_or(""));
    }
    void DisableBoosterInput() override { calls.push_back("DisableBoosterInput"); }
    void EnableBoosterInput() override { calls.push_back("EnableBoosterInput"); }
    Fibers::Routine WaitForBooster(const TutorialStepUseBooster&,
                                   std::function<Fibers::Routine()> inbetween) override {
        return Wait(this, std::move(inbetween));
    }
    // Goes through four stages in a fixed order: wait for picked, call selected, run inbetween,
    // wait for used. Being static, it gets the handler as a plain pointer, so the handler must
    // outlive the routine. inbetween is taken by value, which keeps the function inside the
    // coroutine frame across the suspensions.
    static Fibers::Routine Wait(ScriptedBoosterHandler* self, std::function<Fibers::Routine()> inbetween) {
        // The flag is looked at again each time the fiber resumes the routine, so a test sets it
        // and then ticks to see the effect.
        while (!self->picked)
            co_yield nullptr;
        self->calls.push_back("picked");
        // The step must have filled this callback by now: calling an empty std::function throws
        // std::bad_function_call.
        self->selected();
        // The step's own routine runs here, between the pick and the use. A test can therefore
        // check the target display while used is still false.
        co_yield inbetween();
        while (!self->used)
            co_yield nullptr;
    }

    std::vector<std::string> calls;
    std::function<void()> activated;
    std::function<void()> selected;
    bool picked = false;
    bool used = false;
};

class BoardTutorialSteps : public ::testing::Test {
protected:
    // Members are initialized in declaration order, so root must stay declared before board.
    // Inside the extra parentheses the comma operator first writes the definitions file, discards
    // that result, and then passes the loaded definitions as the board's first argument. Swapping
    // the two would load before the file is written.
    BoardTutorialSteps()
        : root("board-tutorial-steps"),
          board((root.Write("GameBoard/PieceDefinitions.json",
                            R"({"levelAssetType":"LevelAsset","definitions":[{"id":"A","boardLayer":1}]})"),
                 BoardCoreAssets(nullptr).LoadPieceDefinitions(typeid(LevelAsset))),
                nullptr, 1, Environment()) {
        // The board receives the shared pointer, while the fixture keeps a plain pointer to read
        // the recorded state. That pointer is usable only as long as the board holds the system.
        input = board.AddSystem(std::make_shared<RecordingInput>());
    }

    static BoardEnvironment Environment() {
        BoardEnvironment environment;
        // The same 0.05 is passed to player.Step in Tick, so one tick means the same time to the
        // board clock and to the engine.
        environment.clock = std::make_shared<FixedStepBoardClock>(0.05f); // 0.1 s is two ticks
        return environment;
    }

    // Builds the whole list of logics and picks the one whose StepType is T. The returned shared
    // pointer keeps that logic alive after the list is gone. T must be a registered step type,
    // since callers use the result without a null check. Only the booster tests pass a slot.
    template <class T>
    static std::shared_ptr<ITutorialStepLogic>
    Logic(std::shared_ptr<const TutorialBoosterHandlerSlot> boosterHandlers = nullptr) {
        for (auto& logic : MakeBoardTutorialStepLogics(std::move(boosterHandlers)))
            if (logic->StepType() == typeid(T)) return logic;
        return nullptr;
    }

    // Starts a step without advancing it; the checks follow the first fiber.Step or Tick. A null
    // view stands for a board that shows nothing.
    void Run(std::shared_ptr<ITutorialStepLogic> logic, std::shared_ptr<TutorialStepData> step,
             std::shared_ptr<ITutorialVisuals> view) {
        // Stored in the fixture because callers pass a temporary, and the logic should still exist
        // when later ticks resume its routine.
        logic_ = std::move(logic);
        fiber.Start(logic_->Run(std::move(step), &board, std::move(view)));
    }
    // One board tick of the tutorial's fiber, after the engine's frame (which applies queued input).
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            // The engine goes first so that input queued by a test is applied before the step
            // looks at it in the same tick.
            player.Step(0.05);
            fiber.Step();
        }
    }
    bool Done() const { return fiber.IsTerminated(); }

    // Two cells are highlighted but only {1,6} accepts input. The difference lets a test tell the
    // highlight list from the input mask.
    static std::shared_ptr<TutorialStepTapCluster> TapStep(bool disableBoard) {
        auto step = std::make_shared<TutorialStepTapCluster>();
        step->FocusedCells = {{0, 6}, {1, 6}};
        step->InputMask = {{1, 6}};
        step->DisableBoard = disableBoard;
        step->Text = "Tap the group!";
        return step;
    }

    TestSupport::ResourceRoot root;
    GameBoard board;
    RecordingInput* input = nullptr;
    Engine::Player player{nullptr};
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    std::shared_ptr<RecordingVisuals> visuals = std::make_shared<RecordingVisuals>();
    std::shared_ptr<ITutorialStepLogic> logic_;
};

TEST_F(BoardTutorialSteps, TheRunnerRegistersTheSixLogicsInTheirOrder) {
    // std::type_info cannot be copied into a vector, so the types are held as std::type_index.
    // Comparing whole vectors checks order and count as well as membership.
    std::vector<std::type_index> types;
    for (auto& logic : MakeBoardTutorialStepLogics())
        types.push_back(logic->StepType());
    EXPECT_EQ(types, (std::vector<std::type_index>{
                         typeid(TutorialStepDialog), typeid(TutorialStepTapCluster),
                         typeid(TutorialStepUseBooster), typeid(TutorialStepHighlightUI),
                         typeid(TutorialStepTapPowerPiece), typeid(TutorialStepTriggerExternalTutorial)}));
}

TEST_F(BoardTutorialSteps, ATapStepOpensTheBoardOnItsMaskAfterTheDelayAndEndsOnTheFirstMove) {
    Run(Logic<TutorialStepTapCluster>(), TapStep(false), visuals);
    // Only the fiber is stepped, with no engine frame, so the opening calls are checked before
    // engine time has moved.
    fiber.Step();
    EXPECT_EQ(visuals->calls,
              (std::vector<std::string>{"Initialize 0,6 1,6 / 1,6", "ShowHighlightOverlay 0,6 1,6",
                                        "ShowDialog Tap the group!"}));
    EXPECT_TRUE(input->disabled) << "closed while the step is shown";
    Tick();
    EXPECT_TRUE(input->disabled) << "closed during the 0.1 s delay";
    Tick(2);
    EXPECT_FALSE(input->disabled) << "open after the 0.1 s delay";
    ASSERT_NE(input->whiteList, nullptr);
    // {1,6} is in the mask, while {0,6} is only highlighted and must stay closed to input.
    EXPECT_TRUE(input->IsWhiteListed({1, 6}));
    EXPECT_FALSE(input->IsWhiteListed({0, 6}));
    // Another 0.25 s passes without a move, which shows that time alone does not end the step.
    Tick(5);
    EXPECT_FALSE(Done()) << "waits for a move";

    input->MakeMove({1, 6});
    Tick(2);
    EXPECT_TRUE(Done());
    EXPECT_EQ(visuals->calls.back(), "HideHighlightOverlay");
    // Read from the end of the log: the dialog is hidden first and the highlight after it.
    EXPECT_EQ(visuals->calls[visuals->calls.size() - 2], "HideDialog");
    EXPECT_TRUE(input->whiteList == nullptr || input->whiteList->empty()) << "the white list is cleared";
    EXPECT_FALSE(input->disabled) << "the exit handler opens the board again";
}

TEST_F(BoardTutorialSteps, ADisabledBoardStaysClosedWithoutAWhiteListAndAHeadlessBoardShowsNothing) {
    Run(Logic<TutorialStepTapCluster>(), TapStep(true), visuals);
    // Four ticks are 0.2 s, past the 0.1 s delay after which the other variant opens the board.
    Tick(4);
    EXPECT_TRUE(input->disabled);
    EXPECT_EQ(input->whiteListSets, 0);
    // Cuts the step in the middle of its wait. Input must be restored on this path too, and it
    // frees the fiber for the second run below.
    fiber.Terminate();
    EXPECT_FALSE(input->disabled) << "a cut step opens the board again";

    // No view: the same step, nothing shown, still ended by a move.
    Run(Logic<TutorialStepTapCluster>(), TapStep(false), nullptr);
    Tick(3);
    EXPECT_FALSE(input->disabled);
    input->MakeMove({1, 6});
    Tick(2);
    EXPECT_TRUE(Done());
}

TEST_F(BoardTutorialSteps, ADialogEndsOnAPressAndReleaseAnywhereAndNeverOpensTheBoard) {
    auto step = std::make_shared<TutorialStepDialog>();
    step->Text = "Hello";
    Run(Logic<TutorialStepDialog>(), step, visuals);
    // Six ticks are 0.3 s, so the dialog is seen to stay closed to board input well after a tap
    // step would have opened it.
    Tick(6);
    EXPECT_TRUE(input->disabled);
    EXPECT_FALSE(Done());
    EXPECT_EQ(visuals->calls.back(), "WaitForMessageCompletion");

    // The press is only queued here; the player.Step inside the next Tick applies it. The button
    // then stays down for three ticks before the release is queued.
    Engine::Input::QueueMouseButton(0, true);
    Tick(3);
    EXPECT_FALSE(Done()) << "a press alone is not a tap";
    EXPECT_TRUE(input->disabled);
    Engine::Input::QueueMouseButton(0, false);
    Tick(2);
    EXPECT_TRUE(Done());
}

TEST_F(BoardTutorialSteps, AnExternalTutorialIsRequestedByIdWithoutTouchingTheBoard) {
    std::vector<std::string> requested;
    visuals->external = [&requested](const std::string& id) { requested.push_back(id); };
    auto step = std::make_shared<TutorialStepTriggerExternalTutorial>();
    step->Id = "shop";
    Run(Logic<TutorialStepTriggerExternalTutorial>(), step, visuals);
    // The request goes out on the very first fiber step, before engine time moves; the two ticks
    // below then cover the 0.1 s wait.
    fiber.Step();
    EXPECT_EQ(requested, std::vector<std::string>{"shop"});
    EXPECT_FALSE(Done()) << "then it waits 0.1 s";
    Tick(2);
    EXPECT_TRUE(Done());
    EXPECT_FALSE(input->disabled);
    EXPECT_EQ(input->whiteListSets, 0);
}

TEST_F(BoardTutorialSteps, AUseBoosterStepRunsAroundTheScreensHandler) {
    auto handler = std::make_shared<ScriptedBoosterHandler>();
    auto boosterHandlers = std::make_shared<TutorialBoosterHandlerSlot>();
    boosterHandlers->Set(handler);
    auto step = std::make_shared<TutorialStepUseBooster>();
    step->BoosterId = "hammer";
    step->FocusedCells = {{2, 2}};
    // The mask is wider than the focus: {3,2} accepts input without being highlighted, and the
    // checks after the pick rely on that.
    step->InputMask = {{2, 2}, {3, 2}};
    step->Text = "Use it!";
    Run(Logic<TutorialStepUseBooster>(boosterHandlers), step, visuals);
    Tick(3);
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"DisableBoosterInput", "Initialize hammer"}));
    EXPECT_EQ(visuals->calls, (std::vector<std::string>{"Initialize 2,2 / 2,2 3,2", "ShowHighlightOverlay ",
                                                        "ShowDialog Use it!"}))
        << "the whole board dimmed, nothing cut out";
    EXPECT_TRUE(input->disabled) << "closed until the booster is picked";

    handler->picked = true;
    Tick(2);
    // Skips the three calls already checked above. The five that remain come after the pick, when
    // the handler calls selected and then runs the in-between routine.
    EXPECT_EQ(std::vector<std::string>(visuals->calls.begin() + 3, visuals->calls.end()),
              (std::vector<std::string>{"HideHighlightOverlay", "HideFinger", "HideMessage", "ShowFinger 2,2",
                                        "ShowHighlightOverlay 2,2"}))
        << "picking the booster hides the dimming and the finger, then the step shows its target";
    // The board is already open on the mask while used is still false, so the player can aim the
    // booster.
    EXPECT_FALSE(input->disabled);
    EXPECT_TRUE(input->IsWhiteListed({3, 2}));
    EXPECT_FALSE(input->IsWhiteListed({0, 0}));

    handler->used = true;
    Tick(2);
    EXPECT_TRUE(Done());
    EXPECT_EQ(handler->calls.back(), "EnableBoosterInput");
    EXPECT_FALSE(input->disabled);
    EXPECT_TRUE(input->whiteList == nullptr || input->whiteList->empty());

    // Only the installed handler is taken away; the stand-by one comes back.
    boosterHandlers->Reset(nullptr);
    EXPECT_EQ(boosterHandlers->Handler(), handler);
    boosterHandlers->Reset(handler.get());
    EXPECT_NE(dynamic_cast<WaitBoosterHandler*>(boosterHandlers->Handler().get()), nullptr);
}

// Two boards whose tutorials teach a booster at once: each step asks its own board's screen, and a
// board whose screen set nothing waits on its own stand-by handler.
TEST_F(BoardTutorialSteps, EachBoardsUseBoosterStepsReachOnlyThatBoardsHandler) {
    auto first = std::make_shared<ScriptedBoosterHandler>();
    auto second = std::make_shared<ScriptedBoosterHandler>();
    auto firstSlot = std::make_shared<TutorialBoosterHandlerSlot>();
    auto secondSlot = std::make_shared<TutorialBoosterHandlerSlot>();
    auto unsetSlot = std::make_shared<TutorialBoosterHandlerSlot>();
    firstSlot->Set(first);
    secondSlot->Set(second);
    EXPECT_NE(dynamic_cast<WaitBoosterHandler*>(unsetSlot->Handler().get()), nullptr);
    // Both handlers are alive during the comparison, so different pointers really mean two
    // separate objects.
    EXPECT_NE(unsetSlot->Handler(), TutorialBoosterHandlerSlot().Handler()) << "no stand-by is shared";

    auto hammer = std::make_shared<TutorialStepUseBooster>();
    hammer->BoosterId = "hammer";
    auto shuffle = std::make_shared<TutorialStepUseBooster>();
    shuffle->BoosterId = "shuffle";
    Fibers::Fiber secondFiber{Fibers::FiberBucket::Manual};
    // Both steps run on the fixture's one board, so the slot given to each logic is the only thing
    // that can lead them to different handlers.
    Run(Logic<TutorialStepUseBooster>(firstSlot), hammer, nullptr);
    secondFiber.Start(Logic<TutorialStepUseBooster>(secondSlot)->Run(shuffle, &board, nullptr));
    fiber.Step();
    secondFiber.Step();
    EXPECT_EQ(first->calls, (std::vector<std::string>{"DisableBoosterInput", "Initialize hammer"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"DisableBoosterInput", "Initialize shuffle"}));

    // The stand-by handler of a board that set none reports the booster used on its own.
    Fibers::Fiber unsetFiber{Fibers::FiberBucket::Manual};
    unsetFiber.Start(Logic<TutorialStepUseBooster>(unsetSlot)->Run(hammer, &board, nullptr));
    // Sixty frames of 0.05 s allow up to 3 s, which leaves room beyond the stand-by handler's two
    // seconds. The bound stops the loop if the step never ends.
    for (int frame = 0; frame < 60 && !unsetFiber.IsTerminated(); ++frame) {
        player.Step(0.05);
        unsetFiber.Step();
    }
    EXPECT_TRUE(unsetFiber.IsTerminated());
    EXPECT_EQ(first->calls.size(), 2u) << "the other boards' handlers were not asked";
    EXPECT_EQ(second->calls.size(), 2u);
}

TEST_F(BoardTutorialSteps, TheStandByHandlerReportsTheBoosterUsedAfterTwoSeconds) {
    WaitBoosterHandler handler;
    int activated = 0;
    handler.BoosterActivated() = [&activated] { ++activated; };
    Fibers::Fiber wait{Fibers::FiberBucket::Manual};
    // Declared after handler and activated, the fiber is destroyed before them, so its routine
    // cannot outlive what it refers to.
    wait.Start(handler.WaitForBooster(TutorialStepUseBooster{}, nullptr));
    for (int frame = 0; frame < 30; ++frame) { // 1.5 s
        player.Step(0.05);
        wait.Step();
    }
    EXPECT_EQ(activated, 0);
    // Twelve more frames bring the total to at most 42, or 2.1 s, just past the two-second mark.
    for (int frame = 0; frame < 12 && !wait.IsTerminated(); ++frame) {
        player.Step(0.05);
        wait.Step();
    }
    EXPECT_TRUE(wait.IsTerminated());
    EXPECT_EQ(activated, 1);
}

} // namespace BoardTutorialStepsTest
