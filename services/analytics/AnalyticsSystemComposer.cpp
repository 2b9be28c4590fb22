#include "services/analytics/AnalyticsSystemComposer.h"

#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "services/analytics/FirstTimeUserExperienceAnalytics.h"
#include "services/analytics/LoggingAnalytics.h"

namespace KorvaneModules::Analytics {

namespace {

std::shared_ptr<StatefulParameterRegistry> MakeRegistry() {
    return std::make_shared<StatefulParameterRegistry>();
}

} // namespace

AnalyticsSystemComposer::AnalyticsSystemComposer() : AnalyticsSystemComposer(MakeRegistry()) {}

AnalyticsSystemComposer::AnalyticsSystemComposer(std::shared_ptr<StatefulParameterRegistry> registry)
    : analytics(std::make_shared<LoggingAnalytics>(registry)), statefulParameterRegistry(registry),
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
    package.Interface<IStatefulParameterRegistry>("KorvaneModules.Analytics.IStatefulParameterRegistry");
    package.Class<AnalyticsSystemComposer>("KorvaneModules.Analytics.AnalyticsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("analytics", &AnalyticsSystemComposer::analytics)
        .Field("statefulParameterRegistry", &AnalyticsSystemComposer::statefulParameterRegistry)
        .Field("liveProfiler", &AnalyticsSystemComposer::liveProfiler)
        .Field("installId", &AnalyticsSystemComposer::installId)
        .Field("installTime", &AnalyticsSystemComposer::installTime);

    using namespace FirstTimeUserExperienceAnalytics;
    auto funnel = registry.Assembly("com.zarozudidado.firsttimeuserexperienceanalytics");
    funnel.Interface<IFirstTimeUserExperienceAnalytics>(
        "KorvaneModules.FirstTimeUserExperienceAnalytics.IFirstTimeUserExperienceAnalytics");
    funnel.Interface<IFirstTimeUserExperienceProgressionProvider>(
        "KorvaneModules.FirstTimeUserExperienceAnalytics.IFirstTimeUserExperienceProgressionProvider");
    funnel
        .Class<FirstTimeUserExperienceAnalyticsSystemComposer>(
            "KorvaneModules.FirstTimeUserExperienceAnalytics.FirstTimeUserExperienceAnalyticsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IAnalytics>,
                     std::shared_ptr<IFirstTimeUserExperienceProgressionProvider>>(
            {.Parameters = {"analytics", "progressionProvider"}})
        .Field("firstTimeUserExperienceAnalytics",
               &FirstTimeUserExperienceAnalyticsSystemComposer::firstTimeUserExperienceAnalytics);
}

} // namespace KorvaneModules::Analytics
