#include "core/fibers/Fiber.h"

#include "base/logging/Log.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/FiberSpares.h"
#include "core/fibers/LogCategory.h"
#include "core/fibers/Runners.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Fibers {

namespace {

// States popped while any fiber operation runs wait here until the outermost one returns: the
// popped routine may be the one running (a routine that terminates or restarts its own fiber).
// Per thread: fibers stepped on different threads (boards run side by side) never share them.
thread_local int activeOperations = 0;
// Whether the graveyard or the retired fibers hold anything: plain, so the check that ends every
// operation reads one flag instead of reaching the lists through their guarded thread-locals.
thread_local bool anyBuried = false;

std::vector<std::unique_ptr<Fiber::State>>& Graveyard() {
    thread_local std::vector<std::unique_ptr<Fiber::State>> graveyard;
    return graveyard;
}

std::vector<std::unique_ptr<Fiber>>& RetiredFibers() {
    thread_local std::vector<std::unique_ptr<Fiber>> retired;
    return retired;
}

// Bounds the spares a thread keeps (a few hundred bytes each).
constexpr std::size_t kMostSpares = 256;

// Set once the thread's spares are destroyed: runners that outlive them (statics at exit) free
// their fibers as before.
thread_local bool sparesGone = false;

// Bounds the emptied runner lists a thread keeps (a few dozen bytes each).
constexpr std::size_t kMostSpareLists = 64;

struct SpareFibers {
    std::vector<std::unique_ptr<Fiber>> list;
    std::vector<FiberSpares::FiberList> lists; // each empty, with room
    ~SpareFibers() { sparesGone = true; }
};

SpareFibers* Spares() {
    if (sparesGone) return nullptr;
    thread_local SpareFibers spares;
    return &spares;
}

std::vector<std::unique_ptr<Fiber>>* SpareList() {
    SpareFibers* spares = Spares();
    return spares != nullptr ? &spares->list : nullptr;
}

// Set while the graveyard is flushed: no fiber is being stepped then, unless an operation started
// by a destructor there is (activeOperations above one).
thread_local bool flushing = false;

[[gnu::noinline]] void FlushGraveyard() {
    ++activeOperations; // frames destroyed here may pop more states
    flushing = true;
    auto& graveyard = Graveyard();
    auto& retired = RetiredFibers();
    while (!graveyard.empty() || !retired.empty()) {
        if (!retired.empty()) {
            auto fiber = std::move(retired.back());
            retired.pop_back();
            fiber.reset();
            continue;
        }
        auto state = std::move(graveyard.back());
        graveyard.pop_back();
        state.reset();
    }
    anyBuried = false;
    flushing = false;
    --activeOperations;
}

struct ActiveScope {
    ActiveScope() { ++activeOperations; }
    ~ActiveScope() {
        if (--activeOperations == 0 && anyBuried) FlushGraveyard();
    }
    ActiveScope(const ActiveScope&) = delete;
    ActiveScope& operator=(const ActiveScope&) = delete;
};

// The fibers whose operation runs on this thread, innermost last. An owner may destroy its fiber
// from inside the fiber's own step or handlers (a flow that closes the view or button running
// it): the destructor marks the fiber's entries, and the operation then reads nothing more of it.
// Plain, so that no thread's teardown order matters; operations nested deeper than this (none
// are) go unwatched.
struct Watched {
    const Fiber* fiber;
    bool gone;
};
constexpr int kMostWatched = 64;
thread_local Watched watched[kMostWatched];
thread_local int watchedCount = 0;

class Watch {
public:
    explicit Watch(const Fiber* fiber) : at_(watchedCount++) {
        if (at_ < kMostWatched) watched[at_] = {fiber, false};
    }
    ~Watch() { --watchedCount; }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    bool Gone() const { return at_ < kMostWatched && watched[at_].gone; }

private:
    int at_;
};

void MarkGone(const Fiber* fiber) {
    for (int i = 0, count = std::min(watchedCount, kMostWatched); i < count; ++i)
        if (watched[i].fiber == fiber) watched[i].gone = true;
}

void Bury(std::unique_ptr<Fiber::State> state) {
    if (state && activeOperations > 0) {
        Graveyard().push_back(std::move(state));
        anyBuried = true;
    }
}

// Counts down `target` in place when the routine yielded a wait it holds, else its own copy.
Routine WaitRoutine(FiberWait* target, FiberWait own) {
    FiberWait& wait = target != nullptr ? *target : own;
    auto& env = FiberEnvironment::Current();
    while (wait.TimeToWait > 0) {
        wait.TimeToWait -= env.deltaTime();
        if (wait.clickToFinish && env.clickToFinishPressed()) co_return;
        co_yield nullptr;
    }
}

Routine RunnableRoutine(std::shared_ptr<IFiberRunnable> e) {
    co_yield std::move(e);
}

void AppendHandler(std::string& text, const char* label, const OnExitHandler& handler) {
    if (!handler) return;
    text += label;
    text += "handler";
}

} // namespace

