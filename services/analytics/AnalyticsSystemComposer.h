#pragma once

#include "base/reflection/Forward.h"
#include "boot/profiling/ILiveProfiler.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "services/analytics/InstallId.h"
#include "services/analytics/InstallTime.h"
#include "services/analytics/StatefulParameters.h"

#include <memory>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}

namespace KorvaneModules::LiveProfiling {

// Live profiling is a remote-configured sampling of devices; the game has no profiling back end
// yet, so no device is sampled (as with the module's defaults, which switch it off).
class DisabledLiveProfiler final : public ILiveProfiler {
public:
    bool IsEnabled() override { return false; }
};

} // namespace KorvaneModules::LiveProfiling

namespace KorvaneModules::Analytics {

class ICrashService;

// Offers the analytics service, the live profiler, the install id and the install time to the
// boot profile and every later consumer; the analytics package proper takes these products over
// when it lands.
class AnalyticsSystemComposer : public SystemComposition::ISystemComposer {
public:
    // Live profiling off: for tests that compose analytics without a configuration.
    AnalyticsSystemComposer();
    explicit AnalyticsSystemComposer(std::shared_ptr<StatefulParameterRegistry> registry);
    // The game's: live profiling on the devices the configuration samples, and a report of the
    // previous run's crash.
    AnalyticsSystemComposer(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<ICrashService> crashService);

    std::shared_ptr<IAnalytics> analytics;
    // The parameters every event carries; the analytics above reads them for each event.
    std::shared_ptr<IStatefulParameterRegistry> statefulParameterRegistry;
    std::shared_ptr<LiveProfiling::ILiveProfiler> liveProfiler;
    std::shared_ptr<IInstallId> installId;
    std::shared_ptr<IInstallTime> installTime;
};

void RegisterAnalyticsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Analytics
