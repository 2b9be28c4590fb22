#pragma once

#include "core/fibers/Routine.h"
#include "levels/session_runner/LevelSessionRunner.h"

namespace Client::LevelSessionClient {

// Whether the view that picks boosters before a level is due for the current level.
class IPreLevelViewAvailability {
public:
    virtual ~IPreLevelViewAvailability() = default;
    virtual bool HasPreLevelView() = 0;
};

// Runs the pre-level view; the result says whether the player tapped Play or backed out.
class IPreLevelViewController {
public:
    virtual ~IPreLevelViewController() = default;
    virtual Fibers::Routine
    Run(KorvaneModules::LevelSessionRunner::ResultBox<KorvaneModules::LevelSessionRunner::PreAttemptResult>
            result) = 0;
};

} // namespace Client::LevelSessionClient
