#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace System {

// The next of `most` slots that `counter` hands out, one a kind of state; a kind past them stops
// the program at its first use, saying so and naming `owner`.
std::size_t TakeSlot(std::atomic<std::size_t>& counter, std::size_t most, const char* owner);

// The state behind the engine's static calls (object templates, the fiber controller, ...), kept
// in one object: the calls read the current context, and a test that makes a context of its own
// leaves nothing behind, with no reset call for each kind of state. A context made inside another
// shares the states the outer one had made before it asked, and makes the others its own (a test
// sees what its suite set up, and nothing an earlier test made). Without one the process's own
// context serves, made on first use and never destroyed (fibers and objects may still reach it
// during static destruction). Made and dropped on the main thread; boards on other threads may ask
// the current one for its states at any time.
class Context {
public:
    // Becomes the current context until it is destroyed; contexts nest.
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& Current();

    // The current context's `T` (or an outer context's), made (default-constructed) on first use.
    // States are destroyed in reverse order of their making, so one may use another that it asked
    // for earlier.
    template <class T> static T& Get() { return Current().Own<T>(); }
    // The current context's `T` if it has made one.
    template <class T> static T* Find() { return Current().Existing<T>(); }

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <class T> struct Held final : Holder {
        T value;
    };

    static std::size_t NextSlot();
    template <class T> static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    template <class T> T& Own() {
        const std::size_t slot = SlotOf<T>();
        if (Holder* held = Lookup(slot)) return static_cast<Held<T>*>(held)->value;
        return static_cast<Held<T>*>(Make(slot, [] { return std::make_unique<Held<T>>(); }))->value;
    }
    template <class T> T* Existing() {
        Holder* held = Lookup(SlotOf<T>());
        return held != nullptr ? &static_cast<Held<T>*>(held)->value : nullptr;
    }
    // This context's state in `slot`, else the nearest outer context's.
    Holder* Lookup(std::size_t slot) const {
        for (const Context* context = this; context != nullptr; context = context->previous_)
            if (Holder* held = context->bySlot_[slot].load(std::memory_order_acquire)) return held;
        return nullptr;
    }
    // The state in `slot`, made by `make` unless another thread made it first.
    template <class Maker> Holder* Make(std::size_t slot, Maker make) {
        std::lock_guard lock(making_);
        if (Holder* held = bySlot_[slot].load(std::memory_order_relaxed)) return held;
        return Keep(slot, make());
    }
    Holder* Keep(std::size_t slot, std::unique_ptr<Holder> held);

    // Room for every kind of state the engine keeps (each top-level folder's ContextKinds.h lists
    // its own: 56 today) and those to come; a kind past it stops the program at its first use,
    // saying so.
    static constexpr std::size_t kSlots = 128;

    struct ProcessTag {};
    explicit Context(ProcessTag);

    Context* previous_ = nullptr;
    std::array<std::atomic<Holder*>, kSlots> bySlot_{};
    // Recursive: a state's constructor may ask the context for another state it uses.
    std::recursive_mutex making_;
    std::vector<std::unique_ptr<Holder>> made_; // in the order they were made
};

} // namespace System
