#pragma once

#include "core/fullscreen/IFullScreenOwner.h"

#include <memory>
#include <utility>

namespace KorvaneModules::PuzzleGames::GameCore {

// What every hook of one change with transition is told.
class ChangeInfo {
public:
    ChangeInfo(std::shared_ptr<IFullScreenOwner> previousOwner, std::shared_ptr<IFullScreenOwner> nextOwner)
        : previousOwner(std::move(previousOwner)), nextOwner(std::move(nextOwner)) {}
    const std::shared_ptr<IFullScreenOwner>& PreviousOwner() const { return previousOwner; }
    const std::shared_ptr<IFullScreenOwner>& NextOwner() const { return nextOwner; }

private:
    std::shared_ptr<IFullScreenOwner> previousOwner;
    std::shared_ptr<IFullScreenOwner> nextOwner;
};

} // namespace KorvaneModules::PuzzleGames::GameCore
