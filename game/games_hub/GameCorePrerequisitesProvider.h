/*
 * Declares a prerequisites provider built on the game registry and the game-core info registry,
 * and a composer whose constructor takes those two registries together with the prerequisites
 * service. The provider shares ownership of both registries, so they live at least as long as it
 * does.
 */
#pragma once

#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::GamesHub {
class IGameRegistry;
}

namespace KorvaneModules::GamesHub::GameCore {

class IGameCoreInfoRegistry;

// The bundles of every eagerly delivered game core, resolved with every other provider's content.
class GameCorePrerequisitesProvider final : public Prerequisites::IPrerequisitesProvider {
public:
    GameCorePrerequisitesProvider(std::shared_ptr<IGameRegistry> registry,
                                  std::shared_ptr<IGameCoreInfoRegistry> infoRegistry)
        : registry_(std::move(registry)), infoRegistry_(std::move(infoRegistry)) {}

    Prerequisites::PrerequisiteList GetAllPrerequisites() override;

private:
    // Refers to the same registry object its other owners use, not to a copy of its games, so
    // games registered after construction are visible here too.
    std::shared_ptr<IGameRegistry> registry_;
    std::shared_ptr<IGameCoreInfoRegistry> infoRegistry_;
};

class GameCorePrerequisitesSystemComposer : public SystemComposition::ISystemComposer {
public:
    GameCorePrerequisitesSystemComposer(std::shared_ptr<Prerequisites::IPrerequisites> prerequisites,
                                        std::shared_ptr<IGameRegistry> gameRegistry,
                                        std::shared_ptr<IGameCoreInfoRegistry> infoRegistry);
};

} // namespace KorvaneModules::GamesHub::GameCore
