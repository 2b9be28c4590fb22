/*
 * Answers the feature manager interface without a store of features: lookups give null, empty,
 * false or a fixed number, and activation and deactivation change nothing. The clock queries and
 * the meta-data decoding do real work, but on data the caller passes in. The state it keeps is the
 * handler list and three signals; the handlers come back from GetAllFeatureHandlers and influence
 * no other answer. FeatureManagerSystemBuilder makes one such manager and shares it through the
 * interface.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "liveops/feature_manager/IFeatureManager.h"

#include <memory>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {
// A forward declaration is enough, because this header names the registry just by reference.
class TypeRegistry;
}

namespace KorvaneModules::FeatureManager {

// The feature manager until the back end schedules features: it keeps the registered handlers
// and knows no feature, so nothing is available, active or upcoming.
class InMemoryFeatureManager final : public IFeatureManager {
public:
    // UpdateFeatureLists raises this signal, even though the lists themselves do not change.
    Engine::Signal<>& OnFeatureListUpdated() override { return onFeatureListUpdated_; }
    // Can be subscribed to, but no method of this class raises it, since ActivateFeature and
    // ActivateLocalFeature create no instance.
    Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureActivated() override {
        return onFeatureActivated_;
    }
    Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureDeactivated() override {
        return onFeatureDeactivated_;
    }

    std::int32_t ServerTime() override;
    // Null means that there is no activated instance, so callers must test the result before using
    // it.
    ActivatedFeature GetActivatedFeature(const FeatureHandler&) override { return nullptr; }
    ActivatedFeature GetActivatedFeature(const FeatureHandler&, const std::string&) override {
        return nullptr;
    }
    Feature GetAvailableFeature(const FeatureHandler&) override { return nullptr; }
    std::vector<ActivatedFeature> GetActivatedFeatures(const FeatureHandler&) override { return {}; }
    std::vector<Feature> GetAllCloudUpcomingFeatures() override { return {}; }
    std::vector<std::string> GetDeactivatedFeatureIds() override { return {}; }
    // Answers -1 because no instance can be found for the handler. The overload below is handed an
    // instance and answers 0 instead, so callers must not treat the two results alike.
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const FeatureHandler&) override { return -1; }
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData&) override {
        return 0;
    }
    std::int32_t GetTimeLeftToFeatureStart(const FeatureData& featureData) override;
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData) override;
    std::vector<Feature> GetAvailableFeatures(const FeatureHandler&) override { return {}; }
    // Must agree with ActivateFeature: as long as that returns null, this has to stay false.
    bool CanActivateFeature(const FeatureHandler&) override { return false; }
    bool CanActivateFeature(const FeatureHandler&, const FeatureData&) override { return false; }
    bool CanActivateLocalFeature(const FeatureHandler&) override { return false; }
    bool HasActiveFeature(const FeatureHandler&) override { return false; }
    Feature GetFeature(const FeatureHandler&) override { return nullptr; }
    Feature GetFeature(const FeatureHandler&, const std::string&) override { return nullptr; }
    ActivatedFeature ActivateFeature(const FeatureHandler&) override { return nullptr; }
    ActivatedFeature ActivateFeature(const FeatureHandler&, const FeatureData&) override { return nullptr; }
    ActivatedFeature ActivateLocalFeature(const FeatureHandler&, std::int32_t) override { return nullptr; }
    ActivatedFeature ActivateLocalFeature(const FeatureHandler&, std::int32_t,
                                          const FeatureMetaData&) override {
        return nullptr;
    }
    bool ShouldDeactivateFeature(const FeatureHandler&) override { return false; }
    bool ShouldDeactivateFeature(const FeatureHandler&, const ActivatedFeatureInstanceData&) override {
        return false;
    }
    // Leaves the deactivation signal silent, as no instance of this manager's can have been
    // running.
    void DeactivateFeature(const FeatureHandler&) override {}
    void DeactivateFeature(const FeatureHandler&, const ActivatedFeatureInstanceData&) override {}
    // Overriding one overload hides the others of the same name in the base class; the
    // using-declaration below brings them back for callers that hold this type.
    std::shared_ptr<void> GetFeatureInstanceMetaData(const FeatureData& featureData,
                                                     const JSON::TypeDescriptor& type) override {
        return DecodeFeatureMetaData(featureData, type);
    }
    using IFeatureManager::GetFeatureInstanceMetaData;
    std::shared_ptr<FeatureTypeCustomData> GetFeatureTypeCustomData(const FeatureHandler&) override {
        return nullptr;
    }
    std::vector<ActivatedFeature> GetAllActivatedFeatures() override { return {}; }
    // Returns a copy in order of registration, so a caller may register more handlers while
    // walking the result.
    std::vector<FeatureHandler> GetAllFeatureHandlers() override { return handlers_; }
    std::vector<ActivatedFeature> GetAllActivatedFeaturesUnfiltered() override { return {}; }
    void RegisterFeatureHandlers(const std::vector<FeatureHandler>& handlers) override;
    void RegisterFeatureHandler(const FeatureHandler& handler) override;
    // The lists are always up to date: the update ends at once, and is announced.
    void UpdateFeatureLists(FeatureListsUpdated callback) override;

private:
    // Grows through RegisterFeatureHandler, which both registration methods end in, and is never
    // shortened.
    std::vector<FeatureHandler> handlers_;
    // The signals are members because their accessors return references, which must stay valid as
    // long as the manager does.
    Engine::Signal<> onFeatureListUpdated_;
    Engine::Signal<const ActivatedFeatureInstanceData&> onFeatureActivated_;
    Engine::Signal<const ActivatedFeatureInstanceData&> onFeatureDeactivated_;
};

// Offers the undecorated feature manager.
class FeatureManagerSystemBuilder final : public SystemComposition::ISystemComposer {
public:
    FeatureManagerSystemBuilder();
    // Filled by the constructor and registered as a field of the builder, which is why it is
    // public.
    std::shared_ptr<IFeatureManager> FeatureManager;
};

// Makes the builder and the two interfaces known to the registry under fixed type names.
void RegisterFeatureManagerTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::FeatureManager
