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

// A few long-lived workers for the thread enumerator's jobs, stopped before the process ends
// (StopWorkers), or at its end.
class WorkerPool {
public:
    static WorkerPool& Instance() {
        static WorkerPool pool;
        made.store(true, std::memory_order_release);
        return pool;
    }
    static inline std::atomic<bool> made{false};

    // False once the workers are stopping: the caller does the work itself.
    bool Queue(std::shared_ptr<ThreadData> data) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return false;
            jobs_.push_back(std::move(data));
        }
        wake_.notify_one();
        return true;
    }

    ~WorkerPool() { Stop(); }

    void Stop() {
        std::deque<std::shared_ptr<ThreadData>> dropped;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            dropped.swap(jobs_);
        }
        wake_.notify_all();
        for (auto& worker : workers_)
            if (worker.joinable()) worker.join();
        workers_.clear();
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
                if (stopping_) return;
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

// Set once the workers are ended: later work runs on the thread that hands it over.
std::atomic<bool> workersStopped{false};

Fibers::Routine WaitForWorker(std::function<void()> code) {
    auto data = std::make_shared<ThreadData>();
    data->code = std::move(code);
    // Once the workers are ended (or ending) the work runs here, and no pool is made for it.
    if (workersStopped.load(std::memory_order_acquire) || !WorkerPool::Instance().Queue(data)) {
        data->code();
        co_return;
    }
    while (!data->completed.load(std::memory_order_acquire))
        co_yield nullptr;
    if (data->exception) std::rethrow_exception(data->exception);
}

Fibers::Routine RunHere(std::function<void()> code) {
    code();
    co_return;
}

} // namespace

void StopWorkers() {
    workersStopped.store(true, std::memory_order_release);
    if (WorkerPool::made.load(std::memory_order_acquire)) WorkerPool::Instance().Stop();
}

Fibers::Routine ThreadEnumerator::Run(std::function<void()> code) {
    return WaitForWorker(std::move(code));
}

Fibers::Routine ThreadEnumeratorMainThread::Run(std::function<void()> code) {
    return RunHere(std::move(code));
}

} // namespace KorvaneModules::RuntimeTools
