#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "services/cloud/request/AuthenticationMode.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace KorvaneModules::KorvaneCloud::Synchronization {

// Whether a synchronizable runs only in passes that start a new session, or in every pass (also
// those started on return to the foreground).
enum class SynchronizationFrequency : std::int32_t { NewSession = 0, Resume = 1 };

enum class SyncCompletionStatus : std::int32_t {
    Unknown = 0,
    Pending = 1,
    Completed = 2,
    Skipped = 3,
    TimedOut = 4
};

// One participant of a cloud synchronization pass.
class ICloudSynchronizable {
public:
    virtual ~ICloudSynchronizable() = default;
    virtual RequestManagement::AuthenticationMode GetAuthenticationMode() = 0;
    virtual SynchronizationFrequency GetSynchronizationFrequency() = 0;
    // Runs the synchronizable's part of a pass; what it puts in `result` is handed to OnNewData.
    virtual Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) = 0;
    virtual void OnNewData(std::shared_ptr<void> data) = 0;
};

// A synchronizable with a typed result.
template <class T> class CloudSynchronizable : public ICloudSynchronizable {
public:
    Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) final {
        auto typed = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<T>>>();
        co_yield Synchronize(typed);
        result->value = typed->value;
    }
    // Only results this synchronizable produced come back here.
    void OnNewData(std::shared_ptr<void> data) final { OnNewData(std::static_pointer_cast<T>(data)); }
    SynchronizationFrequency GetSynchronizationFrequency() override {
        return SynchronizationFrequency::NewSession;
    }

protected:
    virtual Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>> result) = 0;
    virtual void OnNewData(std::shared_ptr<T> data) = 0;
};

class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    // The last frame's duration in seconds.
    virtual float DeltaTime() = 0;
};

class EngineTimeProvider final : public ITimeProvider {
public:
    float DeltaTime() override;
};

struct WaitForAllResult;

// The completion of every synchronizable type of one awaited pass.
class SyncStatus : public std::enable_shared_from_this<SyncStatus> {
public:
    SyncStatus();
    explicit SyncStatus(std::shared_ptr<ITimeProvider> timeProvider)
        : timeProvider_(std::move(timeProvider)) {}

    void MarkPending(std::type_index type) { statusByType_[type] = SyncCompletionStatus::Pending; }
    void MarkCompleted(std::type_index type) { statusByType_[type] = SyncCompletionStatus::Completed; }
    void MarkSkipped(std::type_index type) { statusByType_[type] = SyncCompletionStatus::Skipped; }
    void MarkTimedOut(std::type_index type) { statusByType_[type] = SyncCompletionStatus::TimedOut; }
    SyncCompletionStatus GetStatus(std::type_index type) const;
    // Completed or skipped.
    bool IsComplete(std::type_index type) const;
    template <class T> SyncCompletionStatus GetStatus() const { return GetStatus(typeid(T)); }
    template <class T> bool IsComplete() const { return IsComplete(typeid(T)); }
    std::vector<std::type_index> GetTrackedTypes() const;
    void MarkSynchronizationFinished() { synchronizationFinished_ = true; }
    bool IsSynchronizationFinished() const { return synchronizationFinished_; }

    // Waits, counting frame times, until every given (tracked) type is complete or the time is up;
    // the result carries this status. Call it on a status owned by a shared pointer.
    Fibers::Routine WaitForAll(float timeoutSeconds,
                               std::shared_ptr<Fibers::EnumeratorResult<WaitForAllResult>> result,
                               std::vector<std::type_index> synchronizableTypes);

private:
    std::map<std::type_index, SyncCompletionStatus> statusByType_;
    std::shared_ptr<ITimeProvider> timeProvider_;
    bool synchronizationFinished_ = false;
};

struct WaitForAllResult {
    bool Success = false;
    bool TimedOut = false;
    std::shared_ptr<Synchronization::SyncStatus> SyncStatus;
};

// The registry the passes run over, and the runner of passes.
class ICloudSynchronizer {
public:
    virtual ~ICloudSynchronizer() = default;
    virtual void RegisterCloudSynchronizable(std::shared_ptr<ICloudSynchronizable> cloudSynchronizable,
                                             std::int32_t priority) = 0;
    // True when a pass ran to its end, false when it was refused.
    virtual Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> enumeratorResult,
                                        bool isNewSession) = 0;
    virtual Fibers::Routine
    SynchronizeAndWaitFor(std::shared_ptr<Fibers::EnumeratorResult<WaitForAllResult>> result,
                          bool isNewSession, float timeoutSeconds,
                          std::vector<std::type_index> typesToWaitFor,
                          std::function<void()> onFullSynchronizationComplete) = 0;
    virtual void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled) = 0;
    virtual bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() = 0;
};

class ISynchronizationEvents {
public:
    virtual ~ISynchronizationEvents() = default;
    virtual Engine::Signal<>& SynchronizationStarted() = 0;
    virtual Engine::Signal<>& SynchronizationCompleted() = 0;
};

// Hands the results held during a pass to their synchronizables.
class ICloudSynchronizableDataDistributor {
public:
    virtual ~ICloudSynchronizableDataDistributor() = default;
    virtual void Deliver() = 0;
};

} // namespace KorvaneModules::KorvaneCloud::Synchronization
