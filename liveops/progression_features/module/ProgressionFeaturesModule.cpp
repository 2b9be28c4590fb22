#include "liveops/progression_features/module/ProgressionFeaturesModule.h"

#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/progression_features/ProgressionFeatureRecords.h"

namespace KorvaneModules::FeatureModules {

namespace {
std::vector<Korvane::SettingsProvider> ProgressionFeaturesSettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<
            FeaturesCommon::ProgressionFeature::ProgressionFeaturesPersistableState>("pgfps", false),
    };
}
} // namespace

const FeatureModule& ProgressionFeaturesModule() {
    static const FeatureModule module{
        .Folder = "liveops/progression_features",
        .DIPackages = {"com.zarozudidado.progressionfeature"},
        .Types = {typeid(Client::MainProgression::MainProgressionForProgressionFeatureSystemComposer)},
        .SettingsProviders = &ProgressionFeaturesSettingsProviders,
        .AnalyticsEvents = {{"FeaturesCommon.ProgressionFeature", "IntroViewResultEvent", "introViewResult"}},
        .BakedConfigurations = {{"ProgressionFeaturesConfig",
                                 "FeaturesCommon.ProgressionFeature.ProgressionFeaturesConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
