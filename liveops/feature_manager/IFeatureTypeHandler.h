#pragma once

#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TimeSpan.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace KorvaneModules::FeatureManager {

using DataClasses::ActivatedFeatureInstanceData;
using DataClasses::FeatureData;
using DataClasses::FeatureInstanceCustomData;
using DataClasses::FeatureMetaData;
using DataClasses::FeatureTypeCustomData;

// The handler of one feature type: names the type and supplies its state classes.
class IFeatureTypeHandler {
public:
    virtual ~IFeatureTypeHandler() = default;

    // An activated instance of this type vanished from the back end's lists.
    virtual void FeatureRemovedFromDashboard(const ActivatedFeatureInstanceData& instance) = 0;
    virtual std::string FeatureType() const = 0;
    virtual bool AllowMultipleFeatureInstances() const = 0;
    // The meta-data schema version this build understands.
    virtual std::int32_t MetaDataVersion() const = 0;
    // The meta data one version on; null when it cannot be upgraded.
    virtual std::shared_ptr<JSON::Hashtable>
    UpgradeMetaData(const JSON::Hashtable& metaData, std::int32_t fromVersion, std::int32_t toVersion) = 0;

    // The record its instances' meta data decodes to; null for a handler that declares none.
    virtual const JSON::TypeDescriptor* MetaDataType() const { return nullptr; }
    // Its instance-state and type-state records; null for a handler without the typed form.
    virtual const JSON::TypeDescriptor* InstanceDataType() const { return nullptr; }
    virtual const JSON::TypeDescriptor* TypeDataType() const { return nullptr; }

    // The typed operations seen untyped, for the framework's hooks (FeatureHandlerInvokers), the
    // only callers. A handler without the typed form cannot make or merge state.
    virtual std::shared_ptr<FeatureInstanceCustomData>
    UntypedNewFeatureInstanceCustomData(const FeatureData&);
    virtual std::shared_ptr<FeatureTypeCustomData> UntypedNewFeatureTypeCustomData();
    virtual void UntypedMergeFeatureInstanceStates(std::shared_ptr<FeatureInstanceCustomData>& toMerge,
                                                   const std::shared_ptr<FeatureInstanceCustomData>& current,
                                                   const std::shared_ptr<FeatureInstanceCustomData>& cloud);
    virtual void UntypedMergeFeatureTypeState(std::shared_ptr<FeatureTypeCustomData>& toMerge,
                                              const std::shared_ptr<FeatureTypeCustomData>& current,
                                              const std::shared_ptr<FeatureTypeCustomData>& cloud);
};

// A handler typed by its instance state, meta data and type state. The defaults suit a type with
// one instance at a time, meta data at version 1 and no upgrade; merges keep the local state.
template <class TInstanceCustomData, class TMetaData, class TFeatureTypeCustomData>
class IFeatureTypeHandlerOf : public virtual IFeatureTypeHandler {
public:
    static_assert(std::is_base_of_v<FeatureInstanceCustomData, TInstanceCustomData>);
    static_assert(std::is_base_of_v<FeatureMetaData, TMetaData>);
    static_assert(std::is_base_of_v<FeatureTypeCustomData, TFeatureTypeCustomData>);

