/*
 * Builds the loading services for dependency injection and describes them to the type registry.
 * The constructor creates one loader and one background runner and publishes them through the
 * composer's public fields. RegisterSystemContentLoaderTypes enters the interfaces, the concrete
 * classes, their constructors and those same fields under string names, so the registry entries
 * must stay in step with the C++ declarations.
 */
#include "boot/content/SystemContentLoaderSystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::SystemContentLoader {

SystemContentLoaderSystemComposer::SystemContentLoaderSystemComposer(
    std::shared_ptr<ISystemContentLoaderConfiguration> configuration,
    std::shared_ptr<IBackgroundTaskControl> control,
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus) {
    // Held as the concrete type so that it converts to both interface fields below; callers who
    // subscribe to the events thus observe the same loader that runs the tasks.
    auto loader =
        std::make_shared<SystemContentLoader>(std::move(configuration), std::move(internetConnectionStatus));
    systemContentLoader = loader;
    systemContentLoaderEvents = loader;
    backgroundTaskRunner = std::make_shared<BackgroundTaskRunner>(std::move(control));
}

void RegisterSystemContentLoaderTypes(ReflectionUtilities::TypeRegistry& registry) {
    // Parameter names for the composer are listed in the order of its constructor arguments, and
    // each field name is paired with the matching member pointer.
    auto package = registry.Assembly("com.zarozudidado.systemcontentloader");
    package.Interface<ISystemContentLoader>("KorvaneModules.SystemContentLoader.ISystemContentLoader");
    package.Interface<ISystemContentLoaderEvents>(
        "KorvaneModules.SystemContentLoader.ISystemContentLoaderEvents");
    package.Interface<ISystemContentLoaderConfiguration>(
        "KorvaneModules.SystemContentLoader.ISystemContentLoaderConfiguration");
    package.Interface<IBackgroundTaskRunner>("KorvaneModules.SystemContentLoader.IBackgroundTaskRunner");
    package.Interface<IBackgroundTaskControl>("KorvaneModules.SystemContentLoader.IBackgroundTaskControl");
    package
        .Class<SystemContentLoaderConfiguration>(
            "KorvaneModules.SystemContentLoader.SystemContentLoaderConfiguration")
        .Implements<ISystemContentLoaderConfiguration>()
        .Constructor<>();
    package
        .Class<SystemContentLoaderSystemComposer>(
            "KorvaneModules.SystemContentLoader.SystemContentLoaderSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ISystemContentLoaderConfiguration>,
                     std::shared_ptr<IBackgroundTaskControl>,
                     std::shared_ptr<RuntimeTools::IInternetConnectionStatus>>(
            {.Parameters = {"configuration", "control", "internetConnectionStatus"}})
        .Field("systemContentLoader", &SystemContentLoaderSystemComposer::systemContentLoader)
        .Field("systemContentLoaderEvents", &SystemContentLoaderSystemComposer::systemContentLoaderEvents)
        .Field("backgroundTaskRunner", &SystemContentLoaderSystemComposer::backgroundTaskRunner);
    // The concrete background control belongs to the game's assembly, while its interface is
    // entered under the package above.
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Class<BackgroundTaskControl>("Code.BackgroundTaskControl")
        .Implements<IBackgroundTaskControl>()
        .Constructor<>();
}

} // namespace KorvaneModules::SystemContentLoader
