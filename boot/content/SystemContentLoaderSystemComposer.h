/*
 * Declares the composer that hands out the loading services through public fields, filled by its
 * constructor, and the function that registers it.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/content/BackgroundTaskRunner.h"
#include "boot/content/SystemContentLoader.h"
#include "core/di/SystemComposition.h"

namespace KorvaneModules::SystemContentLoader {

class SystemContentLoaderSystemComposer : public SystemComposition::ISystemComposer {
public:
    SystemContentLoaderSystemComposer(
        std::shared_ptr<ISystemContentLoaderConfiguration> configuration,
        std::shared_ptr<IBackgroundTaskControl> control,
        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus);

    // Shares one loader object with the events field, so either pointer keeps it alive.
    std::shared_ptr<ISystemContentLoader> systemContentLoader;
    std::shared_ptr<ISystemContentLoaderEvents> systemContentLoaderEvents;
    std::shared_ptr<IBackgroundTaskRunner> backgroundTaskRunner;
};

void RegisterSystemContentLoaderTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::SystemContentLoader
