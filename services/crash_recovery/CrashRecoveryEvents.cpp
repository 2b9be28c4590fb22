/*
 * Carries crash recovery events from the parts that raise them to their listeners. DirectEvents
 * gathers the signals of the downloader, applier, repository and both commands and passes each on
 * at once. BootSafeEvents subscribes to those and holds deliveries in a queue until boot has
 * completed, then drains it and delivers directly from then on. The logger and the console state
 * listen to the direct events, so they also see what happens before start-up ends.
 */
#include "services/crash_recovery/CrashRecoveryEvents.h"

#include "base/logging/Log.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "services/crash_recovery/CrashRecovery.h"
#include "services/crash_recovery/LogCategory.h"
#include "services/crash_recovery/PatchApplier.h"
#include "services/crash_recovery/PatchDownloader.h"
#include "services/crash_recovery/PatchRepository.h"

namespace KorvaneModules::CrashRecovery {

using KorvaneLogging::Log;

namespace {

// Both signals share the parameter pack, so connecting two with different payloads does not
// compile. The target is captured by reference and has to outlive the subscription.
template <class... A>
void Relay(std::vector<Engine::Subscription>& subscriptions, Engine::Signal<A...>& from,
           Engine::Signal<A...>& to) {
    subscriptions.push_back(from.Subscribe([&to](A... args) { to.Raise(args...); }));
}

} // namespace

// Adds no queue and no thread switch: listeners run wherever the source raised its signal, which
// for downloads may be a thread other than the main one.
DirectEvents::DirectEvents(IPatchApplier& applier, IPatchDownloader& downloader, IPatchRepository& repository,
                           ICommand& preBootCommand, ICommand& postBootCommand) {
    auto& s = subscriptions_;
    Relay(s, downloader.AssetBundleDownloadStarted(), OnAssetBundleDownloadStartedNotMainTread());
    Relay(s, downloader.AssetBundleDownloadCompleted(), OnAssetBundleDownloadCompletedNotMainTread());
    Relay(s, downloader.AssetBundleDownloadCompletedNoPatchAvailable(),
          OnAssetBundleDownloadCompletedNoPatchAvailableNotMainTread());
    Relay(s, downloader.AssetBundleDownloadFailed(), OnAssetBundleDownloadFailedNotMainTread());
    Relay(s, downloader.HashDownloadStarted(), OnHashDownloadStarted());
    Relay(s, downloader.HashDownloadCompleted(), OnHashDownloadCompleted());
    Relay(s, downloader.HashDownloadCompletedNoPatchAvailable(), OnHashDownloadCompletedNoPatchAvailable());
    Relay(s, downloader.HashDownloadFailed(), OnHashDownloadFailed());
    Relay(s, applier.PatchFailedEvent(), OnPatchFailed());
    Relay(s, applier.PatchSuccessEvent(), OnPatchSuccess());
    Relay(s, applier.PatchRollbackFailedEvent(), OnPatchRollbackFailed());
    Relay(s, applier.PatchRollbackSuccess(), OnPatchRollbackSuccess());
    Relay(s, repository.OnPatchSaved(), OnPatchSaved());
    Relay(s, repository.OnPatchDeleted(), OnPatchDeleted());
    Relay(s, preBootCommand.ExecutionStarted(), OnPreBootExecutionStarted());
    Relay(s, preBootCommand.ExecutionEnded(), OnPreBootExecutionEnded());
    Relay(s, postBootCommand.ExecutionStarted(), OnPostBootExecutionStarted());
    Relay(s, postBootCommand.ExecutionEnded(), OnPostBootExecutionEnded());
}

// One generic handler serves all the pairs LinkAll passes in, whatever their payload, because the
// arguments are packed into a delivery without parameters that fits the single queue.
BootSafeEvents::BootSafeEvents(DirectEvents& directEvents) {
    LinkAll(directEvents, [this](auto& from, auto& to) {
        subscriptions_.push_back(from.Subscribe([this, &to](const auto&... args) {
            // The payload is copied: the delivery may run long after the raise.
            HandleEvent([&to, ... copies = std::decay_t<decltype(args)>(args)] { to.Raise(copies...); });
        }));
    });
}

// Until this has been called and BootCompleted is raised, each event stays in the queue.
void BootSafeEvents::Initialize(
    ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents) {
    bootCompletedSubscription_ =
        applicationLifeCycleEvents.BootCompleted().Subscribe([this] { LogQueuedEvents(); });
}

// The flag is read and the queue extended under one lock, so a delivery cannot slip into the queue
// after LogQueuedEvents has set the flag. The delivery itself runs after the lock is released, so
// a listener may raise further events or ask for QueuedCount.
void BootSafeEvents::HandleEvent(std::function<void()> delivery) {
    {
        std::lock_guard lock(mutex_);
        if (!bootCompleted_) {
            eventQueue_.push_back(std::move(delivery));
            return;
        }
    }
    delivery();
}

void BootSafeEvents::LogQueuedEvents() {
    {
        std::lock_guard lock(mutex_);
        // Set before draining: from here on HandleEvent appends nothing, so the queue can only
        // shrink and the loop below ends.
        bootCompleted_ = true;
    }
    for (;;) {
        std::function<void()> delivery;
        {
            std::lock_guard lock(mutex_);
            if (eventQueue_.empty()) return;
            // Each delivery is moved out and removed under the lock, then run without it. With
            // three queued events the loop delivers three, oldest first, and returns on the fourth
            // pass; a repeated BootCompleted finds the queue empty.
            delivery = std::move(eventQueue_.front());
            eventQueue_.pop_front();
        }
        delivery();
    }
}

// A snapshot: on another thread the number may change as soon as the lock is released.
std::size_t BootSafeEvents::QueuedCount() const {
    std::lock_guard lock(mutex_);
    return eventQueue_.size();
}

ApiEventsKorvaneLogger::ApiEventsKorvaneLogger(ICrashRecoveryEvents& events) {
    const auto& category = CrashRecoveryLogCategory::Instance();
    // Makes a handler for any payload that has a ToString. The text is built in a function given
    // to Log, which refers to the payload by reference and so is valid only during that call.
    auto info = [&category](const char* prefix) {
        return [&category, prefix](const auto& payload) {
            Log::Info(category, [&] { return prefix + payload.ToString(); });
        };
    };
    auto error = [&category](const char* prefix) {
        return [&category, prefix](const auto& payload) {
            Log::Error(category, [&] { return prefix + payload.ToString(); });
        };
    };
    auto& s = subscriptions_;
    s.push_back(
        events.OnAssetBundleDownloadStartedNotMainTread().Subscribe(info("Patch download started: ")));
    s.push_back(
        events.OnAssetBundleDownloadCompletedNotMainTread().Subscribe(info("Patch download completed: ")));
    s.push_back(events.OnAssetBundleDownloadCompletedNoPatchAvailableNotMainTread().Subscribe(
        info("Patch download completed, no patch available: ")));
    s.push_back(events.OnAssetBundleDownloadFailedNotMainTread().Subscribe(error("Patch download failed: ")));
    s.push_back(events.OnPatchFailed().Subscribe(error("Patch failed: ")));
    s.push_back(events.OnPatchSuccess().Subscribe(info("Patch success: ")));
    s.push_back(events.OnPatchRollbackFailed().Subscribe(error("Patch rollback failed: ")));
    // This event has no payload, so the info helper, which calls ToString on one, cannot serve it.
    s.push_back(events.OnPatchRollbackSuccess().Subscribe(
        [&category] { Log::Info(category, [] { return std::string("Patch rollback success"); }); }));
}

namespace {

// One state for the whole process, unlike the composer's slots, which belong to an engine context.
// The patch is the last one reported as applied; a deletion or a new Initialize empties it.
struct ConsoleState {
    std::optional<PatchSuccess> patch;
    std::shared_ptr<const DownloaderData> downloaderData;
    std::vector<Engine::Subscription> subscriptions;
};

ConsoleState& Console() {
    static ConsoleState state;
    return state;
}

} // namespace

const std::optional<PatchSuccess>& CrashRecoveryConsoleCommands::Patch() {
    return Console().patch;
}

// Null until Initialize has run. The pointer gives no ownership, so fetch it again after another
// Initialize instead of keeping it.
const DownloaderData* CrashRecoveryConsoleCommands::GetDownloaderData() {
    return Console().downloaderData.get();
}

void CrashRecoveryConsoleCommands::Initialize(std::shared_ptr<ICrashRecoveryApi> crashRecoveryApi,
                                              std::shared_ptr<const DownloaderData> downloaderData) {
    auto& state = Console();
    state.downloaderData = std::move(downloaderData);
    state.patch.reset();
    // Drops the handlers tied to the previous API before new ones are added, so an earlier
    // composition no longer writes into the state that was just reset.
    state.subscriptions.clear();
    auto& events = crashRecoveryApi->DirectEvents();
    state.subscriptions.push_back(
        events.OnPatchSuccess().Subscribe([](const PatchSuccess& patch) { Console().patch = patch; }));
    state.subscriptions.push_back(
        events.OnPatchDeleted().Subscribe([](const PatchDeleted&) { Console().patch.reset(); }));
}

} // namespace KorvaneModules::CrashRecovery
