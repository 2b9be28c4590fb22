#include "services/analytics/AnalyticsSystemComposer.h"

#include "foundation/reflection/TypeRegistry.h"
#include "services/analytics/LoggingAnalytics.h"

namespace KorvaneModules::Analytics {

AnalyticsSystemComposer::AnalyticsSystemComposer()
    : analytics(std::make_shared<LoggingAnalytics>()),
      liveProfiler(std::make_shared<LiveProfiling::DisabledLiveProfiler>()) {}

void RegisterAnalyticsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.analytics");
    package.Interface<IAnalytics>("KorvaneModules.Analytics.IAnalytics");
    package.Class<AnalyticsSystemComposer>("KorvaneModules.Analytics.AnalyticsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("analytics", &AnalyticsSystemComposer::analytics)
        .Field("liveProfiler", &AnalyticsSystemComposer::liveProfiler);
}

} // namespace KorvaneModules::Analytics
