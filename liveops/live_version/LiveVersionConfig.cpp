/*
 * Ties each JSON field name to the LiveVersionConfig member it fills. The names are string
 * literals, so renaming a member in C++ does not change the key.
 */
#include "liveops/live_version/LiveVersionConfig.h"

namespace KorvaneModules::LiveVersionManager {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LiveVersionConfig>& r) {
    r.Name("KorvaneModules.LiveVersionManager.LiveVersionConfig")
        .Field("Enabled", &LiveVersionConfig::Enabled)
        .Field("LatestVersion", &LiveVersionConfig::LatestVersion)
        .Field("MinimumRequiredVersion", &LiveVersionConfig::MinimumRequiredVersion)
        .Field("MinimumProgressionForUpdateMessage", &LiveVersionConfig::MinimumProgressionForUpdateMessage);
}

} // namespace KorvaneModules::LiveVersionManager
