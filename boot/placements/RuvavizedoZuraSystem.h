/*
 * Declares a composed system that is handed its four collaborators in the constructor and offers a
 * placement runner, a runnable registry and runner events as public members.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/placements/PlacementRunner.h"
#include "core/di/SystemComposition.h"

namespace KorvaneModules::Placements {

class RuvavizedoZuraSystem : public SystemComposition::ISystemComposer {
public:
    RuvavizedoZuraSystem(
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<IPlacementContextValidator> placementContextValidator,
        std::shared_ptr<IPlacementEvents> placementEvents,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory);

    // Shared ownership lets a caller copy one of these pointers and go on using the object after
    // the system itself is gone.
    std::shared_ptr<IPlacementRunner> placementRunner;
    std::shared_ptr<IPlacementRunnableRegistry> placementRunnableRegistry;
    std::shared_ptr<IPlacementRunnerEvents> placementRunnerEvents;
};

// Also registers the "RuvavizedoZura" configuration module.
void RegisterPlacementsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Placements
