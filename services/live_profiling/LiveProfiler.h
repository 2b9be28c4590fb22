#pragma once

#include "boot/profiling/ILiveProfiler.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::Configuration {
template <class T> class IConfigGetter;
}

namespace KorvaneModules::LiveProfiling {

namespace Config {
struct LiveProfilerConfig;
}

// Live profiling samples a share of the devices, chosen by the "LiveProfilerConfig" module: every
// device whose id hashes to a multiple of its "EnabledForEveryNthDevice", while it is "Enabled".
class LiveProfiler final : public ILiveProfiler {
public:
    LiveProfiler(std::shared_ptr<Configuration::IConfigGetter<Config::LiveProfilerConfig>> config,
                 std::function<std::string()> deviceId, bool forcedOn = false);

    // Read afresh each time, so a downloaded configuration takes effect at once.
    bool IsEnabled() override;

private:
    std::shared_ptr<Configuration::IConfigGetter<Config::LiveProfilerConfig>> config_;
    std::function<std::string()> deviceId_;
    bool forcedOn_;
};

} // namespace KorvaneModules::LiveProfiling
