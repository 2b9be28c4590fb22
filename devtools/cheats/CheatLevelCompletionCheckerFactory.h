#pragma once

#include "board/engine/play/LevelAttempts.h"

#include <memory>

namespace KorvaneModules::DI {
class IDIConfiguration;
}

namespace BoardEngine {

class LevelCheatRequester;

// The board's ordinary won and failed checkers with a cheat toggle for each outcome built in; each
// new board re-points the requester at its own toggles.
class CheatLevelCompletionCheckerFactory final : public ILevelCompletionCheckerFactory {
public:
    explicit CheatLevelCompletionCheckerFactory(std::shared_ptr<LevelCheatRequester> cheatRequester);
    // An argument error when the moves tracker cannot be modified: the lose toggle needs it.
    LevelCompletionCheckers Create(IGoalsTracker& goalsTracker, IMovesTracker& movesTracker) override;

private:
    std::shared_ptr<LevelCheatRequester> cheatRequester_;
};

// Binds one requester and a cheat factory over it in place of the null requester and the ordinary
// factory. Called by development builds only, after the game core's own bindings.
void ConfigureLevelCheatsDI(KorvaneModules::DI::IDIConfiguration& configuration);

} // namespace BoardEngine
