/*
 * Holds the two screen owners of one change, fixed at construction, for the hooks to read.
 */
#pragma once

#include "core/fullscreen/IFullScreenOwner.h"

#include <memory>
#include <utility>

namespace KorvaneModules::PuzzleGames::GameCore {

// What every hook of one change with transition is told.
class ChangeInfo {
public:
    ChangeInfo(std::shared_ptr<IFullScreenOwner> previousOwner, std::shared_ptr<IFullScreenOwner> nextOwner)
        : previousOwner_(std::move(previousOwner)), nextOwner_(std::move(nextOwner)) {}
    const std::shared_ptr<IFullScreenOwner>& PreviousOwner() const { return previousOwner_; }
    const std::shared_ptr<IFullScreenOwner>& NextOwner() const { return nextOwner_; }

private:
    // Shared ownership keeps an owner alive for the hooks even after the stack has dropped it.
    std::shared_ptr<IFullScreenOwner> previousOwner_;
    // Null when the change pops the last owner.
    std::shared_ptr<IFullScreenOwner> nextOwner_;
};

} // namespace KorvaneModules::PuzzleGames::GameCore
