#pragma once

#include "core/fibers/Routine.h"
#include "core/fullscreen/ChangeInfo.h"
#include "core/hooks/HookList.h"

#include <memory>

namespace KorvaneModules::PuzzleGames::GameCore {

class IFullScreenManager {
public:
    virtual ~IFullScreenManager() = default;
    // Run first in a change with transition.
    virtual IHookList<ChangeInfo>& PreChange() = 0;
    // Run once the screen is back in.
    virtual IHookList<ChangeInfo>& PostChange() = 0;
    // Run while the screen is out, after the owner was switched.
    virtual IHookList<ChangeInfo>& MidChange() = 0;
    virtual std::shared_ptr<IFullScreenOwner> Top() const = 0;
    virtual Fibers::Routine Push(std::shared_ptr<IFullScreenOwner> c) = 0;
    virtual Fibers::Routine Pop() = 0;
    // The owner's acquisition routine must end without waiting for a later frame.
    virtual void PushInstantly(std::shared_ptr<IFullScreenOwner> c) = 0;
    virtual void PopInstantly() = 0;
    virtual Fibers::Routine ChangeToSameScreen() = 0;
};

} // namespace KorvaneModules::PuzzleGames::GameCore
