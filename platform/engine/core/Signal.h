#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Unsubscribes when destroyed, so a subscriber that dies can never be called back. The engine
// layer cannot use the game's event type (it lives above the platform), hence this small one.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }
    // Keeps the handler for the life of the signal, on purpose.
    void Detach() { cancel_ = nullptr; }
    explicit operator bool() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// A multicast callback list. Handlers run in (order, subscription) order. Raising works on a copy
// of the list, so handlers may subscribe and unsubscribe while it runs; one unsubscribed during a
// raise is not called afterwards in that raise (its owner may be gone). Most signals are never
// subscribed to and most have a handful of handlers: the list is made on the first subscription
// and a short one is copied on the stack.
template <typename... Args> class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        if (!state_) return;
        for (auto& entry : state_->entries)
            entry->live = false;
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler, int order = 0) {
        if (!state_) state_ = std::make_shared<State>();
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), order, true});
        auto& entries = state_->entries;
        auto at = std::upper_bound(entries.begin(), entries.end(), order,
                                   [](int o, const std::shared_ptr<Entry>& e) { return o < e->order; });
        entries.insert(at, entry);
        std::weak_ptr<State> weakState = state_;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakState, weakEntry] {
            auto entryLocked = weakEntry.lock();
            if (!entryLocked) return;
            entryLocked->live = false;
            if (auto state = weakState.lock()) {
                std::erase(state->entries, entryLocked);
            }
        });
    }

    void Raise(Args... args) const {
        if (!state_ || state_->entries.empty()) return;
        auto state = state_; // a handler may destroy the signal's owner
        const std::size_t count = state->entries.size();
        if (count <= kStackHandlers) {
            std::array<std::shared_ptr<Entry>, kStackHandlers> snapshot;
            std::copy(state->entries.begin(), state->entries.end(), snapshot.begin());
            for (std::size_t i = 0; i < count; ++i)
                if (snapshot[i]->live) snapshot[i]->handler(args...);
            return;
        }
        const auto snapshot = state->entries;
        for (const auto& entry : snapshot) {
            if (entry->live) entry->handler(args...);
        }
    }

    std::size_t Count() const { return state_ ? state_->entries.size() : 0; }

private:
    static constexpr std::size_t kStackHandlers = 8;
    struct Entry {
        std::function<void(Args...)> handler;
        int order;
        bool live;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> state_;
};

} // namespace Engine
