#pragma once

#include "core/fibers/Fiber.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/Exceptions.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Player;
}

namespace Fibers {

// Steps the Update bucket once per rendered frame, then its fiber pool. The controller holds the
// fibers it steps without owning them (their starters do); a fiber destroyed while registered
// leaves its list. The pool owns its fibers.
class FiberCtrl {
public:
    class FiberUnhandledException : public System::Exception {
    public:
        FiberUnhandledException(const std::optional<StackTrace>& startFiberStack,
                                std::exception_ptr innerException, const std::string& additionalInfo);
        std::exception_ptr InnerException() const { return innerException_; }

    private:
        std::exception_ptr innerException_;
    };

    struct FiberBucketComparer {
        bool Equals(FiberBucket a, FiberBucket b) const { return a == b; }
        std::size_t GetHashCode(FiberBucket b) const { return static_cast<std::size_t>(b); }
        static const FiberBucketComparer Instance;
    };

    class FiberPool {
    public:
        KorvaneModules::CollectionUtilities::BetterList<std::shared_ptr<Fiber>> running;
        KorvaneModules::CollectionUtilities::BetterList<std::shared_ptr<Fiber>> available;

        std::shared_ptr<Fiber> AllocateFiber() { return AllocateFiber(FiberBucket::Pool); }
        std::shared_ptr<Fiber> AllocateFiber(FiberBucket bucket);
        std::shared_ptr<Fiber> AllocateFiber(Routine e,
                                             std::source_location where = std::source_location::current()) {
            return AllocateFiber(std::move(e), FiberBucket::Update, where);
        }
        std::shared_ptr<Fiber> AllocateFiber(Routine e, FiberBucket bucket,
                                             std::source_location where = std::source_location::current());

        // Terminates the fiber, takes it back and clears the caller's reference. A fiber still on
        // the running list or in a controller bucket leaves them, so it is stepped by one owner
        // and can be handed out once.
        void ReleaseFiber(std::shared_ptr<Fiber>& fiber);

        void Run(Routine e, bool stepOneTime, std::source_location where = std::source_location::current());
        void Run(std::shared_ptr<IFiberRunnable> e, bool stepOneTime,
                 std::source_location where = std::source_location::current());

        void Step();
        std::string ToString() const;
        std::string ToShortString() const;

    private:
        void MakeAvailable(std::shared_ptr<Fiber> fiber);
        void RemoveFromRunning(Fiber* fiber);
    };

    static FiberCtrl& instance();
    static void AddFiber(Fiber& fiber, FiberBucket bucket);
    static FiberPool& Pool() { return instance().pool; }
    static void ForceUpdate() { instance().Update(); }
    static void TerminateAll() { instance().Terminate(); }
    static void WriteLogStatic() { instance().WriteLog(); }
    static std::string ToStringStatic() { return instance().ToString(); }
    static std::string ToShortStringStatic() { return instance().ToShortString(); }
    // Drops the controller (as when its scene object is destroyed): the next use makes a new one.
    // Registered fibers are forgotten, not terminated, and the frame hook is dropped.
    static void ResetInstance();

    // The per-frame update: the Update bucket, then the pool.
    void Update();

    // Steps the controller once per frame of `player`, right after the components' Update. The
    // controller holds the registration; attaching again moves it to the new player.
    static void AttachTo(Engine::Player& player);
    static void Detach();

    void WriteLog() { WriteLogBucket(FiberBucket::Update); }
    void WriteLogBucket(FiberBucket bucket);
    std::string ToString() const;
    std::string ToShortString() const;

    // The fibers registered under `bucket`, in order (empty slots are fibers destroyed meanwhile).
    const std::vector<Fiber*>* BucketList(FiberBucket bucket) const;

    FiberPool pool;

private:
    friend class Fiber;
    FiberCtrl() = default;
    void StepBucket(FiberBucket bucket);
    void Terminate();
    void WriteBucketString(std::string& builder, FiberBucket bucket, const std::vector<Fiber*>& list) const;
    std::vector<Fiber*>* List(FiberBucket bucket);
    static void Unregister(Fiber& fiber);
    [[noreturn]] static void RaiseUnhandled(Fiber& fiber);

    // In the order buckets were first used; each list is stable in memory.
    std::vector<std::pair<FiberBucket, std::unique_ptr<std::vector<Fiber*>>>> fibers_;
    Engine::Subscription frameHook_;
};

} // namespace Fibers
