#include "services/analytics/AnalyticsSystemComposer.h"

#include "foundation/reflection/TypeRegistry.h"
#include "foundation/signed_prefs/PlayerPrefsSignedString.h"
#include "services/analytics/LoggingAnalytics.h"

namespace KorvaneModules::Analytics {

AnalyticsSystemComposer::AnalyticsSystemComposer()
    : analytics(std::make_shared<LoggingAnalytics>()),
      liveProfiler(std::make_shared<LiveProfiling::DisabledLiveProfiler>()),
      installId(std::make_shared<InstallId>(
          std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(InstallId::Domain, InstallId::Key))),
      installTime(std::make_shared<InstallTime>(
          std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(InstallTime::Domain, InstallTime::Key),
          std::make_shared<System::SystemClock>())) {}

void RegisterAnalyticsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.analytics");
    package.Interface<IAnalytics>("KorvaneModules.Analytics.IAnalytics");
    package.Interface<IInstallId>("KorvaneModules.Analytics.IInstallId");
    package.Interface<IInstallTime>("KorvaneModules.Analytics.IInstallTime");
    package.Class<AnalyticsSystemComposer>("KorvaneModules.Analytics.AnalyticsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("analytics", &AnalyticsSystemComposer::analytics)
        .Field("liveProfiler", &AnalyticsSystemComposer::liveProfiler)
        .Field("installId", &AnalyticsSystemComposer::installId)
        .Field("installTime", &AnalyticsSystemComposer::installTime);
}

} // namespace KorvaneModules::Analytics
