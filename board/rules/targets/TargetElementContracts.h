/*
 * Declares the narrow interfaces through which targeting asks about board elements without
 * depending on their concrete classes. Empty marker types answer by their mere presence on a piece
 * definition, other components also give fixed facts such as the piece to spawn, state interfaces
 * answer for a piece at run time, and system interfaces lead to lists or goal tracking shared
 * across the board. Data flows one way, from element to rules: the methods are const queries.
 * Pointers returned here are raw, so holding one doesn't keep its object alive.
 */
#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace BoardEngine {
// Only pointers and references to these types appear below, so declarations are enough. Code that
// calls their methods has to include the full headers itself.
class IPiece;
class IPieceDefinition;
class ColorableState;
} // namespace BoardEngine

// What the target rules read of board elements owned by other packages (blockers, collectables,
// element systems, seekers). Each element's component, state or system implements the matching
// interface; the rules find them by `HasComponent<I>`, `GetStateImplementing<I>` and
// `GetSystem<I>`, so an element needs nothing else to take part in targeting.
namespace BoardEngine::TargetValueEvaluation::Elements {

// Marker components.
class IBubble {
public:
    // The virtual destructor is the only member of a marker. It makes the type polymorphic and
    // lets an element be destroyed correctly through this interface.
    virtual ~IBubble() = default;
};
class IHealable {
public:
    virtual ~IHealable() = default;
};
// FurnacePieceTrackingList selects pieces by this marker, and a single tracked furnace is enough
// to keep scheduled target updates running.
class IFurnace {
public:
    virtual ~IFurnace() = default;
};
// A furnace's fireball, also while it flies without a cell.
class IFireball {
public:
    virtual ~IFireball() = default;
};
class IFoldingPiece {
public:
    virtual ~IFoldingPiece() = default;
};
class IWindow {
public:
    virtual ~IWindow() = default;
};
class IDropCollectible {
public:
    virtual ~IDropCollectible() = default;
};
class IGathererBlocker {
public:
    virtual ~IGathererBlocker() = default;
};
class IContiguousBlocker {
public:
    virtual ~IContiguousBlocker() = default;
};
class IPendant {
public:
    virtual ~IPendant() = default;
};
class IPendantPart {
public:
    virtual ~IPendantPart() = default;
};
// A piece that releases seekers when it dies (the propeller, seeker boxes).
class ISeekersSpawner {
public:
    virtual ~ISeekersSpawner() = default;
};
// A flying seeker.
class ISeekerPropeller {
public:
    virtual ~ISeekerPropeller() = default;
};

// Unlike the markers above it carries data. The offset is returned by value, so a stored result
// doesn't follow later changes.
class ISeekerTargetOffset {
public:
    virtual ~ISeekerTargetOffset() = default;
    virtual Engine::Vector2 Offset() const = 0;
};

// Only names the piece type to spawn. Whether that piece matters for a goal is asked of
// IHittableSpawnerGoalTracking, which takes this component as an argument.
class IHittableSpawner {
public:
    virtual ~IHittableSpawner() = default;
    virtual const IPieceDefinition* PieceToSpawn() const = 0;
};

// Not related to IHittableSpawner by inheritance, so a query for one doesn't find the other and
// each needs its own evaluator and tracking.
class ILayerHittableSpawner {
public:
    virtual ~ILayerHittableSpawner() = default;
    virtual const IPieceDefinition* PieceToSpawn() const = 0;
};

class IGatherer {
public:
    virtual ~IGatherer() = default;
};

// Runtime states.
class IWateringCanState {
public:
    virtual ~IWateringCanState() = default;
    virtual std::int32_t HitPoints() const = 0;
};
class IContiguousBlockerState {
public:
    virtual ~IContiguousBlockerState() = default;
    virtual bool IsBroken() const = 0;
};
class IHiddenCompartmentState {
public:
    virtual ~IHiddenCompartmentState() = default;
    virtual bool HasHiddenObject() const = 0;
};
class ISwitchCollectableState {
public:
    virtual ~ISwitchCollectableState() = default;
    virtual bool CanBeHit() const = 0;
};
class IPendantState {
public:
    virtual ~IPendantState() = default;
    virtual bool WasHit() const = 0;
};
// Leads from a part to its pendant as a piece; the caller doesn't own the result.
class IPendantPartState {
public:
    virtual ~IPendantPartState() = default;
    virtual IPiece* ParentPendant() const = 0;
};
class ICompassState {
public:
    virtual ~ICompassState() = default;
    virtual bool IsOpen() const = 0;
};
class IWindowState {
public:
    virtual ~IWindowState() = default;
    virtual bool IsMiddlePiece() const = 0;
};
class IFoldingState {
public:
    virtual ~IFoldingState() = default;
    virtual bool IsBlockingDamage() const = 0;
};

// The interface fixes neither where the index starts nor which end of the chain it counts from, so
// check the implementing state before using both numbers in one formula.
class IRetractableBlockerState {
public:
    virtual ~IRetractableBlockerState() = default;
    virtual std::int32_t PositionIndex() const = 0;
    virtual std::int32_t GetTotalChainLength() const = 0;
};

// The two CanGatherPiece overloads ask the same question for a piece that exists and for a bare
// definition, which allows asking before any piece is made. The gatherer is a reference and must
// exist, while the colours come as a pointer.
class IGathererState {
public:
    virtual ~IGathererState() = default;
    virtual IPiece* Piece() const = 0;
    virtual bool CanGatherMore() const = 0;
    virtual bool CanGatherPiece(IPiece* piece, const ColorableState* colours,
                                const IGatherer& gatherer) const = 0;
    virtual bool CanGatherPiece(const IPieceDefinition& definition, const ColorableState* colours,
                                const IGatherer& gatherer) const = 0;
};

// Element systems.
class IGathererSystem {
public:
    virtual ~IGathererSystem() = default;
    // The vector is the caller's own copy, but the states in it belong to others, so fetch the
    // list again when needed and don't store it.
    virtual std::vector<IGathererState*> GathererStates() const = 0;
};

// The answer to DidOrCanReachGoal depends on an offset supplied by the caller, so results for
// different offsets aren't interchangeable.
class IHittableSpawnerGoalTracking {
public:
    virtual ~IHittableSpawnerGoalTracking() = default;
    virtual bool IsPieceGoalMatch(const IHittableSpawner& spawner, IPiece* piece) const = 0;
    virtual bool DidOrCanReachGoal(const IHittableSpawner& spawner, IPiece* piece,
                                   std::int32_t goalOffset) const = 0;
};

class IHittableSpawnerSystem {
public:
    virtual ~IHittableSpawnerSystem() = default;
    virtual const IHittableSpawnerGoalTracking& HittableSpawnerGoalTracking() const = 0;
};

// Here the goal match is decided from the spawner alone, without the piece that
// IHittableSpawnerGoalTracking asks for.
class ILayerHittableSpawnerGoalTracking {
public:
    virtual ~ILayerHittableSpawnerGoalTracking() = default;
    virtual bool IsPieceGoalMatch(const ILayerHittableSpawner& spawner) const = 0;
    virtual bool DidOrCanReachGoal(const ILayerHittableSpawner& spawner,
                                   std::int32_t goalsInActivePlacement) const = 0;
};

class ILayerHittableSpawnerSystem {
public:
    virtual ~ILayerHittableSpawnerSystem() = default;
    virtual const ILayerHittableSpawnerGoalTracking& LayerHittableSpawnerGoalTracking() const = 0;
};

} // namespace BoardEngine::TargetValueEvaluation::Elements
