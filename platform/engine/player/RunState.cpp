#include "platform/engine/player/RunState.h"

#include "platform/system/Context.h"

#include <array>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Room for every kind of run state (under ten today); a kind past it stops the program at its
// first use, saying so.
constexpr std::size_t kSlots = 64;

std::atomic<std::size_t> slots{0};

using Made = std::vector<std::shared_ptr<void>>;

// Destroys `ended` newest first (a state may use one made before it), each taken out of the list
// before it goes.
void DestroyNewestFirst(Made ended) {
    while (!ended.empty()) {
        std::shared_ptr<void> last = std::move(ended.back());
        ended.pop_back();
        last.reset();
    }
}

// One run's states, kept in the engine's context: a test's context starts its run afresh.
struct RunStates {
    ~RunStates() {
        // As at a run's end: a state whose destructor reaches run state meets a fresh one, which
        // goes in its turn.
        while (!made.empty())
            DestroyNewestFirst(TakeAll());
    }
    // Under the lock, or with no other thread left.
    Made TakeAll() {
        for (auto& slot : bySlot)
            slot.store(nullptr, std::memory_order_relaxed);
        return std::exchange(made, {});
    }
    std::array<std::atomic<void*>, kSlots> bySlot{};
    Made made; // in the order they were made
    // Recursive: making one state may get another.
    std::recursive_mutex lock;
};

} // namespace

std::size_t RunState::NextSlot() {
    return System::TakeSlot(slots, kSlots, "Engine::RunState");
}

void* RunState::Find(std::size_t slot, std::shared_ptr<void> (*make)()) {
    RunStates& run = System::Context::Get<RunStates>();
    if (void* state = run.bySlot[slot].load(std::memory_order_acquire)) return state;
    std::lock_guard guard(run.lock);
    if (void* state = run.bySlot[slot].load(std::memory_order_relaxed)) return state;
    std::shared_ptr<void> made = make();
    void* state = made.get();
    run.made.push_back(std::move(made));
    run.bySlot[slot].store(state, std::memory_order_release);
    return state;
}

void RunState::Clear() {
    RunStates& run = System::Context::Get<RunStates>();
    Made ended;
    {
        std::lock_guard guard(run.lock);
        ended = run.TakeAll();
    }
    // Outside the lock and after taking them out: destroying one may touch another, which then
    // meets a fresh one.
    DestroyNewestFirst(std::move(ended));
}

} // namespace Engine
