/*
 * Gives code that asks about goals an object to call, so that it needs no special case for a board
 * without them. The answers are constants, and the registering methods drop what they are given.
 * The only data held is an events object and an empty list, kept as members because both are
 * returned by reference and must outlive the call.
 */
#pragma once

#include "board/engine/play/GoalsTracker.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

// Stands in for the goals tracker on a board built without goal tracking: no goals, nothing
// counted, every question answered with no, zero or nothing.
class DisabledGoalsTracker final : public SystemNoStart,
                                   public IGoalsTracker,
                                   public IGoalClassifier,
                                   public IProximityGoalPieces {
public:
    IGoalsTrackerEvents& Events() override { return goalsTrackerEvents_; }
    const std::vector<std::shared_ptr<IGoalData>>& CollectGoals() const override { return noGoals_; }
    // False although the goal list is empty, so callers must not take an empty list to mean that
    // the goals are done.
    bool AreAllGoalsComplete() const override { return false; }
    bool IsGoalReached(const std::string&, MatchColors) const override { return false; }
    bool HasActiveGoal(IPiece*) const override { return false; }
    IGoalData* FindGoalData(IPiece*) const override { return nullptr; }
    IGoalData* FindGoalData(const std::string&, MatchColors) const override { return nullptr; }
    bool IsCellHoldingGoalPiece(const ICell*) const override { return false; }
    void RegisterSecondaryGoalConsumer(IGoalConsumer*) override {}
    // Callers get null even for a valid goal definition, so they must check the result before
    // using it.
    std::shared_ptr<IGoalData> CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal>, bool,
                                                            const SpawningConfiguration*) override {
        return nullptr;
    }
    void RegisterGoalCompletedChecker(IGoalCompletedChecker*) override {}

    bool HasGoalWithId(const std::string&) const override { return false; }
    bool IsGoalPiece(IPiece*) const override { return false; }
    std::int32_t GetGoalAmountLeft(IPiece*) const override { return 0; }
    std::int32_t GetGoalAmountLeftForNoneColorablePiece(const std::string&) const override { return 0; }

private:
    GoalsTrackerEvents goalsTrackerEvents_;
    std::vector<std::shared_ptr<IGoalData>> noGoals_;
};

} // namespace BoardEngine
