/*
 * Builds the analytics products that other systems receive, and registers their types for
 * reflection. The constructors form a chain: the one taking a registry fills in every product with
 * live profiling off, and the other two delegate to it with a new registry. The two-argument
 * constructor then swaps in the configured profiler and reports a crash of the previous run.
 * RegisterAnalyticsTypes registers the configuration modules first, then the analytics package and
 * the first-session funnel.
 */
#include "services/analytics/AnalyticsSystemComposer.h"

#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "core/system_info/SystemInfoHelper.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "services/analytics/CrashService.h"
#include "services/analytics/FirstTimeUserExperienceAnalytics.h"
#include "services/analytics/LoggingAnalytics.h"
#include "services/crash_log_filter/EmbraceTransportConfiguration.h"
#include "services/external_accounts/ExternalAccountsSynchronizationConfiguration.h"
#include "services/external_analytics_progression_events/ExternalAnalyticsProgressionEventsConfig.h"
#include "services/live_profiling/LiveProfiler.h"
#include "services/live_profiling/LiveProfilerConfig.h"

namespace KorvaneModules::Analytics {

namespace {

// Makes a new registry on each call, so two composers never share stateful parameters unless a
// caller passes the same registry to both.
std::shared_ptr<StatefulParameterRegistry> MakeRegistry() {
    return std::make_shared<StatefulParameterRegistry>();
}

} // namespace

// On this path live profiling stays disabled and no crash event is sent.
AnalyticsSystemComposer::AnalyticsSystemComposer() : AnalyticsSystemComposer(MakeRegistry()) {}

// The logging service and the public field get the same registry object, so a parameter registered
// through the field reaches the registry that the service holds. The argument is copied twice on
// purpose: moving it into the first initialiser would leave the second one null. The install id
// and install time each get a signed string of their own, under their own domain and key.
AnalyticsSystemComposer::AnalyticsSystemComposer(std::shared_ptr<StatefulParameterRegistry> registry)
    : analytics(std::make_shared<LoggingAnalytics>(registry)), statefulParameterRegistry(registry),
      liveProfiler(std::make_shared<LiveProfiling::DisabledLiveProfiler>()),
      installId(std::make_shared<InstallId>(
          std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(InstallId::Domain, InstallId::Key))),
      installTime(std::make_shared<InstallTime>(
          std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(InstallTime::Domain, InstallTime::Key),
          std::make_shared<System::SystemClock>())) {}

// A delegating constructor cannot also initialise members, so the profiler is assigned in the
// body. By then the other constructor has finished and analytics is set, which the crash report
// below relies on. Either argument may be null, and crashService is used only here and not kept.
AnalyticsSystemComposer::AnalyticsSystemComposer(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<ICrashService> crashService)
    : AnalyticsSystemComposer(MakeRegistry()) {
    // Replaces the disabled profiler. Without a factory the new profiler receives a null
    // configuration. The device id is passed as a function, so it is looked up when the profiler
    // calls it and not during composition.
    liveProfiler = std::make_shared<LiveProfiling::LiveProfiler>(
        configurationGetterFactory
            ? configurationGetterFactory->GetConfiguration<LiveProfiling::Config::LiveProfilerConfig>()
            : nullptr,
        [] { return SystemInfoHelperModule::SystemInfoHelper::DeviceID(); });
    // Asked once, as analytics starts.
    if (crashService && crashService->DidCrashInLastSession())
        analytics->LogEvent(std::make_shared<Events::GameCrashedLastSessionEvent>());
}

namespace {

// The modules of the analytics packages: their records are read from the configuration like any
// other, whether or not the package that acts on them is part of the game yet.
void RegisterAnalyticsConfigurationModules(ReflectionUtilities::TypeRegistry& registry) {
    auto liveProfiling = registry.Assembly("com.zarozudidado.liveprofiling");
    Configuration::RegisterConfigurationModule<LiveProfiling::Config::LiveProfilerConfig>(
        liveProfiling, "KorvaneModules.LiveProfiling.Config.LiveProfilerConfig", "LiveProfilerConfig");
    auto transport = registry.Assembly("com.zarozudidado.embracelogtransport");
    // The last string is not the class name here, nor is it for the accounts module below, so it
    // cannot be derived from the type.
    Configuration::RegisterConfigurationModule<EmbraceLogTransport::EmbraceTransportConfiguration>(
        transport, "KorvaneModules.EmbraceLogTransport.EmbraceTransportConfiguration", "EmbraceLogTransport");
    auto accounts = registry.Assembly("com.zarozudidado.externalaccountssynchronization");
    // The two adjacent literals join into one type name; the dot that separates the parts sits at
    // the end of the first.
    Configuration::RegisterConfigurationModule<
        ExternalAccountsSynchronization::Configuration::ExternalAccountsSynchronizationConfiguration>(
        accounts,
        "KorvaneModules.ExternalAccountsSynchronization.Configuration."
        "ExternalAccountsSynchronizationConfiguration",
        "AccountTypes");
    auto progression = registry.Assembly("com.zarozudidado.externalanalyticsprogressionevents");
    Configuration::RegisterConfigurationModule<
        ExternalAnalyticsProgressionEvents::ExternalAnalyticsProgressionEventsConfig>(
        progression,
        "KorvaneModules.ExternalAnalyticsProgressionEvents.ExternalAnalyticsProgressionEventsConfig",
        "ExternalAnalyticsProgressionEventsConfig");
}

} // namespace

void RegisterAnalyticsTypes(ReflectionUtilities::TypeRegistry& registry) {
    RegisterAnalyticsConfigurationModules(registry);
    // Only the two-argument constructor is registered, so a composer created through it has the
    // configured profiler. The names in Parameters follow the order of the constructor's arguments
    // and have to change along with them.
    auto package = registry.Assembly("com.zarozudidado.analytics");
    package.Interface<IAnalytics>("KorvaneModules.Analytics.IAnalytics");
    package.Interface<ICrashService>("KorvaneModules.Analytics.ICrashService");
    package.Interface<IInstallId>("KorvaneModules.Analytics.IInstallId");
    package.Interface<IInstallTime>("KorvaneModules.Analytics.IInstallTime");
    package.Interface<IStatefulParameterRegistry>("KorvaneModules.Analytics.IStatefulParameterRegistry");
    package.Class<AnalyticsSystemComposer>("KorvaneModules.Analytics.AnalyticsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<ICrashService>>(
            {.Parameters = {"configurationGetterFactory", "crashService"}})
        .Field("analytics", &AnalyticsSystemComposer::analytics)
        .Field("statefulParameterRegistry", &AnalyticsSystemComposer::statefulParameterRegistry)
        .Field("liveProfiler", &AnalyticsSystemComposer::liveProfiler)
        .Field("installId", &AnalyticsSystemComposer::installId)
        .Field("installTime", &AnalyticsSystemComposer::installTime);

    using namespace FirstTimeUserExperienceAnalytics;
    auto funnel = registry.Assembly("com.zarozudidado.firsttimeuserexperienceanalytics");
    funnel.Interface<IFirstTimeUserExperienceAnalytics>(
        "KorvaneModules.FirstTimeUserExperienceAnalytics.IFirstTimeUserExperienceAnalytics");
    // The provider is optional to the funnel service, which reports a progression of 0 when it
    // holds null.
    funnel.Interface<IFirstTimeUserExperienceProgressionProvider>(
        "KorvaneModules.FirstTimeUserExperienceAnalytics.IFirstTimeUserExperienceProgressionProvider");
    // The storage of sent steps is not among the parameters, because the composer creates it
    // itself.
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
