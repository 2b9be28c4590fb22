#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/tutorials/TutorialStepLogic.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace BoardEngine {

class GameBoard;
class ITutorialVisuals;
class TutorialDefinition;
class TutorialRunner;

// Runs a level's scripted tutorial inside the board's tick.
class SwapTutorialSystem final : public SystemNoStart, public ITickableSystem {
public:
    explicit SwapTutorialSystem(GameBoard& gameBoard, TutorialStepLogicsFactory logicsFactory = {});
    ~SwapTutorialSystem() override;
    SwapTutorialSystem(const SwapTutorialSystem&) = delete;
    SwapTutorialSystem& operator=(const SwapTutorialSystem&) = delete;

    bool Enabled = true;
    Engine::Signal<const TutorialDefinition&>& TutorialEnded() { return tutorialEnded_; }
    bool HasActiveTutorial() const { return !fiber_.IsTerminated(); }

    // The definition belongs to the level data, which the session keeps alive past the board.
    void SetTutorial(const TutorialDefinition* tutorialDefinition,
                     std::shared_ptr<ITutorialVisuals> tutorialVisuals);
    void Tick() override;

private:
    static Fibers::Routine TutorialRoutine(SwapTutorialSystem* system, std::shared_ptr<TutorialRunner> runner,
                                           const TutorialDefinition* definition);

    Engine::Signal<const TutorialDefinition&> tutorialEnded_;
    GameBoard& gameBoard_;
    TutorialStepLogicsFactory logicsFactory_;
    std::shared_ptr<TutorialRunner> tutorialRunner_;
    // Last, so it goes first: its routine refers to the members above.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
