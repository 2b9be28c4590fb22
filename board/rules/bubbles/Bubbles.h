#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/ReplacePieceUtility.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/PieceReplacement.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BoardEngine {

class AttackSystem;
class ICell;
class ICells;
class IGoalLogicFactoryRegistry;
class IPiece;
class IPieces;
class IPieceTrackingListFactory;
struct HitInfo;

class BubbleState final : public RuntimeState, public IBubbleKeepOnMainPieceRemoval {
public:
    // For a spawned bubble: how far, in cells, it stands from its spawner's spawn origin.
    float DistanceFromSpawnSource = 0.0f;
    bool IsRuntimeSpawnedBubble = false;
    // A one-shot guard: the next pop is absorbed instead.
    bool DontClearWhenMainPieceIsRemoved = false;

    void SetDontClearWhenMainPieceIsRemoved(bool value) override { DontClearWhenMainPieceIsRemoved = value; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;
};

// A bubble in the Top layer of a cell, over the cell's main piece.
class Bubble final : public PieceComponentOf<BubbleState>, public TargetValueEvaluation::Elements::IBubble {
public:
    static constexpr const char* Description = "A bubble over a cell's piece, popped when that piece goes.";
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<BubbleState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IBubble));
    }

protected:
    void SetInitialState(BubbleState&) const override {}
};

class ClearBubbleOnDeathState final : public RuntimeState, public IReplacementAwareState {
public:
    // Set on a piece about to be replaced: its removal pops nothing.
    bool IsClearDisabled = false;
    void PieceIsBeingReplaced() override { IsClearDisabled = true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;
};

// A main-layer piece whose removal pops the bubble above it.
class ClearBubbleOnDeath final : public PieceComponentOf<ClearBubbleOnDeathState> {
public:
    static constexpr const char* Description = "Pops the bubble above it when it is removed.";
    using State = ClearBubbleOnDeathState;

protected:
    void SetInitialState(ClearBubbleOnDeathState&) const override {}
};

// Puts bubbles over the cells around it when it dies.
class BubbleSpawner final : public PieceComponent {
public:
    static constexpr const char* Description = "Blows bubbles over the cells around it when it dies.";
    float blockGravity = 0.0f;
    std::string bubblePieceDefinition;
    std::vector<Coord> spawnAtCoords;
    // Above 0: the hit points of every bubble it makes or refreshes.
    std::int32_t pieceToSpawnHitPoints = -1;

    const std::string& BubblePieceDefinition() const { return bubblePieceDefinition; }
    void PieceInitialized(IPiece& piece) const override;

private:
    static Fibers::Routine LethalHitLogic(const BubbleSpawner* spawner, IPiece* piece);
    void SetUpBubble(IPiece* bubble, Coord at, Engine::Vector2 spawnOrigin) const;
};

// A one-hit bubble generator: its cell is free the moment it dies.
class BubbleGenerator1Hp final : public PieceComponent {
public:
    static constexpr const char* Description = "A one-hit bubble generator that frees its cell at once.";
    void PieceInitialized(IPiece& piece) const override;
};

// Pops bubbles: over a removed piece that clears them, and over the cells power pieces clear.
class BubbleAttackSystem final : public SystemNoStart {
public:
    static constexpr std::int32_t TOP_LAYER = 3;

    BubbleAttackSystem(IPieces& pieces, ICells& cells, AttackSystem& attackSystem,
                       IPieceTrackingListFactory& pieceTrackingListFactory,
                       IGoalLogicFactoryRegistry& goalLogicFactoryRegistry);

    void TryHitCell(ICell* cell);
    void TryHitCoord(Coord coord);
    void PieceLethallyHit(const HitInfo& hit);

private:
    void OnPieceRemoved(IPiece* piece);

    AttackSystem& attackSystem_;
    ICells& cells_;
    Engine::Subscription pieceRemoved_;
};

} // namespace BoardEngine