    void FeatureRemovedFromDashboard(const ActivatedFeatureInstanceData&) override {}
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 1; }
    std::shared_ptr<JSON::Hashtable> UpgradeMetaData(const JSON::Hashtable&, std::int32_t,
                                                     std::int32_t) override {
        return nullptr;
    }

    virtual std::shared_ptr<TInstanceCustomData> NewFeatureInstanceCustomData(const FeatureData&) {
        return std::make_shared<TInstanceCustomData>();
    }
    virtual std::shared_ptr<TFeatureTypeCustomData> NewFeatureTypeCustomData() {
        return std::make_shared<TFeatureTypeCustomData>();
    }
    // Leaves the merged state in toMerge (in place, or a new object).
    virtual void MergeFeatureInstanceStates(std::shared_ptr<TInstanceCustomData>& toMerge,
                                            const std::shared_ptr<TInstanceCustomData>& current,
                                            const std::shared_ptr<TInstanceCustomData>& cloud) {
        toMerge = current ? current : cloud;
    }
    virtual void MergeFeatureTypeState(std::shared_ptr<TFeatureTypeCustomData>& toMerge,
                                       const std::shared_ptr<TFeatureTypeCustomData>& current,
                                       const std::shared_ptr<TFeatureTypeCustomData>& cloud) {
        toMerge = current ? current : cloud;
    }

    const JSON::TypeDescriptor* MetaDataType() const override { return &JSON::TypeOf<TMetaData>(); }
    const JSON::TypeDescriptor* InstanceDataType() const override {
        return &JSON::TypeOf<TInstanceCustomData>();
    }
    const JSON::TypeDescriptor* TypeDataType() const override {
        return &JSON::TypeOf<TFeatureTypeCustomData>();
    }

    std::shared_ptr<FeatureInstanceCustomData>
    UntypedNewFeatureInstanceCustomData(const FeatureData& d) final {
        return NewFeatureInstanceCustomData(d);
    }
    std::shared_ptr<FeatureTypeCustomData> UntypedNewFeatureTypeCustomData() final {
        return NewFeatureTypeCustomData();
    }
    void UntypedMergeFeatureInstanceStates(std::shared_ptr<FeatureInstanceCustomData>& toMerge,
                                           const std::shared_ptr<FeatureInstanceCustomData>& current,
                                           const std::shared_ptr<FeatureInstanceCustomData>& cloud) final {
        std::shared_ptr<TInstanceCustomData> typed = Cast<TInstanceCustomData>(toMerge);
        MergeFeatureInstanceStates(typed, Cast<TInstanceCustomData>(current),
                                   Cast<TInstanceCustomData>(cloud));
        toMerge = std::move(typed);
    }
    void UntypedMergeFeatureTypeState(std::shared_ptr<FeatureTypeCustomData>& toMerge,
                                      const std::shared_ptr<FeatureTypeCustomData>& current,
                                      const std::shared_ptr<FeatureTypeCustomData>& cloud) final {
        std::shared_ptr<TFeatureTypeCustomData> typed = Cast<TFeatureTypeCustomData>(toMerge);
        MergeFeatureTypeState(typed, Cast<TFeatureTypeCustomData>(current),
                              Cast<TFeatureTypeCustomData>(cloud));
        toMerge = std::move(typed);
    }

private:
    // State of another class is a caller's error, not something to merge as empty.
    template <class T, class Base> static std::shared_ptr<T> Cast(const std::shared_ptr<Base>& state) {
        if (!state) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(state);
        if (!typed) throw System::InvalidCastException("Specified cast is not valid.");
        return typed;
    }
};

// A handler whose instances remind the player before they end.
class IFeatureNotifications {
public:
    virtual ~IFeatureNotifications() = default;
    // Null when the dashboard gave none.
    virtual std::shared_ptr<DataClasses::FeatureNotificationSettings> FeatureNotificationSettings() = 0;
    virtual std::string GetNotificationText(System::TimeSpan beforeEnd,
                                            const ActivatedFeatureInstanceData& instance) = 0;
};

// A handler that winds up the instance that loses a merge.
class IEndPreviousFeature {
public:
    virtual ~IEndPreviousFeature() = default;
    virtual void EndPreviousInstanceOfFeature(const ActivatedFeatureInstanceData& instance) = 0;
};

// A handler that picks which of two different instances a merge keeps.
class IFeatureMergerInstancePicker {
public:
    virtual ~IFeatureMergerInstancePicker() = default;
    virtual std::shared_ptr<ActivatedFeatureInstanceData>
    PickInstance(const std::shared_ptr<ActivatedFeatureInstanceData>& current,
                 const std::shared_ptr<ActivatedFeatureInstanceData>& cloud) = 0;
};

// Marks a handler class whose feature type shows on the main map.
class MainMapFeatureAttribute {
public:
    virtual ~MainMapFeatureAttribute() = default;
};

} // namespace KorvaneModules::FeatureManager
