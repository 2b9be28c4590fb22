#include "platform/system/Context.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace System {

namespace {
// Set and cleared on the main thread as contexts begin and end; boards on other threads read it.
std::atomic<Context*> current{nullptr};
std::atomic<std::size_t> slots{0};
} // namespace

std::size_t TakeSlot(std::atomic<std::size_t>& counter, std::size_t most, const char* owner) {
    const std::size_t slot = counter.fetch_add(1, std::memory_order_relaxed);
    if (slot >= most) {
        std::fprintf(stderr, "%s: more than %zu kinds of state; raise kSlots\n", owner, most);
        std::abort();
    }
    return slot;
}

std::size_t Context::NextSlot() {
    return TakeSlot(slots, kSlots, "System::Context");
}

Context::Context(ProcessTag) {}

Context::Context() : previous_(&Current()) {
    current.store(this, std::memory_order_release);
}

Context::~Context() {
    // A state's destruction may still read the context (a fiber leaving its controller): it is
    // current, and the state is found in its slot, until it is gone; a state made meanwhile goes
    // in its turn.
    for (;;) {
        Holder* going = nullptr;
        {
            std::lock_guard lock(making_);
            while (!made_.empty() && made_.back() == nullptr)
                made_.pop_back();
            if (made_.empty()) break;
            going = made_.back().release();
        }
        delete going;
        std::lock_guard lock(making_);
        for (auto& slot : bySlot_)
            if (slot.load(std::memory_order_relaxed) == going) slot.store(nullptr);
    }
    assert(current.load(std::memory_order_relaxed) == this &&
           "contexts end in the reverse order of their making");
    current.store(previous_, std::memory_order_release);
}

Context& Context::Current() {
    if (Context* context = current.load(std::memory_order_acquire)) return *context;
    static Context* const process = new Context(ProcessTag{});
    return *process;
}

Context::Holder* Context::Keep(std::size_t slot, std::unique_ptr<Holder> held) {
    Holder* kept = held.get();
    made_.push_back(std::move(held));
    bySlot_[slot].store(kept, std::memory_order_release);
    return kept;
}

} // namespace System