Fiber::Fiber() = default;
Fiber::Fiber(FiberBucket bucket) : bucket(bucket) {}
Fiber::Fiber(Routine main, std::source_location where) {
    Start(std::move(main), where);
}
Fiber::Fiber(Routine main, FiberBucket bucket, std::source_location where) : bucket(bucket) {
    Start(std::move(main), where);
}

Fiber::~Fiber() {
    if (inController_) FiberCtrl::Unregister(*this);
    if (activeOperations > 0) {
        MarkGone(this);
        while (cor.size > 0)
            Bury(cor.Pop());
    }
}

void Fiber::PushState(Routine code) {
    auto state = std::make_unique<State>();
    state->code = std::move(code);
    cor.Push(std::move(state));
}

void Fiber::Start(Routine main, std::source_location where) {
    ActiveScope scope;
    if (!IsTerminated()) {
        const Watch watch(this);
        Terminate();
        if (watch.Gone()) return; // an old state's handler destroyed the fiber
    }
    PushState(std::move(main));
    if (bucket == FiberBucket::Manual) return;
    startStackTrace_ = StackTrace::Capture(where);
    if (bucket != FiberBucket::Pool && Step()) {
        FiberCtrl::AddFiber(*this, bucket);
    }
}

void Fiber::Start(std::shared_ptr<IFiberRunnable> fiberRunnable, std::source_location where) {
    Start(FiberRunnableToEnumerator(std::move(fiberRunnable)), where);
}

