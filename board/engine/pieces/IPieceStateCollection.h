#pragma once

#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/TypeNames.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/engine/pieces/TypeSlot.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace BoardEngine {

class IHealthState;

// A piece's states, in the order they were added. Pieces come and go by the thousand in a play, and
// their lists with them: the pool hands the room back without asking the heap.
using RuntimeStateList =
    std::vector<std::shared_ptr<IRuntimeState>, Fibers::PoolAllocator<std::shared_ptr<IRuntimeState>>>;

// Look-ups by class are exact (a subclass does not count) unless they ask for an implementation.
class IPieceStateCollection {
public:
    virtual ~IPieceStateCollection() = default;
    virtual Engine::Signal<IRuntimeState*>& StateAdded() = 0;
    virtual Engine::Signal<IRuntimeState*>& StateRemoved() = 0;
    virtual bool HasState(std::type_index type) const = 0;
    virtual IRuntimeState* AddState(std::shared_ptr<IRuntimeState> data) = 0;
    virtual IRuntimeState* GetState(std::type_index type) const = 0;
    virtual const RuntimeStateList& IterateStates() const = 0;
    virtual void RemoveState(std::type_index type) = 0;
    virtual void OverwriteState(std::shared_ptr<IRuntimeState> data) = 0;
    // The state of exactly the class with this slot (TypeSlot), or null.
    virtual IRuntimeState* GetStateInSlot(std::uint32_t slot) const = 0;
    // Removes the state of exactly the class with this slot, as RemoveState(type) of that class.
    virtual void RemoveStateInSlot(std::uint32_t slot) = 0;

    template <class T> bool HasState() const { return StateInSlot(TypeSlot<T>()) != nullptr; }
    template <class T> T* GetState() const { return static_cast<T*>(StateInSlot(TypeSlot<T>())); }
    template <class T> void RemoveState() {
        const std::uint32_t slot = TypeSlot<T>();
        if (MayHoldSlot(slot)) RemoveStateInSlot(slot);
    }
    template <class T> T* AddState(std::shared_ptr<T> data) {
        return static_cast<T*>(AddState(std::shared_ptr<IRuntimeState>(std::move(data))));
    }
    template <class T> T* GetStateImplementing() const {
        // The rules ask every cell's piece for its health (targeting, overkill): a collection that
        // tags its health state answers without a cast.
        if constexpr (std::is_same_v<std::remove_const_t<T>, IHealthState>)
            if (tagsHealth_) return health_;
        return CachedStateImplementing<T>(*this);
    }

    // False when no state of the slot's class is held; true when one may be (slots share bits).
    bool MayHoldSlot(std::uint32_t slot) const { return ((heldSlotBits_ >> (slot % 64u)) & 1u) != 0; }

protected:
    static std::uint64_t SlotBit(std::uint32_t slot) { return std::uint64_t{1} << (slot % 64u); }
    // A bit for each held state's slot, modulo 64. Most look-ups ask for a class the piece does not
    // carry, thousands of times a play: they are answered here, without a call or a walk. All set
    // unless a collection keeps it: then every look-up asks.
    std::uint64_t heldSlotBits_ = ~std::uint64_t{0};
    // With tagsHealth_: the first state, in collection order, that is an IHealthState, or null.
    IHealthState* health_ = nullptr;
    bool tagsHealth_ = false;

private:
    IRuntimeState* StateInSlot(std::uint32_t slot) const {
        return MayHoldSlot(slot) ? GetStateInSlot(slot) : nullptr;
    }
};

class PieceStateCollection final : public IPieceStateCollection {
public:
    // Every added, removed or overwritten state is noted on `changes`, under the owner's columns, when given.
    explicit PieceStateCollection(IPiece* owner, GridChanges* changes = nullptr)
        : owner_(owner), changes_(changes) {
        heldSlotBits_ = 0;
        tagsHealth_ = true;
        // Room for the few states a piece carries (a spawned one has five), so that they do not regrow
        // the lists one by one.
        states_.reserve(kTypicalStates);
        stateKeys_.reserve(kTypicalStates);
    }

    Engine::Signal<IRuntimeState*>& StateAdded() override { return stateAdded_; }
    Engine::Signal<IRuntimeState*>& StateRemoved() override { return stateRemoved_; }
    bool HasState(std::type_index type) const override { return IndexOf(type) >= 0; }
    IRuntimeState* AddState(std::shared_ptr<IRuntimeState> data) override;
    IRuntimeState* GetState(std::type_index type) const override;
    const RuntimeStateList& IterateStates() const override { return states_; }
    void RemoveState(std::type_index type) override;
    void OverwriteState(std::shared_ptr<IRuntimeState> data) override;
    IRuntimeState* GetStateInSlot(std::uint32_t slot) const override {
        // Asked thousands of times a play: its own loop, which answers the state itself.
        for (std::size_t i = 0; i < stateKeys_.size(); ++i)
            if (stateKeys_[i].slot == slot) return states_[i].get();
        return nullptr;
    }
    void RemoveStateInSlot(std::uint32_t slot) override { RemoveAt(IndexOfSlot(slot)); }
    // From now on every change is noted on `changes`; once now if any came before. A piece is made
    // with no cell, so each note then would only step the grid's count, and its readers only ask
    // whether it moved: one note for all of a new piece's states tells them as much.
    void NoteChangesOn(GridChanges* changes) {
        changes_ = changes;
        if (std::exchange(unnoted_, false)) NoteChange();
    }
    using IPieceStateCollection::AddState;
    using IPieceStateCollection::GetState;
    using IPieceStateCollection::HasState;
    using IPieceStateCollection::RemoveState;

private:
    static constexpr std::size_t kTypicalStates = 6;
    std::ptrdiff_t IndexOf(std::type_index type) const;
    std::ptrdiff_t IndexOfSlot(std::uint32_t slot) const {
        for (std::size_t i = 0; i < stateKeys_.size(); ++i)
            if (stateKeys_[i].slot == slot) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    void RemoveAt(std::ptrdiff_t index);
    void TagHealth();
    void NoteChange() {
        if (changes_ != nullptr)
            changes_->NotePiece(owner_);
        else
            unnoted_ = true;
    }

    Engine::Signal<IRuntimeState*> stateAdded_;
    Engine::Signal<IRuntimeState*> stateRemoved_;
    // Each state's class and slot, beside states_ (one list, one allocation per piece).
    struct StateKey {
        std::type_index type;
        std::uint32_t slot;
    };
    RuntimeStateList states_;
    std::vector<StateKey, Fibers::PoolAllocator<StateKey>> stateKeys_;
    IPiece* owner_;
    GridChanges* changes_;
    bool unnoted_ = false; // a change came while there was nowhere to note it
};

} // namespace BoardEngine
