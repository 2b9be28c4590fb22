#pragma once

#include "core/fibers/Routine.h"

namespace KorvaneModules::PuzzleGames::GameCore {

// An object that owns the whole screen in turn (the home screen, a level's board screen).
class IFullScreenOwner {
public:
    virtual ~IFullScreenOwner() = default;
    // Runs to its end before the screen comes back in.
    virtual Fibers::Routine ScreenAcquired() = 0;
    // Called while the screen is out.
    virtual void ScreenLost() = 0;
    virtual void ScreenReady() = 0;
};

class IFullScreenTransition {
public:
    virtual ~IFullScreenTransition() = default;
    virtual Fibers::Routine TransitionOut() = 0;
    virtual Fibers::Routine TransitionIn() = 0;
    // Once the old owner has lost the screen, before the new owner is set.
    virtual void FullyOut() = 0;
};

} // namespace KorvaneModules::PuzzleGames::GameCore
