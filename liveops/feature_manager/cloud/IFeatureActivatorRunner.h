#pragma once

namespace KorvaneModules::FeatureActivation {

// What the feature list's synchronization runs after each update. Declared here, by the manager
// that needs it, so that the manager does not include the activation that implements it (and
// that itself asks the manager for its features).
class IFeatureActivatorRunner {
public:
    virtual ~IFeatureActivatorRunner() = default;
    // Every registered activator once, in registration order. An activator's error ends the pass
    // and reaches the caller.
    virtual void Run() = 0;
};

} // namespace KorvaneModules::FeatureActivation
