#pragma once

#include "platform/engine/core/Signal.h"

namespace BoardEngineLevelTesting {

class RaviZezu;

// Events of the level tester's play flows; the tester raises RaviZezuCreated for each flow it
// creates.
class IRaviZezuEvents {
public:
    virtual ~IRaviZezuEvents() = default;
    virtual Engine::Signal<RaviZezu*>& RaviZezuCreated() = 0;
};

} // namespace BoardEngineLevelTesting
