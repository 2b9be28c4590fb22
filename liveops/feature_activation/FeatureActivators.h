/*
 * Splits the starting and ending of features into activators that decide, a registry that holds
 * them, a runner that calls them and an events object that tells listeners how the pass goes. The
 * runner reads the registry at each Run and reports through the Invoke methods, which raise the
 * signals listeners subscribe to. FeatureActivationSystem creates one of each and shares them, so
 * its three fields belong together.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/feature_manager/cloud/IFeatureActivatorRunner.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureActivation {

// Turns a live-ops feature on or off by what its state says now.
class IFeatureActivator {
public:
    virtual ~IFeatureActivator() = default;
    // The activator's class name without namespace, for the run's events.
    virtual std::string Name() const = 0;
    // Called once in each pass of the runner, so it has to cope with a feature that is already in
    // the wanted state.
    virtual void Run() = 0;
};

class IFeatureActivatorRegistry {
public:
    virtual ~IFeatureActivatorRegistry() = default;
    // An object already registered is not added again.
    virtual void Register(std::shared_ptr<IFeatureActivator> featureActivator) = 0;
    // In registration order.
    virtual const std::vector<std::shared_ptr<IFeatureActivator>>& Activators() const = 0;

    // These let a range-for go over the registry itself. They point into the live list, so a
    // Register call inside such a loop may invalidate them; the runner loops over a copy instead.
    auto begin() const { return Activators().begin(); }
    auto end() const { return Activators().end(); }
};

class FeatureActivatorRegistry final : public IFeatureActivatorRegistry {
public:
    void Register(std::shared_ptr<IFeatureActivator> featureActivator) override;
    const std::vector<std::shared_ptr<IFeatureActivator>>& Activators() const override { return activators_; }

private:
    // Shared ownership keeps each activator alive as long as the registry, which offers no way to
    // remove one.
    std::vector<std::shared_ptr<IFeatureActivator>> activators_;
};

class IFeatureActivatorEvents {
public:
    virtual ~IFeatureActivatorEvents() = default;
    // Each with the activator's name.
    virtual Engine::Signal<const std::string&>& BeforeFeatureActivated() = 0;
    virtual Engine::Signal<const std::string&>& AfterFeatureActivated() = 0;
    virtual Engine::Signal<>& FeatureActivatorRunCompleted() = 0;
    // The raising side of the three signals above, called by the runner.
    virtual void InvokeBeforeFeatureActivated(const std::string& featureName) = 0;
    virtual void InvokeAfterFeatureActivated(const std::string& featureName) = 0;
    virtual void InvokeFeatureActivatorRunCompleted() = 0;
};

class FeatureActivatorEvents final : public IFeatureActivatorEvents {
public:
    Engine::Signal<const std::string&>& BeforeFeatureActivated() override { return before_; }
    Engine::Signal<const std::string&>& AfterFeatureActivated() override { return after_; }
    Engine::Signal<>& FeatureActivatorRunCompleted() override { return completed_; }
    void InvokeBeforeFeatureActivated(const std::string& featureName) override { before_.Raise(featureName); }
    void InvokeAfterFeatureActivated(const std::string& featureName) override { after_.Raise(featureName); }
    void InvokeFeatureActivatorRunCompleted() override { completed_.Raise(); }

private:
    // The name is passed by reference and the runner's string lives for one loop step, so a
    // listener that needs it later must copy it.
    Engine::Signal<const std::string&> before_, after_;
    Engine::Signal<> completed_;
};

class FeatureActivatorRunner final : public IFeatureActivatorRunner {
public:
    // Both objects are shared with the caller, so an activator registered after construction still
    // takes part in the next Run.
    FeatureActivatorRunner(std::shared_ptr<IFeatureActivatorRegistry> activatorRegistry,
                           std::shared_ptr<IFeatureActivatorEvents> activatorEvents)
        : activatorRegistry_(std::move(activatorRegistry)), activatorEvents_(std::move(activatorEvents)) {}
    void Run() override;

private:
    std::shared_ptr<IFeatureActivatorRegistry> activatorRegistry_;
    std::shared_ptr<IFeatureActivatorEvents> activatorEvents_;
};

class FeatureActivationSystem final : public SystemComposition::ISystemComposer {
public:
    FeatureActivationSystem();
    // The runner keeps its own shares in the registry and the events. Assigning another object to
    // one of these fields would not change what the runner uses.
    std::shared_ptr<IFeatureActivatorRegistry> registry;
    std::shared_ptr<IFeatureActivatorRunner> runner;
    std::shared_ptr<IFeatureActivatorEvents> events;
};

void RegisterFeatureActivationTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::FeatureActivation
