#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/play/GoalLogics.h"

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

class EndlessCollectorGoalLogicFactory final : public IGoalLogicFactory {
public:
    EndlessCollectorGoalLogicFactory(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory)
        : pieces_(pieces), pieceTrackingListFactory_(pieceTrackingListFactory) {}
    const std::string& ID() const override { return id_; }
    // A clear-all goal counts hits too: there is nothing to clear.
    std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                 const SpawningConfiguration* spawningConfiguration) override {
        return std::make_shared<EndlessCollectorGoalLogic>(pieces_, pieceTrackingListFactory_,
                                                           std::move(assetGoal), spawningConfiguration);
    }

private:
    IPieces& pieces_;
    IPieceTrackingListFactory& pieceTrackingListFactory_;
    std::string id_ = "EndlessCollector";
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
