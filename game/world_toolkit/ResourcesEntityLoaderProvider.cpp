/*
 * Loads the asset as a SimpleEntityLoader, whose full definition is needed here to convert the
 * pointer to the interface that is returned.
 */
#include "game/world/SimpleEntityLoader.h"
#include "game/world_toolkit/GameplayBootConfig.h"
#include "platform/engine/storage/Resources.h"

namespace KorvaneModules::GameWorldToolkit {

std::shared_ptr<GameWorld::IEntityLoader> ResourcesEntityLoaderProvider::GetEntityLoader() {
    return Engine::Resources::Load<GameWorld::SimpleEntityLoader>(resourcesPath);
}

} // namespace KorvaneModules::GameWorldToolkit
