#include "platform/engine/player/RunState.h"

#include "platform/system/Context.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace Engine {
namespace {

using States = std::unordered_map<std::type_index, std::shared_ptr<void>>;

// One run's states, kept in the engine's context: a test's context starts its run afresh.
struct RunStates {
    ~RunStates() {
        // As at a run's end: a state whose destructor reaches run state meets a fresh one, which
        // goes in its turn.
        while (!states.empty()) {
            States ended = std::exchange(states, {});
            ended.clear();
        }
    }
    States states;
    // Recursive: making one state may get another.
    std::recursive_mutex lock;
};

} // namespace

void* RunState::Find(const std::type_index& type, std::shared_ptr<void> (*make)()) {
    RunStates& run = System::Context::Get<RunStates>();
    std::lock_guard guard(run.lock);
    // A node's slot stays where it is while making its state inserts others.
    std::shared_ptr<void>& slot = run.states[type];
    if (!slot) {
        std::shared_ptr<void> made = make();
        slot = std::move(made);
    }
    return slot.get();
}

void RunState::Clear() {
    RunStates& run = System::Context::Get<RunStates>();
    States ended;
    {
        std::lock_guard guard(run.lock);
        ended = std::exchange(run.states, {});
    }
    // Outside the lock and after taking them out: destroying one may touch another, which then
    // meets a fresh one.
    ended.clear();
}

} // namespace Engine
