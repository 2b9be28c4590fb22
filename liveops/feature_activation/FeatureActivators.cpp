/*
 * Runs the registered activators one after another and announces each step through the events
 * object. FeatureActivationSystem creates the registry and the events and hands both to the
 * runner, so what is registered through its registry field is what Run goes through.
 */
#include "liveops/feature_activation/FeatureActivators.h"

#include "base/reflection/TypeRegistry.h"

#include <algorithm>

namespace KorvaneModules::FeatureActivation {

void FeatureActivatorRegistry::Register(std::shared_ptr<IFeatureActivator> featureActivator) {
    // The same object once; two objects of one class both run.
    if (std::find(activators_.begin(), activators_.end(), featureActivator) == activators_.end())
        activators_.push_back(std::move(featureActivator));
}

void FeatureActivatorRunner::Run() {
    // An activator registered while the pass goes waits for the next one.
    const std::vector<std::shared_ptr<IFeatureActivator>> activators = activatorRegistry_->Activators();
    // The copied list also holds a share in each activator, and a Register call made during the
    // pass cannot invalidate this loop's iterators.
    for (const auto& activator : activators) {
        // Read once, so the before and after events carry the same text. An exception from Run
        // leaves the loop, and then neither the after event nor the completed event is raised.
        const std::string name = activator->Name();
        activatorEvents_->InvokeBeforeFeatureActivated(name);
        activator->Run();
        activatorEvents_->InvokeAfterFeatureActivated(name);
    }
    activatorEvents_->InvokeFeatureActivatorRunCompleted();
}

FeatureActivationSystem::FeatureActivationSystem()
    : registry(std::make_shared<FeatureActivatorRegistry>()),
      events(std::make_shared<FeatureActivatorEvents>()) {
    // Set in the body because members are initialised in declaration order: runner is declared
    // before events and would otherwise be given a null events pointer.
    runner = std::make_shared<FeatureActivatorRunner>(registry, events);
}

void RegisterFeatureActivationTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The same package name stands in FeatureActivationModule; keep the two equal.
    auto package = registry.Assembly("com.zarozudidado.featureactivation");
    package.Interface<IFeatureActivatorRegistry>(
        "KorvaneModules.FeatureActivation.IFeatureActivatorRegistry");
    package.Interface<IFeatureActivatorRunner>("KorvaneModules.FeatureActivation.IFeatureActivatorRunner");
    package.Interface<IFeatureActivatorEvents>("KorvaneModules.FeatureActivation.IFeatureActivatorEvents");
    package.Class<FeatureActivationSystem>("KorvaneModules.FeatureActivation.FeatureActivationSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("registry", &FeatureActivationSystem::registry)
        .Field("runner", &FeatureActivationSystem::runner)
        .Field("events", &FeatureActivationSystem::events);
}

} // namespace KorvaneModules::FeatureActivation
