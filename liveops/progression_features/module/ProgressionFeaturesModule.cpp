/*
 * Describes the progression features to the application as one static record: the registration
 * functions and composers of two dependency injection groups, a phase's types, settings, an
 * analytics event and a baked configuration. Nothing is registered here; the record holds function
 * pointers and type ids for its reader to use.
 */
#include "liveops/progression_features/module/ProgressionFeaturesModule.h"

#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/progression_features/ProgressionFeatureRecords.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"

namespace KorvaneModules::FeatureModules {

namespace {
std::vector<Korvane::SettingsProvider> ProgressionFeaturesSettingsProviders() {
    // The persisted state is stored under this short key, so renaming it would lose touch with
    // state already saved.
    return {
        Korvane::MakeSettingsProvider<
            FeaturesCommon::ProgressionFeature::ProgressionFeaturesPersistableState>("pgfps", false),
    };
}
} // namespace

const FeatureModule& ProgressionFeaturesModule() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until static destruction. SettingsProviders receives the function's address, not its result.
    static const FeatureModule module{
        .Folder = "liveops/progression_features",
        .DIGroups =
            {
                {"com.zarozudidado.themedfeatureassets",
                 &FeaturesCommon::ProgressionFeature::RegisterThemedFeatureAssetsTypes,
                 {typeid(FeaturesCommon::ProgressionFeature::ThemedFeatureAssetsSystemComposer)}},
                {"com.zarozudidado.progressionfeature",
                 &FeaturesCommon::ProgressionFeature::RegisterProgressionFeatureTypes,
                 {typeid(FeaturesCommon::ProgressionFeature::ProgressionFeatureSystemComposer),
                  typeid(Client::MainProgression::MainProgressionForProgressionFeatureSystemComposer)}},
            },
        .Types = {{.Phase = "ProgressionFeatures",
                   .Types = {typeid(
                       Client::MainProgression::MainProgressionForProgressionFeatureSystemComposer)}}},
        .SettingsProviders = &ProgressionFeaturesSettingsProviders,
        .AnalyticsEvents = {{"FeaturesCommon.ProgressionFeature", "IntroViewResultEvent", "introViewResult"}},
        .BakedConfigurations = {{"ProgressionFeaturesConfig",
                                 "FeaturesCommon.ProgressionFeature.ProgressionFeaturesConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
