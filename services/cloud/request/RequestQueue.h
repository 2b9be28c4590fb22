#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "foundation/web_requests/RequestPriority.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

using KorvaneRequest::RequestPriority;

struct RequestQueueData {
    RequestPriority RequestPriority = RequestPriority::Default;
    std::string RequestId;
};

using RequestQueueDataBox = std::shared_ptr<Fibers::EnumeratorResult<std::optional<RequestQueueData>>>;

class IRequestPriorityQueue {
public:
    virtual ~IRequestPriorityQueue() = default;
    virtual void Enqueue(RequestPriority priority, const std::string& id) = 0;
    virtual bool Remove(RequestPriority priority, const std::string& id) = 0;
    virtual bool IsNextRequest(const std::string& id) = 0;
};

// One first-in-first-out list per priority, visited from the highest priority down.
class RequestPriorityQueue final : public IRequestPriorityQueue {
public:
    RequestPriorityQueue();
    void Enqueue(RequestPriority priority, const std::string& id) override;
    bool Remove(RequestPriority priority, const std::string& id) override;
    bool IsNextRequest(const std::string& id) override;

private:
    std::vector<std::string>& ListOf(RequestPriority priority);
    // Highest priority first.
    std::vector<std::pair<RequestPriority, std::vector<std::string>>> lists_;
};

class IRequestQueue {
public:
    virtual ~IRequestQueue() = default;
    virtual void Lock() = 0;
    virtual Fibers::Routine WaitForTurn(RequestPriority priority, RequestQueueDataBox box) = 0;
    virtual void Release(const RequestQueueData& data) = 0;
};

// One lock plus the waiting lists: at most one request runs at a time.
class RequestQueue final : public IRequestQueue {
public:
    explicit RequestQueue(std::shared_ptr<IRequestPriorityQueue> priorityQueue)
        : priorityQueue_(std::move(priorityQueue)) {}

    bool IsLocked() const { return lock_->isLocked; }
    // Locks for the request whose turn was granted last.
    void Lock() override;
    Fibers::Routine WaitForTurn(RequestPriority priority, RequestQueueDataBox box) override;
    void Release(const RequestQueueData& data) override;

private:
    // Shared with the waiting routines, which may outlive the queue.
    struct LockState {
        bool isLocked = false;
        std::string granted;
        std::string holder;
    };

    static Fibers::Routine Wait(std::shared_ptr<IRequestPriorityQueue> priorityQueue,
                                std::shared_ptr<LockState> lock, RequestPriority priority,
                                RequestQueueDataBox box);

    std::shared_ptr<IRequestPriorityQueue> priorityQueue_;
    std::shared_ptr<LockState> lock_ = std::make_shared<LockState>();
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
