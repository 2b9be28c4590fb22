/*
 * Builds the two debug composers and describes their package to the type registry. The request
 * factory composer exposes three members, of which only the activation controller is set; the
 * other composer takes its arguments and keeps nothing. The registering function ties the C++
 * types to their string names, along with their interfaces, constructors and fields.
 */
#include "liveops/debug_feature_manager/DebugFeatureManagerSystemComposers.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::DebugFeatureManager {

// The factory argument is left unnamed and is not stored. The three members are const, so the two
// nulls and the new controller stay as set here for the composer's whole life.
DebugFeatureManagerRequestFactorySystemComposer::DebugFeatureManagerRequestFactorySystemComposer(
    std::shared_ptr<FeatureManager::IFeaturesCloudRequestFactory>)
    : featuresCloudRequestFactory(nullptr), debugFeatureConfigProvider(nullptr),
      debugFeatureConfigActivationController(
          std::make_shared<InMemoryDebugFeatureConfigActivationController>()) {}

// Neither argument is used, but both stay part of the signature that the registration below spells
// out.
DebugFeatureManagerSystemComposer::DebugFeatureManagerSystemComposer(
    std::shared_ptr<FeatureManager::IFeatureManager>, std::shared_ptr<IDebugFeatureConfigProvider>) {}

// The strings here are matched to the C++ side by hand: Parameters follows the order of the
// constructor's arguments, and each Field pairs a name with a member pointer. A changed
// constructor or member needs its entry changed too.
void RegisterDebugFeatureManagerTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The feature framework's interfaces the composers take; its own package may register them first.
    auto features = registry.Assembly("com.zarozudidado.featuremanager");
    features.Interface<FeatureManager::IFeatureManager>("KorvaneModules.FeatureManager.IFeatureManager");
    features.Interface<FeatureManager::IFeaturesCloudRequestFactory>(
        "KorvaneModules.FeatureManager.IFeaturesCloudRequestFactory");
    // The package's own types go under this second assembly name, the same string the module
    // record gives for its DI package.
    auto package = registry.Assembly("com.zarozudidado.debugfeaturemanager");
    package.Interface<IDebugFeatureConfigProvider>(
        "KorvaneModules.DebugFeatureManager.IDebugFeatureConfigProvider");
    package.Interface<IDebugFeatureConfigActivationController>(
        "KorvaneModules.DebugFeatureManager.IDebugFeatureConfigActivationController");
    package
        .Class<InMemoryDebugFeatureConfigActivationController>(
            "KorvaneModules.DebugFeatureManager.InMemoryDebugFeatureConfigActivationController")
        .Implements<IDebugFeatureConfigActivationController>()
        .Constructor<>();
    package
        .Class<DebugFeatureManagerRequestFactorySystemComposer>(
            "KorvaneModules.DebugFeatureManager.DebugFeatureManagerRequestFactorySystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<FeatureManager::IFeaturesCloudRequestFactory>>(
            {.Parameters = {"featuresCloudRequestFactory"}})
        .Field("featuresCloudRequestFactory",
               &DebugFeatureManagerRequestFactorySystemComposer::featuresCloudRequestFactory)
        .Field("debugFeatureConfigProvider",
               &DebugFeatureManagerRequestFactorySystemComposer::debugFeatureConfigProvider)
        .Field("debugFeatureConfigActivationController",
               &DebugFeatureManagerRequestFactorySystemComposer::debugFeatureConfigActivationController);
    package
        .Class<DebugFeatureManagerSystemComposer>(
            "KorvaneModules.DebugFeatureManager.DebugFeatureManagerSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<FeatureManager::IFeatureManager>,
                     std::shared_ptr<IDebugFeatureConfigProvider>>(
            {.Parameters = {"featureManager", "debugFeatureConfigProvider"}});
}

} // namespace KorvaneModules::DebugFeatureManager
