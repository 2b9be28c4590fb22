#pragma once

#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::FeatureActivation {

// Turns a live-ops feature on or off by what its configuration says now.
class IFeatureActivator {
public:
    virtual ~IFeatureActivator() = default;
    virtual std::string Name() const = 0;
    virtual void Activate() = 0;
};

class IFeatureActivatorRunner {
public:
    virtual ~IFeatureActivatorRunner() = default;
    virtual void Register(std::shared_ptr<IFeatureActivator> activator) = 0;
    // Every registered activator once, in registration order.
    virtual void Run() = 0;
    virtual Engine::Signal<const IFeatureActivator&>& BeforeActivator() = 0;
    virtual Engine::Signal<const IFeatureActivator&>& AfterActivator() = 0;
    virtual Engine::Signal<>& Completed() = 0;
};

class FeatureActivatorRunner final : public IFeatureActivatorRunner {
public:
    void Register(std::shared_ptr<IFeatureActivator> activator) override {
        activators_.push_back(std::move(activator));
    }
    void Run() override;
    Engine::Signal<const IFeatureActivator&>& BeforeActivator() override { return before_; }
    Engine::Signal<const IFeatureActivator&>& AfterActivator() override { return after_; }
    Engine::Signal<>& Completed() override { return completed_; }

private:
    std::vector<std::shared_ptr<IFeatureActivator>> activators_;
    Engine::Signal<const IFeatureActivator&> before_, after_;
    Engine::Signal<> completed_;
};

class FeatureActivationSystemComposer final : public SystemComposition::ISystemComposer {
public:
    FeatureActivationSystemComposer() : featureActivatorRunner(std::make_shared<FeatureActivatorRunner>()) {}
    std::shared_ptr<IFeatureActivatorRunner> featureActivatorRunner;
};

void RegisterFeatureActivationTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::FeatureActivation
