#pragma once

#include "core/fibers/BlockPool.h"

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace Engine {
class AsyncOperation;
}

namespace Fibers {

class Fiber;
class IFiberRunnable;
class RoutinePromise;

using OnExitHandler = std::function<void()>;

// A resumable routine: a coroutine returning Routine. `co_yield nullptr` ends the step,
// `co_yield Other()` nests a routine, markers act on the fiber (see Fiber). Parameters are taken
// by value: a reference parameter dangles once the caller's expression ends.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Ended, failed or absent.
    bool Done() const { return !handle_ || handle_.done(); }

    // One advance: true when the routine yielded, false when it ended. A failure raised inside is
    // raised here once; the routine then counts as ended.
    bool Advance();

    // The routine's text: its coroutine's function unless named.
    std::string ToString() const;
    Routine&& Named(const char* name) &&;

    RoutinePromise& Promise() const { return handle_.promise(); }

private:
    void Reset() {
        if (handle_) std::exchange(handle_, nullptr).destroy();
    }
    Handle handle_;
};

// ---- markers ----------------------------------------------------------------------------------
struct FiberOnExit {
    OnExitHandler handler;
};
struct FiberOnLeave {
    OnExitHandler handler;
};
struct FiberOnEnter {
    OnExitHandler handler;
};
struct FiberOnTerminate {
    OnExitHandler handler;
};
struct FiberGoto {
    Routine code;
};
// Counted down in place: the same object yielded again ends at once.
struct FiberWait {
    float TimeToWait = 0;
    bool clickToFinish = false;
    explicit FiberWait(float timeToWait) : TimeToWait(timeToWait) {}
    FiberWait(float timeToWait, bool clickToFinish) : TimeToWait(timeToWait), clickToFinish(clickToFinish) {}
};
// Hands the fiber that steps the routine to `handler`, within the step.
struct FiberDetectFiber {
    std::function<void(Fiber&)> handler;
};

// An engine request polled through its `isDone()` (a web request): kept alive while awaited.
struct YieldPolled {
    std::shared_ptr<void> request;
    std::function<bool()> isDone;
};

template <class T>
concept PolledRequest = requires(T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
} && !std::is_convertible_v<T*, Engine::AsyncOperation*>;

template <class T> struct IsPolledRequestPtr : std::false_type {};
template <class T>
    requires PolledRequest<T>
struct IsPolledRequestPtr<std::shared_ptr<T>> : std::true_type {};

// What a routine yielded, by kind, in the order the fiber tests them.
struct YieldOther {};
using Yielded = std::variant<std::monostate,                  // nothing
                             Routine,                         // nested routine
                             std::shared_ptr<IFiberRunnable>, // runnable
                             FiberOnExit, FiberOnLeave, FiberOnEnter, FiberOnTerminate, FiberGoto,
                             FiberWait*,                              // a wait the routine holds
                             FiberWait,                               // a temporary wait
                             YieldPolled,                             // engine web request
                             std::shared_ptr<Engine::AsyncOperation>, // engine operation
                             FiberDetectFiber,
                             YieldOther>; // anything else: costs one step

template <class T>
concept KnownYield =
    std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t> ||
    std::is_same_v<std::remove_cvref_t<T>, Routine> || std::is_same_v<std::remove_cvref_t<T>, FiberOnExit> ||
    std::is_same_v<std::remove_cvref_t<T>, FiberOnLeave> ||
    std::is_same_v<std::remove_cvref_t<T>, FiberOnEnter> ||
    std::is_same_v<std::remove_cvref_t<T>, FiberOnTerminate> ||
    std::is_same_v<std::remove_cvref_t<T>, FiberGoto> || std::is_same_v<std::remove_cvref_t<T>, FiberWait> ||
    std::is_same_v<std::remove_cvref_t<T>, FiberDetectFiber> ||
    IsPolledRequestPtr<std::remove_cvref_t<T>>::value ||
    std::is_convertible_v<T, std::shared_ptr<IFiberRunnable>> ||
    std::is_convertible_v<T, std::shared_ptr<Engine::AsyncOperation>>;

class RoutinePromise {
public:
    explicit RoutinePromise(std::source_location where = std::source_location::current())
        : name_(where.function_name()) {}

    // Frames are made and dropped by the hundred in a play; most are small enough for the pool.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Release(frame, size); }

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure_ = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) {
        // Mostly nothing already (the fiber takes what it acts on): no reset through the variant.
        if (yielded_.index() != 0) yielded_.emplace<std::monostate>();
        return {};
    }
    std::suspend_always yield_value(Routine routine) {
        if (routine) {
            yielded_.emplace<Routine>(std::move(routine));
        } else {
            yielded_.emplace<std::monostate>(); // an absent routine is "nothing"
        }
        return {};
    }
    std::suspend_always yield_value(std::shared_ptr<IFiberRunnable> runnable) {
        if (runnable) {
            yielded_.emplace<std::shared_ptr<IFiberRunnable>>(std::move(runnable));
        } else {
            yielded_.emplace<std::monostate>();
        }
        return {};
    }
    template <class M>
        requires(std::is_same_v<M, FiberOnExit> || std::is_same_v<M, FiberOnLeave> ||
                 std::is_same_v<M, FiberOnEnter> || std::is_same_v<M, FiberOnTerminate> ||
                 std::is_same_v<M, FiberGoto> || std::is_same_v<M, FiberDetectFiber>)
    std::suspend_always yield_value(M marker) {
        yielded_.emplace<M>(std::move(marker));
        return {};
    }
    std::suspend_always yield_value(FiberWait& wait) {
        yielded_.emplace<FiberWait*>(&wait);
        return {};
    }
    std::suspend_always yield_value(FiberWait&& wait) {
        yielded_.emplace<FiberWait>(wait);
        return {};
    }
    std::suspend_always yield_value(std::shared_ptr<Engine::AsyncOperation> operation) {
        if (operation) {
            yielded_.emplace<std::shared_ptr<Engine::AsyncOperation>>(std::move(operation));
        } else {
            yielded_.emplace<std::monostate>();
        }
        return {};
    }
    template <class T>
        requires PolledRequest<T>
    std::suspend_always yield_value(std::shared_ptr<T> request) {
        if (request) {
            T* raw = request.get();
            yielded_.emplace<YieldPolled>(
                YieldPolled{std::move(request), [raw] { return static_cast<bool>(raw->isDone()); }});
        } else {
            yielded_.emplace<std::monostate>();
        }
        return {};
    }
    template <class T>
        requires(!KnownYield<T>)
    std::suspend_always yield_value(T&&) {
        yielded_.emplace<YieldOther>();
        return {};
    }

    Yielded TakeYielded() { return std::exchange(yielded_, Yielded()); }
    Yielded& YieldedValue() { return yielded_; }

    const char* Name() const { return name_; }
    void SetName(const char* name) { name_ = name; }

private:
    friend class Routine;
    Yielded yielded_;
    std::exception_ptr failure_;
    const char* name_;
};

inline bool Routine::Advance() {
    if (Done()) return false;
    handle_.resume();
    auto& promise = handle_.promise();
    if (promise.failure_) {
        std::rethrow_exception(std::exchange(promise.failure_, nullptr));
    }
    return !handle_.done();
}

inline std::string Routine::ToString() const {
    return handle_ ? std::string(handle_.promise().Name()) : "empty";
}

inline Routine&& Routine::Named(const char* name) && {
    if (handle_) handle_.promise().SetName(name);
    return std::move(*this);
}

} // namespace Fibers
