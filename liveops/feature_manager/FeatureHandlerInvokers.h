#pragma once

#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"

#include <memory>

namespace KorvaneModules::FeatureManager {

// The one place that calls a handler's typed state operations. A failing hook is logged and gives
// no state (creation) or leaves the target as it was (merge); it never stops the caller.
struct FeatureHandlerInvokers {
    static std::shared_ptr<FeatureInstanceCustomData>
    NewFeatureInstanceCustomData(IFeatureTypeHandler& handler, const FeatureData* featureData,
                                 Analytics::IFeatureManagerAnalytics& analytics);
    static std::shared_ptr<FeatureTypeCustomData> NewFeatureTypeCustomData(IFeatureTypeHandler& handler);
    static void MergeFeatureInstanceStates(IFeatureTypeHandler& handler,
                                           std::shared_ptr<FeatureInstanceCustomData>& toMerge,
                                           const std::shared_ptr<FeatureInstanceCustomData>& current,
                                           const std::shared_ptr<FeatureInstanceCustomData>& cloud);
    static void MergeFeatureTypeState(IFeatureTypeHandler& handler,
                                      std::shared_ptr<FeatureTypeCustomData>& toMerge,
                                      const std::shared_ptr<FeatureTypeCustomData>& current,
                                      const std::shared_ptr<FeatureTypeCustomData>& cloud);
    // The handler's state record deriving from `baseClass` (FeatureInstanceCustomData or
    // FeatureTypeCustomData). Throws for a handler without the typed form.
    static const JSON::TypeDescriptor& GetTypeOfFeatureHandlerGeneric(const IFeatureTypeHandler& handler,
                                                                      const JSON::TypeDescriptor& baseClass);
};

// A feature instance the client starts itself: "local-" and the server time, "isLocal" in its
// meta data.
struct LocalFeature {
    static constexpr const char* LOCAL_FEATURE_INSTANCE_PREFIX = "local-";

    std::string Id;
    std::shared_ptr<JSON::Hashtable> MetaData;

    static LocalFeature CreateFromServerTime(std::int32_t serverTime, const FeatureMetaData& metaData);
    static LocalFeature CreateFromFeatureInstanceIdentifier(std::string id);
    static bool IsLocalFeature(std::string_view id);
};

} // namespace KorvaneModules::FeatureManager