bool Fiber::StepStates() {
    ActiveScope scope;
    const Watch watch(this);
    // The top state, read without the list's bounds checks: only asked while the list is not empty.
    const auto topState = [this] { return cor.buffer[static_cast<std::size_t>(cor.size - 1)].get(); };
    // What a routine yielded beyond "nothing", out of line: most steps of a running fiber end on
    // nothing, and this keeps their path short. True when the step goes on.
    const auto handle = [ this, &watch ](State * top, Yielded & yielded) __attribute__((noinline)) {
        Yielded value = std::exchange(yielded, Yielded());
        if (std::holds_alternative<YieldOther>(value)) return false;
        if (auto* sub = std::get_if<Routine>(&value)) {
            if (top->onLeave) {
                top->onLeave();
                if (watch.Gone()) return false;
            }
            PushState(std::move(*sub));
            return true;
        }
        if (auto* runnable = std::get_if<std::shared_ptr<IFiberRunnable>>(&value)) {
            if (top->onLeave) {
                top->onLeave();
                if (watch.Gone()) return false;
            }
            std::shared_ptr<IFiberRunnable> e = std::move(*runnable);
            PushState(e->Run());
            cor.Peek()->onExit = [e] { e->OnExit(); };
            return false;
        }
        if (auto* m = std::get_if<FiberOnExit>(&value)) {
            top->onExit = std::move(m->handler);
            return true;
        }
        if (auto* m = std::get_if<FiberOnLeave>(&value)) {
            top->onLeave = std::move(m->handler);
            return true;
        }
        if (auto* m = std::get_if<FiberOnEnter>(&value)) {
            top->onEnter = std::move(m->handler);
            return true;
        }
        if (auto* m = std::get_if<FiberOnTerminate>(&value)) {
            top->onTerminate = std::move(m->handler);
            return true;
        }
        if (auto* m = std::get_if<FiberGoto>(&value)) {
            Routine code = std::move(m->code);
            Pop(false);
            PushState(std::move(code));
            return true;
        }
        if (auto* w = std::get_if<FiberWait*>(&value)) {
            PushState(WaitRoutine(*w, FiberWait(0)));
            return true;
        }
        if (auto* w = std::get_if<FiberWait>(&value)) {
            PushState(WaitRoutine(nullptr, *w));
            return true;
        }
        if (auto* request = std::get_if<YieldPolled>(&value)) {
            PushState(KorvaneModules::FibersModule::Runners::EngineWebRequestRunner(
                          std::move(request->request), std::move(request->isDone))
                          .Loop());
            return false;
        }
        if (auto* op = std::get_if<std::shared_ptr<Engine::AsyncOperation>>(&value)) {
            PushState(KorvaneModules::FibersModule::Runners::AsyncOperationRunner(std::move(*op)).Loop());
            return false;
        }
        if (auto* d = std::get_if<FiberDetectFiber>(&value)) {
            auto handler = std::move(d->handler);
            handler(*this);
            return true;
        }
        return false;
    };
    for (;;) {
        if (cor.size == 0) return false;
        State* top = topState();
        const bool yielded = top->code.Advance();
        // The routine destroyed its own fiber (its owner went): its frame waits in the graveyard,
        // and the fiber's caller finds it ended.
        if (watch.Gone()) return false;
        if (cor.size == 0) return false;
        // The routine terminated and restarted its own fiber (or pushed onto it): what it yielded
        // belongs to a state that is gone.
        if (topState() != top) return true;
        if (!yielded) {
            Pop(false);
            if (watch.Gone()) return false;
            continue;
        }
        // Nothing stays nothing: no need to take it.
        Yielded& value = top->code.Promise().YieldedValue();
        if (value.index() == 0) return true;
        const bool goesOn = handle(top, value);
        if (watch.Gone()) return false;
        if (!goesOn) return true;
    }
}

void Fiber::Pop(bool terminating) {
    if (cor.size == 0) return;
    // The top state, taken as the list's own Pop would, without its bounds checks: the list is
    // not empty.
    --cor.size;
    std::unique_ptr<State> state = std::move(cor.buffer[static_cast<std::size_t>(cor.size)]);
    // Kept (not destroyed) until the outermost operation returns, even when a handler throws.
    struct Burial {
        std::unique_ptr<State>& state;
        ~Burial() { Bury(std::move(state)); }
    } burial{state};
    if (state->onExit || (terminating && state->onTerminate)) {
        const Watch watch(this);
        if (state->onExit) state->onExit();
        if (terminating && state->onTerminate) state->onTerminate();
        if (watch.Gone()) return;
    }
    if (cor.size != 0)
        if (State* below = cor.buffer[static_cast<std::size_t>(cor.size - 1)].get(); below->onEnter)
            below->onEnter();
}

void Fiber::Terminate() {
    ActiveScope scope;
    const Watch watch(this);
    while (!watch.Gone() && cor.size != 0)
        Pop(true);
}

void Fiber::Push(Routine sub) {
    ActiveScope scope;
    if (cor.size != 0 && cor.Peek()->onLeave) {
        const Watch watch(this);
        cor.Peek()->onLeave();
        if (watch.Gone()) return;
    }
    PushState(std::move(sub));
}

