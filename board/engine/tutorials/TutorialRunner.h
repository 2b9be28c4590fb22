#pragma once

#include "board/engine/tutorials/TutorialStepLogic.h"
#include "core/fibers/Fiber.h"

#include <memory>
#include <vector>

namespace BoardEngine {

class GameBoard;
class ITutorialVisuals;

// Walks a tutorial's steps: each step's logic runs on a settled board, with input off while the
// board settles in between.
class TutorialRunner {
public:
    TutorialRunner(std::shared_ptr<ITutorialVisuals> tutorialVisuals, GameBoard& gameBoard,
                   TutorialStepLogicsFactory logicsFactory = {});
    TutorialRunner(const TutorialRunner&) = delete;
    TutorialRunner& operator=(const TutorialRunner&) = delete;

    void Start(std::vector<std::shared_ptr<TutorialStepData>> steps);
    void Step();
    bool IsRunning() const { return isRunning_; }

    // Input is off while this waits and back on when it ends, however it ends.
    static Fibers::Routine WaitForStableBoard(GameBoard* gameBoard);

private:
    static Fibers::Routine Scheduler(TutorialRunner* runner);

    std::shared_ptr<ITutorialVisuals> tutorialVisuals_;
    GameBoard& gameBoard_;
    std::vector<std::shared_ptr<TutorialStepData>> steps_;
    TutorialStepLogicsFactory logicsFactory_;
    std::unique_ptr<TutorialStepLogicRegistry> logicRegistry_;
    // Last, so it goes first: its routine refers to the members above.
    Fibers::Fiber schedulerFiber_{Fibers::FiberBucket::Manual};
    bool isRunning_ = true;
};

} // namespace BoardEngine
