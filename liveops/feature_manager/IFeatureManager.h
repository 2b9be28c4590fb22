#pragma once

#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/TimeSpan.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureManager {

using DataClasses::ActivatedFeatureInstanceData;
using DataClasses::FeatureData;
using DataClasses::FeatureTypeCustomData;

// The handler of one feature type.
class IFeatureTypeHandler {
public:
    virtual ~IFeatureTypeHandler() = default;
    virtual std::string FeatureType() const = 0;
    // The record its instances' meta data decodes to; null for a handler that declares none.
    virtual const JSON::TypeDescriptor* MetaDataType() const { return nullptr; }
};

// A handler typed by its instance custom data, meta data and feature-type custom data.
template <class TInstanceCustomData, class TMetaData, class TFeatureTypeCustomData>
class IFeatureTypeHandlerOf : public virtual IFeatureTypeHandler {
public:
    const JSON::TypeDescriptor* MetaDataType() const override { return &JSON::TypeOf<TMetaData>(); }
};

using FeatureHandler = std::shared_ptr<IFeatureTypeHandler>;
using ActivatedFeature = std::shared_ptr<ActivatedFeatureInstanceData>;
using Feature = std::shared_ptr<FeatureData>;

// The live-ops feature manager.
class IFeatureManager {
public:
    virtual ~IFeatureManager() = default;

    // Raised after every update of the feature lists.
    virtual Engine::Signal<>& OnFeatureListUpdated() = 0;
    virtual Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureActivated() = 0;
    virtual Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureDeactivated() = 0;

    // Unix seconds of the back end's clock.
    virtual std::int64_t ServerTime() = 0;
    virtual ActivatedFeature GetActivatedFeature(const FeatureHandler& handler) = 0;
    virtual ActivatedFeature GetActivatedFeature(const FeatureHandler& handler,
                                                 const std::string& featureId) = 0;
    virtual Feature GetAvailableFeature(const FeatureHandler& handler) = 0;
    virtual std::vector<ActivatedFeature> GetActivatedFeatures(const FeatureHandler& handler) = 0;
    virtual std::vector<Feature> GetAllCloudUpcomingFeatures() = 0;
    virtual std::vector<std::string> GetDeactivatedFeatureIds() = 0;
    virtual System::TimeSpan GetStabilizedTimeLeftToFeatureDurationEnd(const FeatureHandler& handler) = 0;
    virtual System::TimeSpan GetStabilizedTimeLeftToFeatureDurationEnd(const FeatureData& featureData) = 0;
    virtual System::TimeSpan GetTimeLeftToFeatureStart(const FeatureData& featureData) = 0;
    virtual System::TimeSpan
    GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData) = 0;
    virtual std::vector<Feature> GetAvailableFeatures(const FeatureHandler& handler) = 0;
    virtual bool CanActivateFeature(const FeatureHandler& handler) = 0;
    virtual bool CanActivateFeature(const FeatureHandler& handler, const FeatureData& featureData) = 0;
    virtual bool CanActivateLocalFeature(const FeatureHandler& handler) = 0;
    virtual bool HasActiveFeature(const FeatureHandler& handler) = 0;
    virtual Feature GetFeature(const std::string& featureId) = 0;
    virtual Feature GetFeature(const FeatureHandler& handler, const std::string& featureId) = 0;
    virtual ActivatedFeature ActivateFeature(const FeatureHandler& handler) = 0;
    virtual ActivatedFeature ActivateFeature(const FeatureHandler& handler,
                                             const FeatureData& featureData) = 0;
    virtual ActivatedFeature ActivateLocalFeature(const FeatureHandler& handler) = 0;
    virtual ActivatedFeature ActivateLocalFeature(const FeatureHandler& handler,
                                                  const FeatureData& featureData) = 0;
    virtual bool ShouldDeactivateFeature(const FeatureHandler& handler) = 0;
    virtual bool ShouldDeactivateFeature(const FeatureHandler& handler,
                                         const ActivatedFeatureInstanceData& instance) = 0;
    virtual void DeactivateFeature(const FeatureHandler& handler) = 0;
    virtual void DeactivateFeature(const FeatureHandler& handler,
                                   const ActivatedFeatureInstanceData& instance) = 0;
    // The feature's meta data as a new object of `type` (a record descriptor) or one derived from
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
    virtual void UpdateFeatureLists(std::function<void()> callback) = 0;
};

// Decodes a feature's meta data table into `type`, seen as `type` (null for an empty table).
std::shared_ptr<void> DecodeFeatureMetaData(const FeatureData& featureData, const JSON::TypeDescriptor& type);

} // namespace KorvaneModules::FeatureManager
