/*
 * Builds a board's won and failed checkers so that a cheat can bring about either outcome. Create
 * wraps the goals checker in a cheat checker, makes a second toggle that works on the moves
 * tracker, and hands both toggles to the shared requester. ConfigureLevelCheatsDI binds that same
 * requester for injection, so requests made through it reach the board created last.
 */
#include "devtools/cheats/CheatLevelCompletionCheckerFactory.h"

#include "board/engine/play/MovesTracker.h"
#include "core/di/Configuration.h"
#include "devtools/cheats/DepleteMovesCheatToggle.h"
#include "devtools/cheats/LevelCheatRequester.h"
#include "platform/system/Exceptions.h"

namespace BoardEngine {

CheatLevelCompletionCheckerFactory::CheatLevelCompletionCheckerFactory(
    std::shared_ptr<LevelCheatRequester> cheatRequester)
    : cheatRequester_(std::move(cheatRequester)) {
    // Create uses the requester without testing it, so null is stopped here.
    if (!cheatRequester_) throw System::ArgumentNullException("cheatRequester");
}

LevelCompletionCheckers CheatLevelCompletionCheckerFactory::Create(IGoalsTracker& goalsTracker,
                                                                   IMovesTracker& movesTracker) {
    auto wonChecker =
        std::make_shared<CheatLevelWonChecker>(std::make_shared<GoalsCompleteWonChecker>(goalsTracker));
    auto failedChecker = std::make_shared<OutOfMovesFailedChecker>(movesTracker);
    // A cast across to a second interface of the same object. It is tested before
    // SetActiveToggles, so a refusal leaves the requester with its former toggles.
    auto* movesModifier = dynamic_cast<IMovesModifier*>(&movesTracker);
    if (movesModifier == nullptr)
        throw System::ArgumentException("The moves tracker must implement IMovesModifier to be depleted");
    // The board owns the failed checker beside its moves tracker, so the checker tells the toggle
    // whether the tracker is still there.
    auto loseToggle = std::make_shared<DepleteMovesCheatToggle>(
        *movesModifier, std::weak_ptr<const void>(std::shared_ptr<const void>(failedChecker)));
    // wonChecker is copied here because it plays two parts, toggle and checker, and is moved into
    // the result below.
    cheatRequester_->SetActiveToggles(wonChecker, std::move(loseToggle));
    return {std::move(wonChecker), std::move(failedChecker)};
}

void ConfigureLevelCheatsDI(KorvaneModules::DI::IDIConfiguration& configuration) {
    // One object has to serve both bindings; with two, requests would go to a requester that no
    // board gives its toggles to.
    auto requester = std::make_shared<LevelCheatRequester>();
    configuration.ForAll().WhenInjecting<BrisevaleGameboardGameCore::ILevelCheatRequester>().UseObject(
        std::static_pointer_cast<BrisevaleGameboardGameCore::ILevelCheatRequester>(requester));
    configuration.ForAll().WhenInjecting<ILevelCompletionCheckerFactory>().UseObject(
        std::static_pointer_cast<ILevelCompletionCheckerFactory>(
            std::make_shared<CheatLevelCompletionCheckerFactory>(requester)));
}

} // namespace BoardEngine
