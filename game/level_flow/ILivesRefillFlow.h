#pragma once

#include "core/fibers/Routine.h"
#include "levels/abstractions/LevelPlayingContext.h"

#include <memory>
#include <optional>

namespace Client::LivesRefill {

// One showing of the lives screen; the routine ends when the screen is closed.
class ILivesFlow {
public:
    virtual ~ILivesFlow() = default;
    virtual Fibers::Routine Run() = 0;
};

class ILivesRefillFlowFactory {
public:
    virtual ~ILivesRefillFlowFactory() = default;
    virtual std::shared_ptr<ILivesFlow>
    CreateFlow(bool hideGoToTeamsInInbox,
               std::optional<KorvaneModules::LevelAbstractions::LevelPlayingContext> themeContext) = 0;
};

} // namespace Client::LivesRefill
