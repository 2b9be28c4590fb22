#pragma once

#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureManager {

// A source of scheduled feature instances: four lists and an announcement when they change.
class IFeatureDataProvider {
public:
    using Features = std::vector<std::shared_ptr<FeatureData>>;

    virtual ~IFeatureDataProvider() = default;
    virtual Engine::Signal<>& OnUpdated() = 0;
    // Each may be null: the provider has no list of that kind.
    virtual const Features* GetAvailableFeatures() const = 0;
    virtual const Features* GetUpcomingFeatures() const = 0;
    virtual const Features* GetUnavailableFeatures() const = 0;
    virtual const Features* GetUnsupportedFeatures() const = 0;
    virtual std::string GetSourceName() const = 0;
};

class IFeatureDataProviderRegistry {
public:
    virtual ~IFeatureDataProviderRegistry() = default;
    virtual Engine::Signal<>& OnFeatureDataUpdated() = 0;
    // Cannot be undone.
    virtual void Register(std::shared_ptr<IFeatureDataProvider> provider) = 0;
};

// Combines the providers' lists for the feature manager: every feature stamped with its
// provider's name, the first of each id kept, types without a handler dropped and of a
// single-instance type only the first.
class FeatureDataProviderRegistry final : public IFeatureDataProviderRegistry {
public:
    using Features = IFeatureDataProvider::Features;
    using Handlers = std::vector<std::shared_ptr<IFeatureTypeHandler>>;

    Engine::Signal<>& OnFeatureDataUpdated() override { return onFeatureDataUpdated_; }
    void Register(std::shared_ptr<IFeatureDataProvider> provider) override;

    Features GetAvailableFeatures(const Handlers& handlers) const;
    Features GetUpcomingFeatures(const Handlers& handlers) const;
    Features GetUnavailableFeatures(const Handlers& handlers) const;
    Features GetUnsupportedFeatures(const Handlers& handlers) const;

private:
    using ListOf = const Features* (IFeatureDataProvider::*)() const;
    Features GetFeatures(const Handlers& handlers, ListOf list) const;

    struct Registered {
        std::shared_ptr<IFeatureDataProvider> provider;
        Engine::Subscription subscription;
    };
    std::vector<Registered> providers_;
    Engine::Signal<> onFeatureDataUpdated_;
};

} // namespace KorvaneModules::FeatureManager
