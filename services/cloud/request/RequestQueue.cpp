#include "services/cloud/request/RequestQueue.h"

#include "core/fibers/Fiber.h"
#include "platform/system/Guid.h"

#include <algorithm>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

RequestPriorityQueue::RequestPriorityQueue() {
    lists_.emplace_back(RequestPriority::Interactive, std::vector<std::string>{});
    lists_.emplace_back(RequestPriority::Default, std::vector<std::string>{});
}

std::vector<std::string>& RequestPriorityQueue::ListOf(RequestPriority priority) {
    for (auto& [p, list] : lists_)
        if (p == priority) return list;
    // A priority outside the enumeration queues after the known ones, by its value.
    auto at = std::find_if(lists_.begin(), lists_.end(), [&](const auto& e) {
        return static_cast<int>(e.first) < static_cast<int>(priority);
    });
    return lists_.emplace(at, priority, std::vector<std::string>{})->second;
}

void RequestPriorityQueue::Enqueue(RequestPriority priority, const std::string& id) {
    ListOf(priority).push_back(id);
}

bool RequestPriorityQueue::Remove(RequestPriority priority, const std::string& id) {
    auto& list = ListOf(priority);
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

bool RequestPriorityQueue::IsNextRequest(const std::string& id) {
    for (const auto& [priority, list] : lists_)
        if (!list.empty()) return list.front() == id;
    return false;
}

void RequestQueue::Lock() {
    lock_->isLocked = true;
    lock_->holder = lock_->granted;
}

Fibers::Routine RequestQueue::WaitForTurn(RequestPriority priority, RequestQueueDataBox box) {
    return Wait(priorityQueue_, lock_, priority, std::move(box));
}

Fibers::Routine RequestQueue::Wait(std::shared_ptr<IRequestPriorityQueue> priorityQueue,
                                   std::shared_ptr<LockState> lock, RequestPriority priority,
                                   RequestQueueDataBox box) {
    const std::string id = System::Guid::NewGuid().ToString();
    box->value = RequestQueueData{priority, id};
    co_yield Fibers::Fiber::OnTerminate{
        [priorityQueue, priority, id] { priorityQueue->Remove(priority, id); }};
    priorityQueue->Enqueue(priority, id);
    while (!priorityQueue->IsNextRequest(id) || lock->isLocked)
        co_yield nullptr;
    lock->granted = id;
}

void RequestQueue::Release(const RequestQueueData& data) {
    priorityQueue_->Remove(data.RequestPriority, data.RequestId);
    if (lock_->isLocked && lock_->holder == data.RequestId) {
        lock_->isLocked = false;
        lock_->holder.clear();
    }
}

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
