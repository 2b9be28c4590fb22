/*
 * Supplies the parts that tie features to the prerequisites named in their meta data: the ids of a
 * handler's features, a lookup from id to feature data, a decoder that survives bad input, and a
 * repository of providers by handler. FeatureAssetsPrerequisitesComposer joins the last of these
 * to a factory. That factory wraps a plain one and enters each provider it makes in the
 * repository, where GetByFeatureType can then find it.
 */
#include "liveops/feature_assets/FeatureAssetsPrerequisites.h"

#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/Debug.h"

#include <algorithm>
#include <exception>

namespace KorvaneModules::FeatureManager {

std::vector<std::string> FeatureInstanceIds::Get() {
    std::vector<std::string> ids;
    // Keeps the first occurrence and drops repeats, so available features come before active ones.
    // Available a, b and active b, c give a, b, c.
    auto add = [&ids](const std::string& id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    // A feature without an id counts as the empty string, so several of them leave one entry.
    for (const Feature& feature : features_->GetAvailableFeaturesForHandler(handler_))
        if (feature != nullptr) add(feature->Id.value_or(std::string()));
    for (const ActivatedFeature& instance : features_->GetActiveFeaturesForHandler(handler_))
        if (instance != nullptr) add(instance->Id());
    return ids;
}

std::shared_ptr<void> ExtractFeatureMetaData(const FeatureData& featureData,
                                             const JSON::TypeDescriptor& type) {
    // A decoding error ends here as a warning and a null result, so one unreadable feature does
    // not stop a caller that goes through many. Callers have to check for null.
    try {
        return DecodeFeatureMetaData(featureData, type);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("Could not read the meta data of feature " + featureData.Type.value_or("") +
                                  " : " + featureData.Id.value_or("") + " : " + e.what());
        return nullptr;
    }
}

Feature FeatureMetaDataLookup::FindFeatureData(const std::string& featureInstanceId) const {
    // Available features are searched first, so when both lists hold the id, the available one is
    // returned.
    for (const Feature& feature : features_->GetAvailableFeaturesForHandler(handler_))
        if (feature != nullptr && feature->Id.value_or(std::string()) == featureInstanceId) return feature;
    for (const ActivatedFeature& instance : features_->GetActiveFeaturesForHandler(handler_)) {
        if (instance == nullptr) continue;
        // The match is on the id inside the feature data, not on the instance's own Id(). An
        // instance without feature data is passed over.
        const Feature& featureData = instance->GetFeatureData();
        if (featureData != nullptr && featureData->Id.value_or(std::string()) == featureInstanceId)
            return featureData;
    }
    // Null tells the caller that neither list has the id.
    return nullptr;
}

void FeatureMetaDataPrerequisitesProviderRepository::Register(
    const FeatureHandler& handler, std::shared_ptr<Prerequisites::IPrerequisitesProvider> provider) {
    // Handlers are compared as pointers, so two handler objects of one feature type are separate
    // entries.
    const bool known = std::any_of(providers_.begin(), providers_.end(),
                                   [&handler](const auto& entry) { return entry.first == handler; });
    // The first provider of a handler stays. A later one for the same handler is dropped without
    // an error.
    if (!known) providers_.emplace_back(handler, std::move(provider));
}

std::shared_ptr<Prerequisites::IPrerequisitesProvider>
FeatureMetaDataPrerequisitesProviderRepository::GetByFeatureType(const std::string& featureType) {
    // The search here is by type name, not by pointer. If two entries share a type, the one
    // registered earlier answers.
    for (const auto& [handler, provider] : providers_)
        if (handler != nullptr && handler->FeatureType() == featureType) return provider;
    // An unknown type gets the repository's shared nullProvider_ and no exception.
    return nullProvider_;
}

std::shared_ptr<Prerequisites::IPrerequisitesProvider>
RegisteringFeatureMetaDataPrerequisitesProviderFactory::CreateErased(const FeatureHandler& featureTypeHandler,
                                                                     const ProviderMaker& make) {
    // The wrapped factory does the creating; this class adds just the entry in the repository. For
    // a handler already entered, the repository keeps its earlier provider while the caller
    // receives the new one.
    auto provider = decoratee_->CreateErased(featureTypeHandler, make);
    repository_->Register(featureTypeHandler, provider);
    return provider;
}

FeatureAssetsPrerequisitesComposer::FeatureAssetsPrerequisitesComposer(
    std::shared_ptr<IUnfilteredFeatures> unfilteredFeatures) {
    auto repository = std::make_shared<FeatureMetaDataPrerequisitesProviderRepository>();
    // Must exist before the factory below, which takes it as an argument. The same object is later
    // exposed as the invoker, so both sides work on one set of events.
    featurePrerequisitesEvents = std::make_shared<FeaturePrerequisitesEvents>();
    featureMetaDataPrerequisitesProviderFactory =
        std::make_shared<RegisteringFeatureMetaDataPrerequisitesProviderFactory>(
            std::make_shared<FeatureMetaDataPrerequisitesProviderFactory>(std::move(unfilteredFeatures),
                                                                          featurePrerequisitesEvents),
            repository);
    // The same repository the factory writes to; a separate one here would stay without the
    // factory's providers.
    featureMetaDataPrerequisitesProviderRepository = repository;
    featurePrerequisitesEventsInvoker = featurePrerequisitesEvents;
}

void RegisterFeatureAssetsPrerequisitesTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The field names given as strings repeat the member names. Of the events object, just the
    // invoker side is registered as a field.
    auto package = registry.Assembly("com.zarozudidado.featureassets");
    package.Interface<IUnfilteredFeatures>("KorvaneModules.FeatureManager.IUnfilteredFeatures");
    package.Interface<IFeaturePrerequisitesEventsInvoker>(
        "KorvaneModules.FeatureManager.IFeaturePrerequisitesEventsInvoker");
    package.Interface<IFeatureMetaDataPrerequisitesProviderFactory>(
        "KorvaneModules.FeatureManager.IFeatureMetaDataPrerequisitesProviderFactory");
    package.Interface<IFeatureMetaDataPrerequisitesProviderRepository>(
        "KorvaneModules.FeatureManager.IFeatureMetaDataPrerequisitesProviderRepository");
    package
        .Class<FeatureAssetsPrerequisitesComposer>(
            "KorvaneModules.FeatureManager.FeatureAssetsPrerequisitesComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IUnfilteredFeatures>>({.Parameters = {"unfilteredFeatures"}})
        .Field("featureMetaDataPrerequisitesProviderFactory",
               &FeatureAssetsPrerequisitesComposer::featureMetaDataPrerequisitesProviderFactory)
        .Field("featureMetaDataPrerequisitesProviderRepository",
               &FeatureAssetsPrerequisitesComposer::featureMetaDataPrerequisitesProviderRepository)
        .Field("featurePrerequisitesEventsInvoker",
               &FeatureAssetsPrerequisitesComposer::featurePrerequisitesEventsInvoker);
}

} // namespace KorvaneModules::FeatureManager
