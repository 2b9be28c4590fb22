#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/picker/PieceStateCache.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class ICell;
class ICells;
class IGameBoard;
class IPieces;
class IPiece;
class IPieceDefinition;
class ColorableState;
class Gatherer;

// What a gatherer has taken in. Level data stores it as "Gatherer": "g" goal, "a" amount gathered.
class GathererState final : public RuntimeState, public TargetValueEvaluation::Elements::IGathererState {
public:
    // A record without a usable goal keeps this mark until the state joins its piece, which then
    // gives it the goal of its definition.
    static constexpr std::int32_t kGoalOfDefinition = -1;

    std::int32_t Goal = kGoalOfDefinition;
    std::int32_t AmountGathered = 0;
    Engine::Signal<IPiece*> StartedGatheringPiece;
    Engine::Signal<> AmountGatheredChanged;
    Engine::Signal<> GoalReached;

    IPiece* Piece() const override { return RuntimeState::Piece; }
    // Pieces on their way count against gathering more at once.
    bool CanGatherMore() const override;
    void StartGatheringPiece(IPiece* piece);
    void FinishGatheringPiece(IPiece* piece);
    const std::vector<IPiece*>& GatheringPieces() const { return gatheringPieces_; }

    // False for a piece leaving through a portal.
    bool CanGatherPiece(IPiece* piece, const ColorableState* otherColorableState,
                        const TargetValueEvaluation::Elements::IGatherer& gatherer) const override;
    // Only pieces whose flight ended count here.
    bool CanGatherPiece(const IPieceDefinition& pieceDefinition, const ColorableState* otherColorableState,
                        const TargetValueEvaluation::Elements::IGatherer& gatherer) const override;
    bool IsTargetPiece(const IPieceDefinition& pieceDefinition, const ColorableState* otherColorableState,
                       const TargetValueEvaluation::Elements::IGatherer& gatherer) const;

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

protected:
    void Initialized() override;

private:
    std::vector<IPiece*> gatheringPieces_;
};

class Gatherer final : public PieceComponentOf<GathererState>,
                       public TargetValueEvaluation::Elements::IGatherer {
public:
    static constexpr const char* Description = "Vacuums up a chosen target piece type (optionally "
                                               "color-matched) until it has gathered its goal amount.";

    // The id of the piece type gathered.
    std::string targetedPiece;
    std::int32_t goal = 0;
    float gatheringTimePerCell = 0.0f;
    float gatheringEarlyCutOffTime = 0.0f;

    const std::string& TargetedPiece() const { return targetedPiece; }
    float GatheringTimePerCell() const { return gatheringTimePerCell; }
    float GatheringEarlyCutOffTime() const { return gatheringEarlyCutOffTime; }

    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<GathererState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IGatherer));
    }

protected:
    void SetInitialState(GathererState& state) const override { state.Goal = goal; }
};

// In any layer of a cell a gatherer covers, it keeps that gatherer from gathering.
class GathererBlocker final : public PieceComponent,
                              public TargetValueEvaluation::Elements::IGathererBlocker {
public:
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IGathererBlocker));
    }
};

// Feeds every gatherer that can take a piece leaving the board.
class GathererSystem final : public ISystem, public TargetValueEvaluation::Elements::IGathererSystem {
public:
    GathererSystem(IPieces& pieces, ICells& cells, IGameBoard& gameBoard);

    void Start() override;
    std::vector<TargetValueEvaluation::Elements::IGathererState*> GathererStates() const override;
    // The gatherers on enabled cells, in board order, later arrivals last.
    const std::vector<GathererState*>& States() const;

    static float GetWaitingTime(const ICell* startingCell, const ICell* endingCell, const Gatherer& gatherer);
    bool HasGathererBlocker(const GathererState& gathererState) const;

private:
    void OnPieceRemoved(IPiece* piece);
    static Fibers::Routine GatherPiece(IGameBoard* board, IPiece* piece, IPiece* gathererPiece,
                                       float seconds);

    IPieces& pieces_;
    ICells& cells_;
    IGameBoard& gameBoard_;
    // Built the first time the gatherers are asked for.
    mutable std::unique_ptr<PieceStateCache<GathererState>> cache_;
    Engine::Subscription pieceRemoved_;
};

} // namespace BoardEngine
