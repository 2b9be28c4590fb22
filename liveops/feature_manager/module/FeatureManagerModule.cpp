#include "liveops/feature_manager/module/FeatureManagerModule.h"

#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "liveops/feature_manager/codecs/FeatureManagerCodecs.h"

namespace KorvaneModules::FeatureModules {

namespace {
std::vector<Korvane::SettingsProvider> FeatureManagerSettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<FeatureManager::FeatureManagerPersistableState>("fmps", false),
    };
}
} // namespace

const FeatureModule& FeatureManagerModule() {
    static const FeatureModule module{
        .Folder = "liveops/feature_manager",
        .DIPackages = {"com.zarozudidado.featuremanager"},
        .Codecs = {{"FeatureManager", &::Codecs::AddFeatureManagerCodecs}},
        .SettingsProviders = &FeatureManagerSettingsProviders,
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
