#pragma once

#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/TypeNames.h"
#include "board/engine/pieces/IBusyState.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <typeindex>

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
    virtual std::string GetBusyReason() const = 0;

    template <class T> bool IsBusyWithOtherThan() const {
        return Get() != nullptr && dynamic_cast<T*>(Get()) == nullptr;
    }
    template <class T> bool IsBusyWith() const { return dynamic_cast<T*>(Get()) != nullptr; }
    template <class T> T* Get() const { return dynamic_cast<T*>(Get()); }
    template <class T> std::shared_ptr<T> Set(std::shared_ptr<T> newBusyState) {
        SetState(newBusyState);
        return newBusyState;
    }
    template <class T> void Clear() {
        IBusyState* current = Get();
        ClearState(current != nullptr && dynamic_cast<T*>(current) != nullptr, typeid(T));
    }

protected:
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
    LockOwner lockOwner_;
    Engine::Signal<> busyStateChanged_;
    Engine::Signal<LockOwner> busyLockReleased_;
    Engine::Signal<LockOwner> busyLockAquired_;
};

} // namespace BoardEngine
