#pragma once

#include "platform/engine/core/BlockPool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace SignalDetail {
// Whether a list still stands, for its subscriptions, which may outlive it: held by the list and
// by each subscription to it, freed with the last. A list and its subscriptions live on one thread,
// so the count is a plain one: a weak count, which this stands in for, is an atomic pair for every
// subscription once the process has a second thread, and a board makes and resets hundreds a play.
struct Standing {
    std::uint32_t holders;
    bool standing;
};

// What a subscription to a Signal points at: the list's shared state, which a subscription may
// outlive. Kept apart from the handlers' type so that Subscription stays one plain class.
class Core {
public:
    Core() : standing_(new(BlockPool::Allocate(sizeof(Standing))) Standing{1, true}) {}
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    virtual ~Core() { Fall(); }
    // Stops the entry `id`, subscribed at `order`; an entry already gone is a no-op.
    virtual void Cancel(std::uint64_t id, int order) noexcept = 0;

    Standing* Hold() noexcept {
        ++standing_->holders;
        return standing_;
    }
    static void Release(Standing* standing) noexcept {
        if (--standing->holders == 0) BlockPool::Release(standing, sizeof(Standing));
    }

protected:
    // The first step of a list's destructor: its entries, which go after it, may own subscriptions
    // to the list itself, and those must find it gone, not cancel in it.
    void Fall() noexcept {
        if (standing_ == nullptr) return;
        standing_->standing = false;
        Release(std::exchange(standing_, nullptr));
    }

private:
    Standing* standing_;
};
} // namespace SignalDetail

// Unsubscribes when destroyed, so a subscriber that dies can never be called back. The engine
// layer cannot use the game's event type (it lives above the platform), hence this small one.
// A signal's subscription holds its cancel in place (the list, an entry id and its order); other
// lists may hand over a cancel function.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    template <class List>
    Subscription(const std::shared_ptr<List>& list, std::uint64_t id, int order)
        : standing_(list->Hold()), list_(list.get()), id_(id), order_(order) {}
    Subscription(Subscription&& other) noexcept
        : standing_(std::exchange(other.standing_, nullptr)), list_(std::exchange(other.list_, nullptr)),
          id_(std::exchange(other.id_, 0)), order_(other.order_),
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
        if (SignalDetail::Standing* standing = std::exchange(standing_, nullptr))
            SignalDetail::Core::Release(standing);
        list_ = nullptr;
        id_ = 0;
        cancel_ = nullptr;
    }
    explicit operator bool() const { return id_ != 0 || static_cast<bool>(cancel_); }

private:
    // Whether the list still stands, and the list. A list and its subscriptions live on one thread
    // and a cancel runs no code of its list's handlers until its last step (see EntryList::Cancel),
    // so the list need not be held while it cancels: a board resets hundreds of subscriptions a
    // play, and holding it would cost two more atomic counts each once the process has threads.
    SignalDetail::Standing* standing_ = nullptr;
    SignalDetail::Core* list_ = nullptr;
    std::uint64_t id_ = 0;
    int order_ = 0;
    std::function<void()> cancel_;
};

