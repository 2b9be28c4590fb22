/*
 * Plays a tutorial's steps in order as a routine on a manually stepped fiber. Start builds the
 * logic registry and runs the scheduler up to its first pause; after that the owner calls Step
 * until IsRunning turns false.
 */
#include "board/engine/tutorials/TutorialRunner.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/tutorials/ITutorialVisuals.h"

namespace BoardEngine {

TutorialRunner::TutorialRunner(std::shared_ptr<ITutorialVisuals> tutorialVisuals, GameBoard& gameBoard,
                               TutorialStepLogicsFactory logicsFactory)
    : tutorialVisuals_(std::move(tutorialVisuals)), gameBoard_(gameBoard),
      logicsFactory_(std::move(logicsFactory)) {}

void TutorialRunner::Start(std::vector<std::shared_ptr<TutorialStepData>> steps) {
    logicRegistry_ = std::make_unique<TutorialStepLogicRegistry>(
        logicsFactory_ ? logicsFactory_() : std::vector<std::shared_ptr<ITutorialStepLogic>>{});
    steps_ = std::move(steps);
    schedulerFiber_.Start(Scheduler(this));
    schedulerFiber_.Step();
}

void TutorialRunner::Step() {
    // The flag drops on the Step after the one that finishes the scheduler, not on the same one.
    if (!schedulerFiber_.IsTerminated())
        schedulerFiber_.Step();
    else
        isRunning_ = false;
}

Fibers::Routine TutorialRunner::WaitForStableBoard(GameBoard* gameBoard) {
    if (auto* input = gameBoard->GetSystem<IBoardInput>()) {
        input->DisableInput();
        // The cleanup holds a raw pointer, so the input system has to outlive this wait.
        co_yield Fibers::Fiber::OnExit{[input] { input->EnableInput(); }};
    }
    // A board without a stability monitor has nothing that settles.
    for (;;) {
        // Looked up on each pass, so a monitor that goes away during the wait ends it.
        auto* stability = gameBoard->GetSystem<IBoardStability>();
        if (stability == nullptr || stability->IsBoardStable()) break;
        co_yield nullptr;
    }
}

Fibers::Routine TutorialRunner::Scheduler(TutorialRunner* runner) {
    GameBoard* board = &runner->gameBoard_;
    co_yield WaitForStableBoard(board);
    // The routine's own copy keeps the records alive and the loop valid if steps_ is replaced
    // meanwhile.
    const auto steps = runner->steps_;
    for (const auto& step : steps) {
        if (step) {
            // A null step or one without a logic is passed over, and the tutorial goes on.
            if (ITutorialStepLogic* logic = runner->logicRegistry_->GetLogic(*step))
                co_yield logic->Run(step, board, runner->tutorialVisuals_);
        }
        co_yield WaitForStableBoard(board);
        // Gives control back once between steps even when the board was already stable.
        co_yield nullptr;
    }
}

} // namespace BoardEngine
