#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace SignalDetail {
// What a subscription to a Signal points at: the list's shared state, which a subscription may
// outlive. Kept apart from the handlers' type so that Subscription stays one plain class.
class Core {
public:
    virtual ~Core() = default;
    // Stops the entry `id`; an entry already gone is a no-op.
    virtual void Cancel(std::uint64_t id) noexcept = 0;
};
} // namespace SignalDetail

// Unsubscribes when destroyed, so a subscriber that dies can never be called back. The engine
// layer cannot use the game's event type (it lives above the platform), hence this small one.
// A signal's subscription holds its cancel in place (the list and an entry id); other lists may
// hand over a cancel function.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(std::weak_ptr<SignalDetail::Core> core, std::uint64_t id)
        : core_(std::move(core)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)),
          cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() {
        if (id_ != 0 || cancel_) Reset();
    }

    void Reset();
    // Keeps the handler for the life of the signal, on purpose.
    void Detach() {
        core_.reset();
        id_ = 0;
        cancel_ = nullptr;
    }
    explicit operator bool() const { return id_ != 0 || static_cast<bool>(cancel_); }

private:
    std::weak_ptr<SignalDetail::Core> core_;
    std::uint64_t id_ = 0;
    std::function<void()> cancel_;
};

// A multicast callback list. Handlers run in (order, subscription) order. A raise calls the
// handlers subscribed when it began, so handlers may subscribe and unsubscribe while it runs; one
// unsubscribed during a raise is not called afterwards in that raise (its owner may be gone). Most
// signals are never subscribed to: the list is made on the first subscription.
//
// While a raise runs the list is not moved: a new entry waits aside and a cancelled one is only
// marked, and both are settled when the outermost raise ends. A running handler therefore never
// moves, and a raise copies nothing.
template <typename... Args> class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        if (!state_) return;
        for (auto& entry : state_->entries)
            entry.live = false;
        for (auto& entry : state_->pending)
            entry->live = false;
        state_->live = 0;
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler, int order = 0) {
        if (!state_) state_ = std::make_shared<State>();
        State& state = *state_;
        const std::uint64_t id = state.nextId++;
        ++state.live;
        if (state.depth == 0) {
            state.Insert(Entry{std::move(handler), order, true, id});
        } else {
            state.pending.push_back(std::make_unique<Entry>(Entry{std::move(handler), order, true, id}));
        }
        return Subscription(std::weak_ptr<SignalDetail::Core>(state_), id);
    }

    void Raise(Args... args) const {
        if (!state_ || state_->live == 0) return;
        const std::shared_ptr<State> state = state_; // a handler may destroy the signal's owner
        RaiseScope scope(*state);
        if (state->pending.empty()) {
            // Nothing joins or leaves `entries` until the outermost raise ends.
            const std::size_t count = state->entries.size();
            for (std::size_t i = 0; i < count; ++i) {
                const Entry& entry = state->entries[i];
                if (entry.live) entry.handler(args...);
            }
            return;
        }
        // A raise nested in one that took subscriptions: those are in the list too.
        for (const Entry* entry : state->Ordered()) {
            if (entry->live) entry->handler(args...);
        }
    }

    std::size_t Count() const { return state_ ? state_->live : 0; }

private:
    struct Entry {
        std::function<void(Args...)> handler;
        int order;
        bool live;
        std::uint64_t id;
    };

    struct State final : SignalDetail::Core {
        std::vector<Entry> entries;                  // by (order, subscription)
        std::vector<std::unique_ptr<Entry>> pending; // subscribed during a raise, by subscription
        std::uint64_t nextId = 1;
        std::size_t live = 0;
        int depth = 0;
        bool dead = false; // some entry of `entries` is cancelled but still there

        void Insert(Entry entry) {
            auto at = std::upper_bound(entries.begin(), entries.end(), entry.order,
                                       [](int o, const Entry& e) { return o < e.order; });
            entries.insert(at, std::move(entry));
        }

        void Cancel(std::uint64_t id) noexcept override {
            auto stop = [&](Entry& entry) {
                if (entry.live) {
                    entry.live = false;
                    --live;
                }
            };
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->id != id) continue;
                stop(*it);
                if (depth == 0) {
                    entries.erase(it);
                } else {
                    dead = true;
                }
                return;
            }
            for (auto& entry : pending) {
                if (entry->id == id) return stop(*entry);
            }
        }

        // Once no raise runs: drop the cancelled entries and file the waiting ones.
        void Settle() {
            if (dead) {
                std::erase_if(entries, [](const Entry& e) { return !e.live; });
                dead = false;
            }
            if (pending.empty()) return;
            auto waiting = std::move(pending);
            pending.clear();
            for (auto& entry : waiting) {
                if (entry->live) Insert(std::move(*entry));
            }
        }

        // The list as a raise sees it while subscriptions wait: the waiting ones come after every
        // settled entry of their order, as they would have been filed.
        std::vector<const Entry*> Ordered() const {
            std::vector<const Entry*> settled;
            settled.reserve(entries.size());
            for (const auto& entry : entries)
                settled.push_back(&entry);
            std::vector<const Entry*> waiting;
            waiting.reserve(pending.size());
            for (const auto& entry : pending)
                waiting.push_back(entry.get());
            auto byOrder = [](const Entry* a, const Entry* b) { return a->order < b->order; };
            std::stable_sort(waiting.begin(), waiting.end(), byOrder);
            std::vector<const Entry*> all;
            all.reserve(settled.size() + waiting.size());
            std::merge(settled.begin(), settled.end(), waiting.begin(), waiting.end(),
                       std::back_inserter(all), byOrder);
            return all;
        }
    };

    struct RaiseScope {
        explicit RaiseScope(State& raised) : state(raised) { ++state.depth; }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        ~RaiseScope() {
            if (--state.depth == 0) state.Settle();
        }
        State& state;
    };

    std::shared_ptr<State> state_;
};

} // namespace Engine
