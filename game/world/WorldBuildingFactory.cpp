/*
 * Picks the builder registered for an id, yields to its build routine and then announces the new
 * world to subscribers. The empty build data and the base system's start routine are defined here
 * too.
 */
#include "game/world/WorldBuildingFactory.h"

#include "game/world/WorldSystem.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::GameWorld {

Fibers::Routine WorldSystem::Start() {
    // The co_return is what makes this body a coroutine; without it there would be no routine to
    // return.
    co_return;
}

std::shared_ptr<void> EmptyWorldBuildData::Get(std::type_index /*type*/, std::string_view typeName) const {
    throw System::InvalidOperationException(
        "EmptyWorldBuildData does not contain any data. Requested type: " + std::string(typeName));
}

Fibers::Routine WorldBuildingFactory::Build(
    std::string id, std::shared_ptr<IWorldBuildData> buildData,
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IWorldServices>>> result) {
    std::shared_ptr<IWorldBuilder> builder;
    for (const auto& candidate : worldBuilders_) {
        if (candidate->Id() == id) {
            builder = candidate;
            break;
        }
    }
    if (!builder) throw System::InvalidOperationException("No registered IWorldBuilder found for id: " + id);
    // Must come before the signal, which reads the value from the same result object that the
    // builder is given to fill.
    co_yield builder->Build(entityLoader_, buildData, result);
    NewWorldBuild.Raise(result->value);
}

} // namespace KorvaneModules::GameWorld
