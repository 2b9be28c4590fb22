/*
 * Decides whether this device is profiled live, from a forced switch, the configuration and a hash
 * of the device id.
 */
#include "services/live_profiling/LiveProfiler.h"

#include "core/json/DeterministicStringHash.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "services/live_profiling/LiveProfilerConfig.h"

namespace KorvaneModules::LiveProfiling {

LiveProfiler::LiveProfiler(std::shared_ptr<Configuration::IConfigGetter<Config::LiveProfilerConfig>> config,
                           std::function<std::string()> deviceId, bool forcedOn)
    : config_(std::move(config)), deviceId_(std::move(deviceId)), forcedOn_(forcedOn) {}

bool LiveProfiler::IsEnabled() {
    if (forcedOn_) return true;
    const std::shared_ptr<Config::LiveProfilerConfig> config = config_ ? config_->Get() : nullptr;
    // A count of 0 has to be turned away here, as the remainder below would divide by it.
    if (config == nullptr || !config->FeatureEnabled || config->EnabledForEveryNthDevice == 0) return false;
    // 64-bit, so that the smallest hash divided by -1 cannot overflow.
    const std::int64_t hash = JSON::DeterministicStringHash::Get(deviceId_ ? deviceId_() : std::string());
    // With 4, a hash of -8 leaves 0 and enables the device, while -6 leaves -2 and does not; with
    // 1 every device is in.
    return hash % config->EnabledForEveryNthDevice == 0;
}

} // namespace KorvaneModules::LiveProfiling
