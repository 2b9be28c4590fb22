#include "platform/engine/player/RunState.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace Engine {
namespace {

std::unordered_map<std::type_index, std::shared_ptr<void>>& States() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> states;
    return states;
}

// Recursive: making one state may get another.
std::recursive_mutex& StatesLock() {
    static std::recursive_mutex lock;
    return lock;
}

} // namespace

void* RunState::Find(const std::type_index& type, std::shared_ptr<void> (*make)()) {
    std::lock_guard guard(StatesLock());
    // A node's slot stays where it is while making its state inserts others.
    std::shared_ptr<void>& slot = States()[type];
    if (!slot) {
        std::shared_ptr<void> made = make();
        slot = std::move(made);
    }
    return slot.get();
}

void RunState::Clear() {
    std::unordered_map<std::type_index, std::shared_ptr<void>> ended;
    {
        std::lock_guard guard(StatesLock());
        ended = std::exchange(States(), {});
    }
    // Outside the lock and after taking them out: destroying one may touch another, which then
    // meets a fresh one.
    ended.clear();
}

} // namespace Engine
