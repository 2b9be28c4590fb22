/*
 * Composes the game world services and describes their types to the reflection registry under
 * fixed names.
 */
#include "game/world/GameWorldsSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "game/world/SimpleEntityLoader.h"
#include "game/world/WorldBuildingFactory.h"

namespace GameWorld {

using namespace KorvaneModules::GameWorld;

GameWorldsSystem::GameWorldsSystem(std::shared_ptr<IEntityLoader> entityLoader) {
    // One object fills both fields, so whatever is done through the registry interface reaches the
    // same factory. The local keeps the concrete type, which converts to either interface.
    auto factory = std::make_shared<WorldBuildingFactory>(std::move(entityLoader));
    worldBuildingFactory = factory;
    worldBuilderRegistry = factory;
}

void RegisterGameWorldTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto world = registry.Assembly("com.zarozudidado.gameworld");
    world.Interface<IEntityLoader>("KorvaneModules.GameWorld.IEntityLoader");
    world.Class<SimpleEntityLoader>("KorvaneModules.GameWorld.SimpleEntityLoader")
        .Implements<IEntityLoader>()
        .Constructor<>();
    world.Interface<IWorldBuildingFactory>("KorvaneModules.GameWorld.IWorldBuildingFactory");
    world.Interface<IWorldBuilderRegistry>("KorvaneModules.GameWorld.IWorldBuilderRegistry");
    // Registered without a constructor: GameWorldsSystem makes the factory itself.
    world.Class<WorldBuildingFactory>("KorvaneModules.GameWorld.WorldBuildingFactory")
        .Implements<IWorldBuildingFactory>()
        .Implements<IWorldBuilderRegistry>();
    // The constructor's one parameter is given by name, and both service fields are listed so that
    // reflection can reach them.
    world.Class<GameWorldsSystem>("GameWorld.GameWorldsSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IEntityLoader>>({.Parameters = {"entityLoader"}})
        .Field("worldBuildingFactory", &GameWorldsSystem::worldBuildingFactory)
        .Field("worldBuilderRegistry", &GameWorldsSystem::worldBuilderRegistry);
}

} // namespace GameWorld
