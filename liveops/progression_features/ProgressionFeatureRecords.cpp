/*
 * Binds the progression feature enum and records to their JSON form. Each function gives its type
 * a qualified name and ties a string to each listed member, so stored and configured data depend
 * on these strings and not on the C++ identifiers.
 */
#include "liveops/progression_features/ProgressionFeatureRecords.h"

namespace FeaturesCommon::ProgressionFeature {

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<AutoShowViewBehaviour>& e) {
    using B = AutoShowViewBehaviour;
    // All seven values of the enum are listed; a value added to the enum needs a line here too, or
    // it has no JSON name.
    e.Name("FeaturesCommon.ProgressionFeature.AutoShowViewBehaviour")
        .Member("Never", B::Never)
        .Member("PlacementAlways", B::PlacementAlways)
        .Member("PlacementFirstTime", B::PlacementFirstTime)
        .Member("PlacementFirstTimePerFeatureInstance", B::PlacementFirstTimePerFeatureInstance)
        .Member("FeatureButtonAlways", B::FeatureButtonAlways)
        .Member("FeatureButtonFirstTime", B::FeatureButtonFirstTime)
        .Member("FeatureButtonFirstTimePerFeatureInstance", B::FeatureButtonFirstTimePerFeatureInstance);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProgressionFeatureConfigEntry>& r) {
    // The switch is called Enabled in JSON and FeatureEnabled in code; the other keys match their
    // members.
    r.Name("FeaturesCommon.ProgressionFeature.ProgressionFeatureConfigEntry")
        .Field("Id", &ProgressionFeatureConfigEntry::Id)
        .Field("Enabled", &ProgressionFeatureConfigEntry::FeatureEnabled)
        .Field("UnlocksAtLevel", &ProgressionFeatureConfigEntry::UnlocksAtLevel)
        .Field("PreviewAtLevel", &ProgressionFeatureConfigEntry::PreviewAtLevel)
        .Field("IntroViewBehaviour", &ProgressionFeatureConfigEntry::IntroViewBehaviour)
        .Field("InfoViewBehaviour", &ProgressionFeatureConfigEntry::InfoViewBehaviour);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProgressionFeaturesConfig>& r) {
    r.Name("FeaturesCommon.ProgressionFeature.ProgressionFeaturesConfig")
        .Field("Features", &ProgressionFeaturesConfig::Features);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProgressionFeaturesPersistableState>& r) {
    // These keys differ from the member names. A member can be renamed freely, but changing a
    // string would break the link to flags already saved under it.
    r.Name("FeaturesCommon.ProgressionFeature.ProgressionFeaturesPersistableState")
        .Field("introSeen", &ProgressionFeaturesPersistableState::HasIntroViewBeenSeen)
        .Field("introClicked", &ProgressionFeaturesPersistableState::HasIntroButtonBeenClicked)
        .Field("infoSeen", &ProgressionFeaturesPersistableState::HasInfoViewBeenSeen);
}

} // namespace FeaturesCommon::ProgressionFeature
