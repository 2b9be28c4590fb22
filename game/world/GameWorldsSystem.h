#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::GameWorld {
class IEntityLoader;
class IWorldBuilderRegistry;
class IWorldBuildingFactory;
} // namespace KorvaneModules::GameWorld

namespace GameWorld {

// The game world framework's composer: one building factory over the given entity loader,
// offered as both the factory and the builder registry.
class GameWorldsSystem : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit GameWorldsSystem(std::shared_ptr<KorvaneModules::GameWorld::IEntityLoader> entityLoader);

    std::shared_ptr<KorvaneModules::GameWorld::IWorldBuildingFactory> worldBuildingFactory;
    std::shared_ptr<KorvaneModules::GameWorld::IWorldBuilderRegistry> worldBuilderRegistry;
};

void RegisterGameWorldTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace GameWorld
