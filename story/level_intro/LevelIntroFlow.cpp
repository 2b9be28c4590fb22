/*
 * Registers the level intro interface and its composer with the game assembly under string names,
 * so the composer can be built without arguments and its flow found by field name.
 */
#include "story/level_intro/LevelIntroFlow.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"

namespace Client::Story {

void RegisterLevelIntroFlowTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<BoardEngine::ILevelIntroFlow>("BoardEngine.ILevelIntroFlow");
    game.Class<LevelIntroFlowSystemComposer>("Client.Story.LevelIntroFlowSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("levelIntroFlow", &LevelIntroFlowSystemComposer::levelIntroFlow);
}

} // namespace Client::Story
