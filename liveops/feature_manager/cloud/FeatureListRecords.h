#pragma once

#include "core/json/Value.h"
#include "liveops/feature_manager/IFeaturesCloudRequestFactory.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::FeatureManager {

// A back-end feature record ("id", "type", "name", "startAt", "endAt", "maxDuration",
// "minDuration", "meta", "metaVersion") as the feature manager's record, "name" dropped and no
// source. None, with the reason in `problem`, for a record whose values do not fit: a time beyond
// 64 bits, a duration or version beyond 32, a value that is no number (NaN included), "meta" that
// is no object, or no id or type.
std::shared_ptr<DataClasses::FeatureData> FeatureFromRecord(const KorvaneModules::JSON::Value& record,
                                                            std::string& problem);

// The four lists and "ended" of an answer. A missing list is empty; a record that does not
// convert is left out with an error logged, and the rest is kept.
void ReadFeatureLists(const KorvaneModules::JSON::Hashtable& answer, FeaturesCloudResponse& response);

} // namespace KorvaneModules::FeatureManager
