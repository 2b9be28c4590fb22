/*
 * Maps the two side-button config structs to JSON records: each overload names its record type and
 * binds JSON keys to members, and the outer record's Containers holds the inner records.
 */
#include "liveops/feature_side_buttons/FeatureSideButtonsPriorityConfig.h"

namespace KorvaneModules::FeatureSideButtons {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureSideButtonContainerConfig>& r) {
    // The member MaxVisible is read under the shorter key Max.
    r.Name("KorvaneModules.FeatureSideButtons.FeatureSideButtonContainerConfig")
        .Field("Id", &FeatureSideButtonContainerConfig::Id)
        .Field("Max", &FeatureSideButtonContainerConfig::MaxVisible)
        .Field("Priorities", &FeatureSideButtonContainerConfig::Priorities);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureSideButtonsPriorityConfig>& r) {
    r.Name("KorvaneModules.FeatureSideButtons.FeatureSideButtonsPriorityConfig")
        .Field("Containers", &FeatureSideButtonsPriorityConfig::Containers);
}

} // namespace KorvaneModules::FeatureSideButtons
