#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/element_support/ClearAllGoalData.h"
#include "board/rules/two_stage_items_container/TwoStageItemsContainer.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class IGoalLogicFactoryRegistry;
class IPieces;

// A two-stage container of goal items that takes at most one neighbour hit per attack.
class Popsicles final : public TwoStageItemsContainer {
public:
    static constexpr const char* Description = "A container of goal items, opened by power hits.";
    static constexpr const char* PieceId = "pop";

    bool IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        TwoStageItemsContainer::AppendKeyTypes(keys);
        keys.emplace_back(typeid(Popsicles));
    }
};

// A clear-all goal of the items inside every popsicle on the board when the level starts.
class PopsiclesGoalLogic final : public ClearAllGoalData {
public:
    PopsiclesGoalLogic(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                       std::shared_ptr<const LevelGoal> levelGoal);

    // Recounted from the board, so popsicles made later count here and not in the amount.
    std::int32_t GoalDistanceLeft() const override { return GetGoalAmountLeft(); }
    bool IsMatch(const std::string& pieceId, MatchColors colors) const override;
    bool CellContributesTowardsActiveGoal(const ICell* cell) const override;

private:
    void HandlePieceCollected(IPiece* piece);
    std::int32_t GetGoalAmountLeft() const;

    IPieces& pieces_;
    std::shared_ptr<IPieceTrackingList> popsiclePieces_;
    std::vector<Engine::Subscription> subscriptions_;
};

// Serves level goals whose pieces name the goal logic "Popsicles".
class PopsiclesGoalLogicFactory final : public ClearAllOrFixedAmountGoalLogicFactory {
public:
    using ClearAllOrFixedAmountGoalLogicFactory::ClearAllOrFixedAmountGoalLogicFactory;
    const std::string& ID() const override { return id_; }

protected:
    std::shared_ptr<IGoalData> CreateClearAllGoalData(std::shared_ptr<const LevelGoal> assetGoal,
                                                      const SpawningConfiguration*) override {
        return std::make_shared<PopsiclesGoalLogic>(pieces_, pieceTrackingListFactory_, std::move(assetGoal));
    }

private:
    std::string id_ = "Popsicles";
};

// Registers the popsicle goal on every board.
class PopsiclesSystem final : public SystemNoStart {
public:
    PopsiclesSystem(IPieces& pieces, IGoalLogicFactoryRegistry& goalLogicFactoryRegistry,
                    IPieceTrackingListFactory& pieceTrackingListFactory);
};

} // namespace BoardEngine