void Fiber::GotoState(Routine sub) {
    ActiveScope scope;
    const Watch watch(this);
    Pop(false);
    if (watch.Gone()) return;
    PushState(std::move(sub));
}

void Fiber::StepUntilTerminated() {
    while (Step()) {
    }
}

void Fiber::TerminateIfAble(IFiber* f) {
    if (f != nullptr && !f->IsTerminated()) f->Terminate();
}

void Fiber::Retire(std::unique_ptr<Fiber> fiber) {
    if (fiber && activeOperations > 0) {
        RetiredFibers().push_back(std::move(fiber));
        anyBuried = true;
    }
}

Routine Fiber::FiberRunnableToEnumerator(std::shared_ptr<IFiberRunnable> e) {
    return RunnableRoutine(std::move(e));
}

namespace FiberSpares {

std::unique_ptr<Fiber> Take() {
    auto* spares = SpareList();
    if (spares == nullptr || spares->empty()) return nullptr;
    std::unique_ptr<Fiber> fiber = std::move(spares->back());
    spares->pop_back();
    return fiber;
}

void Offer(std::unique_ptr<Fiber>& fiber) {
    // Manual fibers are never registered with the controller or a pool; a start trace would be an
    // earlier run's.
    // While the graveyard is flushed nothing is stepped, so the fiber cannot be running either.
    if (!fiber || activeOperations > (flushing ? 1 : 0) || fiber->bucket != FiberBucket::Manual ||
        !fiber->IsTerminated() || fiber->StartStackTrace())
        return;
    auto* spares = SpareList();
    if (spares == nullptr || spares->size() >= kMostSpares) return;
    spares->push_back(std::move(fiber));
}

bool TakeList(FiberList& into) {
    SpareFibers* spares = Spares();
    if (spares == nullptr || spares->lists.empty() || into.capacity() != 0) return false;
    into.swap(spares->lists.back());
    spares->lists.pop_back();
    return true;
}

void OfferList(FiberList& list) {
    list.clear();
    if (list.capacity() == 0) return;
    SpareFibers* spares = Spares();
    if (spares == nullptr || spares->lists.size() >= kMostSpareLists) return;
    // The first offer makes room for all the others: keeping a list costs no allocation after it.
    if (spares->lists.capacity() == 0) spares->lists.reserve(kMostSpareLists);
    spares->lists.push_back(std::move(list)); // leaves `list` empty, without room
}

} // namespace FiberSpares

std::string Fiber::ToString() const {
    std::string text = " - ";
    for (int i = 0; i < cor.size; ++i) {
        if (i > 0) {
            text += "   ";
            for (int k = 0; k < i; ++k)
                text += "  ";
        }
        text += std::to_string(i + 1);
        text += ": ";
        const State& state = *cor.buffer[static_cast<std::size_t>(i)];
        text += state.code ? state.code.ToString() + " " : std::string("empty ");
        AppendHandler(text, "\n onEnter = ", state.onEnter);
        AppendHandler(text, "\n onExit = ", state.onExit);
        AppendHandler(text, "\n onLeave = ", state.onLeave);
        AppendHandler(text, "\n onTerminate = ", state.onTerminate);
        text += "\n";
    }
    return text;
}

std::string Fiber::ToShortString() const {
    std::string text;
    for (int i = 0; i < cor.size; ++i) {
        const State& state = *cor.buffer[static_cast<std::size_t>(i)];
        text += state.code ? state.code.ToString() + " " : std::string("empty ");
    }
    return text;
}

void Fiber::Log() const {
    KorvaneModules::KorvaneLogging::Log::Info(Logging::LogCategory::Instance(), [this] {
        std::string text =
            "[" + std::to_string(FiberEnvironment::Current().frameCount()) + "] fiber:" + ToString();
        if (cor.size == 0) {
            text += "  code:empty";
        } else {
            text += "  code:" + cor.Peek()->code.ToString();
        }
        return text;
    });
}

} // namespace Fibers