namespace SignalDetail {

// One subscriber of an EntryList: what the list keeps for it, and its place.
template <class Payload> struct ListEntry {
    Payload payload;
    int order;
    bool live;
    std::uint64_t id;
};

// The entries of a callback list and the rules of raising it, for Signal and for lists that keep
// more per handler. Entries run in (order, subscription) order. A raise calls those subscribed
// when it began; one cancelled during a raise is not called afterwards in it (its owner may be
// gone). While a raise runs the settled entries do not move: a new entry waits aside and a
// cancelled one is only marked, and both are settled when the outermost raise ends. A running
// handler therefore never moves, and a raise copies nothing.
//
// Cancels are lazy: a cancelled entry lets go of its payload at once but keeps its place until a
// raise ends or many are gone, as a list's subscribers tend to leave together (a board's systems
// as it closes) and closing the list up at each would move all the others every time.
template <class Payload, template <class> class Allocator = std::allocator> class EntryList {
public:
    using Entry = ListEntry<Payload>;

    explicit EntryList(std::size_t room = 0) {
        if (room != 0) entries_.reserve(room);
    }
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;

    // Files a new entry, or sets it aside while a raise runs; answers its id (never 0).
    std::uint64_t Add(Payload payload, int order) {
        const std::uint64_t id = nextId_++;
        ++live_;
        if (depth_ == 0)
            Insert(Entry{std::move(payload), order, true, id});
        else
            pending_.push_back(std::make_unique<Entry>(Entry{std::move(payload), order, true, id}));
        return id;
    }

    void Cancel(std::uint64_t id, int order) noexcept {
        // Settled entries stand by (order, id), ids growing: those waiting got theirs after every
        // settled one, and join behind the settled ones of their order.
        auto at = std::lower_bound(entries_.begin(), entries_.end(), order, [id](const Entry& e, int o) {
            return e.order < o || (e.order == o && e.id < id);
        });
        if (at != entries_.end() && at->id == id) {
            if (!at->live) return;
            at->live = false;
            --live_;
            dead_ = true;
            if (depth_ != 0) return; // it may be the handler running
            // Let go of it only once the list is in order again, and as the very last step: what
            // it holds may cancel others, or own the list's owner and so the list itself (nothing
            // holds the list while it cancels).
            Payload gone = std::exchange(at->payload, Payload());
            if (++cancelled_ > live_) Compact();
            return;
        }
        for (auto& entry : pending_) {
            if (entry->id != id) continue;
            if (entry->live) {
                entry->live = false;
                --live_;
            }
            return;
        }
    }

    // Stops every entry, as when the list's owner goes (a raise that runs calls no more of them).
    void StopAll() noexcept {
        for (auto& entry : entries_)
            entry.live = false;
        for (auto& entry : pending_)
            entry->live = false;
        live_ = 0;
    }

    std::size_t Live() const { return live_; }
    bool Raising() const { return depth_ != 0; }
    bool Waiting() const { return !pending_.empty(); }
    // The settled entries, by (order, subscription), cancelled ones included (not live); they keep
    // their places while Generation() stays the same.
    const auto& Settled() const { return entries_; }
    std::uint64_t Generation() const { return generation_; }

    // Held for the length of a raise: the outermost one settles the list when it ends.
    class RaiseScope {
    public:
        explicit RaiseScope(EntryList& raised) : list_(raised) { ++list_.depth_; }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        ~RaiseScope() {
            if (--list_.depth_ == 0 && (list_.dead_ || !list_.pending_.empty())) list_.Settle();
        }

    private:
        EntryList& list_;
    };

    // Calls `call(payload)` for each live entry, by the rules of a raise.
    template <class Call> void Raise(Call&& call) {
        RaiseScope scope(*this);
        if (pending_.empty()) {
            // Nothing joins or leaves `entries_` until the outermost raise ends.
            const std::size_t count = entries_.size();
            for (std::size_t i = 0; i < count; ++i) {
                const Entry& entry = entries_[i];
                if (entry.live) call(entry.payload);
            }
            return;
        }
        ForEachInOrder(call);
    }

    // Within a raise's scope: calls `call(payload)` for each entry live when its turn comes, in the
    // order a raise sees them while entries wait: those after every settled one of their order, as
    // they would have been filed.
    template <class Call> void ForEachInOrder(Call&& call) const {
        std::vector<const Entry*> settled;
        settled.reserve(entries_.size());
        for (const auto& entry : entries_)
            settled.push_back(&entry);
        std::vector<const Entry*> waiting;
        waiting.reserve(pending_.size());
        for (const auto& entry : pending_)
            waiting.push_back(entry.get());
        auto byOrder = [](const Entry* a, const Entry* b) { return a->order < b->order; };
        std::stable_sort(waiting.begin(), waiting.end(), byOrder);
        std::vector<const Entry*> all;
        all.reserve(settled.size() + waiting.size());
        std::merge(settled.begin(), settled.end(), waiting.begin(), waiting.end(), std::back_inserter(all),
                   byOrder);
        for (const Entry* entry : all)
            if (entry->live) call(entry->payload);
    }

private:
    void Insert(Entry entry) {
        auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.order,
                                   [](int o, const Entry& e) { return o < e.order; });
        entries_.insert(at, std::move(entry));
        ++generation_;
    }

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
        dead_ = false;
        cancelled_ = 0;
        ++generation_;
    }

    // Once no raise runs: drop the cancelled entries and file the waiting ones.
    [[gnu::noinline]] void Settle() {
        if (dead_) Compact();
        if (pending_.empty()) return;
        auto waiting = std::move(pending_);
        pending_.clear();
        for (auto& entry : waiting)
            if (entry->live) Insert(std::move(*entry));
    }

    std::vector<Entry, Allocator<Entry>> entries_; // by (order, subscription)
    std::vector<std::unique_ptr<Entry>> pending_;  // subscribed during a raise, by subscription
    std::uint64_t nextId_ = 1;
    std::uint64_t generation_ = 1; // moves whenever a settled entry changes place
    std::size_t live_ = 0;
    std::size_t cancelled_ = 0; // entries cancelled while no raise ran, left in place
    int depth_ = 0;
    bool dead_ = false; // some settled entry is cancelled but still there
};

} // namespace SignalDetail

// A multicast callback list, with the rules of an EntryList. Most signals are never subscribed
// to: the list is made on the first subscription. A board makes and drops scores of lists: they
// and their entries come from the block pool, not the heap.
template <typename... Args> class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    // Most signals end never subscribed to: only those with a list pay for a call.
    ~Signal() {
        if (state_) Stop();
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler, int order = 0) {
        if (!state_) state_ = MakePooledShared<State>();
        const std::uint64_t id = state_->list.Add(std::move(handler), order);
        return Subscription(state_, id, order);
    }

    void Raise(Args... args) const {
        State* state = state_.get();
        if (state == nullptr || state->list.Live() == 0) return;
        // Not a copy of the shared state (a handler may destroy the signal's owner): the signal's
        // destructor hands the state to the raise instead.
        const Outlive outlive{*state};
        state->list.Raise([&](const std::function<void(Args...)>& handler) { handler(args...); });
    }

    std::size_t Count() const { return state_ ? state_->list.Live() : 0; }

private:
    [[gnu::noinline]] void Stop() noexcept {
        state_->list.StopAll();
        // A handler of a running raise destroys the signal: the raise lets the list go when it ends.
        if (state_->list.Raising()) state_->self = std::move(state_);
    }

    struct State final : SignalDetail::Core {
        SignalDetail::EntryList<std::function<void(Args...)>, PoolAllocator> list;
        std::shared_ptr<State> self; // set while a raise outlives the signal

        ~State() override { Fall(); }

        void Cancel(std::uint64_t id, int order) noexcept override { list.Cancel(id, order); }
    };

    // Frees the state after the outermost raise that outlived its signal.
    struct Outlive {
        State& state;
        ~Outlive() {
            if (state.self && !state.list.Raising()) std::shared_ptr<State> last = std::move(state.self);
        }
    };

    std::shared_ptr<State> state_;
};

} // namespace Engine
