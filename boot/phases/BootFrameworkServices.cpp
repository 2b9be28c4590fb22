/*
 * Measures boot: it times content loading tasks, reports the ready-to-play time without its
 * network share, and registers these services for reflection. The composer creates the markers
 * object, which follows the loader's begin and end events, and the network time monitor.
 * ClientBootProfiler later takes the network time from such a monitor and passes the difference to
 * the boot profiler.
 */
#include "boot/phases/BootFrameworkServices.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/profiling/BootProfiler.h"
#include "core/di/DIContainer.h"

namespace KorvaneModules::BootFramework {

ContentLoadingVerboseMarkers::ContentLoadingVerboseMarkers(
    SystemContentLoader::ISystemContentLoaderEvents& systemContentLoaderEvents) {
    // Both handlers capture this, so the object must stay at one address while the subscriptions
    // live. Begin and end find the same marker through the task id.
    taskRunBegin_ = systemContentLoaderEvents.TaskRunBegin().Subscribe(
        [this](std::string id) { GetOrCreateFor(id).Start(); });
    taskRunEnd_ = systemContentLoaderEvents.TaskRunEnd().Subscribe(
        [this](std::string id) { GetOrCreateFor(id).End(); });
}

// Makes a marker the first time an id is seen, whether by its begin or its end, and returns the
// same one afterwards. The id "Fonts" is kept under "Content-Fonts". The reference outlives the
// local pointer because markers_ shares ownership.
BootProfiler::VerboseBootMarker& ContentLoadingVerboseMarkers::GetOrCreateFor(const std::string& id) {
    const std::string key = "Content-" + id;
    if (auto* existing = markers_.TryGetValue(key)) return **existing;
    auto marker = std::make_shared<BootProfiler::VerboseBootMarker>(key);
    markers_.Add(key, marker);
    return *marker;
}

// The events pointer is dereferenced for the markers and only then moved into
// systemContentLoaderEvents_. Members are initialised in declaration order, so that member has to
// be declared after contentLoadingVerboseMarkers, or the dereference would meet an emptied
// pointer.
BootFrameworkProfilerSystemComposer::BootFrameworkProfilerSystemComposer(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<SystemContentLoader::ISystemContentLoaderEvents> systemContentLoaderEvents,
    std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader)
    : bootWasCompletedInvoker(
          std::make_shared<BootWasCompletedInvoker>(std::move(applicationLifeCycleEvents))),
      contentLoadingVerboseMarkers(
          std::make_shared<ContentLoadingVerboseMarkers>(*systemContentLoaderEvents)),
      clientNetworkTimeMonitor(std::make_shared<ClientNetworkTimeMonitor>(std::move(systemContentLoader))),
      systemContentLoaderEvents_(std::move(systemContentLoaderEvents)) {}

void ClientBootProfiler::LogAnalytics(std::int64_t readyToPlayMs) {
    const std::int64_t networkTimeMs = clientNetworkTimeMonitor_->NetworkTimeMs();
    // 32-bit arithmetic as the report expects, wrapped explicitly rather than overflowing.
    const auto readyToPlayMinusNetworkMs = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(readyToPlayMs) - static_cast<std::uint32_t>(networkTimeMs));
    BootProfiler::BootProperties properties;
    properties.Add("NetworkTimeMs", std::to_string(networkTimeMs));
    diContainer_.InstanceLocator().Get<BootProfiler::IBootProfiler>()->LogAnalytics(readyToPlayMinusNetworkMs,
                                                                                    properties);
}

void RegisterBootFrameworkTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.bootframework");
    assembly.Interface<IClientNetworkTimeMonitor>("KorvaneModules.BootFramework.IClientNetworkTimeMonitor");
    // This class and the next are registered without a constructor; the composer creates both
    // itself.
    assembly.Class<BootWasCompletedInvoker>("KorvaneModules.BootFramework.BootWasCompletedInvoker");
    assembly.Class<ContentLoadingVerboseMarkers>("KorvaneModules.BootFramework.ContentLoadingVerboseMarkers");
    // The parameter names are matched to the constructor's types by position, so the two lists
    // must be changed together and kept in the same order.
    assembly
        .Class<BootFrameworkProfilerSystemComposer>(
            "KorvaneModules.BootFramework.BootFrameworkProfilerSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<SystemContentLoader::ISystemContentLoaderEvents>,
                     std::shared_ptr<SystemContentLoader::ISystemContentLoader>>(
            {.Parameters = {"applicationLifeCycleEvents", "systemContentLoaderEvents",
                            "systemContentLoader"}})
        .Field("bootWasCompletedInvoker", &BootFrameworkProfilerSystemComposer::bootWasCompletedInvoker)
        .Field("contentLoadingVerboseMarkers",
               &BootFrameworkProfilerSystemComposer::contentLoadingVerboseMarkers)
        .Field("clientNetworkTimeMonitor", &BootFrameworkProfilerSystemComposer::clientNetworkTimeMonitor);
}

} // namespace KorvaneModules::BootFramework
