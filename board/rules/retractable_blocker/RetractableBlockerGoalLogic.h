/*
 * Describes how a level goal on retractable blockers is held and created. The goal keeps an amount
 * left, a piece tracking list and three signals of its own; completion is derived from the amount
 * instead of being stored, so there is no separate flag to keep in step. The factory carries the
 * tracking list factory that the goal's constructor asks for. The signals and the piece id are
 * handed out by reference, so those references last no longer than the goal itself.
 */
#pragma once

#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/PieceTrackingList.h"

#include <memory>
#include <string>

namespace BoardEngine {

// A goal on chains: each chain counts once, through its root link, and is done when the root goes.
class RetractableBlockerGoalLogic final : public IGoalData, public IGoalConsumer {
public:
    RetractableBlockerGoalLogic(IPieceTrackingListFactory& pieceTrackingListFactory,
                                std::shared_ptr<const LevelGoal> levelGoal);

    Engine::Signal<IPiece*>& PieceCollected() override { return pieceCollected_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return pieceAdded_; }
    Engine::Signal<>& GoalStateChanged() override { return goalStateChanged_; }
    const std::string& PieceId() const override { return pieceId_; }
    // Read from the level goal on each call, so levelGoal_ must not be null.
    MatchColors Colors() const override { return levelGoal_->Colors; }
    std::int32_t GoalAmountLeft() const override;
    std::int32_t GoalDistanceLeft() const override { return CalculateGoalDistance(); }
    bool IsCollectItemGoal() const override { return false; }
    // Zero and negative amounts both count as complete.
    bool IsGoalComplete() const override { return GoalAmountLeft() < 1; }
    // Colours are ignored.
    bool IsMatch(const std::string& pieceId, MatchColors colors) const override;
    bool CellContributesTowardsActiveGoal(const ICell* cell) const override;
    void ConsumePieceToGoal(IPiece* piece) override;

    bool PieceTrackingPredicate(const IPiece* piece) const;
    static bool IsLastBlocker(const IPiece* piece);

private:
    void AddedToList(IPiece* piece);
    void RemovedFromList(IPiece* piece);
    std::int32_t CalculateGoalDistance() const;

    std::shared_ptr<const LevelGoal> levelGoal_;
    std::string pieceId_;
    std::int32_t amountLeft_;
    std::shared_ptr<IPieceTrackingList> pieceTrackingList_;
    Engine::Signal<IPiece*> pieceCollected_;
    Engine::Signal<IPiece*> pieceAdded_;
    Engine::Signal<> goalStateChanged_;
    // Declared last and so destroyed first, while the signals, the list and the amount above still
    // exist.
    Engine::Subscription onAdded_, onRemoved_;
};

// Serves level goals that name the goal logic "RetractableBlocker".
class RetractableBlockerGoalLogicFactory final : public IGoalLogicFactory {
public:
    explicit RetractableBlockerGoalLogicFactory(IPieceTrackingListFactory& pieceTrackingListFactory)
        : pieceTrackingListFactory_(pieceTrackingListFactory) {}
    const std::string& ID() const override { return id_; }
    std::shared_ptr<IGoalData> CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                                            const SpawningConfiguration*) override;

private:
    // Held by reference: the list factory must outlive this object.
    IPieceTrackingListFactory& pieceTrackingListFactory_;
    std::string id_ = "RetractableBlocker";
};

} // namespace BoardEngine
