#pragma once

#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureManager {

using FeatureHandler = std::shared_ptr<IFeatureTypeHandler>;
using ActivatedFeature = std::shared_ptr<ActivatedFeatureInstanceData>;
using Feature = std::shared_ptr<FeatureData>;

// The live-ops feature manager: the registered feature type handlers, the feature lists their
// providers deliver, and the activated instances with the player's state.
// Times are unix seconds of the back end's clock; durations and times left are seconds.
class IFeatureManager {
public:
    virtual ~IFeatureManager() = default;

    // Raised after a provider update was applied.
    virtual Engine::Signal<>& OnFeatureListUpdated() = 0;
    virtual Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureActivated() = 0;
    virtual Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureDeactivated() = 0;

    virtual std::int32_t ServerTime() = 0;
    // The only activated instance of a single-instance type; null for none or several.
    virtual ActivatedFeature GetActivatedFeature(const FeatureHandler& handler) = 0;
    virtual ActivatedFeature GetActivatedFeature(const FeatureHandler& handler, const std::string& id) = 0;
    virtual Feature GetAvailableFeature(const FeatureHandler& handler) = 0;
    // Instances whose meta data is cached and understood by the handler.
    virtual std::vector<ActivatedFeature> GetActivatedFeatures(const FeatureHandler& handler) = 0;
    virtual std::vector<Feature> GetAllCloudUpcomingFeatures() = 0;
    virtual std::vector<std::string> GetDeactivatedFeatureIds() = 0;
    virtual std::int32_t
    GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData& instance) = 0;
    // -1 when the handler has no activated instance.
    virtual std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const FeatureHandler& handler) = 0;
    virtual std::int32_t GetTimeLeftToFeatureStart(const FeatureData& featureData) = 0;
    virtual std::int32_t
    GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData) = 0;
    virtual std::vector<Feature> GetAvailableFeatures(const FeatureHandler& handler) = 0;
    virtual bool CanActivateFeature(const FeatureHandler& handler) = 0;
    virtual bool CanActivateFeature(const FeatureHandler& handler, const FeatureData& featureData) = 0;
    virtual bool CanActivateLocalFeature(const FeatureHandler& handler) = 0;
    virtual bool HasActiveFeature(const FeatureHandler& handler) = 0;
    // The first listed feature of the handler's type that is not deactivated.
    virtual Feature GetFeature(const FeatureHandler& handler) = 0;
    virtual Feature GetFeature(const FeatureHandler& handler, const std::string& id) = 0;
    virtual ActivatedFeature ActivateFeature(const FeatureHandler& handler) = 0;
    virtual ActivatedFeature ActivateFeature(const FeatureHandler& handler,
                                             const FeatureData& featureData) = 0;
    // An instance the client starts itself, "local-" and the server time, without the back end.
    virtual ActivatedFeature ActivateLocalFeature(const FeatureHandler& handler,
                                                  std::int32_t durationSeconds) = 0;
    virtual ActivatedFeature ActivateLocalFeature(const FeatureHandler& handler, std::int32_t durationSeconds,
                                                  const FeatureMetaData& metaData) = 0;
    virtual bool ShouldDeactivateFeature(const FeatureHandler& handler) = 0;
    virtual bool ShouldDeactivateFeature(const FeatureHandler& handler,
                                         const ActivatedFeatureInstanceData& instance) = 0;
    virtual void DeactivateFeature(const FeatureHandler& handler) = 0;
    virtual void DeactivateFeature(const FeatureHandler& handler,
                                   const ActivatedFeatureInstanceData& instance) = 0;
    // The feature's meta data as an object of `type` (a record descriptor) or one derived from
    // it; null when it has none.
    virtual std::shared_ptr<void> GetFeatureInstanceMetaData(const FeatureData& featureData,
                                                             const JSON::TypeDescriptor& type) = 0;
    template <class T> std::shared_ptr<T> GetFeatureInstanceMetaData(const FeatureData& featureData) {
        return std::static_pointer_cast<T>(GetFeatureInstanceMetaData(featureData, JSON::TypeOf<T>()));
    }
    virtual std::shared_ptr<FeatureTypeCustomData>
    GetFeatureTypeCustomData(const FeatureHandler& handler) = 0;
    virtual std::vector<ActivatedFeature> GetAllActivatedFeatures() = 0;
    virtual std::vector<FeatureHandler> GetAllFeatureHandlers() = 0;
    virtual std::vector<ActivatedFeature> GetAllActivatedFeaturesUnfiltered() = 0;
    virtual void RegisterFeatureHandlers(const std::vector<FeatureHandler>& handlers) = 0;
    virtual void RegisterFeatureHandler(const FeatureHandler& handler) = 0;
    // The callback gets the error text of a failed fetch, or none. Asked during an update, it
    // does nothing and the callback is not called.
    using FeatureListsUpdated = std::function<void(const std::optional<std::string>& error)>;
    virtual void UpdateFeatureLists(FeatureListsUpdated callback) = 0;
};

// The listed features and instances, deactivated ones included.
class IUnfilteredFeatures {
public:
    virtual ~IUnfilteredFeatures() = default;
    virtual std::vector<Feature> GetAllFeaturesForHandler(const FeatureHandler& handler) = 0;
    // Without deactivated ones.
    virtual std::vector<Feature> GetAvailableFeaturesForHandler(const FeatureHandler& handler) = 0;
    virtual std::vector<ActivatedFeature> GetActiveFeaturesForHandler(const FeatureHandler& handler) = 0;
};

// What the instance merger asks of the manager.
class IFeatureMergeUtilService {
public:
    virtual ~IFeatureMergeUtilService() = default;
    virtual std::int32_t GetTimeLeftToFeatureDurationEnd(const FeatureHandler& handler,
                                                         const ActivatedFeatureInstanceData& instance) = 0;
    virtual bool IsFeatureDeactivated(const FeatureData& featureData) = 0;
    virtual std::vector<Feature> GetAllCloudAvailableFeatures() = 0;
    virtual std::vector<Feature> GetAllCloudUnavailableFeatures() = 0;
};

// Decodes a feature's meta data table into `type`, seen as `type` (null for an empty table).
std::shared_ptr<void> DecodeFeatureMetaData(const FeatureData& featureData, const JSON::TypeDescriptor& type);

} // namespace KorvaneModules::FeatureManager
