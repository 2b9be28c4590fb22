#include "foundation/runtime_tools/ThreadEnumerator.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace KorvaneModules::RuntimeTools {

namespace {

// Shared by the worker and the waiting routine: the worker stores the failure, then sets
// `completed` with release order; the routine reads `completed` with acquire order, so it sees the
// failure and everything the work wrote.
struct ThreadData {
    std::function<void()> code;
    std::exception_ptr exception;
    std::atomic<bool> completed{false};
};

// A few long-lived workers for the thread enumerator's jobs, joined when the process ends.
class WorkerPool {
public:
    static WorkerPool& Instance() {
        static WorkerPool pool;
        return pool;
    }

    void Queue(std::shared_ptr<ThreadData> data) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(data));
        }
        wake_.notify_one();
    }

    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& worker : workers_)
            worker.join();
    }

private:
    WorkerPool() {
        const unsigned count = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
        for (unsigned i = 0; i < count; ++i)
            workers_.emplace_back([this] { Work(); });
    }

    void Work() {
        while (true) {
            std::shared_ptr<ThreadData> data;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                data = std::move(jobs_.front());
                jobs_.pop_front();
            }
            try {
                data->code();
            } catch (...) {
                data->exception = std::current_exception();
            }
            data->code = nullptr; // release what the work captured on the worker, not later
            data->completed.store(true, std::memory_order_release);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<ThreadData>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

Fibers::Routine WaitForWorker(std::function<void()> code) {
    auto data = std::make_shared<ThreadData>();
    data->code = std::move(code);
    WorkerPool::Instance().Queue(data);
    while (!data->completed.load(std::memory_order_acquire))
        co_yield nullptr;
    if (data->exception) std::rethrow_exception(data->exception);
}

Fibers::Routine RunHere(std::function<void()> code) {
    code();
    co_return;
}

} // namespace

Fibers::Routine ThreadEnumerator::Run(std::function<void()> code) {
    return WaitForWorker(std::move(code));
}

Fibers::Routine ThreadEnumeratorMainThread::Run(std::function<void()> code) {
    return RunHere(std::move(code));
}

} // namespace KorvaneModules::RuntimeTools
