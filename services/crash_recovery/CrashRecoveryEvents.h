#pragma once

#include "platform/engine/core/Signal.h"
#include "services/crash_recovery/Patch.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

namespace KorvaneModules::CrashRecovery {

class IPatchApplier;
class IPatchDownloader;
class IPatchRepository;
class DownloaderData;

// The pre-boot and post-boot commands' start and end.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual Engine::Signal<>& ExecutionStarted() = 0;
    virtual Engine::Signal<>& ExecutionEnded() = 0;
};

// The eighteen events of patch delivery. The four ending in "NotMainTread" may be raised on the
// worker thread of the blocking download before start-up.
class ICrashRecoveryEvents {
public:
    virtual ~ICrashRecoveryEvents() = default;

    Engine::Signal<const DownloadStarted&>& OnAssetBundleDownloadStartedNotMainTread() {
        return bundleStarted_;
    }
    Engine::Signal<const DownloadCompleted&>& OnAssetBundleDownloadCompletedNotMainTread() {
        return bundleCompleted_;
    }
    Engine::Signal<const DownloadCompleted&>& OnAssetBundleDownloadCompletedNoPatchAvailableNotMainTread() {
        return bundleNoPatch_;
    }
    Engine::Signal<const DownloadFailed&>& OnAssetBundleDownloadFailedNotMainTread() { return bundleFailed_; }
    Engine::Signal<const DownloadStarted&>& OnHashDownloadStarted() { return hashStarted_; }
    Engine::Signal<const DownloadCompleted&>& OnHashDownloadCompleted() { return hashCompleted_; }
    Engine::Signal<const DownloadCompleted&>& OnHashDownloadCompletedNoPatchAvailable() {
        return hashNoPatch_;
    }
    Engine::Signal<const DownloadFailed&>& OnHashDownloadFailed() { return hashFailed_; }
    Engine::Signal<const PatchFailed&>& OnPatchFailed() { return patchFailed_; }
    Engine::Signal<const PatchSuccess&>& OnPatchSuccess() { return patchSuccess_; }
    Engine::Signal<const PatchRollbackFailed&>& OnPatchRollbackFailed() { return rollbackFailed_; }
    Engine::Signal<>& OnPatchRollbackSuccess() { return rollbackSuccess_; }
    Engine::Signal<const PatchSaved&>& OnPatchSaved() { return patchSaved_; }
    Engine::Signal<const PatchDeleted&>& OnPatchDeleted() { return patchDeleted_; }
    Engine::Signal<>& OnPreBootExecutionStarted() { return preBootStarted_; }
    Engine::Signal<>& OnPreBootExecutionEnded() { return preBootEnded_; }
    Engine::Signal<>& OnPostBootExecutionStarted() { return postBootStarted_; }
    Engine::Signal<>& OnPostBootExecutionEnded() { return postBootEnded_; }

protected:
    // Calls `link(source, target)` for each of the eighteen pairs of `source`'s and this one's events.
    template <class Link> void LinkAll(ICrashRecoveryEvents& source, Link&& link);

    std::vector<Engine::Subscription> subscriptions_;

private:
    Engine::Signal<const DownloadStarted&> bundleStarted_;
    Engine::Signal<const DownloadCompleted&> bundleCompleted_;
    Engine::Signal<const DownloadCompleted&> bundleNoPatch_;
    Engine::Signal<const DownloadFailed&> bundleFailed_;
    Engine::Signal<const DownloadStarted&> hashStarted_;
    Engine::Signal<const DownloadCompleted&> hashCompleted_;
    Engine::Signal<const DownloadCompleted&> hashNoPatch_;
    Engine::Signal<const DownloadFailed&> hashFailed_;
    Engine::Signal<const PatchFailed&> patchFailed_;
    Engine::Signal<const PatchSuccess&> patchSuccess_;
    Engine::Signal<const PatchRollbackFailed&> rollbackFailed_;
    Engine::Signal<> rollbackSuccess_;
    Engine::Signal<const PatchSaved&> patchSaved_;
    Engine::Signal<const PatchDeleted&> patchDeleted_;
    Engine::Signal<> preBootStarted_;
    Engine::Signal<> preBootEnded_;
    Engine::Signal<> postBootStarted_;
    Engine::Signal<> postBootEnded_;
};

// The events as they happen, on the raising thread.
class DirectEvents final : public ICrashRecoveryEvents {
public:
    DirectEvents(IPatchApplier& applier, IPatchDownloader& downloader, IPatchRepository& repository,
                 ICommand& preBootCommand, ICommand& postBootCommand);
};

// Every direct event, held back until start-up has completed and then passed on in the order they
// were raised; from then on passed on at once, on the raising thread.
class BootSafeEvents final : public ICrashRecoveryEvents {
public:
    explicit BootSafeEvents(DirectEvents& directEvents);

    void Initialize(ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents);
    void LogQueuedEvents();
    std::size_t QueuedCount() const;

private:
    void HandleEvent(std::function<void()> delivery);

    mutable std::mutex mutex_;
    std::deque<std::function<void()>> eventQueue_;
    bool bootCompleted_ = false;
    Engine::Subscription bootCompletedSubscription_;
};

// Log lines for eight of the direct events.
class ApiEventsKorvaneLogger {
public:
    explicit ApiEventsKorvaneLogger(ICrashRecoveryEvents& directEvents);

private:
    std::vector<Engine::Subscription> subscriptions_;
};

class ICrashRecoveryApi;

// What developer tools read: the patch applied last and the request data.
class CrashRecoveryConsoleCommands {
public:
    static const std::optional<PatchSuccess>& Patch();
    static const DownloaderData* GetDownloaderData();
    static void Initialize(std::shared_ptr<ICrashRecoveryApi> crashRecoveryApi,
                           std::shared_ptr<const DownloaderData> downloaderData);
};

template <class Link> void ICrashRecoveryEvents::LinkAll(ICrashRecoveryEvents& s, Link&& link) {
    link(s.bundleStarted_, bundleStarted_);
    link(s.bundleCompleted_, bundleCompleted_);
    link(s.bundleNoPatch_, bundleNoPatch_);
    link(s.bundleFailed_, bundleFailed_);
    link(s.hashStarted_, hashStarted_);
    link(s.hashCompleted_, hashCompleted_);
    link(s.hashNoPatch_, hashNoPatch_);
    link(s.hashFailed_, hashFailed_);
    link(s.patchFailed_, patchFailed_);
    link(s.patchSuccess_, patchSuccess_);
    link(s.rollbackFailed_, rollbackFailed_);
    link(s.rollbackSuccess_, rollbackSuccess_);
    link(s.patchSaved_, patchSaved_);
    link(s.patchDeleted_, patchDeleted_);
    link(s.preBootStarted_, preBootStarted_);
    link(s.preBootEnded_, preBootEnded_);
    link(s.postBootStarted_, postBootStarted_);
    link(s.postBootEnded_, postBootEnded_);
}

} // namespace KorvaneModules::CrashRecovery
