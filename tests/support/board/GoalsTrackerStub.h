#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/play/GoalsTracker.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardEngine::Testing {

// A goals tracker that answers every question with no, zero or nothing: tests derive from it and
// answer only the questions their case is about.
class GoalsTrackerStub : public SystemNoStart, public IGoalsTracker {
public:
    IGoalsTrackerEvents& Events() override { return events; }
    const std::vector<std::shared_ptr<IGoalData>>& CollectGoals() const override { return goals; }
    bool AreAllGoalsComplete() const override { return false; }
    bool IsGoalReached(const std::string&, MatchColors) const override { return false; }
    bool HasActiveGoal(IPiece*) const override { return false; }
    IGoalData* FindGoalData(IPiece*) const override { return nullptr; }
    IGoalData* FindGoalData(const std::string&, MatchColors) const override { return nullptr; }
    bool IsCellHoldingGoalPiece(const ICell*) const override { return false; }
    void RegisterSecondaryGoalConsumer(IGoalConsumer*) override {}
    std::shared_ptr<IGoalData> CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal>, bool,
                                                            const SpawningConfiguration*) override {
        return nullptr;
    }
    void RegisterGoalCompletedChecker(IGoalCompletedChecker*) override {}

    GoalsTrackerEvents events;
    std::vector<std::shared_ptr<IGoalData>> goals;
};

} // namespace BoardEngine::Testing
