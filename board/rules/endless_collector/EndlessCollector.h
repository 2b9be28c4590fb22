#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/play/GoalLogics.h"
#include "board/rules/element_support/TrackingGoalLogicFactory.h"

#include <memory>
#include <string>

namespace BoardEngine {

// Counts one goal collection for every hit that lands and stays on the board.
class EndlessCollector final : public PieceComponent {
public:
    static constexpr const char* Description = "A piece that counts for its goal every time it is hit.";

    void PieceInitialized(IPiece& piece) const override;
};

// The distance is the hits still needed: the collector never loses health.
class EndlessCollectorGoalLogic final : public DefaultGoalLogicFixedAmount {
public:
    using DefaultGoalLogicFixedAmount::DefaultGoalLogicFixedAmount;
    std::int32_t GetGoalDistance() const override { return GoalAmountLeft(); }
};

class EndlessCollectorGoalLogicFactory final : public TrackingGoalLogicFactory {
public:
    EndlessCollectorGoalLogicFactory(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory)
        : TrackingGoalLogicFactory(pieces, pieceTrackingListFactory, "EndlessCollector") {}
    // A clear-all goal counts hits too: there is nothing to clear.
    std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                 const SpawningConfiguration* spawningConfiguration) override {
        return std::make_shared<EndlessCollectorGoalLogic>(pieces_, pieceTrackingListFactory_,
                                                           std::move(assetGoal), spawningConfiguration);
    }
};

// Only registers the collectors' goal logic.
class EndlessCollectorSystem final : public SystemNoStart {
public:
    EndlessCollectorSystem(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                           IGoalLogicFactoryRegistry& goalLogicFactoryRegistry) {
        goalLogicFactoryRegistry.Register(
            std::make_shared<EndlessCollectorGoalLogicFactory>(pieces, pieceTrackingListFactory));
    }
};

} // namespace BoardEngine
