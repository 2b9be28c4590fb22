#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <functional>

namespace BoardEngine {

class IGameBoard;
class IPiece;

using PieceDeathSequence = std::function<Fibers::Routine(IPiece*)>;
using CustomHitFilter = std::function<bool(const HitInfo&)>;
using InitialiseNewPieceHandler = std::function<void(IPiece*)>;

// Implemented by components that may keep a dying piece from counting for goals.
class ICustomGoalCollectable {
public:
    virtual ~ICustomGoalCollectable() = default;
    virtual bool CanCollect(IPiece* piece) const = 0;
};

// One object on the board: its definition plus its per-piece states, busyness and occupancy.
class IPiece {
public:
    virtual ~IPiece() = default;

    virtual Engine::Signal<>& DeathSequenceStarted() = 0;
    virtual Engine::Signal<>& Removed() = 0;
    virtual Engine::Signal<const HitInfo&>& WasHit() = 0;
    // A piece keeps its states and its definition for life, and every system asks for them of
    // every piece it looks at, tick after tick: read, not called.
    IPieceStateCollection& States() const { return *boundStates_; }
    const IPieceDefinition& Definition() const { return *boundDefinition_; }
    virtual IGameBoard& GameBoard() const = 0;
    virtual IPieceBusyness& Busyness() const = 0;
    virtual bool IsBusy() const = 0;
    virtual bool IsDying() const = 0;
    virtual ICellOccupancy* CellOccupancy() const = 0;
    virtual ICell* Cell() const = 0;
    // Null takes the piece off the grid.
    virtual void SetCell(ICell* cell) = 0;
    virtual void InstallDeathSequence(PieceDeathSequence sequence) = 0;
    virtual void RemoveAllDeathSequences() = 0;
    virtual void InstallCustomHitFilter(CustomHitFilter filter) = 0;
    virtual void Die() = 0;
    virtual bool CanBeHit(const HitInfo& info) const = 0;
    // Keeps a subscription for the piece's life: components shared by every piece of a type
    // subscribe to a piece's events through this, so no handler outlives its piece.
    virtual void Own(Engine::Subscription subscription) = 0;

    template <class T> T* GetState() const { return States().template GetState<T>(); }

    // Driven only by the piece store and the attack system.
    class ICellOccupant {
    public:
        virtual ~ICellOccupant() = default;
        virtual void InitializeCellOccupancy() = 0;
    };
    class IComponentInitializer {
    public:
        virtual ~IComponentInitializer() = default;
        virtual void InitializeComponents() = 0;
    };
    class IInvocation {
    public:
        virtual ~IInvocation() = default;
        virtual void InvokeRemoved() = 0;
        virtual void InvokeWasHit(const HitInfo& hitInfo) = 0;
    };
    // The facets above without a run-time cast, as every piece made, removed or hit takes them; a
    // piece class of its own that does not override these is cast (and refused as the cast is).
    virtual ICellOccupant& AsCellOccupant() { return dynamic_cast<ICellOccupant&>(*this); }
    virtual IComponentInitializer& AsComponentInitializer() {
        return dynamic_cast<IComponentInitializer&>(*this);
    }
    virtual IInvocation& AsInvocation() { return dynamic_cast<IInvocation&>(*this); }

protected:
    // A piece class binds its states and definition as it is made, before anything asks for them.
    void Bind(IPieceStateCollection& states, const IPieceDefinition& definition) {
        boundStates_ = &states;
        boundDefinition_ = &definition;
    }

private:
    IPieceStateCollection* boundStates_ = nullptr;
    const IPieceDefinition* boundDefinition_ = nullptr;
};

} // namespace BoardEngine
