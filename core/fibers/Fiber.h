#pragma once

#include "base/collections/BetterList.h"
#include "core/fibers/BlockPool.h"
#include "core/fibers/FiberBucket.h"
#include "core/fibers/Routine.h"
#include "core/fibers/StackTrace.h"

#include <memory>
#include <optional>
#include <source_location>
#include <string>

namespace Fibers {

// Runs inside a fiber as a unit: `Run` gives the routine, `OnExit` runs when its state is popped.
class IFiberRunnable {
public:
    virtual ~IFiberRunnable() = default;
    virtual Routine Run() = 0;
    virtual void OnExit() = 0;
};

class IFiber {
public:
    virtual ~IFiber() = default;
    virtual void Start(Routine main, std::source_location where = std::source_location::current()) = 0;
    virtual void Terminate() = 0;
    virtual bool Step() = 0;
    virtual bool IsTerminated() const = 0;
};

// A cooperative task: a stack of routine states stepped on the main thread. A step advances the
// top routine until it yields something that ends the step; nested routines, markers and ended
// routines are resolved within the same step.
//
// Lifetime: whoever starts a fiber owns it and must keep it alive while it runs (the controller
// and the combinators do not own the fibers they step, the pool owns its own). A state popped
// while any routine is being advanced is kept until the outermost fiber operation returns, so a
// routine may terminate or restart its own fiber.
class Fiber final : public IFiber {
public:
    using OnExitHandler = Fibers::OnExitHandler;
    using OnExit = FiberOnExit;
    using OnLeave = FiberOnLeave;
    using OnEnter = FiberOnEnter;
    using OnTerminate = FiberOnTerminate;
    using Goto = FiberGoto;
    using Wait = FiberWait;
    using DetectFiber = FiberDetectFiber;

    struct State {
        Routine code;
        OnExitHandler onExit;
        OnExitHandler onLeave;
        OnExitHandler onEnter;
        OnExitHandler onTerminate;

        static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
        static void operator delete(void* state, std::size_t size) noexcept {
            BlockPool::Release(state, size);
        }
    };

    FiberBucket bucket = FiberBucket::Update;
    KorvaneModules::CollectionUtilities::BetterList<std::unique_ptr<State>> cor;

    Fiber();
    explicit Fiber(FiberBucket bucket);
    explicit Fiber(Routine main, std::source_location where = std::source_location::current());
    Fiber(Routine main, FiberBucket bucket, std::source_location where = std::source_location::current());
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;
    // Drops the states without running their handlers and leaves the controller.
    ~Fiber() override;

    void Start(Routine main, std::source_location where = std::source_location::current()) override;
    void Start(std::shared_ptr<IFiberRunnable> fiberRunnable,
               std::source_location where = std::source_location::current());
    // A blank fiber's step does nothing: asked here, as many are stepped every tick while empty.
    bool Step() override { return cor.size != 0 && StepStates(); }
    void Terminate() override;
    bool IsTerminated() const override { return cor.size == 0; }
    int Count() const { return cor.size; }

    void Push(Routine sub);
    void GotoState(Routine sub);
    void StepUntilTerminated();

    static void TerminateIfAble(IFiber* f);
    static Routine FiberRunnableToEnumerator(std::shared_ptr<IFiberRunnable> e);
    // Destroys a fiber its owner drops, once no fiber operation is running (it may be the fiber
    // whose step is running right now).
    static void Retire(std::unique_ptr<Fiber> fiber);

    const std::optional<StackTrace>& StartStackTrace() const { return startStackTrace_; }

    void Log() const;
    std::string ToString() const;
    std::string ToShortString() const;

private:
    friend class FiberCtrl;
    bool StepStates();
    void Pop(bool terminating);
    void PushState(Routine code);

    std::optional<StackTrace> startStackTrace_;
    bool inController_ = false;    // registered in a bucket list of the controller
    bool inPoolAvailable_ = false; // on the pool's free list
    bool inPoolRunning_ = false;   // on the pool's running list
};

} // namespace Fibers
