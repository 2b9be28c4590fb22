#pragma once

#include "core/fibers/Fiber.h"

#include <memory>
#include <vector>

namespace Fibers {

// A set of fibers its owner steps together, reusing terminated ones.
class FiberRunner {
public:
    FiberBucket bucket = FiberBucket::Update;
    std::vector<std::unique_ptr<Fiber>> fibers;
    std::vector<std::unique_ptr<Fiber>> available;

    FiberRunner() = default;
    explicit FiberRunner(FiberBucket bucket) : bucket(bucket) {}
    FiberRunner(const FiberRunner&) = delete;
    FiberRunner& operator=(const FiberRunner&) = delete;
    ~FiberRunner();

    void Run(Routine code, bool stepOnce = false,
             std::source_location where = std::source_location::current());
    // Does not catch: a failure leaves at once, later fibers unstepped and nothing recycled.
    // Most of a board's runners hold nothing on most ticks: asking an empty one costs a test.
    void Step() {
        if (!fibers.empty()) StepAll();
    }
    bool IsDone() const { return fibers.empty() || AllTerminated(); }
    void Terminate();
    std::unique_ptr<Fiber> Pop();
    // For runners whose fibers the fiber controller steps: frees the finished ones for reuse.
    void RecycleTerminated() { RemoveAllTerminatedFibers(); }

private:
    void StepAll();
    bool AllTerminated() const;
    std::unique_ptr<Fiber> GetNewFiber();
    void RemoveAllTerminatedFibers();
};

} // namespace Fibers
