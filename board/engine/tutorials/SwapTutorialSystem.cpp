#include "board/engine/tutorials/SwapTutorialSystem.h"

#include "board/engine/level_data/TutorialRecords.h"
#include "board/engine/tutorials/ITutorialVisuals.h"
#include "board/engine/tutorials/TutorialRunner.h"

namespace BoardEngine {

SwapTutorialSystem::SwapTutorialSystem(GameBoard& gameBoard, TutorialStepLogicsFactory logicsFactory)
    : gameBoard_(gameBoard), logicsFactory_(std::move(logicsFactory)) {}

SwapTutorialSystem::~SwapTutorialSystem() = default;

void SwapTutorialSystem::SetTutorial(const TutorialDefinition* tutorialDefinition,
                                     std::shared_ptr<ITutorialVisuals> tutorialVisuals) {
    if (tutorialDefinition == nullptr || !Enabled) return;
    tutorialRunner_ =
        std::make_shared<TutorialRunner>(std::move(tutorialVisuals), gameBoard_, logicsFactory_);
    fiber_.Start(TutorialRoutine(this, tutorialRunner_, tutorialDefinition));
    fiber_.Step();
    WakeTicks();
}

void SwapTutorialSystem::Tick() {
    fiber_.Step();
    // Most boards have no tutorial: nothing to hold then, nor to tick until one is set.
    if (!tutorialRunner_ && fiber_.IsTerminated()) {
        SleepTicks();
        return;
    }
    if (!Enabled || !tutorialRunner_) return;
    // Held here too: a step logic that sets a new tutorial must not drop the runner it runs on.
    const auto runner = tutorialRunner_;
    runner->Step();
}

Fibers::Routine SwapTutorialSystem::TutorialRoutine(SwapTutorialSystem* system,
                                                    std::shared_ptr<TutorialRunner> runner,
                                                    const TutorialDefinition* definition) {
    runner->Start(definition->Steps);
    while (runner->IsRunning()) {
        runner->Step();
        co_yield nullptr;
    }
    system->tutorialEnded_.Raise(*definition);
}

} // namespace BoardEngine
