#pragma once

#include "platform/engine/core/Signal.h"

namespace BoardEngineLevelTesting {

class IRaviZezu;

// Events of the level tester's play flows: RaviZezuCreated is raised for each flow the factory
// makes, before the factory hands it out.
class IRaviZezuEvents {
public:
    virtual ~IRaviZezuEvents() = default;
    virtual Engine::Signal<IRaviZezu*>& RaviZezuCreated() = 0;
};

// Raises the creation of a play flow to the tools that listen for it.
class IRaviZezuEventEmitter {
public:
    virtual ~IRaviZezuEventEmitter() = default;
    virtual void EmitRaviZezuCreated(IRaviZezu* raviZezu) = 0;
};

} // namespace BoardEngineLevelTesting
