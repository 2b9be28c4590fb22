#pragma once

#include "board/engine/play/GoalLogics.h"
#include "board/rules/element_support/TrackingGoalLogicFactory.h"

#include <array>
#include <memory>
#include <string>

namespace BoardEngine {

// A goal of bubbles. A clear-all goal also counts the bubble generators on the board and those
// still to come from the level's predetermined spawns, so it is not met while bubbles will come.
class BubbleGoalLogic final : public IGoalData, public IGoalConsumer {
public:
    static constexpr std::array<const char*, 1> CountableBubbleGenerators = {"lbd"};

    BubbleGoalLogic(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                    std::shared_ptr<const LevelGoal> levelGoal,
                    const SpawningConfiguration* spawningConfiguration);

    Engine::Signal<IPiece*>& PieceCollected() override { return pieceCollected_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return pieceAdded_; }
    Engine::Signal<>& GoalStateChanged() override { return goalStateChanged_; }
    const std::string& PieceId() const override { return pieceId_; }
    MatchColors Colors() const override { return MatchColors::None; }
    std::int32_t GoalAmountLeft() const override;
    std::int32_t GoalDistanceLeft() const override { return CalculateGoalDistance(); }
    bool IsCollectItemGoal() const override { return false; }
    bool IsGoalComplete() const override { return GoalAmountLeft() < 1; }
    // Colours are ignored.
    bool IsMatch(const std::string& pieceId, MatchColors colors) const override;
    bool CellContributesTowardsActiveGoal(const ICell* cell) const override;
    void ConsumePieceToGoal(IPiece* piece) override;

    static bool IsCountableGenerator(const std::string& pieceId);

private:
    bool IsEligible(const IPiece* piece) const;
    void InitializePDSCount();
    void AddedToList(IPiece* piece);
    void RemovedFromList(IPiece* piece);
    std::int32_t CalculateGoalDistance() const;

    IPieces& pieces_;
    std::shared_ptr<IPieceTrackingList> pieceTrackingList_;
    std::shared_ptr<const LevelGoal> levelGoal_;
    const SpawningConfiguration* spawningConfiguration_;
    std::string pieceId_;
    std::int32_t amountLeft_;
    // Generators still to come from the predetermined spawns.
    std::int32_t amountFromPDS_ = 0;
    Engine::Signal<IPiece*> pieceCollected_;
    Engine::Signal<IPiece*> pieceAdded_;
    Engine::Signal<> goalStateChanged_;
    Engine::Subscription onAdded_, onRemoved_;
};

// Serves level goals that name the goal logic "Bubble".
class BubbleGoalLogicFactory final : public TrackingGoalLogicFactory {
public:
    BubbleGoalLogicFactory(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory)
        : TrackingGoalLogicFactory(pieces, pieceTrackingListFactory, "Bubble") {}
    std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                 const SpawningConfiguration* spawningConfiguration) override;
};

} // namespace BoardEngine
