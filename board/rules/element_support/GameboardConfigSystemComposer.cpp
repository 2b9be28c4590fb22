/*
 * Obtains the board config once, in the composer's constructor, and keeps it in a shared pointer
 * for as long as the composer lives. A separate function describes the interface and the composer
 * to the reflection registry.
 */
#include "board/rules/element_support/GameboardConfigSystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "board/engine/gravity/GameboardConfig.h"

namespace BoardEngine {

GameboardConfigSystemComposer::GameboardConfigSystemComposer()
    : gameboardConfig(GameboardConfigGetter().Get()) {}

void RegisterGameboardConfigTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IGameboardConfig>("BoardEngine.IGameboardConfig");
    // The empty constructor signature has to match the class's default constructor, which is where
    // the config gets loaded.
    game.Class<GameboardConfigSystemComposer>("BoardEngine.GameboardConfigSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("gameboardConfig", &GameboardConfigSystemComposer::gameboardConfig);
}

} // namespace BoardEngine
