/*
 * Describes the feature manager to the module system: its folder, DI package, codecs and settings
 * provider.
 */
#include "liveops/feature_manager/FeatureManagerModule.h"

#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "liveops/feature_manager/codecs/FeatureManagerCodecs.h"

namespace KorvaneModules::FeatureModules {

namespace {
std::vector<Korvane::SettingsProvider> SettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<FeatureManager::FeatureManagerPersistableState>("fmps", false),
    };
}
} // namespace

const FeatureModule& FeatureManagerModule() {
    // Built on the first call, and once even with concurrent callers, so the returned reference
    // stays valid until static destruction.
    static const FeatureModule module{
        .Folder = "liveops/feature_manager",
        .DIPackages = {"com.zarozudidado.featuremanager"},
        .Codecs = {{"FeatureManager", &::Codecs::AddFeatureManagerCodecs}},
        .SettingsProviders = &SettingsProviders,
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
