#pragma once

#include "core/json/Record.h"

#include <cstdint>

namespace KorvaneModules::FeatureManager::DataClasses {

// The dashboard configuration of one scheduled feature; each feature type derives its own.
struct FeatureMetaData {
    virtual ~FeatureMetaData() = default;
};

// The player's state of one feature instance; each feature type derives its own.
struct FeatureInstanceCustomData {
    virtual ~FeatureInstanceCustomData() = default;
    std::int32_t SerializedVersion = 1;
};

// The player's state of a feature type, which outlives its instances.
struct FeatureTypeCustomData {
    virtual ~FeatureTypeCustomData() = default;
    std::int32_t SerializedVersion = 1;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureMetaData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureInstanceCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureTypeCustomData>& r);

} // namespace KorvaneModules::FeatureManager::DataClasses
