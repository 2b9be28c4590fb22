/*
 * Merges the feature lists of all registered providers into one and passes on their update events.
 * The four public getters differ only in which provider method they hand to GetFeatures, which
 * applies the same filtering to each. Registration order sets priority, since the first feature to
 * claim an id or a single-instance type keeps it.
 */
#include "liveops/feature_manager/FeatureDataProviders.h"

#include <map>
#include <set>
#include <unordered_set>

namespace KorvaneModules::FeatureManager {

void FeatureDataProviderRegistry::Register(std::shared_ptr<IFeatureDataProvider> provider) {
    // The callback holds a raw this, so the registry must stay at its address while the
    // subscription is live. Subscribing comes first because the next line moves the provider away.
    auto subscription = provider->OnUpdated().Subscribe([this] { onFeatureDataUpdated_.Raise(); });
    providers_.push_back({std::move(provider), std::move(subscription)});
}

FeatureDataProviderRegistry::Features
FeatureDataProviderRegistry::GetAvailableFeatures(const Handlers& handlers) const {
    return GetFeatures(handlers, &IFeatureDataProvider::GetAvailableFeatures);
}
FeatureDataProviderRegistry::Features
FeatureDataProviderRegistry::GetUpcomingFeatures(const Handlers& handlers) const {
    return GetFeatures(handlers, &IFeatureDataProvider::GetUpcomingFeatures);
}
FeatureDataProviderRegistry::Features
FeatureDataProviderRegistry::GetUnavailableFeatures(const Handlers& handlers) const {
    return GetFeatures(handlers, &IFeatureDataProvider::GetUnavailableFeatures);
}
FeatureDataProviderRegistry::Features
FeatureDataProviderRegistry::GetUnsupportedFeatures(const Handlers& handlers) const {
    return GetFeatures(handlers, &IFeatureDataProvider::GetUnsupportedFeatures);
}

FeatureDataProviderRegistry::Features FeatureDataProviderRegistry::GetFeatures(const Handlers& handlers,
                                                                               ListOf list) const {
    // A later handler of a type replaces an earlier one.
    std::map<std::string, const IFeatureTypeHandler*, std::less<>> handlerOfType;
    for (const auto& handler : handlers)
        if (handler) handlerOfType[handler->FeatureType()] = handler.get();

    Features result;
    // Both sets live for one call, so the same id may still appear in two different lists.
    std::unordered_set<std::string> ids;
    std::set<std::string, std::less<>> singleTypesTaken;
    for (const Registered& registered : providers_) {
        const Features* features = (registered.provider.get()->*list)();
        if (!features) continue;
        const std::string source = registered.provider->GetSourceName();
        for (const auto& feature : *features) {
            if (!feature) continue;
            // Written to the shared feature object itself, even when a later check drops the
            // feature from the result.
            feature->Source = source;
            // The id is claimed before the handler is looked up, so a feature with no handler
            // still blocks a later one with the same id. Features without an id share the empty
            // string, and only the first gets past this line.
            if (!ids.insert(feature->Id.value_or(std::string())).second) continue;
            const auto handler = handlerOfType.find(feature->Type.value_or(std::string()));
            if (handler == handlerOfType.end()) continue;
            // The type is claimed only when its handler forbids several instances: of two such
            // features with ids "a" and "b", only "a" is returned.
            if (!handler->second->AllowMultipleFeatureInstances() &&
                !singleTypesTaken.insert(handler->first).second)
                continue;
            result.push_back(feature);
        }
    }
    return result;
}

} // namespace KorvaneModules::FeatureManager
