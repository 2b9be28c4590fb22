/*
 * Builds one descriptor that ties the live-version feature's folder, DI registration, phase,
 * codecs and baked configuration together, and returns the same object on later calls.
 */
#include "liveops/live_version/module/LiveVersionModule.h"

#include "liveops/live_version/LiveVersionSystem.h"
#include "liveops/live_version/codecs/LiveopsSettingsCodecs.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LiveVersionModule() {
    // A function-local static is initialised once, at the first call, even when threads race for
    // it, so callers may keep the returned reference.
    static const FeatureModule module{
        .Folder = "liveops/live_version",
        .DIPackages =
            {
                {"com.zarozudidado.live.version",
                 &LiveVersionManager::RegisterLiveVersionTypes,
                 {typeid(LiveVersionManager::LiveVersionSystem),
                  typeid(LiveVersionManager::LiveVersionSystemBuilder)}},
            },
        // Between the game's version gate and its new-version notice.
        .Types = {{.Phase = "LiveVersion", .Types = {typeid(LiveVersionManager::LiveVersionSystemBuilder)}}},
        .Codecs = {{"LiveopsSettings", &::Codecs::AddLiveopsSettingsCodecs}},
        .BakedConfigurations = {{"LiveVersionConfig", "KorvaneModules.LiveVersionManager.LiveVersionConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
