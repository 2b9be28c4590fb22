#pragma once

#include "base/reflection/Forward.h"
#include "boot/content/ISystemContentLoader.h"
#include "boot/profiling/BootMarker.h"
#include "core/di/SystemComposition.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::DI {
class DIContainer;
}

namespace KorvaneModules::BootFramework {

class IClientNetworkTimeMonitor {
public:
    virtual ~IClientNetworkTimeMonitor() = default;
    virtual std::int64_t NetworkTimeMs() const = 0;
};

class BootWasCompletedInvoker {
public:
    explicit BootWasCompletedInvoker(
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
        : applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)) {}
    void Invoke() { applicationLifeCycleEvents_->BootWasCompleted(); }

private:
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
};

// One verbose marker per content-loading task id, named "Content-<id>", for the whole run.
class ContentLoadingVerboseMarkers {
public:
    explicit ContentLoadingVerboseMarkers(
        SystemContentLoader::ISystemContentLoaderEvents& systemContentLoaderEvents);
    BootProfiler::VerboseBootMarker& GetOrCreateFor(const std::string& id);
    std::size_t Count() const { return markers_.size(); }

private:
    System::OrderedMap<std::string, std::shared_ptr<BootProfiler::VerboseBootMarker>> markers_;
    Engine::Subscription taskRunBegin_;
    Engine::Subscription taskRunEnd_;
};

class ClientNetworkTimeMonitor : public IClientNetworkTimeMonitor {
public:
    explicit ClientNetworkTimeMonitor(
        std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader)
        : systemContentLoader_(std::move(systemContentLoader)) {}
    std::int64_t NetworkTimeMs() const override { return systemContentLoader_->NetworkBlockingTimeMs(); }

private:
    std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader_;
};

class BootFrameworkProfilerSystemComposer : public SystemComposition::ISystemComposer {
public:
    BootFrameworkProfilerSystemComposer(
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<SystemContentLoader::ISystemContentLoaderEvents> systemContentLoaderEvents,
        std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader);

    // The products; set once by the constructor. Not declared const: the container reads a
    // product field by its declared type, and a const one would not match its consumers.
    std::shared_ptr<BootWasCompletedInvoker> bootWasCompletedInvoker;
    std::shared_ptr<ContentLoadingVerboseMarkers> contentLoadingVerboseMarkers;
    std::shared_ptr<IClientNetworkTimeMonitor> clientNetworkTimeMonitor;

private:
    // The markers' subscriptions point into the events object: keep it alive as long.
    std::shared_ptr<SystemContentLoader::ISystemContentLoaderEvents> systemContentLoaderEvents_;
};

// Sends the boot profile to analytics once, before the game starts.
class ClientBootProfiler {
public:
    ClientBootProfiler(DI::DIContainer& diContainer,
                       std::shared_ptr<IClientNetworkTimeMonitor> clientNetworkTimeMonitor)
        : diContainer_(diContainer), clientNetworkTimeMonitor_(std::move(clientNetworkTimeMonitor)) {}
    // `readyToPlayMs` is the duration of the boot's ReadyToPlay marker.
    void LogAnalytics(std::int64_t readyToPlayMs);

private:
    DI::DIContainer& diContainer_;
    std::shared_ptr<IClientNetworkTimeMonitor> clientNetworkTimeMonitor_;
};

void RegisterBootFrameworkTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::BootFramework
