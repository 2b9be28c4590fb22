/*
 * Gives the JSON layer the names and fields of the base feature records; the two custom-data bases
 * each map their version number to the key "sv", while the metadata base lists no fields.
 */
#include "liveops/feature_manager/FeatureDataClasses.h"

namespace KorvaneModules::FeatureManager::DataClasses {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureMetaData>& r) {
    r.Name("KorvaneModules.FeatureManager.DataClasses.FeatureMetaData");
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureInstanceCustomData>& r) {
    // Saved data carries this key, so renaming it would leave stored versions unmatched.
    r.Name("KorvaneModules.FeatureManager.DataClasses.FeatureInstanceCustomData")
        .Field("sv", &FeatureInstanceCustomData::SerializedVersion);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureTypeCustomData>& r) {
    r.Name("KorvaneModules.FeatureManager.DataClasses.FeatureTypeCustomData")
        .Field("sv", &FeatureTypeCustomData::SerializedVersion);
}

} // namespace KorvaneModules::FeatureManager::DataClasses
