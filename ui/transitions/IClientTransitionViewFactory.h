#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"

#include <memory>

namespace KorvaneModules::Transitions {

class ITransitionView;

// Makes the game's default transition view, a new instance on every call.
class IClientTransitionViewFactory {
public:
    virtual ~IClientTransitionViewFactory() = default;
    virtual Fibers::Routine CreateDefaultTransitionViewInstance(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ITransitionView>>> result) = 0;
};

} // namespace KorvaneModules::Transitions
