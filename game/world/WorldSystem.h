#pragma once

#include "core/fibers/Routine.h"

namespace KorvaneModules::GameWorld {

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Ends at once in the base.
    virtual Fibers::Routine Start();
    virtual void Stop() {}
};

class TickableWorldSystem : public WorldSystem {
public:
    virtual void Tick() = 0;
};

} // namespace KorvaneModules::GameWorld
