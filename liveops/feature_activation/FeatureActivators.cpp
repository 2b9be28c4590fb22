#include "liveops/feature_activation/FeatureActivators.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::FeatureActivation {

void FeatureActivatorRunner::Run() {
    // An activator registered while the run goes waits for the next one.
    const auto activators = activators_;
    for (const auto& activator : activators) {
        before_.Raise(*activator);
        activator->Activate();
        after_.Raise(*activator);
    }
    completed_.Raise();
}

void RegisterFeatureActivationTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.featureactivation");
    package.Interface<IFeatureActivatorRunner>("KorvaneModules.FeatureActivation.IFeatureActivatorRunner");
    package
        .Class<FeatureActivationSystemComposer>(
            "KorvaneModules.FeatureActivation.FeatureActivationSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("featureActivatorRunner", &FeatureActivationSystemComposer::featureActivatorRunner);
}

} // namespace KorvaneModules::FeatureActivation
