/*
 * Gathers the settings gameplay boots with: builder id, paths, build data, the source of the
 * entity loader and two callbacks. The provider interface hides where the loader comes from, and
 * the config only stores what it is given.
 */
#pragma once

#include "platform/engine/core/Forward.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::CameraStacking {
// Declarations are enough here because these types appear only behind pointers and in function
// signatures. Code that calls into them needs their own headers.
class ICameraLayer;
}
namespace KorvaneModules::DI {
class IDIConfiguration;
}
namespace KorvaneModules::GameWorld {
class IEntityLoader;
class IWorldBuildData;
class IWorldServices;
} // namespace KorvaneModules::GameWorld

namespace KorvaneModules::GameWorldToolkit {

// Where a game built on the world framework gets its entity loader.
class IEntityLoaderProvider {
public:
    virtual ~IEntityLoaderProvider() = default;
    virtual std::shared_ptr<GameWorld::IEntityLoader> GetEntityLoader() = 0;
};

// Reads the loader data asset at `resourcesPath` from the built-in resources on every call.
class ResourcesEntityLoaderProvider final : public IEntityLoaderProvider {
public:
    // In the initializer the outer name is the member and the inner one the parameter, although
    // both are spelled the same.
    explicit ResourcesEntityLoaderProvider(std::string resourcesPath)
        : resourcesPath(std::move(resourcesPath)) {}
    // Open to change: GetEntityLoader reads it at each call, so a new path takes effect the next
    // time.
    std::string resourcesPath;
    std::shared_ptr<GameWorld::IEntityLoader> GetEntityLoader() override;
};

// How gameplay boots: all set at construction, read-only after.
class GameplayBootConfig {
public:
    using ConfigureDIFn = std::function<void(DI::IDIConfiguration&)>;
    using CreateCameraLayerFn = std::function<std::shared_ptr<CameraStacking::ICameraLayer>(
        const std::shared_ptr<GameWorld::IWorldServices>&, Engine::GameObject&)>;

    // Arguments are taken by value and moved into the members. Nothing is checked, so a null
    // pointer or an empty function is stored as given. The initializers follow the declaration
    // order of the members, which is the order they run in.
    GameplayBootConfig(std::string worldBuilderId, std::string gameViewTemplatePath,
                       std::shared_ptr<IEntityLoaderProvider> entityLoaderProvider,
                       std::shared_ptr<GameWorld::IWorldBuildData> buildData,
                       std::string worldBuilderTypeName, ConfigureDIFn configureDI,
                       CreateCameraLayerFn createCameraLayer)
        : WorldBuilderId(std::move(worldBuilderId)), GameViewTemplatePath(std::move(gameViewTemplatePath)),
          EntityLoaderProvider(std::move(entityLoaderProvider)), BuildData(std::move(buildData)),
          WorldBuilderTypeName(std::move(worldBuilderTypeName)), ConfigureDI(std::move(configureDI)),
          CreateCameraLayer(std::move(createCameraLayer)) {}

    // Const members rule out assignment to a config, and moving one copies these strings.
    const std::string WorldBuilderId;
    const std::string GameViewTemplatePath;
    // Only the pointer is const, not the object behind it, so the non-const GetEntityLoader can
    // still be called through it.
    const std::shared_ptr<IEntityLoaderProvider> EntityLoaderProvider;
    const std::shared_ptr<GameWorld::IWorldBuildData> BuildData;
    const std::string WorldBuilderTypeName;
    // An empty std::function throws std::bad_function_call when called, so a caller that allows
    // for none must test it first.
    const ConfigureDIFn ConfigureDI;
    const CreateCameraLayerFn CreateCameraLayer;
};

} // namespace KorvaneModules::GameWorldToolkit
