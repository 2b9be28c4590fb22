/*
 * Builds routines that combine, limit, delay or pause others. Parallel and serial runs turn their
 * routines into child fibers, which the parent steps itself, and register an exit handler that
 * terminates them. Waits yield once per step and test their end condition before each yield, so
 * one that is already over does not yield at all.
 */
#include "core/fibers/FiberHelper.h"

#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/FiberSpares.h"
#include "platform/system/Exceptions.h"

namespace Fibers {

namespace {

bool StopForMouse(FiberHelper::WaitFlag flags) {
    return flags == FiberHelper::WaitFlag::StopOnMouseDown && FiberEnvironment::Current().primaryMouseHeld();
}

// The children of a parallel or serial routine. Blank ones go back to the thread's spares when
// the list goes (every routine started with children would otherwise make and free each child).
struct FiberList {
    std::vector<std::unique_ptr<Fiber>, PoolAllocator<std::unique_ptr<Fiber>>> list;
    FiberList() = default;
    FiberList(const FiberList&) = delete;
    FiberList& operator=(const FiberList&) = delete;
    ~FiberList() {
        for (auto& f : list)
            FiberSpares::Offer(f);
    }
    auto begin() { return list.begin(); }
    auto end() { return list.end(); }
};

// Shared with the exit handler: a routine that ends destroys its locals before its state is
// popped, and the handler must still reach the children then.
std::shared_ptr<FiberList> ManualFibers(std::vector<Routine>& enums) {
    auto fibers = MakePooledShared<FiberList>();
    fibers->list.reserve(enums.size());
    for (auto& e : enums) {
        // Take gives null when there is no spare, and then a new fiber is made. Either way the
        // routine is moved out of the caller's vector.
        std::unique_ptr<Fiber> fiber = FiberSpares::Take();
        if (fiber != nullptr)
            fiber->Start(std::move(e));
        else
            fiber = std::make_unique<Fiber>(std::move(e), FiberBucket::Manual);
        fibers->list.push_back(std::move(fiber));
    }
    return fibers;
}

OnExitHandler TerminateAllOf(std::shared_ptr<FiberList> fibers) {
    return [fibers = std::move(fibers)] {
        for (auto& f : *fibers)
            f->Terminate();
    };
}

Routine ParallelRoutine(std::vector<Routine> enums) {
    std::shared_ptr<FiberList> fibers = ManualFibers(enums);
    // Registered before a child runs, so cutting the parent short later still terminates the
    // children.
    co_yield Fiber::OnExit{TerminateAllOf(fibers)};
    for (;;) {
        bool finished = true;
        // A child that has ended costs a test: a blank fiber's step does nothing.
        for (auto& f : *fibers) {
            if (f->Step()) finished = false;
        }
        // Yields even after the pass in which the last child ended, so the parent finishes one
        // step later. An empty vector also yields once.
        co_yield nullptr;
        if (finished) co_return;
    }
}

Routine SerialRoutine(std::vector<Routine> enums) {
    std::shared_ptr<FiberList> fibers = ManualFibers(enums);
    co_yield Fiber::OnExit{TerminateAllOf(fibers)};
    for (auto& f : *fibers) {
        // The parent does not yield when a child ends, so the next child gets its first step
        // within the same step of the parent.
        while (f->Step())
            co_yield nullptr;
    }
}

Routine CompoundRoutine(std::vector<Routine> enums) {
    co_yield ParallelRoutine(std::move(enums));
}
Routine CombineRoutine(std::vector<Routine> enums) {
    co_yield SerialRoutine(std::move(enums));
}

Routine WhileRoutine(Routine code, std::function<bool()> predicate) {
    auto fiber = std::make_shared<Fiber>(std::move(code), FiberBucket::Manual);
    co_yield Fiber::OnExit{[fiber] { fiber->Terminate(); }};
    // The predicate is tested before each step, so once it is false the code gets no further step
    // and the exit handler terminates it.
    while (predicate() && fiber->Step())
        co_yield nullptr;
}

Routine WaitRoutine(float duration, FiberHelper::WaitFlag flags) {
    for (;;) {
        // Zero, negative and NaN durations end at once. A wait of 0.1 with frames of 0.04 leaves
        // 0.06, 0.02, then -0.02, which makes three yields.
        if (!(duration > 0) || StopForMouse(flags)) co_return;
        co_yield nullptr;
        duration -= FiberEnvironment::Current().deltaTime();
    }
}

Routine DelayedCall(float delay, std::function<void()> function) {
    co_yield WaitRoutine(delay, FiberHelper::WaitFlag::None);
    // Tested after the wait, so a null function fails only when the delay is over.
    if (!function) throw System::NullReferenceException("RunDelayed: the function is null.");
    function();
}

Routine DelayedRoutine(float delay, Routine enumerator) {
    co_yield WaitRoutine(delay, FiberHelper::WaitFlag::None);
    co_yield std::move(enumerator);
}

Routine RealtimeRoutine(float duration, FiberHelper::WaitFlag flags) {
    auto& env = FiberEnvironment::Current();
    // Measured from when the body first runs, and against the clock rather than by summing frame
    // deltas.
    const float start = env.realtimeSinceStartup();
    for (;;) {
        if (!(duration > env.realtimeSinceStartup() - start) || StopForMouse(flags)) co_return;
        co_yield nullptr;
    }
}

Routine FramesRoutine(int frames, FiberHelper::WaitFlag flags) {
    for (;;) {
        // Counts steps of this routine, not the engine's frame number: 2 yields twice and ends on
        // the third step.
        if (frames < 1 || StopForMouse(flags)) co_return;
        co_yield nullptr;
        --frames;
    }
}

} // namespace

Routine FiberHelper::RunParallel(std::vector<Routine> enums) {
    return ParallelRoutine(std::move(enums));
}
Routine FiberHelper::Compound(std::vector<Routine> enums) {
    return CompoundRoutine(std::move(enums));
}
Routine FiberHelper::RunSerial(std::vector<Routine> enums) {
    return SerialRoutine(std::move(enums));
}
Routine FiberHelper::Combine(std::vector<Routine> enums) {
    return CombineRoutine(std::move(enums));
}
Routine FiberHelper::RunWhile(Routine code, std::function<bool()> predicate) {
    return WhileRoutine(std::move(code), std::move(predicate));
}
Routine FiberHelper::RunDelayed(float delay, std::function<void()> function) {
    return DelayedCall(delay, std::move(function));
}
Routine FiberHelper::RunDelayed(float delay, Routine enumerator) {
    return DelayedRoutine(delay, std::move(enumerator));
}
Routine FiberHelper::Wait(float duration, WaitFlag flags) {
    return WaitRoutine(duration, flags);
}
Routine FiberHelper::WaitForRealtime(float duration, WaitFlag flags) {
    return RealtimeRoutine(duration, flags);
}
Routine FiberHelper::WaitForFrames(int frames, WaitFlag flags) {
    return FramesRoutine(frames, flags);
}

} // namespace Fibers
