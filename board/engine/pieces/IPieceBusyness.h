#pragma once

#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/TypeNames.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/TypeSlot.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace BoardEngine {

// A lock owner, compared by identity; its class name is reported in busy reasons.
struct LockOwner {
    const void* identity = nullptr;
    std::type_index type = typeid(void);

    LockOwner() = default;
    template <class T> LockOwner(const T* owner) : identity(owner), type(RuntimeType(*owner)) {}
    friend bool operator==(const LockOwner& a, const LockOwner& b) { return a.identity == b.identity; }
};

// At most one busy state or one lock owner, never both.
class IPieceBusyness {
public:
    virtual ~IPieceBusyness() = default;
    virtual Engine::Signal<>& BusyStateChanged() = 0;
    virtual Engine::Signal<LockOwner>& BusyLockReleased() = 0;
    virtual Engine::Signal<LockOwner>& BusyLockAquired() = 0;
    virtual bool IsBusy() const = 0;
    virtual bool TryAcquireLock(LockOwner owner) = 0;
    virtual bool TryReleaseLock(LockOwner owner) = 0;
    virtual IBusyState* Get() const = 0;
    // The TypeSlot of the busy state's class, kNoTypeSlot when not busy with a state.
    virtual std::uint32_t StateSlot() const = 0;
    virtual std::string GetBusyReason() const = 0;

    // Busy states are asked after on every tick and set far more rarely: the answer for a class
    // is the same every time, so a cast is made once per class and thread, not per question.
    template <class T> bool IsBusyWithOtherThan() const {
        const IBusyState* state = Get();
        return state != nullptr && !IsA<T>(StateSlot(), *state);
    }
    template <class T> bool IsBusyWith() const {
        const IBusyState* state = Get();
        return state != nullptr && IsA<T>(StateSlot(), *state);
    }
    template <class T> T* Get() const {
        IBusyState* state = Get();
        if (state == nullptr || !IsA<T>(StateSlot(), *state)) return nullptr;
        if constexpr (requires { static_cast<T*>(state); })
            return static_cast<T*>(state);
        else
            return dynamic_cast<T*>(state);
    }
    // The piece holds the state alone: a state made in the call is moved in, one the caller keeps
    // is counted once. A count taken for a copy no one reads is an atomic pair once the process
    // has threads, and most callers make a state for the piece and keep nothing.
    template <class T> void Set(std::shared_ptr<T> newBusyState) { SetState(std::move(newBusyState)); }
    // Set, for a caller that goes on reading the state it set.
    template <class T> std::shared_ptr<T> SetShared(std::shared_ptr<T> newBusyState) {
        SetState(newBusyState);
        return newBusyState;
    }
    template <class T> void Clear() {
        const IBusyState* current = Get();
        ClearState(current != nullptr && IsA<T>(StateSlot(), *current), typeid(T));
    }

protected:
    // Whether a state of the class in `slot` (`state` is one) is a T.
    template <class T> static bool IsA(std::uint32_t slot, const IBusyState& state) {
        if constexpr (std::is_final_v<T>) {
            return slot == TypeSlot<T>();
        } else {
            thread_local std::vector<std::int8_t> known; // by slot: -1 not yet asked, else the answer
            if (slot < known.size() && known[slot] >= 0) return known[slot] != 0;
            const bool is = dynamic_cast<const T*>(&state) != nullptr;
            if (slot == kNoTypeSlot) return is;
            if (slot >= known.size()) known.resize(slot + 1, -1);
            known[slot] = is ? 1 : 0;
            return is;
        }
    }
    virtual void SetState(std::shared_ptr<IBusyState> state) = 0;
    // Clears when `matches`; otherwise raises the wrong-kind error naming `requested`.
    virtual void ClearState(bool matches, std::type_index requested) = 0;
};

class PieceBusyness final : public IPieceBusyness {
public:
    // Every busy state set or cleared and every lock taken or given back is noted on `changes`,
    // under the owner's columns.
    explicit PieceBusyness(GridChanges* changes = nullptr, const IPiece* owner = nullptr)
        : changes_(changes), owner_(owner) {}
    Engine::Signal<>& BusyStateChanged() override { return busyStateChanged_; }
    Engine::Signal<LockOwner>& BusyLockReleased() override { return busyLockReleased_; }
    Engine::Signal<LockOwner>& BusyLockAquired() override { return busyLockAquired_; }
    bool IsBusy() const override { return busyState_ != nullptr || lockOwner_.identity != nullptr; }
    bool TryAcquireLock(LockOwner owner) override;
    bool TryReleaseLock(LockOwner owner) override;
    IBusyState* Get() const override { return busyState_.get(); }
    std::uint32_t StateSlot() const override { return stateSlot_; }
    std::string GetBusyReason() const override;
    using IPieceBusyness::Get;

protected:
    void SetState(std::shared_ptr<IBusyState> state) override;
    void ClearState(bool matches, std::type_index requested) override;

private:
    void NoteChange() {
        if (changes_ != nullptr) changes_->NotePiece(owner_);
    }

    GridChanges* changes_;
    const IPiece* owner_;
    std::shared_ptr<IBusyState> busyState_;
    std::uint32_t stateSlot_ = kNoTypeSlot; // busyState_'s class
    LockOwner lockOwner_;
    Engine::Signal<> busyStateChanged_;
    Engine::Signal<LockOwner> busyLockReleased_;
    Engine::Signal<LockOwner> busyLockAquired_;
};

} // namespace BoardEngine
