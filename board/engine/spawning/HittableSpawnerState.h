#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class ICell;
class IPiece;

// When a hittable spawner stops releasing pieces.
enum class HittableSpawnerStopCondition : std::int32_t {
    Never = 0,
    WhenEnoughToComplete = 1,
    WhenGoalComplete = 2
};

// One spawn target: a cell, a piece, or both. Compared by identity.
class HittableSpawnerTarget final {
public:
    HittableSpawnerTarget(ICell* cell, IPiece* piece) : cell_(cell), piece_(piece) {}
    explicit HittableSpawnerTarget(ICell* cell) : cell_(cell) {}
    explicit HittableSpawnerTarget(IPiece* piece) : piece_(piece) {}

    ICell* Cell() const { return cell_; }
    IPiece* Piece() const { return piece_; }
    bool HasPiece() const { return piece_ != nullptr; }
    // The piece's cell while it has one, so the position follows the piece as it falls.
    bool HasPosition() const;
    Coord Position() const;

private:
    ICell* cell_ = nullptr;
    IPiece* piece_ = nullptr;
};

using HittableSpawnerTargets = std::vector<std::shared_ptr<HittableSpawnerTarget>>;

// The counting state of one spawner piece. Level data stores it as "LauncherState" (files of ours
// written before read as "HittableSpawnerState"); that is how a level sets the stop condition.
class HittableSpawnerState final : public RuntimeState {
public:
    HittableSpawnerState();

    // Drawn when first asked for: play never reads it, and a draw from the secure source costs
    // more than the rest of the piece's making.
    const std::string& GUID() const { return guid_.empty() ? DrawGuid() : guid_; }
    std::int32_t Hits() const { return hits_; }
    bool IsDisabled() const { return isDisabled_; }
    bool IsWaitingForBoardToBeStable = false;
    const std::shared_ptr<HittableSpawnerTargets>& Targets() const { return targets_; }
    std::int32_t HitsNeededToSpawn = 3;
    std::int32_t SpawnAmount = 3;
    HittableSpawnerStopCondition StopCondition = HittableSpawnerStopCondition::Never;
    // Below 0 while hits keep coming and the stop condition holds spawning back.
    std::int32_t HitsLeftToSpawn() const { return HitsNeededToSpawn - hits_; }

    Engine::Signal<>& HitsChanged() { return hitsChanged_; }
    Engine::Signal<const HittableSpawnerTargets&>& TargetsChanged() { return targetsChanged_; }
    Engine::Signal<IPiece*>& OnPieceSpawned() { return onPieceSpawned_; }
    Engine::Signal<HittableSpawnerState*>& SpawningDisabled() { return spawningDisabled_; }

    void Hit(std::int32_t damage);
    void ResetHits();
    // Keeps the placement's own list.
    void SetTargets(std::shared_ptr<HittableSpawnerTargets> targets);
    void ClearTargets() { targets_.reset(); }
    void FirePieceSpawned(IPiece* piece) { onPieceSpawned_.Raise(piece); }
    void DisableSpawning();

    // The copy keeps the GUID and holds the same target objects in a list of its own.
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;
    bool HasSameTargets(const std::shared_ptr<HittableSpawnerTargets>& otherTargets) const;

    // For the level records: a value out of range is logged and the default kept.
    std::int32_t StopConditionValue() const { return static_cast<std::int32_t>(StopCondition); }
    void SetStopConditionValue(std::int32_t value);
    std::string StoredGUID() const { return GUID(); }
    void SetGUID(std::string guid);
    void SetStoredHits(std::int32_t hits);
    void SetStoredHitsNeeded(std::int32_t hits);
    void SetStoredSpawnAmount(std::int32_t amount);
    void SetStoredDisabled(bool disabled) { isDisabled_ = disabled; }
    std::int32_t StoredHitsNeeded() const { return HitsNeededToSpawn; }
    std::int32_t StoredSpawnAmount() const { return SpawnAmount; }
    bool StoredWaiting() const { return IsWaitingForBoardToBeStable; }
    void SetStoredWaiting(bool waiting) { IsWaitingForBoardToBeStable = waiting; }

    // A new random identity in its 36-character lower-case hyphenated form.
    static std::string NewGuid();

private:
    const std::string& DrawGuid() const;

    // Empty until drawn or set (a set one is never empty).
    mutable std::string guid_;
    std::int32_t hits_ = 0;
    bool isDisabled_ = false;
    std::shared_ptr<HittableSpawnerTargets> targets_;
    Engine::Signal<> hitsChanged_;
    Engine::Signal<const HittableSpawnerTargets&> targetsChanged_;
    Engine::Signal<IPiece*> onPieceSpawned_;
    Engine::Signal<HittableSpawnerState*> spawningDisabled_;
};

// A piece carrying it is never a spawn target (mud puts it on the pieces it covers).
class HittableSpawnerBlockerState final : public RuntimeState {
public:
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<HittableSpawnerBlockerState>();
    }
    bool CompareValues(const IRuntimeState*) const override { return true; }
};

// The stop condition of a layer spawner. Level data stores it as "LayerHittableSpawnerState".
class LayerHittableSpawnerState final : public RuntimeState {
public:
    HittableSpawnerStopCondition StopCondition = HittableSpawnerStopCondition::Never;
    Engine::Signal<const std::vector<IPiece*>&>& CreatedPiecesChanged() { return createdPiecesChanged_; }
    void NotifyCreatedPiecesChanged(const std::vector<IPiece*>& pieces) {
        createdPiecesChanged_.Raise(pieces);
    }

    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto copy = std::make_shared<LayerHittableSpawnerState>();
        copy->StopCondition = StopCondition;
        return copy;
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const LayerHittableSpawnerState*>(other);
        return o != nullptr && o->StopCondition == StopCondition;
    }
    // For the level records: a value out of range is logged and Never kept.
    std::int32_t StopConditionValue() const { return static_cast<std::int32_t>(StopCondition); }
    void SetStopConditionValue(std::int32_t value);

private:
    Engine::Signal<const std::vector<IPiece*>&> createdPiecesChanged_;
};

} // namespace BoardEngine
